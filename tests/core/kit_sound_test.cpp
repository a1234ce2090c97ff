// Sound effects once per sound per frame, the effect switch, and the shuffled music order.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <set>
#include <thread>

#include "core/sound_manager.h"
#include "kit_support.h"
#include "support/wait_until.h"
#include "platform/audio.h"
#include "platform/random.h"

using namespace kit_test;

namespace {

using sound = kit_fixture;

TEST_F(sound, one_copy_per_sound_per_frame) {
    sfx_play("snd_coin");
    sfx_play("snd_coin");
    sfx_play("snd_coin", true);
    EXPECT_FALSE(sfx_play_pitch("snd_coin", 1.2));
    sfx_play_pitch_rand("snd_coin");
    EXPECT_TRUE(sfx_play_pitch("snd_buff", 1.2));
    EXPECT_EQ(audio().count("snd_coin"), 1);
    EXPECT_EQ(audio().count("snd_buff"), 1);
    EXPECT_EQ(audio().plays[0].gain, 1.0);
    // Forgotten at the end of the frame.
    frames(1);
    sfx_play("snd_coin");
    EXPECT_EQ(audio().count("snd_coin"), 2);
}

TEST_F(sound, a_copy_still_playing_is_stopped_overlapped_or_kept) {
    struct row { bool overlap; bool restart; int copies; bool stopped_by_name; };
    const row rows[] = {
        {false, true, 2, true},    // the old copy stops, a new one starts
        {true, true, 2, false},    // both play
        {false, false, 1, false},  // only the old one keeps playing
        {true, false, 1, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.overlap << r.restart);
        audio_record();
        sfx_play("snd_hit_up");
        frames(1);
        audio().name_stops.clear();
        sfx_play("snd_hit_up", r.overlap, r.restart);
        EXPECT_EQ(audio().count("snd_hit_up"), r.copies);
        EXPECT_EQ(!audio().name_stops.empty(), r.stopped_by_name);
        frames(1);
    }
}

TEST_F(sound, the_effect_switch_silences_effects_only) {
    user_var_set("isSfx", false);
    sfx_play("snd_coin");
    sfx_play_pitch_rand("snd_coin");
    EXPECT_FALSE(sfx_play_pitch("snd_coin", 1));
    EXPECT_TRUE(audio().plays.empty());
    sm->bgm_play();
    EXPECT_EQ(audio().plays.size(), 1u);
}

TEST_F(sound, random_pitch_stays_within_its_half_open_range) {
    plat::random_set_seed(7);
    double lo = 10, hi = 0;
    for (int i = 0; i < 3000; ++i) {
        sfx_play_pitch_rand("snd_coin");
        frames(0);
        sm->snd_index_dup_arr.clear();
    }
    for (const auto& p : audio().plays) {
        lo = std::min(lo, p.pitch);
        hi = std::max(hi, p.pitch);
    }
    EXPECT_GE(lo, 0.9);
    EXPECT_LT(hi, 1.1);
    EXPECT_LT(lo, 0.91);
    EXPECT_GT(hi, 1.09);
}

TEST_F(sound, music_plays_its_shuffled_list_and_wraps) {
    sm->bgm_play();
    ASSERT_EQ(audio().plays.size(), 1u);
    const std::vector<std::string> order = sm->bgm_arr;
    EXPECT_EQ(std::set<std::string>(order.begin(), order.end()),
              (std::set<std::string>{"snd_bgm_main008", "snd_bgm_main009", "snd_bgm_main010"}));
    EXPECT_EQ(audio().plays[0].name, order[0]);
    EXPECT_EQ(sm->now_bgm_index, order[0]);

    // Already playing: nothing new.
    sm->bgm_play();
    EXPECT_EQ(audio().plays.size(), 1u);

    // Each end starts the next, wrapping to the first of the same order.
    for (int i = 1; i <= 4; ++i) {
        audio().playing[sm->now_bgm_id] = false;
        plat::harness::push_async({plat::async_kind::sound_end, sm->now_bgm_id, 0, 0, "", sm->now_bgm_index});
        frames(1);
        ASSERT_EQ(audio().plays.size(), size_t(i + 1));
        EXPECT_EQ(audio().plays.back().name, order[size_t(i) % 3]);
    }
    EXPECT_EQ(sm->bgm_arr, order);
}

// Right after start the tracks are still being made ahead: the first one begins once it is
// ready, and no frame waits for it meanwhile.
TEST_F(sound, music_still_being_made_starts_when_ready) {
    std::promise<void> release;
    std::shared_future<void> go = release.get_future().share();
    for (const std::string& t : sm->bgm_arr) {
        plat::sound_add(t, [go] {
            go.wait();
            return std::vector<float>(100, 0.1f);
        });
        plat::sound_prepare(t);
    }
    sm->bgm_play();
    sm->bgm_play();   // asked again while waiting: still one track, the same order
    const std::vector<std::string> order = sm->bgm_arr;
    frames(3);
    EXPECT_TRUE(audio().plays.empty());
    EXPECT_EQ(sm->now_bgm_index, order[0]);
    release.set_value();
    test_support::wait_until([&] { return plat::sound_ready(order[0]); });
    frames(1);
    ASSERT_EQ(audio().plays.size(), 1u);
    EXPECT_EQ(audio().plays[0].name, order[0]);
    EXPECT_EQ(sm->now_bgm_id, audio().plays[0].id);
    EXPECT_EQ(sm->bgm_arr, order);
}

TEST_F(sound, switching_music_off_and_on_shuffles_anew_and_ignores_stale_ends) {
    plat::random_set_seed(3);
    sm->bgm_play();
    const int first_id = sm->now_bgm_id;

    // Off: the stop's end event starts nothing.
    sm->isBgm = false;
    sm->bgm_stop();
    EXPECT_EQ(audio().stops, std::vector<int>{first_id});
    plat::harness::push_async({plat::async_kind::sound_end, first_id, 0, 0, "", sm->now_bgm_index});
    frames(1);
    EXPECT_EQ(audio().plays.size(), 1u);

    // On again in the same frame as a late end of the old track: the new first track starts
    // and the old end does not start a second one.
    sm->isBgm = true;
    sm->bgm_play();
    ASSERT_EQ(audio().plays.size(), 2u);
    EXPECT_EQ(audio().plays[1].name, sm->bgm_arr[0]);
    plat::harness::push_async({plat::async_kind::sound_end, first_id, 0, 0, "", audio().plays[0].name});
    frames(1);
    EXPECT_EQ(audio().plays.size(), 2u);

    // An effect's end starts nothing either.
    const int fx = (sfx_play("snd_coin"), audio().plays.back().id);
    plat::harness::push_async({plat::async_kind::sound_end, fx, 0, 0, "", "snd_coin"});
    frames(1);
    EXPECT_EQ(audio().plays.size(), 3u);
}

TEST_F(sound, the_music_switch_reads_the_user_setting) {
    user_var_set("isBgm", false);
    auto* fresh = plat::create<obj_sound_manager>(0, 0, 0);
    EXPECT_FALSE(fresh->isBgm);
    fresh->destroy();
}

}  // namespace
