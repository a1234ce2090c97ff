// The art in the engine's sprite registry: names, sizes and painted frames as the game sees
// them, and a mock battle screen drawn through the renderer to look at the art in place.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "assets/art_catalog.h"
#include "assets/assets.h"
#include "platform/draw.h"
#include "platform/engine.h"
#include "platform/harness.h"

namespace {

using assets::art_desc;
using assets::art_kind;

// Counts the pixels with any opacity at all. A picture of the right size that was never drawn on
// gives 0, so a result above 0 separates a painted frame from a blank one.
int painted(const plat::image& img) {
    int n = 0;
    for (const auto& c : img.pixels()) n += c.a > 0;
    return n;
}

TEST(art_registry, fixed_sprites_reach_the_registry_with_their_size_and_pixels) {
    assets::art_register_all();
    for (const auto& s : assets::art_fixed_sprites()) {
        SCOPED_TRACE(s.name);
        // Asserted rather than expected: one missing sprite ends the whole test here, since the
        // size and origin checks below would say nothing about it. The trace gives its name.
        ASSERT_TRUE(plat::sprite_exists(s.name));
        EXPECT_EQ(plat::sprite_get_width(s.name), s.def.width);
        EXPECT_EQ(plat::sprite_get_height(s.name), s.def.height);
        EXPECT_EQ(plat::sprite_get_number(s.name), s.def.frames);
        EXPECT_DOUBLE_EQ(plat::sprite_get_xoffset(s.name), s.def.xorigin);
        EXPECT_DOUBLE_EQ(plat::sprite_get_yoffset(s.name), s.def.yorigin);
        // Pixels are looked at for frame 0 alone; further frames are covered only by the count
        // above.
        const plat::image* img = plat::sprite_image(s.name, 0);
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->width(), s.def.width);
        EXPECT_EQ(img->height(), s.def.height);
        EXPECT_GT(painted(*img), 0);
    }
}

TEST(art_registry, card_pictures_register_under_the_catalogue_names) {
    // The number in each description repeats the one in its name, as 1020 does for the token.
    // Creatures and tokens share the spr_card_chara_ prefix, so the kind has to be given apart
    // from the name.
    const struct { const char* name; art_desc desc; } cases[] = {
        {"spr_card_chara_0001", {art_kind::creature, 1, 4, 2, false}},
        {"spr_card_chara_1020", {art_kind::token, 1020, 5, 0, false}},
        {"spr_card_tool_0007", {art_kind::tool, 7, 0, 1, false}},
        {"spr_card_spell_0006", {art_kind::spell, 6, 0, 2, false}},
        {"spr_card_skill_0032", {art_kind::skill, 32, 0, 0, false}},
        {"spr_main_char_0001", {art_kind::portrait, 1, 0, 0, false}},
        {"spr_main_char_0001_border", {art_kind::portrait_border, 1, 0, 0, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        assets::card_art_register(c.name, c.desc);
        const plat::image* img = plat::sprite_image(c.name, 0);
        ASSERT_NE(img, nullptr);
        const auto def = assets::card_art_def(c.desc);
        EXPECT_EQ(img->width(), def.width);
        EXPECT_EQ(img->height(), def.height);
        // Paints the same definition a second time and compares every pixel, so this also needs
        // painting to be repeatable: equal definitions must give equal pictures.
        EXPECT_EQ(img->pixels(), assets::art_paint(def).pixels());
    }
}

// ---- a battle screen made of the art, to look at --------------------------------------------

struct obj_scene : plat::instance {
    // Empty until the test sets it. Calling an empty std::function throws, hence the check in
    // on_draw.
    std::function<void()> paint;
    void on_draw() override {
        if (paint) paint();
    }
};

// One card face laid out as the game lays it out, centred on (x, y) at `scale`.
void mock_card(double x, double y, double scale, const std::string& bg, const std::string& art,
               plat::color border, bool enemy) {
    plat::matrix_push();
    plat::matrix_translate(x, y);
    plat::matrix_scale(scale, scale);
    // From here on the card is drawn in its own 250 by 350 space with the corner at (0, 0).
    // Shifting by half of that puts its middle on (x, y); at scale 0.6 the face covers 150 by 210.
    plat::matrix_translate(-125, -175);
    plat::draw_sprite_stretched_ext(bg, 0, 0, 0, 250, 350, plat::c_white, 1);
    // A flat black copy, 4 right and 1 down at 0.7 opacity, makes the art's shadow. It has to come
    // before the art, and solid mode has to be switched off again or the art would be a silhouette
    // too.
    plat::draw_set_solid(true, plat::c_black);
    plat::draw_sprite_ext(art, 0, 129, 176, 1, 1, 0, plat::c_white, 0.7);
    plat::draw_set_solid(false);
    plat::draw_sprite_ext(art, 0, 125, 175, 1, 1, 0, plat::c_white, 1);
    // An enemy's art is darkened by a black silhouette at 0.3 laid exactly over it. The frame and
    // the corner squares come later and keep their full colour.
    if (enemy) {
        plat::draw_set_solid(true, plat::c_black);
        plat::draw_sprite_ext(art, 0, 125, 175, 1, 1, 0, plat::c_white, 0.3);
        plat::draw_set_solid(false);
    }
    // The frame reaches 16 beyond the face on each side: 250 + 32 = 282 and 350 + 32 = 382.
    plat::draw_sprite_stretched_ext("spr_ui_nine23", 0, -16, -16, 282, 382, border, 1);
    // The two corner squares mirror each other through the middle of the card: 24 + 226 = 250 and
    // 34 + 316 = 350.
    for (auto [cx, cy, col] : {std::tuple{24.0, 34.0, plat::make_color_rgb(234, 89, 102)},
                               std::tuple{226.0, 316.0, plat::make_color_rgb(255, 222, 71)}}) {
        plat::draw_set_alpha(0.8);
        plat::draw_set_color(plat::c_black);
        // The square's shadow, 2 further right and down than the coloured square that then covers
        // most of it.
        plat::draw_rectangle(cx - 46, cy - 46, cx + 49, cy + 49, false);
        plat::draw_set_alpha(1);
        plat::draw_set_color(col);
        plat::draw_rectangle(cx - 48, cy - 48, cx + 47, cy + 47, false);
    }
    plat::draw_sprite_ext("spr_icon_taunt", 0, 8, 332, 1.5, 1.5, 0, plat::c_white, 1);
    plat::draw_sprite_ext("spr_icon_poison", 0, 74, 332, 1.5, 1.5, 0, plat::c_white, 1);
    // Balances the push at the top; without it the next card would be placed inside this one's
    // transform.
    plat::matrix_pop();
    plat::draw_set_color(plat::c_white);
}

TEST(art_screens, battle_screen_mock) {
    assets::art_register_all();
    const char* bgs[] = {"spr_card_bg01", "spr_card_bg02", "spr_card_bg06", "spr_card_bg04", "spr_card_bg05"};
    // The numbers are not padded with zeros, so these names match the ones the paint function
    // builds. Card 7, for instance, gets 1 + 7 % 5 = 3 and 7 % 4 = 3.
    for (int i = 1; i <= 10; ++i)
        assets::card_art_register("spr_card_chara_" + std::to_string(i), {art_kind::creature, i, 1 + i % 5, i % 4, false});
    assets::card_art_register("spr_main_char_0002", {art_kind::portrait, 2, 0, 0, false});
    ASSERT_TRUE(plat::harness::start(1600, 900));
    plat::room_add({"rm_art", 0, {}});
    plat::start_room("rm_art");
    auto* scene = plat::create<obj_scene>(0, 0, 0);
    // Captures by reference, so bgs must outlive every draw; the frames are run below, before the
    // test returns.
    scene->paint = [&] {
        plat::draw_sprite("spr_bg00", 0, 960, 540);
        plat::draw_set_color(plat::make_color_rgb(32, 32, 32));
        // The side panel is 400 wide, and its middle, 1720, is where the portrait is centred.
        plat::draw_rectangle(1520, 0, 1920, 1080, false);
        plat::draw_set_color(plat::c_white);
        for (int i = 0; i < 5; ++i) {
            mock_card(300 + i * 200, 256, 0.6, bgs[i], "spr_card_chara_" + std::to_string(i + 1),
                      plat::make_color_rgb(234, 89, 102), true);
            // The lower row takes cards 6 to 10 and shifts the backgrounds by two, wrapping round:
            // column 3 uses bgs[0]. No column shows the same background twice.
            mock_card(300 + i * 200, 530, 0.6, bgs[(i + 2) % 5], "spr_card_chara_" + std::to_string(i + 6),
                      i % 2 ? plat::make_color_rgb(43, 159, 255) : plat::c_white, false);
        }
        for (int i = 0; i < 5; ++i)
            plat::draw_sprite_ext("spr_mana", 0, 664 + i * 48, 760, 0.4, 0.4, 0,
                                  i < 3 ? plat::make_color_rgb(43, 159, 255) : plat::make_color_rgb(39, 55, 72), 1);
        plat::draw_sprite_ext("spr_main_char_0002", 0, 1720, 420, 0.7, 0.7, 0, plat::c_white, 1);
        plat::draw_sprite_stretched_ext("spr_ui_nine01", 0, 200, 900, 256, 80, plat::c_white, 1);
        plat::draw_sprite("spr_but_option", 0, 1860, 60);
        plat::draw_sprite("spr_but_play2", 0, 1860, 160);
        plat::draw_sprite_stretched_ext("spr_ui_nine03", 0, 700, 860, 600, 120, plat::c_white, 1);
        plat::draw_sprite("spr_orlip_say_smile", 0, 1400, 880);
    };
    // Drawing happens only as frames run, so the picture is saved after this and before the
    // harness stops.
    plat::harness::run_frames(2);
    EXPECT_FALSE(plat::harness::save_screen("art_battle_mock").empty());
    plat::harness::stop();
}

}  // namespace
