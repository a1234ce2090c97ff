/*
 * Keeps the resource rows and IQ labels on screen in step with counters that change elsewhere. A
 * rebuild destroys the old rows and stacks new ones upward, each holding a copy of its count, so a
 * changed counter needs another rebuild to show. Hovering a row lifts its depth and prepares its
 * text, which the row's draw step then lays out in a box kept inside the room. The floating
 * amounts and the label easing are tweens that leave the counters alone.
 */
#include "battle/resource_hud.h"

#include <algorithm>

#include "battle/game_manager.h"
#include "battle/resource.h"
#include "cardview/cardview.h"
#include "catalogues/codes.h"
#include "core/click_manager.h"
#include "core/draw_kit.h"
#include "core/tween.h"
#include "core/widgets.h"
#include "platform/draw.h"
#include "platform/text.h"

namespace {

constexpr double HUD_X = 72, HUD_Y = 780, HUD_STEP = 64;
constexpr double ROW_DEPTH = -150, HOVER_DEPTH = -152;
constexpr double TIP_W = 500, TIP_FIRST_H = 96, TIP_TEXT_W = 468, TIP_SCALE = 0.9, TIP_MARGIN = 32;

// The "+n" beside a resource row, sliding off to the right.
void resource_float_create(const obj_resource& row, int amount) {
    // Starts right of the row: for a row at x 72 that is 72 + 52 + 50 = 174, sliding on to 222.
    auto* label = plat::create<obj_ui_label>(row.x + obj_resource::ROW_W / 2 + 50, row.y, -151);
    label->text = "+" + std::to_string(amount);
    label->text_scale = 1.2;
    label->text_color = plat::c_white;
    label->line_size = 3;
    label->line_color = plat::c_black;
    label->text_halign = 0;
    inst_move(label, label->x, label->y, label->x + 48, label->y, 8);
    // The label may be destroyed before the 90 frames pass, so the alarm keeps a handle instead of
    // the pointer.
    const plat::handle_base keep(label);
    script_alarm([keep](const nlohmann::json&) { keep.destroy(); }, NONE_VALUE, 90);
}

}  // namespace

// Every IQ label eases from the old IQ to the new one and pops back to its resting size.
void iq_labels_ease(double from, double to) {
    for (obj_ui_label_iq* label : plat::all<obj_ui_label_iq>()) {
        // Stops tweens still running from an earlier change, which would otherwise keep writing
        // the same fields.
        inst_var_changer_end(label);
        label->value = from;
        inst_var_set_changer(label, "value", to, 20);
        // Enlarges the current size, but the tween aims at text_scale_start, so repeated pops
        // still settle at the resting size.
        label->text_scale *= 1.15;
        inst_var_set_changer(label, "text_scale", label->text_scale_start, 18);
    }
}

// Looks for existing rows, so a resource without a row shows nothing; rebuild the rows first.
void resource_float_show(int resource_type, int amount) {
    for (obj_resource* row : plat::all<obj_resource>())
        if (row->resource_type == resource_type) resource_float_create(*row, amount);
}

std::vector<resource_row_st> resource_arr_get() {
    using namespace RESOURCE_TYPE;
    std::vector<resource_row_st> out;
    for (const auto& [code, name] : {std::pair{POWER, "power"}, {HEART, "heart"}, {GOLD, "gold"},
                                     {BOOK, "book"}, {FAITH, "faith"}, {SKULL, "skull"},
                                     {SCORE, "score"}, {SOUL, "soul"}, {TARVISH, "tarvish"}})
        out.push_back({code, resource_cnt_get(code), std::string("spr_resource_") + name});
    return out;
}

void resource_hud_create() {
    // The old rows go before the manager check, so a call without a manager still clears the
    // display.
    for (obj_resource* row : plat::all<obj_resource>()) row->destroy();
    if (!game_manager()) return;
    int n = 0;
    for (const resource_row_st& r : resource_arr_get()) {
        // Empty resources are skipped, SCORE excepted, and n counts shown rows only, so no gap is
        // left: the third shown row stands at 780 - 128 = 652.
        if (r.count <= 0 && r.resource_type != RESOURCE_TYPE::SCORE) continue;
        auto* row = plat::create<obj_resource>(HUD_X, HUD_Y - HUD_STEP * n, ROW_DEPTH);
        row->resource_type = r.resource_type;
        row->value = r.count;
        row->spr_icon = r.spr_icon;
        ++n;
    }
}

// ---- the display row -------------------------------------------------------------------------------

void obj_resource::on_create() {
    // Remembers the layer the row was created on; the tooltip shows only while that layer is
    // current.
    focus_type = focus_type_get();
    image_alpha = 0.6;
    image_blend = plat::c_black;
}

plat::rect obj_resource::bbox() const { return {x, y - ROW_H / 2, x + ROW_W, y + ROW_H / 2}; }

void obj_resource::on_mouse_enter() {
    isMouseOver = true;
    // Its tooltip is drawn over the rest of the display (the dia bar stands where it opens).
    if (!isLifted) rest_depth = depth;
    isLifted = true;
    // A row resting at -150 goes to -152, while one already at -160 stays there.
    depth = std::min(rest_depth, HOVER_DEPTH);
    hint_text = "[" + resource_icon_name_get(resource_type) + ",0,0,2] " + resource_desc_get(resource_type);
}

void obj_resource::on_mouse_leave() {
    isMouseOver = false;
    // The flag guards against a leave without an enter, which would set a depth that was not
    // saved.
    if (isLifted) depth = rest_depth;
    isLifted = false;
}

// For a row at (72, 780) the centre is (472, 680), inside the clamps, so the box spans x 222 to
// 722 from y 740; a text 60 high ends it at 824.
plat::rect resource_tooltip_rect_get(double row_x, double row_y, double text_h) {
    double cx = row_x + 400, cy = row_y - 100;
    cx = std::clamp(cx, TIP_MARGIN + TIP_W / 2, plat::ROOM_WIDTH - TIP_MARGIN - TIP_W / 2);
    cy = std::clamp(cy, TIP_MARGIN + TIP_FIRST_H / 2, plat::ROOM_HEIGHT - TIP_MARGIN - TIP_FIRST_H / 2);
    const double top = cy + TIP_FIRST_H / 2 + 12;
    return {cx - TIP_W / 2, top, cx + TIP_W / 2, top + text_h + 24};
}

void obj_resource::on_draw() {
    // Colour and alpha are shared drawing state, so they are saved here and put back at the end.
    const plat::color col = plat::draw_get_color();
    const double alpha = plat::draw_get_alpha();
    plat::draw_set_color(image_blend);
    plat::draw_set_alpha(image_alpha);
    draw_rect_round(x, y - ROW_H / 2, x + ROW_W, y + ROW_H / 2);
    plat::draw_set_alpha(1);
    plat::draw_sprite_ext(spr_icon, 0, x + 24, y, 0.5, 0.5, 0, plat::c_white, 1);
    plat::draw_set_color(plat::c_white);
    plat::rich_text(std::to_string(value)).align(plat::halign::center, plat::valign::middle).draw(x + 80, y);

    // The tooltip belongs to the row's layer: an overlay above it hides it.
    if (isMouseOver && !hint_text.empty() && focus_type == focus_type_get()) {
        plat::rich_text tip(hint_text);
        tip.scale(TIP_SCALE).align(plat::halign::center, plat::valign::middle).wrap(TIP_TEXT_W);
        // The height is read after scale and wrap are set, because the box must fit the wrapped
        // text.
        const plat::rect r = resource_tooltip_rect_get(x, y, tip.height());
        plat::draw_set_color(plat::c_black);
        plat::draw_set_alpha(0.6);
        plat::draw_rectangle(r.x1 + 3, r.y1 + 3, r.x2 + 3, r.y2 + 3, false);
        plat::draw_set_color(plat::c_white);
        plat::draw_set_alpha(1);
        plat::draw_rectangle(r.x1, r.y1, r.x2, r.y2, false);
        tip.draw((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2, plat::c_black, 1);
    }
    plat::draw_set_color(col);
    plat::draw_set_alpha(alpha);
}
