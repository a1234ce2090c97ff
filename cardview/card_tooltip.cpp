// The hover tooltip, the tooltip holder of an overlay layer and the list card view.
#include <string>

#include "cardview/cardview.h"
#include "catalogues/codes.h"
#include "core/draw_kit.h"
#include "platform/draw.h"
#include "platform/text.h"

namespace {

// Half sizes: the main box is 700 x 220 and is kept 32 away from the room's edges.
constexpr double BOX_HALF_W = 350, BOX_HALF_H = 110, MARGIN = 32;
// The text width is the 700 of the box less 16 on each side. The body area is centred 120 below
// the top, so its 144 reach from 48 to 192, inside the 220 of the box.
constexpr double TEXT_W = 668, BODY_H = 144, TEXT_SCALE = 0.9;

// Colour and alpha are shared drawing state. Alpha is put back to 1 here, but the colour stays
// white, so a caller must set its own before drawing more shapes.
void draw_white_box(double x1, double y1, double x2, double y2) {
    plat::draw_set_color(plat::c_white);
    plat::draw_set_alpha(0.95);
    plat::draw_rectangle(x1, y1, x2, y2, false);
    plat::draw_set_alpha(1);
}

}  // namespace

// Puts the box 400 above the card and then pushes it back inside the margins. In a large enough
// room a card at (100, 300) starts with the centre (100, -100) and ends with (382, 142), since 32
// + 350 = 382 and 32 + 110 = 142.
card_desc_place_st card_desc_place_get(double x, double y, double room_w, double room_h) {
    card_desc_place_st p{x, y - 400};
    const double cx = p.cx, cy = p.cy;
    // Each test reads the first place; where both of an axis hold, right and bottom win.
    if (cx - BOX_HALF_W < MARGIN) p.cx = MARGIN + BOX_HALF_W;
    // In a room narrower than 764 both horizontal tests hold: at width 700 the centre is first
    // 382, then 700 - 32 - 350 = 318.
    if (cx + BOX_HALF_W > room_w - MARGIN) p.cx = room_w - MARGIN - BOX_HALF_W;
    if (cy - BOX_HALF_H < MARGIN) p.cy = MARGIN + BOX_HALF_H;
    if (cy + BOX_HALF_H > room_h - MARGIN) p.cy = room_h - MARGIN - BOX_HALF_H;
    return p;
}

// Draws from the texts stored on the card and builds only the title and a tool's body, so
// desc_text, hint_text and use_text must be filled before the call.
void draw_card_desc(double x, double y, const card_inst_st& card) {
    const card_family family = card_family_get(card.card_type);
    if (family == card_family::none || card.card_type == CARD_TYPE::LOCK_CHARA ||
        card.card_type == CARD_TYPE::LOCK_TOOL)
        return;
    const bool unit = family == card_family::unit;
    const card_desc_place_st p = card_desc_place_get(x, y);
    const double left = p.cx - BOX_HALF_W, top = p.cy - BOX_HALF_H;
    const double right = p.cx + BOX_HALF_W, bottom = p.cy + BOX_HALF_H;
    const plat::font_id font = font_base_get();

    draw_white_box(left, top, right, bottom);

    const std::string title = unit ? card.name + "[c_green][[" + class_name_get(card.class_type) + "][/c]"
                                   : card.name + "[c_green][[" + card.card_type_name + "]";
    plat::rich_text(title, font).align(plat::halign::center, plat::valign::middle).fit_width(TEXT_W).draw(
        p.cx, top + 24, plat::c_black, 1);

    // Black must be set again because draw_white_box left white behind, and the dividing rule
    // would vanish on the white box.
    plat::draw_set_color(plat::c_black);
    plat::draw_rectangle(left + 16, top + 48, right - 16, top + 50, false);

    std::string body;
    // card_desc_text_get returns "" for tools, so their body is put together here from status
    // names and the use text.
    if (family == card_family::tool) {
        body = cc_arr_name_get(card.cc_arr);
        if (!body.empty() && !card.use_text.empty()) body += ",\n";
        body += card.use_text;
    } else {
        body = card.desc_text;
    }
    if (!body.empty())
        plat::rich_text(body, font)
            .scale(TEXT_SCALE)
            .align(plat::halign::center, plat::valign::middle)
            .fit_box(TEXT_W, BODY_H)
            .draw(p.cx, top + 120, plat::c_black, 1);

    // The hint box has no fixed height but follows the wrapped text. A text 60 high gets a box of
    // 84 centred at bottom + 54, which leaves a gap of 12 under the main box.
    if (!card.hint_text.empty()) {
        plat::rich_text hint(card.hint_text, font);
        hint.scale(TEXT_SCALE).align(plat::halign::center, plat::valign::middle).wrap(TEXT_W);
        // Measured after scale and wrap are set, since both decide the height, and before the box
        // is drawn, which has to lie beneath the text.
        const double h = hint.height();
        const double hcy = bottom + 12 + (h + 24) / 2;
        draw_white_box(left, hcy - (h + 24) / 2, right, hcy + (h + 24) / 2);
        hint.draw(p.cx, hcy - (unit ? 2 : 4), plat::c_black, 1);
    }
    plat::draw_set_color(plat::c_white);
}

// ---- tooltip holder ---------------------------------------------------------------------------

void obj_ui_card_desc::on_draw() {
    if (focus_type_get() != focus_type) return;
    // A card that is gone gives nullptr, and the cast of nullptr is nullptr again, so the single
    // test below covers a missing card too.
    plat::instance* inst = inst_card.get();
    auto* card = dynamic_cast<card_inst_st*>(inst);
    if (!card || !card->isMouseOver) return;
    draw_card_desc(inst->x, inst->y, *card);
}

// ---- list card view ---------------------------------------------------------------------------

card_inst_st* obj_ui_card::shown_card() const { return dynamic_cast<card_inst_st*>(inst_card.get()); }

// The hit area is the 250 x 350 face scaled about its centre: at scale 0.6 it reaches 75 to each
// side and 105 up and down.
plat::rect obj_ui_card::bbox() const {
    const double hw = 125 * card_scale, hh = 175 * card_scale;
    return {x - hw, y - hh, x + hw, y + hh};
}

void obj_ui_card::on_mouse_enter() {
    isMouseOver = true;
    // Only a view that is its own card rebuilds texts here. A view of another card shows the texts
    // stored on that card and does not touch them.
    if (shown_card() == this) {
        hint_text = card_hint_text_get(static_cast<const card_inst_st&>(*this));
        desc_text = card_desc_text_get(*this);
    }
}

void obj_ui_card::on_mouse_leave() { isMouseOver = false; }

void obj_ui_card::on_draw() {
    plat::draw_set_alpha(1);
    card_inst_st* card = shown_card();
    // Returns before the transform begins, so every begin is matched by its end.
    if (!card) return;
    draw_transformed_begin(x, y, 125, 175, 0, card_scale, card_scale);
    draw_card(*card);
    draw_transformed_end();
}

obj_ui_card* card_view_create(double x, double y, double depth, const plat::handle_base& card) {
    auto* view = plat::create<obj_ui_card>(x, y, depth);
    // The handle is made from the id and does not own the card. Once the card is gone, shown_card
    // gives nullptr and the view paints nothing.
    view->inst_card = plat::handle<plat::instance>(card.id());
    return view;
}

void card_view_desc_draw(const obj_ui_card& view) {
    // The pointer test is the view's own flag, while the texts come from the shown card, whose
    // isMouseOver is not consulted.
    if (!view.isMouseOver) return;
    const card_inst_st* card = view.shown_card();
    if (card) draw_card_desc(view.x, view.y, *card);
}

void card_desc_holders_show(const plat::instance& card, int focus_type) {
    for (obj_ui_card_desc* holder : plat::all<obj_ui_card_desc>())
        if (holder->focus_type == focus_type) holder->inst_card = plat::handle<plat::instance>(card.id());
}

// ---- one tooltip at a time --------------------------------------------------------------------

plat::instance* card_hover_topmost_get(int focus_type) {
    plat::instance* top = nullptr;
    // Creation order: at equal depth a later card draws over an earlier one, and so wins.
    for (plat::instance* inst : plat::all<plat::instance>()) {
        const auto* card = dynamic_cast<const card_inst_st*>(inst);
        if (!card || !card->isMouseOver || card->isRoomOut || !inst->visible) continue;
        if (focus_type != NONE_VALUE) {
            // With a layer asked for, a card that is not ui_layered has no layer to compare and is
            // skipped.
            const auto* layered = dynamic_cast<const ui_layered*>(inst);
            if (!layered || layered->focus_type != focus_type) continue;
        }
        // Lower depth is nearer the viewer, and "<=" lets the later of two equals win: for depths
        // 5, 3, 3 the third card is chosen. With "<" the second would be, though the third covers
        // it.
        if (!top || inst->depth <= top->depth) top = inst;
    }
    return top;
}

void draw_card_desc_topmost(int focus_type) {
    plat::instance* top = card_hover_topmost_get(focus_type);
    if (!top) return;
    // Tested first because a list view is a card record too. Drawing it directly would show the
    // view's own fields instead of those of the card it displays.
    if (const auto* view = dynamic_cast<const obj_ui_card*>(top)) {
        card_view_desc_draw(*view);
        return;
    }
    // The cast cannot fail, as card_hover_topmost_get returns only instances that passed the same
    // cast.
    draw_card_desc(top->x, top->y, *dynamic_cast<const card_inst_st*>(top));
}
