/*
 * Builds the common pieces of menu screens and switches click input around their transitions. The
 * builders create an instance, set its look and return a plain pointer for further changes, as the
 * back button does with the general one. Input is switched through one global flag, turned off at
 * once and on again by an alarm.
 */
#include "run/menu_kit.h"

#include "core/click_manager.h"
#include "core/inst.h"
#include "core/tween.h"
#include "core/user_data.h"
#include "platform/text.h"

namespace menu {

obj_ui_but* but(double x, double y, double w, double h, const std::string& text, double text_scale,
                callback cb, double depth, std::string_view sprite) {
    auto* b = plat::create<obj_ui_but>(x, y, depth);
    // An empty sprite name keeps the sprite the new button already has.
    inst_set_sprite_nine(*b, sprite.empty() ? b->sprite_index : std::string(sprite), w, h);
    b->text = text;
    b->text_scale = text_scale;
    b->onClickScript = std::move(cb);
    return b;
}

obj_ui_label* label(double x, double y, double w, double h, const std::string& text, plat::color col,
                    double scale, double depth) {
    auto* l = plat::create<obj_ui_label>(x, y, depth);
    inst_set_sprite_nine(*l, l->sprite_index, w, h);
    l->image_alpha = 0;
    l->text = text;
    l->text_color = col;
    l->text_scale = scale;
    return l;
}

obj_ui_panel* pic(double x, double y, std::string_view sprite, double scale, double depth) {
    auto* p = plat::create<obj_ui_panel>(x, y, depth);
    p->sprite_index = std::string(sprite);
    p->image_xscale = p->image_yscale = scale;
    return p;
}

obj_fade* fade(int layer, double start, double dest, double add, double depth) {
    auto* f = plat::create<obj_fade>(0, 0, depth);
    f->focus_type = layer;
    f->image_alpha = start;
    f->dest_alpha = dest;
    f->add_alpha = add;
    return f;
}

// From 1 to 0 in steps of 0.02 is 50 steps; the step is signed and must point towards the
// destination.
void fade_in() { fade(FOCUS_TYPE::BASE, 1, 0, -0.02, D_FADE_IN); }

obj_ui_but* back(double x, double y, double w, double h, callback cb, double depth) {
    auto* b = but(x, y, w, h, "Back", 1.4, std::move(cb), depth);
    b->text_color = plat::c_white;
    b->line_size = 2;
    b->line_color = global.text_color_brown;
    return b;
}

void input_on_after(int frames) {
    click_set_active(false);
    // The callback captures nothing, so it does not depend on the caller's objects still existing.
    script_alarm([](const nlohmann::json&) { click_set_active(true); }, NONE_VALUE, frames);
}

void menu_close() {
    click_set_active(false);
    focus_destroy(FOCUS_TYPE::MENU);
    // Menu fades found here are turned downwards. At 0.05 a step, even a fade at full alpha needs
    // 20 steps, which matches the 20 frames before clicks return.
    for (obj_fade* f : plat::all<obj_fade>())
        if (f->focus_type == FOCUS_TYPE::MENU) f->add_alpha = -0.05;
    focus_type_set(FOCUS_TYPE::BASE);
    script_alarm([](const nlohmann::json&) { click_set_active(true); }, NONE_VALUE, 20);
}

std::string nickname_shown() {
    const auto v = user_var_get("nickname", "");
    // A stored value that is not a string shows as empty. The result is escaped for display, so it
    // can differ from the stored nickname.
    return plat::text_escape(v.is_string() ? v.get<std::string>() : std::string());
}

}  // namespace menu
