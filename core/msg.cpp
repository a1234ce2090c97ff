/*
 * Shows text to the player as instances that count down their own lifetime, or as a modal popup
 * that waits for a click. The two message makers shift older messages of their kind before adding
 * the new one, so the newest takes the standard place. The popup borrows the click manager's
 * focus: opening saves the current layer in bef_focus_type, and popup_close destroys the popup's
 * layer and restores the saved one.
 */
#include "core/msg.h"

#include "core/click_manager.h"
#include "core/draw_kit.h"
#include "core/fade.h"
#include "core/files.h"
#include "core/sound_manager.h"
#include "core/tween.h"
#include "core/widgets.h"
#include "platform/draw.h"
#include "platform/text.h"

// ---- toast ----------------------------------------------------------------------------------

void obj_msg::on_step() {
    // 140 steps of 1.5 lift a toast 210 pixels in all.
    y -= 1.5;
    if (--_lifetime <= 0) destroy();
}

void obj_msg::on_draw() {
    const plat::font_id font = font_base_get();
    const double w = plat::text_width(text, 1, font) * 1.2;
    const double h = plat::text_height(text, 1, font) * 1.2;
    // Colour, alpha and alignment are shared drawing state, so each is saved before it is changed
    // and put back at the end for whatever draws next.
    const plat::color c = plat::draw_get_color();
    const double a = plat::draw_get_alpha();
    plat::draw_set_color(plat::c_black);
    plat::draw_set_alpha(0.6);
    draw_rect_round(x - w / 2, y - h / 2, x + w / 2, y + h / 2);
    plat::draw_set_alpha(1);
    const plat::halign ha = draw_get_halign();
    const plat::valign va = draw_get_valign();
    draw_set_halign(plat::halign::center);
    draw_set_valign(plat::valign::middle);
    draw_text_outline(x, y, text, plat::c_white, plat::c_black, 2, 1, font);
    draw_set_halign(ha);
    draw_set_valign(va);
    plat::draw_set_color(c);
    plat::draw_set_alpha(a);
}

obj_msg* msg_create(const std::string& text) {
    for (obj_msg* m : plat::all<obj_msg>()) m->y -= 32;
    auto* m = plat::create<obj_msg>(plat::ROOM_WIDTH / 2.0, plat::ROOM_HEIGHT / 2.0, MSG_DEPTH);
    m->text = text;
    debug_log("msg_create : " + text);
    return m;
}

// ---- system message -------------------------------------------------------------------------

void obj_msg_sys::on_step() {
    // The lifetime is read before it drops, so the fade runs 0.95, 0.9 and so on down to 0.05, and
    // the message goes at the end of that last step.
    if (_lifetime < 20) image_alpha = _lifetime / 20.0;
    if (--_lifetime <= 0) destroy();
}

void obj_msg_sys::on_draw() {
    const plat::font_id font = font_base_get();
    const double w = plat::text_width(text, 1, font) + margin;
    const double h = plat::text_height(text, 1, font) + 16;
    const plat::color c = plat::draw_get_color();
    const double a = plat::draw_get_alpha();
    plat::draw_set_color(plat::c_black);
    plat::draw_set_alpha(0.6 * image_alpha);
    draw_rect_round(x, y - h / 2, x + w, y + h / 2);
    plat::rich_text(text, font)
        .align(plat::halign::left, plat::valign::middle)
        .draw(x + margin / 2, y - 2, plat::c_white, image_alpha);
    plat::draw_set_color(c);
    plat::draw_set_alpha(a);
}

obj_msg_sys* msg_sys_create(const std::string& text) {
    for (obj_msg_sys* m : plat::all<obj_msg_sys>()) {
        obj_mover* slide = nullptr;
        for (obj_mover* mv : plat::all<obj_mover>())
            if (mv->inst.id() == m->id()) slide = mv;
        // One still sliding in keeps its path and ends higher instead.
        if (slide && slide->dest_y) *slide->dest_y -= 64;
        else m->y -= 64;
    }
    auto* m = plat::create<obj_msg_sys>(16, plat::ROOM_HEIGHT - 40, MSG_DEPTH);
    m->text = text;
    inst_move_simple(m, -600, 0, 8);
    debug_log("msg_create : " + text);
    return m;
}

// ---- popup ----------------------------------------------------------------------------------

namespace {

void popup_close(const nlohmann::json&) {
    focus_destroy(FOCUS_TYPE::POPUP);
    sfx_play_pitch("snd_beep_up", 0.8);
    if (auto* cm = click_manager()) cm->focus_type = cm->bef_focus_type;
}

}  // namespace

void popup_alert_create(const std::string& text) {
    sfx_play("snd_beep_up");
    if (auto* cm = click_manager()) {
        // Must be read before the next line overwrites it, or closing would return to the popup's
        // own layer.
        cm->bef_focus_type = cm->focus_type;
        cm->focus_type = FOCUS_TYPE::POPUP;
    }
    const double cx = plat::ROOM_WIDTH / 2.0, cy = plat::ROOM_HEIGHT / 2.0;

    // Lower depths are drawn in front: the fade at -399 lies behind the panels at -400 and -401,
    // and the label at -402 is on top.
    auto* fade = plat::create<obj_fade>(0, 0, -399);
    fade->dest_alpha = 0.75;
    fade->add_alpha = 0.05;
    fade->focus_type = FOCUS_TYPE::POPUP;

    auto* outer = ui_panel_create(cx, cy, 1700, 700, "spr_ui_nine00", -400);
    outer->image_blend = plat::make_color_rgb(241, 201, 131);
    // 80 pixels smaller both ways on the same centre, which leaves a 40-pixel frame of the outer
    // panel.
    auto* inner = ui_panel_create(cx, cy, 1620, 620, "spr_ui_nine00", -401);
    inner->image_blend = plat::make_color_rgb(75, 122, 77);

    // Covers the whole room at alpha 0, so a click anywhere reaches popup_close; it stays put
    // while the panels slide in.
    auto* but = plat::create<obj_ui_but>(cx, cy, -400);
    inst_set_sprite_nine(*but, "spr_ui_nine01", plat::ROOM_WIDTH, plat::ROOM_HEIGHT);
    but->image_alpha = 0;
    but->text = "";
    but->onClickScript = popup_close;

    auto* label = plat::create<obj_ui_label>(cx, cy, -402);
    inst_set_sprite_nine(*label, label->sprite_index, 1500, 600);
    label->text = text;
    label->text_scale = 1.8;
    label->text_color = plat::c_white;
    label->text_halign = 1;
    label->text_valign = 1;

    // The same offset and frame count for all three keep panels and text together as they move.
    inst_move_simple(outer, 0, -500, 20);
    inst_move_simple(inner, 0, -500, 20);
    inst_move_simple(label, 0, -500, 20);
}
