/*
 * Moves the alpha of full-room fades frame by frame and builds the room change on them: rm_go
 * starts a fade and an alarm side by side, and it is the alarm, not the fade, that changes the
 * room.
 */
#include "core/fade.h"

#include <algorithm>

#include "core/click_manager.h"
#include "core/draw_kit.h"
#include "core/sound_manager.h"
#include "core/tween.h"

void obj_fade::on_create() { image_alpha = 0; }

void obj_fade::on_step() {
    if (image_alpha < dest_alpha) {
        image_alpha = std::min(image_alpha + add_alpha, dest_alpha);
    } else if (image_alpha > dest_alpha) {
        // add_alpha has to be negative on the way down. max then stops at the target: from 0.02, a
        // step of -0.04 toward 0 gives 0, not -0.02.
        image_alpha = std::max(image_alpha + add_alpha, dest_alpha);
    }
    // "At or below": a fade hidden below 0 and then closed would otherwise never get back to
    // exactly 0 and would stay forever.
    if (dest_alpha == 0 && image_alpha <= 0) destroy();
}

double* obj_fade::var_ref(std::string_view name) {
    if (name == "open_x1") return &open_x1;
    if (name == "open_y1") return &open_y1;
    if (name == "open_x2") return &open_x2;
    if (name == "open_y2") return &open_y2;
    return ui_layered::var_ref(name);
}

void obj_fade::on_draw() {
    const double a = std::clamp(image_alpha, 0.0, 1.0);
    if (a <= 0) return;
    const plat::color col_before = plat::draw_get_color();
    const double alpha_before = plat::draw_get_alpha();
    plat::draw_set_color(color);
    plat::draw_set_alpha(a);
    const double w = plat::ROOM_WIDTH, h = plat::ROOM_HEIGHT;
    if (!isOpen) {
        draw_rect(0, 0, w, h, false);
    } else {
        // The four strips around the hole do not overlap, as a shared area would come out darker
        // at partial alpha.
        draw_rect(0, 0, w, open_y1, false);
        draw_rect(0, open_y1, open_x1, open_y2, false);
        draw_rect(open_x2, open_y1, w, open_y2, false);
        draw_rect(0, open_y2, w, h, false);
    }
    plat::draw_set_color(col_before);
    plat::draw_set_alpha(alpha_before);
}

void rm_go(std::string_view room) {
    click_set_active(false);
    sfx_play("snd_beep_up");
    auto* f = plat::create<obj_fade>(0, 0, -450);
    f->image_alpha = 0;
    f->dest_alpha = 1;
    // 20 steps of 0.05 reach 1 just as RM_GO_FRAMES runs out, so change the two together.
    f->add_alpha = 0.05;
    f->focus_type = FOCUS_TYPE::BASE;
    // The name travels as a copied string, since the view's text may be gone when the alarm fires.
    script_alarm([](const nlohmann::json& r) { plat::room_goto(r.get<std::string>()); },
                 std::string(room), RM_GO_FRAMES);
}

void rm_go_script(const nlohmann::json& room) {
    if (room.is_string()) rm_go(room.get<std::string>());
}
