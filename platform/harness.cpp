// The headless harness drives the real input path: it pushes SDL events in window
// coordinates (mapped from room coordinates the way the engine maps them back), so a test
// exercises exactly what a player's mouse would.

#include "platform/harness.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/core_internal.h"
#include "platform/internal.h"
#include "platform/system.h"

namespace plat::harness {

namespace {

// Goes from room to output pixels by scale and offset, then to window coordinates by the
// window/output ratio, since the two sizes can differ. With scale 2, offset 100, a window 800 wide
// and an output 1600 wide, room x 50 becomes 200, then 100. An output size of 0 uses ratio 1
// instead of dividing by zero.
void to_window(double rx, double ry, int& wx, int& wy) {
    const auto& m = detail::screen_mapping();
    const double px = rx * m.scale + m.off_x, py = ry * m.scale + m.off_y;
    const double kx = m.out_w > 0 ? double(m.win_w) / m.out_w : 1, ky = m.out_h > 0 ? double(m.win_h) / m.out_h : 1;
    wx = int(std::lround(px * kx));
    wy = int(std::lround(py * ky));
}

Uint32 window_id() { return detail::window() ? SDL_GetWindowID(detail::window()) : 0; }

void push_button(double rx, double ry, bool down) {
    SDL_Event ev{};
    ev.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    ev.button.windowID = window_id();
    ev.button.which = 0;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    ev.button.clicks = 1;
    to_window(rx, ry, ev.button.x, ev.button.y);
    SDL_PushEvent(&ev);
}

// Only queues the event, as the pointer helpers do; the caller has to run frames afterwards. The
// scancode is looked up from the key through SDL's current keyboard layout.
void push_key(int key, bool down) {
    SDL_Event ev{};
    ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    ev.key.windowID = window_id();
    ev.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    ev.key.keysym.sym = key;
    ev.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&ev);
}

}  // namespace

bool start(int window_w, int window_h) {
    config cfg;
    cfg.headless = true;
    cfg.window_width = window_w;
    cfg.window_height = window_h;
    return init(cfg);
}

void stop() { shutdown(); }

void run_frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

void mouse_move(double room_x, double room_y) {
    SDL_Event ev{};
    ev.type = SDL_MOUSEMOTION;
    ev.motion.windowID = window_id();
    to_window(room_x, room_y, ev.motion.x, ev.motion.y);
    SDL_PushEvent(&ev);
}

void mouse_press(double room_x, double room_y) {
    // Motion is queued ahead of the button, so the pointer is already at the spot when the press
    // arrives.
    mouse_move(room_x, room_y);
    push_button(room_x, room_y, true);
}

void mouse_release(double room_x, double room_y) {
    mouse_move(room_x, room_y);
    push_button(room_x, room_y, false);
}

void click(double room_x, double room_y, int hold_frames) {
    mouse_press(room_x, room_y);
    // At least one frame separates press and release, even for a hold of 0 or less; the release
    // then gets a frame of its own.
    run_frames(std::max(1, hold_frames));
    mouse_release(room_x, room_y);
    run_frames(1);
}

void key_press(int key) { push_key(key, true); }
void key_release(int key) { push_key(key, false); }

void text_input(const std::string& utf8) {
    // SDL carries at most 31 bytes per event; cut between characters, never inside one.
    size_t pos = 0;
    while (pos < utf8.size()) {
        // One byte is kept back for the closing zero. With 40 bytes of three-byte characters, end
        // starts at 31, inside the eleventh character, and steps back to 30.
        size_t end = std::min(utf8.size(), pos + sizeof(SDL_TextInputEvent::text) - 1);
        while (end > pos && end < utf8.size() && (uint8_t(utf8[end]) & 0xC0) == 0x80) --end;
        // A long run of stray continuation bytes can bring end back to pos; sending one byte keeps
        // the loop moving.
        if (end == pos) end = std::min(utf8.size(), pos + 1);
        SDL_Event ev{};
        ev.type = SDL_TEXTINPUT;
        ev.text.windowID = window_id();
        std::copy(utf8.begin() + long(pos), utf8.begin() + long(end), ev.text.text);
        ev.text.text[end - pos] = 0;
        SDL_PushEvent(&ev);
        pos = end;
    }
}

image screenshot() { return detail::read_screen(); }

std::string screens_dir() {
    const char* env = std::getenv("SEVENLINE_SCREENS_DIR");
    return env && *env ? env : "screens";
}

std::string save_screen(const std::string& name) {
    const image img = screenshot();
    if (img.empty()) return "";
    std::error_code ec;
    // Passing ec stops a file system error from throwing; the answer then rests on save_png alone.
    std::filesystem::create_directories(screens_dir(), ec);
    const std::string path = screens_dir() + "/" + name + ".png";
    return img.save_png(path) ? path : "";
}

// Enters by the same async_push that finished HTTP transfers use, so no network is needed.
void push_async(const async_event& ev) { detail::async_push(ev); }

}  // namespace plat::harness
