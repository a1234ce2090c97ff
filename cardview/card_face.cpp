// The painted card face, in a 250 x 350 face space around the pivot (125, 175).
#include <cmath>
#include <numbers>
#include <string>

#include "cardview/cardview.h"
#include "catalogues/codes.h"
#include "core/draw_kit.h"
#include "platform/draw.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/text.h"

namespace {

// The painters below write the centre as the literals 125 and 175, half of these two sizes, so
// changing the sizes alone would leave the art, the marks and the stat boxes where they are.
constexpr double FACE_W = 250, FACE_H = 350;

// `d` shifts the whole face right and down by the same amount, `c` is a further shift for the art
// alone, and `s` is the art's scale. The defaults are a face at rest.
struct sway_st {
    double d = 0, c = 0, s = 1;
};

// Every face sways in step with the clock alone: the settings object writes the values once
// a frame from the engine's clock; without it (tools, tests) they come from the clock here.
sway_st sway_from_clock() {
    // One sway takes 2π * 1500 / 4, about 2356 ms. `c` runs an eighth of a cycle ahead of `d`, so
    // the art slides against its background. `s` shrinks as `c` grows: at c = 1.8 it is 1 - 0.9 *
    // 0.005 = 0.9955, and at c = -1.8 it is 1.0045.
    const double t = plat::current_time_ms() / 1500.0;
    sway_st w;
    w.d = 2 * std::sin(4 * t);
    w.c = 1.8 * std::sin(4 * t + std::numbers::pi / 4);
    w.s = 1 - w.c / 2 * 0.005;
    return w;
}

sway_st sway_get() {
    if (!global.vars) return sway_from_clock();
    return {global.card_d, global.card_chara_d, global.card_scale_factor};
}

enum class face_group { none, line_unit, unit_card, tool, skill, lock_chara, lock_tool };

// Folds the card types into the few ways a face is painted. The type is a plain int, so a value
// not listed here ends as `none`, for which `draw_card` paints no face.
face_group face_group_get(int t) {
    using namespace CARD_TYPE;
    switch (t) {
        case CHARA:
        case ENEMY: return face_group::line_unit;
        case DECK_CHARA:
        case EVENT_CHARA:
        case VIEW_CHARA: return face_group::unit_card;
        case TOOL:
        case EVENT_TOOL:
        case VIEW_TOOL: return face_group::tool;
        case SKILL:
        case VIEW_SKILL:
        case EVENT_SKILL: return face_group::skill;
        case LOCK_CHARA: return face_group::lock_chara;
        case LOCK_TOOL: return face_group::lock_tool;
        default: return face_group::none;
    }
}

// A card's own background picture wins over the one for its type. The fallback lives in a static
// so that the returned reference outlives the call, but the next call that needs a fallback
// overwrites it: use the result at once and don't keep it.
const std::string& background_of(const card_inst_st& card) {
    if (!card.card_sprite.empty()) return card.card_sprite;
    static std::string fallback;
    fallback = card_bg_sprite_get(card.card_type, card.class_type);
    return fallback;
}

// `o` is the top left corner on both axes, unlike the art, which is placed by its centre.
void draw_background(const card_inst_st& card, double o, plat::color tint, double alpha) {
    plat::draw_sprite_stretched_ext(background_of(card), 0, o, o, FACE_W, FACE_H, tint, alpha);
}

// The shadow takes half of the art's extra shift, so the gap between them changes as the card
// sways. At d = 2 and c = 1.27 the shadow is centred at x = 131.6 and the art at 128.3. Solid mode
// is drawing state and has to be switched off again, or the art drawn next would come out black
// too.
void draw_art_shadow(const card_inst_st& card, const sway_st& w) {
    plat::draw_set_solid(true, plat::c_black);
    draw_sprite_centred(card.spr_card, 0, 125 + w.d + w.c / 2 + 4, 175 + w.d + w.c / 2 + 1, w.s, w.s, plat::c_white, 0.7);
    plat::draw_set_solid(false);
}

void draw_swaying_art(const card_inst_st& card, const sway_st& w) {
    draw_art_shadow(card, w);
    draw_sprite_centred(card.spr_card, 0, 125 + w.d + w.c, 175 + w.d + w.c, w.s, w.s, card.card_blend, card.card_alpha);
}

// Moves the card's scroll on by 4 with each draw, not with time, so a card drawn twice in a frame
// shimmers twice as fast. With no changed type it returns before touching the scroll, which then
// keeps its value.
void draw_shimmer(card_inst_st& card, const sway_st& w) {
    if (card.rt_change_type == NONE_VALUE) return;
    card.scroll_y += 4;
    // Subtracting the height keeps the step even over the wrap: 348 + 4 = 352 becomes 2.
    if (card.scroll_y >= FACE_H) card.scroll_y -= FACE_H;
    const double sy = card.scroll_y;
    plat::gpu_set_blendmode(plat::blend::add);
    // The texture is drawn in two pieces to wrap round. At sy = 100, its rows 100 to 350 fill the
    // face from 0 to 250, and its rows 0 to 100 fill the remaining 250 to 350. At sy = 0 the first
    // piece covers the whole face and the second would have no height.
    plat::draw_sprite_part_ext("spr_test2", 0, 0, sy, FACE_W, FACE_H - sy, 0, 0, 1, 1, plat::c_white, 0.2);
    if (sy > 0) plat::draw_sprite_part_ext("spr_test2", 0, 0, 0, FACE_W, sy, 0, FACE_H - sy, 1, 1, plat::c_white, 0.2);
    plat::gpu_set_blendmode(plat::blend::normal);
    // Needs the normal blend mode restored above: this is a translucent blue wash over the art,
    // not added light.
    draw_background(card, w.d, plat::make_color_rgb(0, 0, 255), 0.3);
}

// The frame picture is a nine-slice with 32-pixel borders and an empty middle. Blending the
// empty middle over every face costs as much as a whole face, so when the middle is empty
// only the eight border pieces are drawn; any other picture is drawn stretched whole.
constexpr const char* FRAME_SPR = "spr_ui_nine23";
constexpr int FRAME_SLICE = 32;

// The pixels are scanned once and the answer is kept for the rest of the run, so a picture
// registered later under the same name isn't looked at again.
bool frame_middle_empty() {
    static int known = -1;   // -1 not looked at yet
    if (known < 0) {
        const plat::image* img = plat::sprite_image(FRAME_SPR);
        if (!img) return false;   // not registered yet: look again next time
        // A picture of 64 pixels or less either way has no middle to leave out, so it counts as
        // not empty and takes the stretched path.
        known = img->width() > 2 * FRAME_SLICE && img->height() > 2 * FRAME_SLICE;
        // Testing `known` here ends the outer loop as well once the inner one has met a visible
        // pixel.
        for (int y = FRAME_SLICE; known && y < img->height() - FRAME_SLICE; ++y)
            for (int x = FRAME_SLICE; x < img->width() - FRAME_SLICE; ++x)
                if (img->at(x, y).a != 0) {
                    known = 0;
                    break;
                }
    }
    return known == 1;
}

void draw_frame(const card_inst_st& card, const sway_st& w) {
    // The frame reaches 16 pixels beyond the face on every side, giving 282 x 382.
    const double x = w.d - 16, y = w.d - 16, fw = FACE_W + 32, fh = FACE_H + 32;
    if (!frame_middle_empty()) {
        plat::draw_sprite_stretched_ext(FRAME_SPR, 0, x, y, fw, fh, card.border_color, 1);
        return;
    }
    const double sw = plat::sprite_get_width(FRAME_SPR), sh = plat::sprite_get_height(FRAME_SPR);
    const double b = FRAME_SLICE, mw = sw - 2 * b, mh = sh - 2 * b;
    // Only the span between the corners is stretched. For a 96-pixel square picture the middle is
    // 32, so xs = (282 - 64) / 32 = 6.8125 and ys = (382 - 64) / 32 = 9.9375.
    const double xs = (fw - 2 * b) / mw, ys = (fh - 2 * b) / mh;
    const plat::color c = card.border_color;
    // Corners unscaled, edges stretched along their length.
    plat::draw_sprite_part_ext(FRAME_SPR, 0, 0, 0, b, b, x, y, 1, 1, c, 1);
    plat::draw_sprite_part_ext(FRAME_SPR, 0, sw - b, 0, b, b, x + fw - b, y, 1, 1, c, 1);
    plat::draw_sprite_part_ext(FRAME_SPR, 0, 0, sh - b, b, b, x, y + fh - b, 1, 1, c, 1);
    plat::draw_sprite_part_ext(FRAME_SPR, 0, sw - b, sh - b, b, b, x + fw - b, y + fh - b, 1, 1, c, 1);
    plat::draw_sprite_part_ext(FRAME_SPR, 0, b, 0, mw, b, x + b, y, xs, 1, c, 1);
    plat::draw_sprite_part_ext(FRAME_SPR, 0, b, sh - b, mw, b, x + b, y + fh - b, xs, 1, c, 1);
    plat::draw_sprite_part_ext(FRAME_SPR, 0, 0, b, b, mh, x, y + b, 1, ys, c, 1);
    plat::draw_sprite_part_ext(FRAME_SPR, 0, sw - b, b, b, mh, x + fw - b, y + b, 1, ys, c, 1);
}

// The translucent black box, two pixels right and down, is the shadow and must come first. The
// draw colour is left changed; `draw_card` sets it back to white at the end.
void draw_stat_box(double cx, double cy, int number, plat::color fill, plat::color outline) {
    plat::draw_set_color(plat::c_black);
    plat::draw_set_alpha(0.8);
    plat::draw_rectangle(cx - 46, cy - 46, cx + 49, cy + 49, false);
    plat::draw_set_color(fill);
    plat::draw_set_alpha(1);
    plat::draw_rectangle(cx - 48, cy - 48, cx + 47, cy + 47, false);
    draw_text_outline(cx, cy - 4, std::to_string(number), plat::c_white, outline, 3, 2, font_base_get());
}

// Alignment is shared drawing state, so the caller's is saved and put back.
void draw_stat_boxes(const card_inst_st& card, const sway_st& w) {
    const plat::halign h = draw_get_halign();
    const plat::valign v = draw_get_valign();
    draw_set_halign(plat::halign::center);
    draw_set_valign(plat::valign::middle);
    draw_stat_box(w.d + 24, w.d + 34, card.total_atk, global.text_color_red, plat::make_color_rgb(127, 14, 36));
    draw_stat_box(w.d + 226, w.d + 316, card.total_hp, global.text_color_rare_gold, plat::make_color_rgb(138, 74, 15));
    draw_set_halign(h);
    draw_set_valign(v);
}

enum icon_flag { I_DECOMPO, I_RECYCLE, I_ICE, I_REVIVE, I_TAUNT, I_PROTECT, I_WIND, I_POISON };

// Icons appear in the order given, and `k` counts only those shown, so a flag that is off leaves
// no gap: with just revive and wind on, they stand at x = 8 and 74 plus the sway.
void draw_icon_row(const card_inst_st& card, const sway_st& w, std::initializer_list<icon_flag> order) {
    int k = 0;
    for (icon_flag f : order) {
        bool on = false;
        const char* spr = "";
        switch (f) {
            case I_DECOMPO: on = card.isCcDecompo, spr = "spr_icon_trash"; break;
            case I_RECYCLE: on = card.isCcRecycle, spr = "spr_icon_recycle"; break;
            case I_ICE: on = card.isCcIce, spr = "spr_icon_ice"; break;
            case I_REVIVE: on = card.isCcRevive, spr = "spr_icon_revive"; break;
            case I_TAUNT: on = card.isCcTaunt, spr = "spr_icon_taunt"; break;
            case I_PROTECT: on = card.isCcProtect, spr = "spr_icon_protect"; break;
            case I_WIND: on = card.isCcWind, spr = "spr_icon_fast"; break;
            case I_POISON: on = card.isCcPoison, spr = "spr_icon_poison"; break;
        }
        if (!on) continue;
        draw_sprite_centred(spr, 0, w.d + 8 + 66 * k, w.d + 332, 1.5, 1.5, plat::c_white, 1);
        ++k;
    }
}

// One text object is drawn twice, the black copy first and slightly lower right, as a shadow. The
// negative y puts the label above the face.
void draw_boss_label(const sway_st& w) {
    plat::rich_text shadow("▼ BOSS", font_base_get());
    shadow.scale(2).align(plat::halign::center, plat::valign::middle);
    shadow.draw(127 + w.d, w.d - 61, plat::c_black, 1);
    shadow.draw(125 + w.d, w.d - 65, global.text_color_rare_purple, 1);
}

void draw_not_found() {
    const plat::halign h = draw_get_halign();
    const plat::valign v = draw_get_valign();
    draw_set_halign(plat::halign::center);
    draw_set_valign(plat::valign::middle);
    draw_text_outline(125, 171, "NOT\nFOUND", plat::c_white, plat::c_black, 3, 1.5, font_base_get());
    draw_set_halign(h);
    draw_set_valign(v);
}

// A dead unit paints nothing, while one that is merely not live keeps its face with the delete
// mark over it. The stat boxes and icons come after the frame and the large shield so that these
// don't cover them. The shield stands in for the protect icon, which is why the row leaves it out.
void draw_line_unit(card_inst_st& card, const sway_st& w) {
    if (card.isDead) return;
    draw_background(card, w.d, card.card_blend, card.card_alpha);
    if (card.card_type == CARD_TYPE::ENEMY) {
        // An enemy's art shows darkened and ignores the card's tint.
        draw_art_shadow(card, w);
        const double ax = 125 + w.d + w.c, ay = 175 + w.d + w.c;
        // The full-strength black silhouette keeps the background from showing through the art
        // drawn over it at 0.7. An opaque channel value of 200 ends at about 140.
        plat::draw_set_solid(true, plat::c_black);
        draw_sprite_centred(card.spr_card, 0, ax, ay, w.s, w.s, plat::c_white, 1);
        plat::draw_set_solid(false);
        draw_sprite_centred(card.spr_card, 0, ax, ay, w.s, w.s, plat::c_white, 0.7);
        if (card.isBoss) draw_boss_label(w);
    } else {
        draw_swaying_art(card, w);
    }
    if (!card.isLive) draw_sprite_centred("spr_card_delete", 0, 125 + w.d, 175 + w.d, 1.5, 1.5, plat::c_white, 0.9);
    draw_shimmer(card, w);
    draw_frame(card, w);
    if (card.isCcProtect)
        draw_sprite_centred("spr_icon_protect", 0, 125 + w.d, 175 + w.d, 6.5, 9.5, plat::c_white, 0.4);
    draw_stat_boxes(card, w);
    draw_icon_row(card, w, {I_REVIVE, I_TAUNT, I_WIND, I_POISON});
}

void draw_unit_card(card_inst_st& card, const sway_st& w) {
    draw_background(card, w.d, card.card_blend, card.card_alpha);
    draw_swaying_art(card, w);
    draw_shimmer(card, w);
    draw_frame(card, w);
    draw_stat_boxes(card, w);
    draw_icon_row(card, w, {I_DECOMPO, I_RECYCLE, I_ICE, I_REVIVE, I_TAUNT, I_PROTECT, I_WIND, I_POISON});
}

// The art moves with the face, without the extra shift or scale that units get.
void draw_tool(card_inst_st& card) {
    // A tool reads the clock itself when it paints.
    const sway_st w = sway_from_clock();
    draw_background(card, w.d, card.card_blend, card.card_alpha);
    draw_sprite_centred(card.spr_card, 0, 125 + w.d, 175 + w.d, 1, 1, card.card_blend, card.card_alpha);
    draw_frame(card, w);
    draw_icon_row(card, w, {I_DECOMPO, I_RECYCLE, I_ICE});
}

// Skills stay still and have no frame, numbers or icons.
void draw_skill(card_inst_st& card) {
    draw_background(card, 0, card.card_blend, card.card_alpha);
    draw_sprite_centred(card.spr_card, 0, 125, 175, 1, 1, card.card_blend, card.card_alpha);
}

// Ignores the card's tint. With art, only a black silhouette is shown, giving the shape but not
// the picture.
void draw_lock(card_inst_st& card, bool with_art) {
    draw_background(card, 0, plat::c_white, card.card_alpha);
    if (with_art) {
        plat::draw_set_solid(true, plat::c_black);
        draw_sprite_centred(card.spr_card, 0, 125, 175, 1, 1, plat::c_white, 0.7);
        plat::draw_set_solid(false);
    }
    draw_not_found();
}

}  // namespace

// The class matters for unit types only, and an unknown class gets the combat background. An
// unknown card type gives an empty name.
std::string card_bg_sprite_get(int card_type, int class_type) {
    using namespace CARD_TYPE;
    switch (card_type) {
        case CHARA:
        case ENEMY:
        case DECK_CHARA:
        case EVENT_CHARA:
        case VIEW_CHARA:
            switch (class_type) {
                case CLASS_TYPE::COMBAT: return "spr_card_bg01";
                case CLASS_TYPE::RESEARCH: return "spr_card_bg02";
                case CLASS_TYPE::DEATH: return "spr_card_bg06";
                case CLASS_TYPE::SUPPORTER: return "spr_card_bg04";
                case CLASS_TYPE::SUMMON: return "spr_card_bg05";
                default: return "spr_card_bg01";
            }
        case LOCK_CHARA:
        case LOCK_TOOL: return "spr_card_bg08";
        case TOOL:
        case EVENT_TOOL:
        case VIEW_TOOL: return "spr_card_bg03";
        case SKILL:
        case VIEW_SKILL:
        case EVENT_SKILL: return "spr_card_bg07";
        default: return "";
    }
}

// Being an enemy outranks the tier: a golden-tier enemy unit gets red, or purple if it is a boss.
// Skills and other tiers get white.
plat::color card_border_color_get(const meta_card& card) {
    const auto family = card_family_get(card.card_type);
    if (family == card_family::unit && card.isEnemy)
        return card.isBoss ? global.text_color_rare_purple : global.text_color_red;
    if (family == card_family::unit || family == card_family::tool) {
        if (card.tier == TIER::BLUE) return global.text_color_rare_blue;
        if (card.tier == TIER::GOLDEN) return global.text_color_rare_gold;
    }
    return plat::c_white;
}

// The sway is read once and passed down, so the parts of a unit's face move together. The card
// isn't const because the shimmer advances its scroll.
void draw_card(card_inst_st& card) {
    plat::draw_set_alpha(1);
    const sway_st w = sway_get();
    switch (face_group_get(card.card_type)) {
        case face_group::line_unit: draw_line_unit(card, w); break;
        case face_group::unit_card: draw_unit_card(card, w); break;
        case face_group::tool: draw_tool(card); break;
        case face_group::skill: draw_skill(card); break;
        case face_group::lock_chara: draw_lock(card, true); break;
        case face_group::lock_tool: draw_lock(card, false); break;
        case face_group::none: return;
    }
    plat::draw_set_color(plat::c_white);
    plat::draw_set_alpha(1);
}
