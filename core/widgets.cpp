/*
 * Draws buttons, labels and panels, works out their sizes and anchors, and keeps the table that
 * ties widgets to an owner under slot names. Text labels pass through element(), which rebuilds
 * the laid-out text only when something in its key has changed, and then draw it at an anchor
 * derived from the box. ui_set hands over to ui_set_arr, which prunes the table, destroys the
 * widgets that are not carried over and stores the new handles. That table is one static shared by
 * the whole program and keyed by owner id, and the getters read it through handles, so a widget
 * that has gone drops out of the answer.
 */
#include "core/widgets.h"

#include <cmath>
#include <unordered_map>

#include "core/draw_kit.h"
#include "core/kit_hooks.h"
#include "core/text.h"
#include "platform/draw.h"
#include "platform/system.h"

// ---- sizes ----------------------------------------------------------------------------------

double inst_width(const plat::instance& inst) {
    // The absolute value keeps the size positive for a mirrored sprite: 64 pixels at scale -2 is
    // 128 wide. Anchors and placement take half of this, so a negative size would swap the edges.
    return plat::sprite_get_width(inst.sprite_index) * std::abs(inst.image_xscale);
}
double inst_height(const plat::instance& inst) {
    return plat::sprite_get_height(inst.sprite_index) * std::abs(inst.image_yscale);
}

// ---- button ---------------------------------------------------------------------------------

void obj_ui_but::on_create() {
    kit_sprites_ensure();
    sprite_index = SPR_UI_BUT;
    image_xscale = 64.0 / 15.0;
    image_yscale = 4.0 / 3.0;
}

// Own names are tried first and the rest go to the base class. The pointer leads into the widget
// itself, so it must not outlive it.
double* obj_ui_but::var_ref(std::string_view name) {
    if (name == "text_scale") return &text_scale;
    return plat::instance::var_ref(name);
}

void obj_ui_but::on_draw() {
    // Only the box depends on image_alpha. A button with alpha 0 still shows its text, which is
    // drawn at alpha 1 below.
    if (image_alpha > 0) draw_self_box(*this);
    if (text.empty()) return;
    // Alignment and alpha are shared draw state, so they are read here and put back at the end.
    // The early return above comes before any change and has nothing to restore.
    const plat::halign h = draw_get_halign();
    const plat::valign v = draw_get_valign();
    const double a = plat::draw_get_alpha();
    draw_set_halign(plat::halign::center);
    draw_set_valign(plat::valign::middle);
    plat::draw_set_alpha(1);
    const double tx = x + text_xoffset, ty = y + text_yoffset;
    if (line_size > 0) {
        draw_text_outline(tx, ty, text, text_color, line_color, line_size, text_scale, font_base_get());
    } else {
        // Plain text takes the current draw colour, while the outlined branch gets its colours as
        // arguments, so only this branch has to set and restore it.
        const plat::color c = plat::draw_get_color();
        plat::draw_set_color(text_color);
        draw_text_plain(tx, ty, text, text_scale);
        plat::draw_set_color(c);
    }
    draw_set_halign(h);
    draw_set_valign(v);
    plat::draw_set_alpha(a);
}

// ---- label ----------------------------------------------------------------------------------

void obj_ui_label::on_create() {
    kit_sprites_ensure();
    sprite_index = SPR_UI_BOX;
    image_xscale = 32.0 / 3.0;
    image_yscale = 8.0 / 3.0;
}

double* obj_ui_label::var_ref(std::string_view name) {
    if (name == "text_scale") return &text_scale;
    if (name == "text_alpha") return &text_alpha;
    return plat::instance::var_ref(name);
}

double obj_ui_label::box_width() const { return inst_width(*this); }
double obj_ui_label::box_height() const { return inst_height(*this); }

double obj_ui_label::anchor_x() const {
    // A box 128 wide at x 200 gives 136 for 0 and 264 for 2; any other value falls back to the
    // centre, 200. halign_get makes the same choice, so the text grows inwards from the edge it is
    // anchored to.
    return text_halign == 0 ? x - box_width() / 2 : text_halign == 2 ? x + box_width() / 2 : x;
}
double obj_ui_label::anchor_y() const {
    return text_valign == 0 ? y - box_height() / 2 : text_valign == 2 ? y + box_height() / 2 : y;
}
plat::halign obj_ui_label::halign_get() const {
    return text_halign == 0 ? plat::halign::left : text_halign == 2 ? plat::halign::right : plat::halign::center;
}
plat::valign obj_ui_label::valign_get() const {
    return text_valign == 0 ? plat::valign::top : text_valign == 2 ? plat::valign::bottom : plat::valign::middle;
}

// The reference points into the cache and holds only until a later call with a different key
// replaces the element, so callers draw from it at once.
const plat::rich_text& obj_ui_label::element(const std::string& text_full, bool wrapped) {
    const std::string_view shown = label_text_capped(text_full);
    const double scale = text_scale;
    // Without wrapping the width is stored as 0, so resizing the box does not force a new layout.
    // Text colour, alpha and position are left out because draw() receives them each time.
    cache_key key{std::string(shown), scale, wrapped ? box_width() : 0, text_sep, line_size, line_color,
                  text_font, text_halign, text_valign};
    if (!cached_ || !key_ || !(*key_ == key)) {
        const plat::font_id font = text_font == plat::NO_FONT ? font_base_get() : text_font;
        auto t = std::make_unique<plat::rich_text>(std::string(shown), font);
        t->scale(scale).align(halign_get(), valign_get());
        // The box width is what the wrapped lines fill on screen (wrap takes on-screen pixels).
        if (wrapped && key.wrap > 0) t->wrap(key.wrap);
        // The pixel distance is turned into a multiple of the font's line height at scale 1: a
        // text_sep of 30 with a 24 pixel line gives 1.25. A font that measures 0 is skipped to
        // avoid dividing by it.
        if (text_sep >= 0) {
            const double line_h = plat::text_height("A", 1, font);
            if (line_h > 0) t->line_spacing(text_sep / line_h);
        }
        if (line_size > 0) t->outline(line_color, line_size);
        cached_ = std::move(t);
        // The key is moved last, since the wrap step above still reads it.
        key_ = std::move(key);
    }
    return *cached_;
}

// Debug builds outline every label's box in yellow while Shift is held.
static void label_debug_box(const obj_ui_label& label) {
    if (!plat::debug_mode() || !plat::shift_held()) return;
    const double w = label.box_width(), h = label.box_height();
    plat::draw_set_color(plat::make_color_rgb(255, 255, 0));
    draw_rect(label.x - w / 2, label.y - h / 2, label.x + w / 2, label.y + h / 2, true);
}

void obj_ui_label::on_draw() {
    element(text, true).draw(anchor_x(), anchor_y(), text_color, text_alpha);
    label_debug_box(*this);
}

// ---- IQ label -------------------------------------------------------------------------------

void obj_ui_label_iq::on_create() {
    obj_ui_label::on_create();
    text = "{value}";
    // Without a game manager the value stays 0.
    if (const auto gm = game_manager_get()) value = gm->hp;
}

double* obj_ui_label_iq::var_ref(std::string_view name) {
    if (name == "value") return &value;
    if (name == "text_scale_start") return &text_scale_start;
    return obj_ui_label::var_ref(name);
}

std::string obj_ui_label_iq::shown_text() const {
    // floor rounds down, so 120.9 shows as 120 and -0.5 as -1.
    return text_value_create(text, {{"iq", global.iq_text}, {"value", int64_t(std::floor(value))}});
}

void obj_ui_label_iq::on_draw() {
    // The string is built on each draw, but a new layout follows only when the shown text differs,
    // not on each fractional change of value.
    element(shown_text(), false).draw(anchor_x(), anchor_y(), text_color, text_alpha);
    label_debug_box(*this);
}

// ---- rich-text label --------------------------------------------------------------------------

void obj_ui_label_runel::on_draw() {
    // The label's own text is not used here; without a prepared element nothing but the debug box
    // can appear.
    if (stext) stext->draw(anchor_x(), anchor_y(), text_color, text_alpha);
    label_debug_box(*this);
}

// ---- panel ----------------------------------------------------------------------------------

void obj_ui_panel::on_create() {
    kit_sprites_ensure();
    sprite_index = SPR_UI_BOX;
    image_xscale = 32.0 / 3.0;
    image_yscale = 8.0 / 3.0;
}

void obj_ui_panel::on_draw() { draw_self_box(*this); }

obj_ui_panel* ui_panel_create(double x, double y, double w, double h, std::string_view sprite,
                              double depth) {
    auto* p = plat::create<obj_ui_panel>(x, y, depth);
    inst_set_sprite_nine(*p, std::string(sprite), w, h);
    return p;
}

void ui_pos_set(const plat::instance& parent, plat::instance& child, double dx, double dy, int anchor) {
    // Any other anchor leaves the child where it is.
    if (anchor != 1) return;
    // Both positions are centres, hence the two halves: a parent 200 wide at x 300, a child 40
    // wide and dx 10 give 300 - 100 + 20 + 10 = 230. The child's sprite and scale must be final
    // before the call.
    child.x = parent.x - inst_width(parent) / 2 + inst_width(child) / 2 + dx;
    child.y = parent.y - inst_height(parent) / 2 + inst_height(child) / 2 + dy;
}

// ---- named widget slots -----------------------------------------------------------------------

namespace {

using slot_map = std::unordered_map<std::string, std::vector<plat::handle_base>>;
std::unordered_map<int, slot_map>& slots() {
    static std::unordered_map<int, slot_map> s;
    return s;
}

// Slots of owners that are gone are dropped, so the table only holds live screens.
void prune() {
    auto& s = slots();
    // erase returns the next valid iterator, so the loop header does not advance by itself.
    for (auto it = s.begin(); it != s.end();)
        it = plat::find_by_id(it->first) ? std::next(it) : s.erase(it);
}

// Creates the owner's entry and the slot when they are absent, so it serves writing only.
std::vector<plat::handle_base>& slot(const plat::instance& owner, std::string_view name) {
    return slots()[owner.id()][std::string(name)];
}

}  // namespace

void ui_set(plat::instance* widget, const plat::instance& owner, std::string_view name) {
    // A null widget becomes an empty list, which destroys what the slot held and leaves it empty.
    ui_set_arr(widget ? std::vector<plat::instance*>{widget} : std::vector<plat::instance*>{}, owner, name);
}

void ui_set_arr(const std::vector<plat::instance*>& widgets, const plat::instance& owner,
                std::string_view name) {
    prune();
    // This is a copy, and the slot is looked up again after the loop, so no reference into the
    // table is held while widgets are destroyed.
    const std::vector<plat::handle_base> old = slot(owner, name);
    for (const auto& h : old) {
        // A widget in both lists survives: with A and B held and B and C given, only A is
        // destroyed.
        bool kept = false;
        for (const plat::instance* w : widgets) kept = kept || (w && w->id() == h.id());
        if (!kept) h.destroy();
    }
    auto& s = slot(owner, name);
    s.clear();
    for (plat::instance* w : widgets)
        if (w) s.emplace_back(w);
}

plat::instance* ui_get(const plat::instance& owner, std::string_view name) {
    // This is the first widget still alive, so when the first one stored has gone the second is
    // returned.
    auto v = ui_get_arr(owner, name);
    return v.empty() ? nullptr : v.front();
}

std::vector<plat::instance*> ui_get_arr(const plat::instance& owner, std::string_view name) {
    std::vector<plat::instance*> out;
    // find is used instead of slot() so that asking for an unknown owner or name adds nothing to
    // the table.
    auto it = slots().find(owner.id());
    if (it == slots().end()) return out;
    auto jt = it->second.find(std::string(name));
    if (jt == it->second.end()) return out;
    for (const auto& h : jt->second)
        if (auto* i = h.get()) out.push_back(i);
    return out;
}
