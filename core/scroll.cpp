/*
 * Turns pointer drags into bounded movement of other instances, and builds and tears down the
 * card-list overlay. Press handlers record the pointer and set isPressed, a release clears it, and
 * on_step feeds that state to scroll_motion::step, which updates the offset and hands the distance
 * to a lambda that moves the children or the card views. Limits start at 0, so nothing moves until
 * they are widened. Opening the overlay saves the click manager's layer, and closing it puts that
 * layer back.
 */
#include "core/scroll.h"

#include <algorithm>
#include <cmath>

#include "core/click_manager.h"
#include "core/draw_kit.h"
#include "core/fade.h"
#include "core/kit_hooks.h"
#include "core/sound_manager.h"
#include "core/text.h"
#include "core/widgets.h"

// real_dist carries both the drag and the glide. While pressed, a pointer move of 10 shifts by 6
// and leaves 5.52; after a release the next steps shift by 5.52, then about 5.08, and so on down.
bool scroll_motion::step(bool horizontal, double mx, double my, double& offset, double lo, double hi,
                         const std::function<void(double)>& shift) {
    if (isPressed && !isScroll) {
        if (std::hypot(mx - click_x, my - click_y) > 20) {
            isScroll = true;
            // The anchor restarts here so that the travel spent on passing the threshold does not
            // turn into a jump on the first moving step.
            click_x = mx;
            click_y = my;
        }
        return false;
    }
    if (!isPressed && real_dist == 0) {
        isScroll = false;
        return false;
    }
    const double pointer = horizontal ? mx : my;
    double& click = horizontal ? click_x : click_y;
    const double want = isPressed ? 0.6 * (pointer - click) : real_dist;
    // Sorting the bounds keeps std::clamp defined if lo is above hi. At a bound the difference
    // comes out as 0, which also ends a glide.
    const double now = std::clamp(offset + want, std::min(lo, hi), std::max(lo, hi));
    real_dist = now - offset;
    if (real_dist != 0) {
        shift(real_dist);
        offset = now;
    }
    real_dist *= 0.92;
    // A held pointer that moves under about 1.8 pixels in a frame lands here too (1.8 x 0.6 x 0.92
    // is just below 1), so the drag has to pass the threshold again.
    if (std::abs(real_dist) < 1) {
        real_dist = 0;
        isScroll = false;
    } else {
        isScroll = true;
    }
    click = pointer;
    return true;
}

// ---- obj_scroll -------------------------------------------------------------------------------

void obj_scroll::on_create() {
    kit_sprites_ensure();
    sprite_index = "spr_ui_dot";
    const double w = plat::sprite_get_width(sprite_index), h = plat::sprite_get_height(sprite_index);
    // The dot sprite is stretched to the room's size; a width or height of 0 falls back to scale 1
    // instead of dividing by zero.
    image_xscale = w > 0 ? plat::ROOM_WIDTH / w : 1;
    image_yscale = h > 0 ? plat::ROOM_HEIGHT / h : 1;
}

void obj_scroll::on_step() {
    double& offset = isHori ? scroll_x : scroll_y;
    const double lo = isHori ? limit_left : limit_top;
    const double hi = isHori ? limit_right : limit_bottom;
    step(isHori, plat::mouse_x(), plat::mouse_y(), offset, lo, hi, [this](double d) {
        for (const auto& h : scroll_child_arr)
            if (plat::instance* c = h.get()) (isHori ? c->x : c->y) += d;
    });
}

void obj_scroll::on_draw() {
    if (image_alpha > 0) draw_self_box(*this);
}

void obj_scroll::on_destroy() {
    for (const auto& h : scroll_child_arr) h.destroy();
}

void obj_scroll::on_mouse_press() {
    const obj_click_manager* cm = click_manager();
    if (focus_type != focus_type_get() || (cm && !cm->isClickActive)) return;
    // real_dist and isScroll are left alone, so a press during a glide takes hold at once, without
    // the threshold.
    isPressed = true;
    click_x = plat::mouse_x();
    click_y = plat::mouse_y();
}

void obj_scroll::on_global_release() { isPressed = false; }

// Call this while the offset is 0: the bounds are measured from where the children stand now, but
// step compares them with the whole offset.
void obj_scroll::func_limit_set(double margin) {
    double out_left = 0, out_right = 0, out_top = 0, out_bottom = 0;
    bool any = false;
    for (const auto& h : scroll_child_arr) {
        const plat::instance* c = h.get();
        if (!c) continue;
        any = true;
        const plat::rect r = c->bbox();
        out_left = std::max(out_left, -r.x1);
        out_right = std::max(out_right, r.x2 - plat::ROOM_WIDTH);
        out_top = std::max(out_top, -r.y1);
        out_bottom = std::max(out_bottom, r.y2 - plat::ROOM_HEIGHT);
    }
    if (!any) {
        (isHori ? limit_left : limit_top) = 0;
        (isHori ? limit_right : limit_bottom) = 0;
        return;
    }
    if (isHori) {
        // Overflow on the left is what permits movement to the right, hence the crossing. A child
        // reaching 200 past the left edge and another 300 past the right one give limits of -428
        // and 328 at the default margin.
        limit_right = out_left;
        limit_left = -out_right;
        if (limit_left < 0) limit_left -= margin;
        if (limit_right > 0) limit_right += margin;
    } else {
        // Unlike the horizontal case, the margin applies even when everything fits, which leaves
        // some play both ways.
        limit_top = -out_bottom - margin;
        limit_bottom = out_top + margin;
    }
}

// ---- obj_card_list_manager --------------------------------------------------------------------

plat::rect obj_card_list_manager::bbox() const {
    return {x - area_width / 2, y - area_height / 2, x + area_width / 2, y + area_height / 2};
}

void obj_card_list_manager::on_step() {
    const bool moved = step(true, plat::mouse_x(), plat::mouse_y(), scroll_x, limit_left, limit_right,
                            [](double d) {
                                for (auto* v : plat::all<ui_card_view_kind>()) v->x += d;
                            });
    // A release that ends a scroll gesture or falls in a glide clicks nothing.
    if (moved)
        if (obj_click_manager* cm = click_manager()) cm->isPressed = false;
}

void obj_card_list_manager::on_draw() {
    for (auto* v : plat::all<ui_card_view_kind>()) kit_game_room_get().card_view_desc_draw(*v);
}

void obj_card_list_manager::on_mouse_press() {
    const obj_click_manager* cm = click_manager();
    // The test is against CARD_LIST itself because ui_card_list_create does not set this object's
    // own focus_type.
    if (focus_type_get() != FOCUS_TYPE::CARD_LIST || (cm && !cm->isClickActive)) return;
    isPressed = true;
    click_x = plat::mouse_x();
    click_y = plat::mouse_y();
}

void obj_card_list_manager::on_global_release() { isPressed = false; }

// ---- the overlay ------------------------------------------------------------------------------

void card_list_close() {
    for (auto* f : plat::all<obj_fade>())
        if (f->focus_type == FOCUS_TYPE::CARD_LIST) f->destroy();
    for (auto* b : plat::all<ui_button_kind>())
        if (b->is_alive() && b->focus_type == FOCUS_TYPE::CARD_LIST) b->destroy();
    for (auto* v : plat::all<ui_card_view_kind>())
        if (v->is_alive()) v->destroy();
    for (auto* m : plat::all<obj_card_list_manager>())
        if (m->is_alive()) m->destroy();
    sfx_play("snd_beep_up");
    if (obj_click_manager* cm = click_manager()) {
        // Only one earlier layer is remembered; with none saved the focus goes to BASE.
        cm->focus_type = cm->bef_focus_type == NONE_VALUE ? FOCUS_TYPE::BASE : cm->bef_focus_type;
        cm->bef_focus_type = NONE_VALUE;
    }
}

obj_card_list_manager* ui_card_list_create(int list_type, callback script, nlohmann::json param) {
    sfx_play("snd_beep_up");
    if (obj_click_manager* cm = click_manager()) {
        cm->bef_focus_type = cm->focus_type;
        cm->focus_type = FOCUS_TYPE::CARD_LIST;
    }

    auto* fade = plat::create<obj_fade>(0, 0, -219);
    fade->dest_alpha = 0.85;
    fade->add_alpha = 0.05;
    fade->focus_type = FOCUS_TYPE::CARD_LIST;

    auto* list = plat::create<obj_card_list_manager>(plat::ROOM_WIDTH / 2.0, 440, -222);

    const std::vector<plat::handle_base> cards =
        kit_game_room_get().card_list_get(list_type);
    int shown = 0;
    for (const auto& card : cards) {
        if (!card.alive()) continue;
        // Slots fill column by column, two to a column: card 0 is at (300, 300), card 1 at (300,
        // 600), card 2 at (600, 300) and card 5 at (900, 600).
        const double vx = CARD_LIST_X0 + CARD_LIST_STEP * (shown / 2);
        const double vy = CARD_LIST_Y0 + CARD_LIST_STEP * (shown % 2);
        if (ui_card_view_kind* v = kit_game_room_get().card_view_create(vx, vy, -220, card)) {
            v->onClickScript = script;
            v->onClickParam = param;
        }
        // A live card takes up its slot even if no view was created for it; dead handles were
        // skipped above and leave no gap.
        ++shown;
    }
    // Ten cards fill five columns and need no scrolling. Eleven give a limit of -160, twelve and
    // thirteen give -460; limit_right stays 0, so the list never moves right of its starting
    // place.
    if (shown > 10) list->limit_left = -160 - CARD_LIST_STEP * ((shown - 10) / 2);

    list->func_close = [] { card_list_close(); };
    auto* close = plat::create<obj_ui_but>(plat::ROOM_WIDTH / 2.0, plat::ROOM_HEIGHT - 128, -221);
    inst_set_sprite_nine(*close, close->sprite_index, 500, 96);
    close->text = text_get(TEXT_SECTION::UI, "close", "닫기");
    close->text_scale = 1.5;
    close->focus_type = FOCUS_TYPE::CARD_LIST;
    close->onClickScript = [](const nlohmann::json&) {
        for (auto* m : plat::all<obj_card_list_manager>())
            if (m->is_alive() && m->func_close) {
                // The copy keeps the function alive during the call, since closing destroys the
                // manager that holds the original.
                const auto f = m->func_close;
                f();
                return;
            }
        card_list_close();
    };
    if (plat::instance* owner = global.manager.get()) ui_set(close, *owner, "ui_but_close");
    return list;
}
