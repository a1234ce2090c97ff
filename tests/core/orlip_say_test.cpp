// The mascot's speech bubble: fly-in, typing, lifetimes, replacement, the click and its look.
#include <cmath>
#include <string>

#include "core/effects.h"
#include "core/lang.h"
#include "core/orlip_say.h"
#include "core/text.h"
#include "core/tween.h"
#include "kit_support.h"
#include "platform/particles.h"

namespace {

struct orlip : kit_test::kit_fixture {
    void SetUp() override {
        kit_fixture::SetUp();
        text_st_set(lang_builtin_table());
    }
    void TearDown() override {
        text_st_clear();
        kit_fixture::TearDown();
    }
    static obj_orlip_say* bubble() { return plat::first<obj_orlip_say>(); }
    // Releases the button over the face where it is now.
    void click_face() {
        const plat::rect b = bubble()->bbox();
        plat::harness::click((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
    }
};

size_t utf8_length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// 40 characters, Korean and ASCII mixed, so a byte count would be wrong.
const std::string FORTY = "카드를 너무 많이 사면 IQ가 모자라요. 조심하세요!!!!!!!!!!!!";

TEST_F(orlip, a_line_at_the_lower_corner_types_one_character_a_frame_and_ends_on_time) {
    ASSERT_EQ(utf8_length(FORTY), 40u);
    text_st()["1"]["orlip_say1"] = FORTY;
    orlip_say(SAY_POS::LOWER, 1);
    auto* o = bubble();
    ASSERT_TRUE(o);
    EXPECT_EQ(o->sprite_index, "spr_orlip_say_smile");
    EXPECT_EQ(o->depth, ORLIP_SAY_DEPTH);
    EXPECT_EQ(o->lifetime, 180);
    // It flies in from 1000 pixels farther out on the line from the room's centre.
    const double fx = plat::ROOM_WIDTH - 280, fy = plat::ROOM_HEIGHT - 280;
    const double away = std::hypot(o->x - fx, o->y - fy);
    EXPECT_NEAR(away, 1000, 0.5);
    EXPECT_NEAR((o->x - fx) * (fy - plat::ROOM_HEIGHT / 2.0), (o->y - fy) * (fx - plat::ROOM_WIDTH / 2.0), 1);

    frames(13);
    EXPECT_NE(o->x, fx);
    frames(1);
    EXPECT_EQ(o->x, fx);
    EXPECT_EQ(o->y, fy);
    EXPECT_EQ(kit_test::audio().plays.size(), 0u);
    frames(1);   // the voice, 15 frames on
    ASSERT_EQ(kit_test::audio().plays.size(), 1u);
    EXPECT_EQ(kit_test::audio().plays[0].name.rfind("snd_orlip_say_", 0), 0u);

    frames(5);   // 20
    EXPECT_EQ(o->dp_text, "");
    frames(1);   // 21: the first character
    EXPECT_EQ(o->dp_text, "카");
    frames(38);  // 59
    EXPECT_EQ(utf8_length(o->dp_text), 39u);
    frames(1);   // 60: the last one
    EXPECT_EQ(o->dp_text, FORTY);
    frames(170); // 230
    EXPECT_EQ(o->image_alpha, 1);
    frames(1);   // 231: fading over the last 9 frames
    EXPECT_DOUBLE_EQ(o->image_alpha, 0.9);
    frames(8);   // 239
    EXPECT_DOUBLE_EQ(o->image_alpha, 0.1);
    frames(1);   // 240
    EXPECT_EQ(plat::count<obj_orlip_say>(), 0);
}

TEST_F(orlip, faces_lines_and_replacement) {
    struct row { int line; const char* face; };
    const row rows[] = {{0, "spr_orlip_say_angry"}, {2, "spr_orlip_say_smile_high"}, {5, "spr_orlip_say_confuse"},
                        {6, "spr_orlip_say_sad"},   {8, "spr_orlip_say_normal"},     {13, "spr_orlip_say_doya"},
                        {17, "spr_orlip_say_confuse"}, {18, "spr_orlip_say_smile"},   {7, "spr_orlip_say_normal"},
                        {99, "spr_orlip_say_normal"}};
    for (const row& r : rows) {
        orlip_say(SAY_POS::UPPER_STAY, r.line);
        EXPECT_EQ(bubble()->sprite_index, r.face) << "line " << r.line;
    }
    EXPECT_EQ(plat::count<obj_orlip_say>(), 1);
    EXPECT_EQ(bubble()->text, "missing");   // line 99 has no text
    EXPECT_EQ(bubble()->lifetime, NONE_VALUE);
    frames(14);
    EXPECT_EQ(bubble()->y, 330);
}

TEST_F(orlip, a_staying_bubble_stays_until_clicked_then_protests_and_goes) {
    orlip_say(SAY_POS::LOWER_STAY, 12);
    frames(600);
    ASSERT_EQ(plat::count<obj_orlip_say>(), 1);
    EXPECT_TRUE(bubble()->isTextEnd);

    click_set_active(false);   // the face takes its click even with input off
    const size_t before = kit_test::audio().plays.size();
    click_face();
    auto* o = bubble();
    EXPECT_EQ(o->sprite_index, "spr_orlip_say_angry");
    EXPECT_EQ(o->lifetime, 70);
    EXPECT_EQ(o->text, text_get(1, "orlip_say0"));
    ASSERT_GE(kit_test::audio().plays.size(), before + 2);
    EXPECT_EQ(kit_test::audio().plays[before].name, "snd_hit_up");
    EXPECT_EQ(kit_test::audio().plays[before + 1].name.rfind("snd_orlip_hit_", 0), 0u);
    EXPECT_GE(plat::count<obj_inst_ps>(), 1);

    // Line 0 is typed from its start; 70 frames after its last character it is gone.
    int typed_at = 0;
    while (o->dp_text != o->text && typed_at < 400) {
        frames(1);
        ++typed_at;
    }
    EXPECT_EQ(typed_at, int(utf8_length(o->text)));   // one a frame from the next frame on
    frames(69);
    EXPECT_EQ(plat::count<obj_orlip_say>(), 1);
    frames(1);
    EXPECT_EQ(plat::count<obj_orlip_say>(), 0);
    click_set_active(true);
}

TEST_F(orlip, a_click_during_the_fly_in_lands_the_face_at_its_place) {
    orlip_say(SAY_POS::LOWER_STAY, 11);
    frames(6);   // still on its way
    const double fx = plat::ROOM_WIDTH - 280, fy = plat::ROOM_HEIGHT - 330;
    ASSERT_GT(std::hypot(bubble()->x - fx, bubble()->y - fy), 20);
    click_face();
    frames(30);   // the shake of 20 frames is over
    EXPECT_EQ(bubble()->x, fx);
    EXPECT_EQ(bubble()->y, fy);
    EXPECT_EQ(plat::count<obj_mover>(), 0);
    EXPECT_DOUBLE_EQ(bubble()->image_xscale, 1);
}

TEST_F(orlip, mascot_bubble_picture) {
    plat::room_add({"rm_orlip_shot", 0x3a2c28, {}});
    plat::start_room("rm_orlip_shot");
    frames(1);
    orlip_say(SAY_POS::LOWER, 2);
    frames(120);
    plat::harness::save_screen("orlip_say_lower");
    orlip_say(SAY_POS::UPPER_STAY, 15);
    frames(140);
    plat::harness::save_screen("orlip_say_upper_long_line");
}

}  // namespace
