// The painted card face, probed in the pixels of real frames: boxes and frame at their places
// and in their colours, what fallen, removed, boss and silhouette cards show, the icon rows,
// the sway and the shimmer phase.
#include <cmath>
#include <numbers>

#include "catalogues/pools.h"
#include "cardview_support.h"

using namespace cardview_test;

namespace {

using face = screen;

// Face space to room pixels for a face at (x, y) at scale 1, d being the sway.
struct at {
    double x, y, d = 0;
    // The face is 250 by 350 and centred on (x, y), so face point (0, 0) is its top-left corner.
    // For a face at (600, 500) that is room pixel (475, 325); negative or larger values reach the
    // parts that hang over the edge.
    double rx(double lx) const { return x - 125 + lx + d; }
    double ry(double ly) const { return y - 175 + ly + d; }
};

// The clock reading at which the face sway d is +2 (and -2 at DOWN).
constexpr double SWAY_UP_MS = 1500 * std::numbers::pi / 8, SWAY_DOWN_MS = 1500 * 3 * std::numbers::pi / 8;

TEST_F(face, boxes_and_frame_tint_by_kind) {
    // Cards are taken from the catalogue by tier rather than by fixed number. Each list must hold
    // at least one card, as front() on an empty vector is undefined.
    const int blue_unit = tier_arr_get(TIER::BLUE).front(), gold_unit = tier_arr_get(TIER::GOLDEN).front();
    const int common_unit = tier_arr_get(TIER::COMMON).front(), blue_tool = tool_tier_arr_get(TIER::BLUE).front();
    struct row {
        const char* what;
        int card_type, card_index;
        bool isEnemy, isBoss;
        plat::color frame;
        bool boxes;
    };
    // The rows show which rule wins: an enemy is red even when its tier is golden, and a boss is
    // purple although it is an enemy too. Tools take their tier's colour but have no attack or HP
    // box.
    const row rows[] = {
        {"blue unit", CARD_TYPE::CHARA, blue_unit, false, false, global.text_color_rare_blue, true},
        {"golden deck card", CARD_TYPE::DECK_CHARA, gold_unit, false, false, global.text_color_rare_gold, true},
        {"common reward card", CARD_TYPE::EVENT_CHARA, common_unit, false, false, plat::c_white, true},
        {"enemy of a high tier", CARD_TYPE::ENEMY, gold_unit, true, false, global.text_color_red, true},
        {"boss", CARD_TYPE::ENEMY, common_unit, true, true, global.text_color_rare_purple, true},
        {"blue tool", CARD_TYPE::TOOL, blue_tool, false, false, global.text_color_rare_blue, false},
    };
    const at p{600, 500};
    for (const row& r : rows) {
        face_host* card = face_make(p.x, p.y, r.card_type, r.card_index, r.isEnemy);
        card->isBoss = r.isBoss;
        // The colour depends on isBoss, so it is worked out only after the flag is set.
        card->border_color = card_border_color_get(*card);
        frames(1);
        const plat::image shot = plat::harness::screenshot();
        const plat::rgba f = px(shot, p.rx(-8), p.ry(175));   // the frame's left band
        EXPECT_TRUE(near(f, plat::color_get_red(r.frame), plat::color_get_green(r.frame), plat::color_get_blue(r.frame), 20))
            << r.what << ": frame " << int(f.r) << "," << int(f.g) << "," << int(f.b);
        // Both boxes hang over the sides of the face: the attack probe lies 16 pixels left of it,
        // at room pixel (459, 399), and the HP probe 16 pixels right of it, at (741, 601).
        const bool atk_box = near(px(shot, p.rx(-16), p.ry(74)), 234, 89, 102);
        const bool hp_box = near(px(shot, p.rx(266), p.ry(276)), 255, 222, 71);
        EXPECT_EQ(atk_box, r.boxes) << r.what;
        EXPECT_EQ(hp_box, r.boxes) << r.what;
        // All rows use the same spot, so the card has to go before the next one is painted there.
        card->destroy();
    }
}

TEST_F(face, fallen_units_show_a_cross_and_removed_ones_nothing) {
    const int index = tier_arr_get(TIER::COMMON).front();
    const at p{600, 500};
    face_host* card = face_make(p.x, p.y, CARD_TYPE::CHARA, index);
    frames(1);
    const plat::image live = plat::harness::screenshot();
    // isLive and isDead are separate steps: isLive alone turned off marks a fallen card that is
    // still painted, and isDead then takes it off the screen.
    card->isLive = false;
    frames(1);
    const plat::image fallen = plat::harness::screenshot();
    // An 80 pixel square around the face's centre (125, 175). The comparison needs both shots at
    // the same clock reading, since a sway would count as a difference too.
    EXPECT_TRUE(region_differs(live, fallen, p.rx(85), p.ry(135), p.rx(165), p.ry(215)));   // the cross
    EXPECT_FALSE(region_differs(live, fallen, p.rx(-20), p.ry(-10), p.rx(20), p.ry(60)));   // boxes kept
    card->isDead = true;
    frames(1);
    const plat::image removed = plat::harness::screenshot();
    // The four probes are the centre, the frame band, the attack box and the HP box. Tolerance 0
    // demands the bare room colour, so even a faint remainder of the card fails.
    for (const auto& [lx, ly] : {std::pair{125.0, 175.0}, {-8.0, 175.0}, {-16.0, 74.0}, {266.0, 276.0}})
        EXPECT_TRUE(near(px(removed, p.rx(lx), p.ry(ly)), 0x30, 0x30, 0x30, 0)) << lx << "," << ly;
}

TEST_F(face, skills_stand_still_while_other_faces_sway_with_the_clock) {
    // The faces stand 500 pixels apart so that the compared areas do not touch: the skill's covers
    // x 155 to 445, the unit's 655 to 945, the tool's 1155 to 1445.
    const at skill{300, 500}, unit{800, 500}, tool{1300, 500};
    face_make(skill.x, skill.y, CARD_TYPE::SKILL, card_index_list_get(card_family::skill).front());
    face_make(unit.x, unit.y, CARD_TYPE::DECK_CHARA, tier_arr_get(TIER::COMMON).front());
    face_make(tool.x, tool.y, CARD_TYPE::TOOL, tool_tier_arr_get(TIER::COMMON).front());
    // About 589 ms, and 1767 ms for the down reading: the two ends of the sway, where the pictures
    // differ most.
    plat::clock_override(SWAY_UP_MS);
    frames(1);
    const plat::image up = plat::harness::screenshot();
    plat::clock_override(SWAY_DOWN_MS);
    frames(1);
    const plat::image down = plat::harness::screenshot();
    plat::clock_override(SWAY_UP_MS);
    frames(1);
    const plat::image up_again = plat::harness::screenshot();
    EXPECT_FALSE(region_differs(up, down, skill.rx(-20), skill.ry(-20), skill.rx(270), skill.ry(370)));
    EXPECT_TRUE(region_differs(up, down, unit.rx(-20), unit.ry(-20), unit.rx(270), unit.ry(370)));
    EXPECT_TRUE(region_differs(up, down, tool.rx(-20), tool.ry(-20), tool.rx(270), tool.ry(370)));
    // The same clock reading paints the same face.
    EXPECT_FALSE(region_differs(up, up_again, unit.rx(-20), unit.ry(-20), unit.rx(270), unit.ry(370)));
    // At d = +2 the attack box has moved 2 pixels right and down: its top-left corner sits at
    // (-22, -12) in face space instead of (-24, -14).
    const at swayed{unit.x, unit.y, 2};
    // Pixel (657, 319), inside the attack box.
    EXPECT_TRUE(near(px(up, swayed.rx(-20), swayed.ry(-8)), 234, 89, 102));
    // Pixel (650, 310) lies just outside the box, whose corner is now at (653, 313). At d = -2 the
    // corner would be at (649, 309) and the pixel inside, so this check catches a sway with the
    // wrong sign.
    EXPECT_FALSE(near(px(up, unit.rx(-23) - 2, unit.ry(-13) - 2), 234, 89, 102));

    // With the settings object present, unit faces take the values it wrote this frame.
    auto* vars = plat::create<plat::instance>(0, 0, 0);
    global.vars = plat::handle_base(vars);
    // The clock still stands at the up reading while card_d says -2. A picture that matches the
    // down shot can therefore only have taken its sway from these values.
    global.card_d = -2, global.card_chara_d = 0, global.card_scale_factor = 1;
    frames(1);
    const plat::image from_vars = plat::harness::screenshot();
    // The globals outlive this test, so they are put back; a handle left set would make later
    // faces ignore the clock.
    global.vars = plat::handle_base();
    global.card_d = global.card_chara_d = global.card_scale_factor = 0;
    EXPECT_FALSE(region_differs(down, from_vars, unit.rx(-30), unit.ry(-30), unit.rx(80), unit.ry(90)));
    EXPECT_TRUE(region_differs(up, from_vars, unit.rx(-30), unit.ry(-30), unit.rx(80), unit.ry(90)));
}

TEST_F(face, boss_label_above_a_boss_only) {
    const int index = tier_arr_get(TIER::COMMON).front();
    const at boss{500, 500}, enemy{1200, 500};
    face_host* b = face_make(boss.x, boss.y, CARD_TYPE::ENEMY, index, true);
    // Apart from its place, the flag is the only difference between the two cards, so a label
    // above one of them must come from isBoss.
    b->isBoss = true;
    face_make(enemy.x, enemy.y, CARD_TYPE::ENEMY, index, true);
    frames(1);
    const plat::image shot = plat::harness::screenshot();
    // The searched strip lies wholly above the face, 45 to 85 pixels over its top edge, where the
    // frame's own purple cannot be mistaken for the label.
    EXPECT_TRUE(region_has(shot, boss.rx(50), boss.ry(-85), boss.rx(200), boss.ry(-45), 189, 117, 198, 16));
    EXPECT_FALSE(region_has(shot, enemy.rx(50), enemy.ry(-85), enemy.rx(200), enemy.ry(-45), 189, 117, 198, 16));
}

TEST_F(face, silhouettes_are_black_whatever_the_tint) {
    const int unit_index = tier_arr_get(TIER::COMMON).front();
    const at chara{500, 500}, tool{1200, 500};
    face_host* c = face_make(chara.x, chara.y, CARD_TYPE::LOCK_CHARA, unit_index);
    // A strong green tint that would be plain to see if the silhouette let card_blend through.
    c->card_blend = plat::make_color_rgb(0, 255, 0);
    face_make(tool.x, tool.y, CARD_TYPE::LOCK_TOOL, tool_tier_arr_get(TIER::COMMON).front());
    frames(1);
    const plat::image shot = plat::harness::screenshot();
    // Background corners alike (untinted), the art area darker on the unit silhouette only,
    // and never green.
    EXPECT_EQ(px(shot, chara.rx(10), chara.ry(10)), px(shot, tool.rx(10), tool.ry(10)));
    double lum_chara = 0, lum_tool = 0;
    bool green = false;
    for (double ly = 60; ly <= 290; ly += 3)
        for (double lx = 40; lx <= 210; lx += 3) {
            // Both cards are sampled at the same face points, every third pixel, so the sums cover
            // equal areas and can be compared directly.
            const plat::rgba a = px(shot, chara.rx(lx), chara.ry(ly)), b = px(shot, tool.rx(lx), tool.ry(ly));
            lum_chara += a.r + a.g + a.b;
            lum_tool += b.r + b.g + b.b;
            // Green counts only when it leads both red and blue by more than 40, so greys and
            // white never set it, and one such pixel is enough.
            green |= a.g > a.r + 40 && a.g > a.b + 40;
        }
    // The tool's face serves as the measure: the unit's area must be at least a fifth darker,
    // which a small difference in the background would not give.
    EXPECT_LT(lum_chara, lum_tool * 0.8);
    EXPECT_FALSE(green);
    // Each silhouette also carries something white in the middle, so a face painted wholly black
    // would fail.
    EXPECT_TRUE(region_has(shot, chara.rx(80), chara.ry(140), chara.rx(170), chara.ry(200), 255, 255, 255, 8));
    EXPECT_TRUE(region_has(shot, tool.rx(80), tool.ry(140), tool.rx(170), tool.ry(200), 255, 255, 255, 8));
}

TEST_F(face, icon_rows_hold_the_statuses_of_their_group) {
    const int index = tier_arr_get(TIER::COMMON).front();
    // Every painted status but PROTECT, whose shield would cover a line unit's whole face.
    const auto flag = [](card_inst_st& c, bool on) {
        c.isCcTaunt = c.isCcRevive = c.isCcWind = c.isCcPoison = c.isCcIce = c.isCcRecycle = c.isCcDecompo = on;
    };
    struct row { int card_type; int icons; };
    // The same seven statuses are set on each card, and its type decides how many show: a deck
    // card all seven, a card in the line four, a tool three.
    for (const row r : {row{CARD_TYPE::CHARA, 4}, row{CARD_TYPE::DECK_CHARA, 7}, row{CARD_TYPE::TOOL, 3}}) {
        const at p{700, 450};
        face_host* card = face_make(p.x, p.y, r.card_type,
                                    r.card_type == CARD_TYPE::TOOL ? tool_tier_arr_get(TIER::COMMON).front() : index);
        // Cleared first because a catalogue card may bring statuses of its own, which would then
        // be missing from the difference.
        flag(*card, false);
        frames(1);
        const plat::image bare = plat::harness::screenshot();
        flag(*card, true);
        frames(1);
        const plat::image with = plat::harness::screenshot();
        // Eight places are checked, one more than the longest row, so an extra icon is noticed as
        // well.
        for (int k = 0; k < 8; ++k) {
            // Icon centres lie 66 pixels apart from 8 onwards: k = 3 is at 206, and k = 4 at 272,
            // already past the face's right edge. For a line card, places 0 to 3 must change and 4
            // to 7 stay as they were.
            const double cx = 8 + 66 * k;
            EXPECT_EQ(region_differs(bare, with, p.rx(cx - 16), p.ry(318), p.rx(cx + 16), p.ry(346)), k < r.icons)
                << "card type " << r.card_type << ", icon " << k;
        }
        card->destroy();
    }
}

TEST_F(face, shimmer_moves_four_pixels_a_paint_and_wraps) {
    const int index = tier_arr_get(TIER::COMMON).front();
    face_host* unit = face_make(500, 500, CARD_TYPE::DECK_CHARA, index);
    face_host* plain = face_make(1100, 500, CARD_TYPE::DECK_CHARA, index);
    face_host* tool = face_make(1600, 500, CARD_TYPE::TOOL, tool_tier_arr_get(TIER::COMMON).front());
    // The plain unit has no rt_change_type and the tool has one but is no unit, so between them
    // they show that both conditions are needed for the shimmer to move.
    unit->rt_change_type = tool->rt_change_type = RESOURCE_TYPE::BOOK;
    unit->scroll_y = 340;
    frames(1);
    // One frame is one paint and adds 4, so the phase follows the number of paints, not the clock.
    EXPECT_EQ(unit->scroll_y, 344);
    frames(2);
    // Two more paints go 344, 348, 352, and 352 - 350 = 2: the excess over the face's height of
    // 350 is kept rather than dropped to 0.
    EXPECT_EQ(unit->scroll_y, 2);   // 352 wraps to 2
    EXPECT_EQ(plain->scroll_y, 0);
    EXPECT_EQ(tool->scroll_y, 0);
    // The blue veil: the changed card's middle is bluer than the same card's without it.
    const plat::image shot = plat::harness::screenshot();
    // Both probes sit at face point (25, 275) of the same card, so the art beneath is alike and
    // any extra blue comes from the veil.
    const plat::rgba a = px(shot, 500 - 100, 500 + 100), b = px(shot, 1100 - 100, 500 + 100);
    EXPECT_GT(a.b - a.r, b.b - b.r);
}

}  // namespace
