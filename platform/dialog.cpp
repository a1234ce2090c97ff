// The text-input dialog. It lives outside the instance list: the engine hands it every input
// event first and draws it last, so a dialog opened from any screen sits above everything
// and nothing underneath reacts while it is open. Text arrives as SDL text events, which is
// what makes IME input (Hangul syllables being composed) work; the composition in progress
// is shown underlined after the committed text and becomes part of it when the IME commits.
#include "platform/dialog.h"

#include <SDL.h>

#include <optional>
#include <unordered_set>

#include "platform/core_internal.h"
#include "platform/draw.h"
#include "platform/engine.h"
#include "platform/internal.h"
#include "platform/text.h"

namespace plat {
namespace {

// One line of input; long enough for any name or code the game asks for.
constexpr size_t MAX_CODEPOINTS = 100;

constexpr rect PANEL{460, 360, 1460, 720};
constexpr rect FIELD{510, 480, 1410, 570};
constexpr rect CANCEL_BUTTON{650, 610, 920, 690};
constexpr rect OK_BUTTON{1000, 610, 1270, 690};

enum class button { none, ok, cancel };

struct dialog_state {
    int id = 0;
    std::string prompt;
    std::string default_value;
    std::string text;
    std::string composition;
    button pressed = button::none;
};

std::optional<dialog_state>& open_dialog() {
    static std::optional<dialog_state> d;
    return d;
}
int g_next_id = 1;
double g_pointer_x = -1, g_pointer_y = -1;   // room coordinates, for the buttons' hover
// Keys and the button pressed while the dialog was open: their releases belong to it too,
// even when they come after it closed.
std::unordered_set<int> g_keys_down;
bool g_mouse_down = false;

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

size_t codepoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += !is_continuation(c);
    return n;
}

void pop_codepoint(std::string& s) {
    while (!s.empty() && is_continuation((unsigned char)s.back())) s.pop_back();
    if (!s.empty()) s.pop_back();
}

void drop_first_codepoint(std::string& s) {
    size_t i = s.empty() ? 0 : 1;
    while (i < s.size() && is_continuation((unsigned char)s[i])) ++i;
    s.erase(0, i);
}

// Typed or pasted text without line breaks or other control characters, appended while the
// length allows.
void append_text(std::string& text, const char* utf8) {
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8); *p;) {
        size_t len = 1;
        if (*p >= 0xF0) len = 4;
        else if (*p >= 0xE0) len = 3;
        else if (*p >= 0xC0) len = 2;
        std::string cp;
        for (size_t i = 0; i < len && p[i]; ++i) cp += char(p[i]);
        const bool control = cp.size() == 1 && (*p < 0x20 || *p == 0x7F);
        p += cp.size();
        if (control || (cp.size() == 1 && (unsigned char)cp[0] >= 0x80)) continue;   // stray byte
        if (codepoints(text) >= MAX_CODEPOINTS) return;
        text += cp;
    }
}

// Mouse events come in window points; the room is placed in the window's output pixels by
// the engine's letterbox mapping. Both directions follow that one mapping.
void window_to_room(int wx, int wy, double& rx, double& ry) {
    const auto& m = detail::screen_mapping();
    const double px = m.win_w > 0 ? wx * double(m.out_w) / m.win_w : wx;
    const double py = m.win_h > 0 ? wy * double(m.out_h) / m.win_h : wy;
    rx = m.scale > 0 ? (px - m.off_x) / m.scale : px;
    ry = m.scale > 0 ? (py - m.off_y) / m.scale : py;
}

void room_to_window(double rx, double ry, int& wx, int& wy) {
    const auto& m = detail::screen_mapping();
    const double px = rx * m.scale + m.off_x, py = ry * m.scale + m.off_y;
    wx = int(m.out_w > 0 ? px * m.win_w / m.out_w : px);
    wy = int(m.out_h > 0 ? py * m.win_h / m.out_h : py);
}

// Tells the IME where the field is, so its candidate list opens beside it.
void place_ime_box() {
    int x1, y1, x2, y2;
    room_to_window(FIELD.x1, FIELD.y1, x1, y1);
    room_to_window(FIELD.x2, FIELD.y2, x2, y2);
    SDL_Rect r{x1, y1, x2 - x1, y2 - y1};
    SDL_SetTextInputRect(&r);
}

void close_with(bool confirmed) {
    auto& d = open_dialog();
    if (!d) return;
    async_event ev;
    ev.kind = async_kind::dialog;
    ev.id = d->id;
    ev.status = confirmed ? 1 : 0;
    ev.result = confirmed ? d->text + d->composition : d->default_value;
    d.reset();
    SDL_StopTextInput();
    detail::async_push(std::move(ev));
}

button button_at(double x, double y) {
    if (OK_BUTTON.contains(x, y)) return button::ok;
    if (CANCEL_BUTTON.contains(x, y)) return button::cancel;
    return button::none;
}

double text_scale_for(double height) {
    const double h = text_height("가", 1.0);
    return h > 0 ? height / h : 1.0;
}

void draw_button(const rect& r, const char* label, bool hot, color fill) {
    draw_set_color(hot ? merge_color(fill, c_white, 0.25) : fill);
    draw_roundrect_ext(r.x1, r.y1, r.x2, r.y2, 14, false);
    rich_text(label).scale(text_scale_for(40)).align(halign::center, valign::middle)
        .draw((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2, c_white, 1.0);
}

}  // namespace

int get_string_async(const std::string& prompt, const std::string& default_value) {
    close_with(false);   // one at a time: a new dialog cancels the open one
    dialog_state d;
    d.id = g_next_id++;
    d.prompt = prompt;
    d.default_value = default_value;
    append_text(d.text, default_value.c_str());
    open_dialog() = std::move(d);
    // The pointer as the screen below last saw it, until the dialog sees it move.
    g_pointer_x = mouse_x();
    g_pointer_y = mouse_y();
    SDL_StartTextInput();
    place_ime_box();
    return open_dialog()->id;
}

bool dialog_is_open() { return open_dialog().has_value(); }

namespace detail {

bool dialog_handle_event(const SDL_Event& ev) {
    auto& d = open_dialog();
    if (!d) {
        // Releases of what was pressed into the dialog do not leak to the screen below.
        if (ev.type == SDL_KEYUP) return g_keys_down.erase(ev.key.keysym.sym) > 0;
        if (ev.type == SDL_MOUSEBUTTONUP && g_mouse_down) {
            g_mouse_down = false;
            return true;
        }
        return false;
    }
    switch (ev.type) {
    case SDL_TEXTINPUT:
        d->composition.clear();
        append_text(d->text, ev.text.text);
        return true;
    case SDL_TEXTEDITING:
        d->composition.clear();
        append_text(d->composition, ev.edit.text);
        return true;
    case SDL_KEYDOWN: {
        const SDL_Keycode k = ev.key.keysym.sym;
        g_keys_down.insert(k);
        if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
            close_with(true);
        } else if (k == SDLK_ESCAPE) {
            close_with(false);
        } else if (k == SDLK_BACKSPACE) {
            if (d->composition.empty()) pop_codepoint(d->text);   // else the IME edits it
        } else if (k == SDLK_v && (ev.key.keysym.mod & KMOD_CTRL)) {
            if (char* clip = SDL_GetClipboardText()) {
                append_text(d->text, clip);
                SDL_free(clip);
            }
        }
        return true;
    }
    case SDL_KEYUP:
        g_keys_down.erase(ev.key.keysym.sym);
        return true;
    case SDL_MOUSEBUTTONDOWN:
        if (ev.button.button != SDL_BUTTON_LEFT) return true;
        g_mouse_down = true;
        window_to_room(ev.button.x, ev.button.y, g_pointer_x, g_pointer_y);
        d->pressed = button_at(g_pointer_x, g_pointer_y);
        return true;
    case SDL_MOUSEBUTTONUP: {
        if (ev.button.button != SDL_BUTTON_LEFT) return true;
        g_mouse_down = false;
        window_to_room(ev.button.x, ev.button.y, g_pointer_x, g_pointer_y);
        const button b = button_at(g_pointer_x, g_pointer_y);
        // A button acts when pressed and released on it, like every button of the game.
        if (b != button::none && b == d->pressed) close_with(b == button::ok);
        else d->pressed = button::none;
        return true;
    }
    case SDL_MOUSEMOTION:
        window_to_room(ev.motion.x, ev.motion.y, g_pointer_x, g_pointer_y);
        return true;
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        return true;
    default:
        return false;
    }
}

void dialog_draw() {
    const auto& d = open_dialog();
    if (!d) return;
    // Drawn in room coordinates whatever the camera and matrix of the screen below.
    const double vx = view_x(), vy = view_y();
    const color old_color = draw_get_color();
    const double old_alpha = draw_get_alpha();
    const blend old_blend = gpu_get_blendmode();
    view_set_position(0, 0);
    matrix_push();
    matrix_identity();
    gpu_set_blendmode(blend::normal);

    draw_set_color(c_black);
    draw_set_alpha(0.6);
    draw_rectangle(0, 0, ROOM_WIDTH, ROOM_HEIGHT, false);
    draw_set_alpha(1.0);
    draw_set_color(make_color_rgb(48, 44, 56));
    draw_roundrect_ext(PANEL.x1, PANEL.y1, PANEL.x2, PANEL.y2, 24, false);
    draw_set_color(make_color_rgb(150, 140, 170));
    draw_roundrect_ext(PANEL.x1, PANEL.y1, PANEL.x2, PANEL.y2, 24, true);

    rich_text(d->prompt).scale(text_scale_for(40)).fit_width(PANEL.x2 - PANEL.x1 - 80)
        .align(halign::center, valign::middle).draw((PANEL.x1 + PANEL.x2) / 2, 420, c_white, 1.0);

    draw_set_color(make_color_rgb(250, 248, 240));
    draw_rectangle(FIELD.x1, FIELD.y1, FIELD.x2, FIELD.y2, false);

    // Shows the end of a text too long for the field, where the caret is.
    const double scale = text_scale_for(44);
    const double room = FIELD.x2 - FIELD.x1 - 40;
    std::string shown = d->text;
    const std::string comp = text_escape(d->composition);
    while (!shown.empty() && text_width(text_escape(shown) + comp, scale) > room) drop_first_codepoint(shown);
    const std::string committed = text_escape(shown);
    const double tx = FIELD.x1 + 20, ty = (FIELD.y1 + FIELD.y2) / 2;
    const color ink = make_color_rgb(30, 28, 36);
    rich_text(committed + comp).scale(scale).align(halign::left, valign::middle).draw(tx, ty, ink, 1.0);
    const double caret_x = tx + text_width(committed + comp, scale) + 2;
    draw_set_color(ink);
    if (!comp.empty()) {
        const double cx = tx + text_width(committed, scale);
        draw_line_width(cx, ty + 26, caret_x - 2, ty + 26, 3);
    }
    if ((frame_count() / 30) % 2 == 0) draw_rectangle(caret_x, ty - 24, caret_x + 3, ty + 24, false);

    const double mx = g_pointer_x, my = g_pointer_y;
    draw_button(CANCEL_BUTTON, "Cancel", CANCEL_BUTTON.contains(mx, my), make_color_rgb(110, 100, 120));
    draw_button(OK_BUTTON, "OK", OK_BUTTON.contains(mx, my), make_color_rgb(60, 130, 200));

    matrix_pop();
    view_set_position(vx, vy);
    draw_set_color(old_color);
    draw_set_alpha(old_alpha);
    gpu_set_blendmode(old_blend);
}

}  // namespace detail
}  // namespace plat
