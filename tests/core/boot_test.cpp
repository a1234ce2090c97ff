// The program's start in the headless engine: services, files, language and the card sway.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "core/click_manager.h"
#include "core/files.h"
#include "core/global.h"
#include "core/global_manager.h"
#include "core/global_network.h"
#include "core/global_vars.h"
#include "core/lang.h"
#include "core/sound_manager.h"
#include "core/text.h"
#include "core/user_data.h"
#include "platform/files.h"
#include "platform/harness.h"
#include "platform/system.h"

using nlohmann::json;

namespace {

// One program start per test: a fresh engine, rm_init, and the OS language given.
struct boot_fixture : ::testing::Test {
    // Brings the program up to its second frame. The language source and the emptied text and user
    // tables must be in place before the boot room starts, since its services choose the language
    // from them. Unless keep_user_file is set, user.dat is deleted too, or a language saved by an
    // earlier test would win over os_lang.
    void boot(const std::string& os_lang, bool keep_user_file = false) {
        if (!keep_user_file) plat::file_delete(plat::data_path("user.dat"));
        os_language_source_set([os_lang] { return os_lang; });
        text_st_clear();
        user_data_st_set(json::object());
        ASSERT_TRUE(plat::harness::start());
        // Set only once the engine has started, so that TearDown does not stop one that failed to
        // start.
        started = true;
        boot_room_register();
        plat::start_room(BOOT_ROOM);
        plat::harness::run_frames(2);
    }
    // The clock override, the language source and the text table live outside the fixture and
    // would otherwise carry over into the next test.
    void TearDown() override {
        if (started) plat::harness::stop();
        plat::clock_override(-1);
        os_language_source_set({});
        text_st_clear();
    }
    bool started = false;
};

TEST_F(boot_fixture, creates_each_service_once_and_keeps_them_across_rooms) {
    boot("ko");
    EXPECT_EQ(plat::count<obj_global_manager>(), 1);
    EXPECT_EQ(plat::count<obj_global_vars>(), 1);
    EXPECT_EQ(plat::count<obj_global_network>(), 1);
    EXPECT_EQ(plat::count<obj_click_manager>(), 1);
    EXPECT_EQ(plat::count<obj_sound_manager>(), 1);
    auto* vars = plat::first<obj_global_vars>();
    ASSERT_TRUE(vars);
    EXPECT_EQ(global.vars.get(), vars);
    EXPECT_EQ(vars->game_version, 225);
    EXPECT_EQ(vars->version_type, plat::mobile_build() ? VERSION_TYPE::MOBILE : VERSION_TYPE::DESKTOP);
    EXPECT_EQ(vars->isMobileAD, plat::mobile_build());
    EXPECT_FALSE(vars->isLoad);
    EXPECT_EQ(vars->start_seed, NONE_VALUE);
    EXPECT_NE(vars->font_base, plat::NO_FONT);
    EXPECT_FALSE(boot_failed());
    EXPECT_NEAR(vars->chara_phase_offset, M_PI / 4, 1e-15);
    EXPECT_EQ(plat::window_get_width(), 1600);
    EXPECT_EQ(plat::window_get_height(), 900);

    // The first room comes back (a restart) without a second boot object or service.
    const int vars_id = vars->id();
    plat::room_restart();
    plat::harness::run_frames(2);
    EXPECT_EQ(plat::count<obj_global_manager>(), 1);
    EXPECT_EQ(plat::count<obj_global_vars>(), 1);
    // The count alone would also pass if the object had been destroyed and created again; the same
    // id shows that it survived the restart.
    EXPECT_EQ(plat::first<obj_global_vars>()->id(), vars_id);
}

TEST_F(boot_fixture, writes_the_korean_file_and_saves_user_data) {
    boot("ko");
    auto bytes = plat::file_read(plat::data_path("lang/lang_kr.json"));
    ASSERT_TRUE(bytes);
    // The file ends in a single zero byte: it is the last byte, and the first zero found is that
    // same one. It has to be cut off before the text is parsed as JSON.
    EXPECT_EQ(bytes->back(), '\0');
    EXPECT_EQ(bytes->find('\0'), bytes->size() - 1);
    EXPECT_NE(bytes->find('\n'), std::string::npos);
    auto kr = json_parse_object(bytes->substr(0, bytes->size() - 1));
    ASSERT_TRUE(kr);
    for (int s = 1; s <= 11; ++s) EXPECT_TRUE(kr->contains(std::to_string(s))) << s;
    EXPECT_EQ(text_get(1, "game_start", "x"), "게임시작");
    EXPECT_EQ(global.lang_type, 1);
    EXPECT_EQ(global.iq_text, "지능");

    // user.dat reaches the disk only at a save point
    EXPECT_FALSE(plat::file_exists(plat::data_path("user.dat")));
    // Booting only fills the user data in memory; this call is what creates the file.
    ASSERT_TRUE(user_save());
    auto user = plat::file_read(plat::data_path("user.dat"));
    ASSERT_TRUE(user);
    EXPECT_EQ(user->back(), '\0');
    auto rec = json_parse_object(user->substr(0, user->size() - 1));
    ASSERT_TRUE(rec);
    EXPECT_EQ((*rec)["lang_type"], 1);
    EXPECT_TRUE(std::regex_match((*rec)["nickname"].get<std::string>(), std::regex("Pelk[0-9]{5}")));
}

TEST_F(boot_fixture, first_start_follows_the_os_language) {
    struct row { const char* os; int want; };
    // None of these expects 1, the Korean value, so a start that ignored the OS language would
    // fail on each row.
    const row rows[] = {{"de", 2}, {"zh", 4}, {"ja", 3}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.os);
        boot(r.os);
        EXPECT_EQ(global.lang_type, r.want);
        EXPECT_EQ(user_var_get("lang_type", 0), r.want);
        // The next row boots again, so the engine is stopped here, and started is cleared to keep
        // TearDown from stopping it a second time.
        plat::harness::stop();
        started = false;
    }
}

TEST_F(boot_fixture, a_saved_language_wins_over_the_os) {
    // Written before boot, which is told to keep the file. With Korean as the OS language a fresh
    // start would give 1, so reading 6 shows that the file decided.
    ASSERT_TRUE(json_save("user.dat", json{{"lang_type", 6}, {"nickname", "Kept"}}));
    boot("ko", true);
    EXPECT_EQ(global.lang_type, 6);
    EXPECT_EQ(user_var_get("nickname", ""), "Kept");
}

TEST_F(boot_fixture, sway_follows_the_clock) {
    boot("ko");
    plat::clock_override(0);
    plat::harness::run_frames(1);
    EXPECT_DOUBLE_EQ(global.card_d, 0);
    // At time 0 only the phase offset moves the character: 1.8 * sin(pi / 4) = 1.2728, while the
    // card itself is at 0.
    EXPECT_NEAR(global.card_chara_d, 1.8 * std::sin(M_PI / 4), 1e-12);
    EXPECT_NEAR(global.card_chara_d, 1.2728, 1e-4);
    EXPECT_LT(global.card_scale_factor, 1);
    EXPECT_GT(global.card_scale_factor, 0.995);

    // a quarter of a cycle later the card sway peaks
    const double quarter = 2 * M_PI * 1500 / 4 / 4;
    // The card sway has a period of 2 * pi * 375, about 2356 ms, so a quarter is about 589 ms,
    // where the sine is 1 and card_d reaches its full 2.
    plat::clock_override(quarter);
    plat::harness::run_frames(1);
    EXPECT_NEAR(global.card_d, 2, 1e-9);
}

TEST(card_sway, stays_within_its_bounds) {
    // The 5000 ms span more than two card periods, and the step of 37 ms samples many different
    // phases of each. No engine is needed, because card_sway_update writes straight into global.
    for (double ms = 0; ms < 5000; ms += 37) {
        card_sway_update(ms, M_PI / 4);
        EXPECT_LE(std::fabs(global.card_d), 2);
        EXPECT_LE(std::fabs(global.card_chara_d), 1.8 + 1e-12);
        EXPECT_NEAR(global.card_scale_factor, 1, 0.0045 + 1e-12);
    }
}

TEST(colours, are_rgb_with_blue_in_the_high_byte) {
    const global_st g;
    // Read from the low byte up: 0x66, 0x52, 0x58 is red 102, green 82, blue 88.
    EXPECT_EQ(g.text_color_brown, 0x585266u);
    EXPECT_EQ(g.text_color_rare_blue, 0xFF9F2Bu);
    EXPECT_EQ(g.text_color_rare_purple, 0xC675BDu);
    EXPECT_EQ(g.text_color_rare_gold, 0x47DEFFu);
    EXPECT_EQ(g.text_color_red, 0x6659EAu);
}

}  // namespace
