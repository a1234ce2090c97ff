// The text-input dialog, driven through the headless engine with real SDL events.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/harness.h"
#include "platform/image.h"
#include "platform/particles.h"
#include "platform/text.h"
#include "async_wait.h"

namespace {

using plat::async_event;
using plat::async_kind;
namespace harness = plat::harness;

// SDL's keycodes for the keys the dialog knows.
constexpr int key_return = '\r', key_escape = 27, key_backspace = 8;
// Where the dialog's buttons sit in the room.
constexpr double ok_x = 1135, ok_y = 650, cancel_x = 785, cancel_y = 650;

// A screen underneath that would react to any input reaching it.
int g_screen_inputs = 0;
// The handlers share one counter, so a leak of either kind of input shows as a non-zero count. A
// mouse click that gets through counts as two, its press and its release.
struct obj_screen_probe : plat::instance {
    void on_global_press() override { ++g_screen_inputs; }
    void on_global_release() override { ++g_screen_inputs; }
    void on_key_press(int) override { ++g_screen_inputs; }
    void on_key_release(int) override { ++g_screen_inputs; }
};

// A test starts with a probe on the screen and an async catcher running, and must have closed its
// dialog by the end. Tests with nothing left to check therefore finish with Escape.
class dialog_test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test_support::start_engine_with_catcher(plat::c_white));
        plat::create<obj_screen_probe>(0, 0, 0);
        // The counter is a global that outlives a test, so counts from the test before have to be
        // wiped here.
        g_screen_inputs = 0;
        harness::run_frames(1);
    }
    void TearDown() override {
        // Asked before the engine stops, while the dialog's state still means something.
        EXPECT_FALSE(plat::dialog_is_open());
        harness::stop();
    }
    // Press and release both go in before the single frame that follows, so a key that closes the
    // dialog also sends it the release of that same key.
    static void tap(int key) {
        harness::key_press(key);
        harness::key_release(key);
        harness::run_frames(1);
    }
    // The dialog answers, as every instance sees them.
    static std::vector<async_event> answers() {
        // An answer arrives as an async event rather than from the call that opened the dialog, so
        // frames must pass before the catcher is read. Events of other kinds taken along with it
        // are dropped. The loops below count on a call leaving nothing behind for the next case.
        harness::run_frames(2);
        std::vector<async_event> out;
        for (auto& e : test_support::take_async())
            if (e.kind == async_kind::dialog) out.push_back(e);
        return out;
    }
};

TEST_F(dialog_test, typed_text_is_the_answer) {
    struct typing_case {
        const char* name;
        std::string default_value;
        std::vector<std::string> steps;   // text to type, or "\b" for one Backspace
        std::string want;
    };
    // "Pelk1" has five characters but gets six Backspaces, so the last one meets an empty field
    // and must do nothing. Text over the limit is cut, not refused: 60 a's and 60 b's keep 40 of
    // the b's. After 99 a's there is room for one more character, so 가 fits, though it takes three
    // bytes in UTF-8, and 나 is lost.
    const typing_case cases[] = {
        {"appends to the default", "Pelk1", {"23"}, "Pelk123"},
        {"Hangul typed after clearing", "Pelk1", {"\b", "\b", "\b", "\b", "\b", "\b", "펠크"}, "펠크"},
        {"Backspace takes a whole character", "", {"가나다", "\b", "라"}, "가나라"},
        {"Hangul arrives syllable by syllable", "", {"한", "글", " ok"}, "한글 ok"},
        {"control characters are dropped", "", {"a\tb\nc"}, "abc"},
        {"markup is kept as typed", "", {"[c_red]x"}, "[c_red]x"},
        {"one line of at most 100 characters", "", {std::string(60, 'a'), std::string(60, 'b')},
         std::string(60, 'a') + std::string(40, 'b')},
        {"the limit counts characters, not bytes", "", {std::string(99, 'a'), "가나"}, std::string(99, 'a') + "가"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int id = plat::get_string_async("닉네임", c.default_value);
        harness::run_frames(1);
        EXPECT_TRUE(plat::dialog_is_open());
        for (const auto& step : c.steps) {
            // Only a step that is exactly "\b" becomes a key press; inside longer text it would be
            // sent as typed text.
            if (step == "\b") tap(key_backspace);
            else {
                harness::text_input(step);
                harness::run_frames(1);
            }
        }
        tap(key_return);
        EXPECT_FALSE(plat::dialog_is_open());
        const auto got = answers();
        // Stops the test when the count is wrong, since the lines below read the first element.
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].id, id);
        EXPECT_EQ(got[0].status, 1);
        EXPECT_EQ(got[0].result, c.want);
    }
    EXPECT_EQ(g_screen_inputs, 0) << "input leaked to the screen under the dialog";
}

TEST_F(dialog_test, buttons_and_escape_answer) {
    struct answer_case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*act)();
        int status;
        std::string want;
    };
    const answer_case cases[] = {
        {"confirm button", [] { harness::click(ok_x, ok_y); }, 1, "Pelk7x"},
        {"cancel button", [] { harness::click(cancel_x, cancel_y); }, 0, "Pelk7"},
        {"Escape", [] { tap(key_escape); }, 0, "Pelk7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int id = plat::get_string_async("Name", "Pelk7");
        harness::run_frames(1);
        // The added x tells the outcomes apart: confirming returns the edited "Pelk7x", while
        // cancelling returns the default "Pelk7", neither the edit nor an empty string.
        harness::text_input("x");
        harness::run_frames(1);
        c.act();
        const auto got = answers();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].id, id);
        EXPECT_EQ(got[0].status, c.status);
        EXPECT_EQ(got[0].result, c.want);
    }
    EXPECT_EQ(g_screen_inputs, 0) << "input leaked to the screen under the dialog";
}

// A button acts on the release, and only if the pointer is still over it.
TEST_F(dialog_test, a_press_that_slides_off_the_button_does_nothing) {
    plat::get_string_async("Name", "a");
    harness::run_frames(1);
    harness::mouse_press(ok_x, ok_y);
    // This frame lets the dialog handle the press by itself before the pointer turns up elsewhere.
    harness::run_frames(1);
    harness::mouse_release(960, 200);   // outside every button
    harness::run_frames(1);
    EXPECT_TRUE(plat::dialog_is_open());
    EXPECT_TRUE(answers().empty());
    tap(key_escape);
    // One answer here shows that the abandoned press neither closed the dialog nor left a second
    // answer waiting.
    EXPECT_EQ(answers().size(), 1u);
}

TEST_F(dialog_test, a_second_dialog_cancels_the_first) {
    const int first = plat::get_string_async("First", "one");
    harness::run_frames(1);
    // Opened while the first is still up: the first must answer at once as cancelled, with its own
    // default, and come before the second in the list.
    const int second = plat::get_string_async("Second", "two");
    EXPECT_NE(first, second);
    // A single Return must confirm the second dialog only.
    tap(key_return);
    const auto got = answers();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].id, first);
    EXPECT_EQ(got[0].status, 0);
    EXPECT_EQ(got[0].result, "one");
    EXPECT_EQ(got[1].id, second);
    EXPECT_EQ(got[1].status, 1);
    EXPECT_EQ(got[1].result, "two");
}

TEST_F(dialog_test, input_reaches_the_screen_again_once_closed) {
    plat::get_string_async("Name", "");
    harness::run_frames(1);
    harness::key_press(key_return);   // closes; its release still belongs to the dialog
    harness::run_frames(1);
    // Sent a frame after the press, when the dialog has already closed; the probe must still not
    // see it.
    harness::key_release(key_return);
    harness::run_frames(1);
    EXPECT_EQ(g_screen_inputs, 0);
    harness::click(100, 100);
    // The press and the release of the one click, and nothing held back from earlier.
    EXPECT_EQ(g_screen_inputs, 2);
}

TEST_F(dialog_test, drawn_above_everything) {
    // The game's font, as the game loads it at start (absent in a checkout without it).
    plat::font_set_default(plat::font_add(plat::shipped_path("font/NotoSansCJKkr-Medium.ttf"), 48));
    plat::get_string_async("닉네임을 입력하세요 [[1-11]", "Pelk");
    harness::run_frames(1);
    harness::text_input("[펠크]");
    harness::run_frames(2);
    const std::string path = harness::save_screen("dialog_open");
    EXPECT_FALSE(path.empty());
    const plat::image shot = harness::screenshot();
    ASSERT_FALSE(shot.empty());
    // The field stays light on the dark panel; the white room around it is dimmed.
    const double sx = shot.width() / 1920.0, sy = shot.height() / 1080.0;
    // Points are given in the 1920 x 1080 room and scaled to the picture: in one 1280 wide, x 1300
    // is read at 866.
    const plat::rgba field = shot.at(int(1300 * sx), int(525 * sy));
    const plat::rgba outside = shot.at(int(100 * sx), int(100 * sy));
    EXPECT_GT(field.r, 200);
    // The room is white, 255, so a value between these bounds means it is darkened but still shows
    // through.
    EXPECT_GT(outside.r, 60);
    EXPECT_LT(outside.r, 140);
    const plat::rgba panel = shot.at(int(480 * sx), int(700 * sy));
    EXPECT_LT(panel.r, 80);
    // Closes the dialog, as the fixture demands at the end; the answer itself is not of interest
    // here.
    tap(key_escape);
    answers();
}

// Everything the engine draws at once: sprites, Korean rich text with colours and an inline
// icon, particles, and the dialog over them (saved as screens/scene_with_dialog.png).
struct obj_scene_painter : plat::instance {
    void on_draw() override {
        using namespace plat;
        draw_set_color(make_color_rgb(40, 44, 60));
        draw_rectangle(0, 0, 1920, 1080, false);
        // The cards fan out evenly about the middle: k = 0 stands at x 260 turned by -15 degrees,
        // k = 5 at x 1660 turned by 15.
        for (int k = 0; k < 6; ++k)
            draw_sprite_ext("spr_scene_card", 0, 260 + 280 * k, 300, 1, 1, (k - 2.5) * 6, c_white, 1);
        rich_text("[c_red]전투 시작[/c]: 모든 아군에게 [c_teal]보호막[/c]을 주고 [spr_scene_coin,0,0,0] "
                  "[c_gray]12[/c] 골드를 얻습니다. [c_green][[궁수][/c]")
            .wrap(1500)
            .draw(200, 720, c_white, 1);
    }
};

TEST_F(dialog_test, over_a_scene_of_sprites_text_and_particles) {
    // The origin, 100 and 140, is the card's centre, so the painter's cards turn about their
    // middle.
    plat::sprite_add("spr_scene_card", {200, 280, 1, 100, 140, {}, [](plat::image& c, int) {
                         c.fill_round_rect(0, 0, 200, 280, 16, {70, 50, 40, 255});
                         c.fill_round_rect(8, 8, 192, 272, 12, {225, 205, 160, 255});
                         c.fill_circle(100, 120, 55, {90, 160, 220, 255});
                     }});
    plat::sprite_add("spr_scene_coin", {32, 32, 1, 0, 0, {}, [](plat::image& c, int) {
                         c.fill_circle(16, 16, 15, {176, 112, 20, 255});
                         c.fill_circle(16, 16, 12, {255, 206, 64, 255});
                     }});
    plat::font_set_default(plat::font_add(plat::shipped_path("font/NotoSansCJKkr-Medium.ttf"), 48));
    // A greater depth lies further back. The painter fills the whole room with an opaque
    // rectangle, so it has to be behind the particles at -10 or it would hide them.
    plat::create<obj_scene_painter>(0, 0, 10);
    // Gives effects 1, 4, 7 and 10 at x 300, 750, 1200 and 1650.
    for (int k = 0; k < 4; ++k) plat::part_system_create(1 + 3 * k, 300 + 450 * k, 960, -10);
    // The particles get ten frames to spread before the dialog opens over them.
    harness::run_frames(10);
    plat::get_string_async("닉네임을 입력하세요", "Pelk12345");
    harness::run_frames(2);
    // Only the saving is checked; how the layers look is left to whoever opens the picture.
    EXPECT_FALSE(harness::save_screen("scene_with_dialog").empty());
    tap(key_escape);
    answers();
}

}  // namespace
