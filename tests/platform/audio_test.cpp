// Audio on SDL's dummy driver, which consumes samples in real time without a sound card.
#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include <atomic>
#include <future>
#include <mutex>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "platform/audio.h"
#include "platform/internal.h"
#include "async_wait.h"

namespace {

using plat::async_event;
using plat::async_kind;

// Plays generated tones in the headless engine and checks how plays start, end, share samples and
// compete for channels. Starting a play gives an id, or -1 when it is refused; its end arrives
// later as a sound_end event, which is delivered while frames run, so tests that expect an end
// wait through ends_of. The fixture registers its tones once and starts a fresh engine for each
// test. Sounds can also be prepared ahead on a worker thread or streamed from a source, and the
// last test starts its own engine without a working audio driver.
std::vector<float> tone(double seconds, double hz = 440) {
    // The cast drops a part of a sample. Expected lengths in the tests use the same expression, so
    // both sides round alike.
    std::vector<float> s(size_t(seconds * plat::AUDIO_RATE));
    for (size_t i = 0; i < s.size(); ++i) s[i] = float(0.5 * std::sin(2 * M_PI * hz * double(i) / plat::AUDIO_RATE));
    return s;
}

class audio_test : public ::testing::Test {
protected:
    // Runs once for the whole suite, before any engine start; the registered sounds stay known
    // while engines stop and start between tests.
    static void SetUpTestSuite() {
        plat::sound_add("snd_test_short", [] { return tone(0.05); });
        plat::sound_add("snd_test_long", [] { return tone(0.5); });
        plat::sound_add("snd_test_loop", [] { return tone(0.02); });
    }
    void SetUp() override { ASSERT_TRUE(test_support::start_engine_with_catcher()); }
    void TearDown() override { plat::harness::stop(); }
    // Runs frames until each of the ids has its sound_end, then returns all events seen meanwhile,
    // other ids included. At the time limit it returns what has come so far, so callers still
    // check with has_end. Events are taken out of the catcher here: an end collected by one call
    // will not turn up in a later one.
    static std::vector<async_event> ends_of(const std::vector<int>& ids, int limit_ms = test_support::HANG_GUARD_MS) {
        auto got = test_support::wait_async([&](const auto& evs) {
            for (int id : ids) {
                bool found = false;
                for (const auto& e : evs) found |= e.kind == async_kind::sound_end && e.id == id;
                if (!found) return false;
            }
            return true;
        }, limit_ms);
        return got;
    }
    // Compares the kind as well as the id, since the catcher writes down every async event, not
    // only those of sounds.
    static bool has_end(const std::vector<async_event>& evs, int id) {
        for (const auto& e : evs) if (e.kind == async_kind::sound_end && e.id == id) return true;
        return false;
    }
};

TEST_F(audio_test, a_sound_plays_then_ends_with_its_id_and_name) {
    // Checked first because without an audio device the play below would be refused with -1.
    ASSERT_TRUE(plat::audio_available());
    const int id = plat::audio_play_sound("snd_test_short", 10);
    ASSERT_GE(id, 0);
    EXPECT_TRUE(plat::audio_is_playing(id));
    EXPECT_TRUE(plat::audio_is_playing_name("snd_test_short"));
    const auto evs = ends_of({id});
    ASSERT_TRUE(has_end(evs, id));
    for (const auto& e : evs) {
        if (e.id == id) {
            EXPECT_EQ(e.name, "snd_test_short");
        }
    }
    // Once the end has been delivered, the play must be gone both by id and by name.
    EXPECT_FALSE(plat::audio_is_playing(id));
    EXPECT_FALSE(plat::audio_is_playing_name("snd_test_short"));
}

TEST_F(audio_test, stopping_ends_the_play_and_raises_its_end) {
    // Looping plays do not end by themselves, so the ends of a and b can only come from the stops
    // below.
    const int a = plat::audio_play_sound("snd_test_loop", 0, true);
    const int b = plat::audio_play_sound("snd_test_loop", 0, true, 0.5);
    const int c = plat::audio_play_sound("snd_test_long", 0, false);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    // Two plays of one sound are told apart by id, which lets the next step stop one and leave the
    // other.
    ASSERT_NE(a, b);
    plat::audio_sound_gain(b, 0.2);

    plat::audio_stop_sound(a);
    EXPECT_FALSE(plat::audio_is_playing(a));
    EXPECT_TRUE(plat::audio_is_playing(b));

    plat::audio_stop_by_name("snd_test_loop");
    EXPECT_FALSE(plat::audio_is_playing(b));
    EXPECT_FALSE(plat::audio_is_playing_name("snd_test_loop"));
    EXPECT_TRUE(plat::audio_is_playing(c));

    plat::audio_stop_all();
    EXPECT_FALSE(plat::audio_is_playing(c));
    // All three ends are waited for in one call, because a separate wait for a could take the
    // other ends with it.
    const auto evs = ends_of({a, b, c});
    EXPECT_TRUE(has_end(evs, a) && has_end(evs, b) && has_end(evs, c));
    // Each play ends once.
    int n = 0;
    // The comparison adds 1 for each event with the id of a, so a repeated end would give 2.
    for (const auto& e : evs) n += e.id == a;
    EXPECT_EQ(n, 1);
    // Stopping what already ended is harmless.
    plat::audio_stop_sound(a);
    // -1 is what a refused play returns, so the result of a play can be passed on to a stop
    // unchecked.
    plat::audio_stop_sound(-1);
}

TEST_F(audio_test, pitch_resamples_to_a_new_length) {
    const size_t base = plat::sound_frames("snd_test_long");
    ASSERT_EQ(base, size_t(0.5 * plat::AUDIO_RATE));
    struct pitch_case { double pitch; size_t frames; };
    // The length is divided by the pitch: 2.0 halves it and 0.5 doubles it. The negative pitch is
    // treated as normal and leaves it unchanged.
    const pitch_case cases[] = {{1.0, base}, {2.0, base / 2}, {0.5, base * 2}, {-3.0, base}};
    for (const auto& c : cases)
        EXPECT_EQ(plat::detail::audio_pitched_frames("snd_test_long", c.pitch), c.frames) << c.pitch;
    const size_t up = plat::detail::audio_pitched_frames("snd_test_long", 1.1);
    // Dividing by 1.1 does not give a whole number of frames, so 0.3 percent of the original
    // length is allowed either way.
    EXPECT_NEAR(double(up), double(base) / 1.1, base * 0.003);

    // Played together, the sound at four times the pitch is over first.
    const int slow = plat::audio_play_sound("snd_test_long", 0, false, 1.0, 1.0);
    const int fast = plat::audio_play_sound("snd_test_long", 0, false, 1.0, 4.0);
    // Waits for the fast play only. It lasts about 0.125 seconds against 0.5 for the slow one,
    // which must still be playing when the wait returns.
    const auto evs = ends_of({fast});
    ASSERT_TRUE(has_end(evs, fast));
    EXPECT_FALSE(has_end(evs, slow));
    EXPECT_TRUE(plat::audio_is_playing(slow));
}

TEST_F(audio_test, plays_at_the_normal_pitch_share_the_sound_and_pitched_ones_are_kept_within_a_budget) {
    // A long sound (as music is) played again and again makes no copy of itself.
    plat::sound_add("snd_test_track", [] { return tone(4.0, 220); });
    // Copies made by earlier tests may still be in the cache, so the checks compare with this
    // starting amount.
    const size_t before = plat::detail::audio_copy_bytes();
    for (int i = 0; i < 3; ++i) {
        const int id = plat::audio_play_sound("snd_test_track", 0, true);
        ASSERT_GE(id, 0);
        plat::audio_stop_sound(id);
    }
    EXPECT_EQ(plat::detail::audio_copy_bytes(), before);
    // A pitched play makes one copy, 16-bit mono, reused by the next play at that pitch.
    const int a = plat::audio_play_sound("snd_test_track", 0, false, 1.0, 2.0);
    ASSERT_GE(a, 0);
    const size_t copy = plat::detail::audio_copy_bytes() - before;
    // At pitch 2.0 the four-second tone needs half its frames, each taking two bytes.
    EXPECT_EQ(copy, plat::detail::audio_pitched_frames("snd_test_track", 2.0) * sizeof(int16_t));
    plat::audio_stop_sound(plat::audio_play_sound("snd_test_track", 0, false, 1.0, 2.0));
    // Unchanged after a second play at the same pitch while the first still runs: both use the one
    // copy.
    EXPECT_EQ(plat::detail::audio_copy_bytes() - before, copy);
    plat::audio_stop_sound(a);
    // Many pitches: the least recently used copies give way, the cache stays bounded.
    for (int k = 0; k < 40; ++k) plat::audio_stop_sound(plat::audio_play_sound("snd_test_track", 0, false, 1.0, 0.5 + k / 40.0));
    // The loop asks for pitches from 0.5 to 1.475, of which only 1.0 (k = 20) needs no copy. The
    // upper bound of 8 MiB is the budget.
    EXPECT_LE(plat::detail::audio_copy_bytes(), size_t(8) << 20);
    // The lower bound shows that old copies give way a few at a time; emptying the whole cache
    // when it is full could fall below it.
    EXPECT_GT(plat::detail::audio_copy_bytes(), size_t(4) << 20);
}

TEST_F(audio_test, full_channels_give_way_by_priority) {
    std::vector<int> low;
    // Fills all 32 channels with looping plays of priority 5, so no channel becomes free by itself
    // during the test.
    for (int i = 0; i < 32; ++i) {
        const int id = plat::audio_play_sound("snd_test_loop", 5, true);
        ASSERT_GE(id, 0) << "channel " << i;
        low.push_back(id);
    }
    // Below everything that plays: not started.
    EXPECT_EQ(plat::audio_play_sound("snd_test_short", 1), -1);
    // The refused play must not have pushed anything out.
    for (int id : low) EXPECT_TRUE(plat::audio_is_playing(id));
    // Above: the oldest of the lowest gives way.
    const int high = plat::audio_play_sound("snd_test_short", 10);
    ASSERT_GE(high, 0);
    // low[0] was started first among plays of equal priority, so it is the one to go.
    EXPECT_FALSE(plat::audio_is_playing(low[0]));
    for (size_t i = 1; i < low.size(); ++i) EXPECT_TRUE(plat::audio_is_playing(low[i]));
    // A play that had to give way raises its end just like one that was stopped.
    const auto evs = ends_of({low[0]});
    EXPECT_TRUE(has_end(evs, low[0]));
}

TEST_F(audio_test, a_sound_prepared_ahead_is_made_once_off_the_main_thread) {
    // Atomic because the maker below writes them on a worker thread while the test reads them
    // here.
    std::atomic<int> made{0};
    std::atomic<bool> off_main{false};
    const auto main_id = std::this_thread::get_id();
    // The maker uses the test's locals by reference, so it has to finish before the test returns;
    // the play further down waits for it.
    plat::sound_add("snd_test_prepared", [&] {
        ++made;
        off_main = std::this_thread::get_id() != main_id;
        return tone(0.3);
    });
    plat::sound_prepare("snd_test_prepared");
    plat::sound_prepare("snd_test_prepared");      // a second call starts nothing new
    plat::sound_prepare("snd_test_no_such_sound");  // nor does an unknown name
    // Waits for the samples under way instead of making a second set, which is why made stays at
    // 1.
    EXPECT_GE(plat::audio_play_sound("snd_test_prepared"), 0);
    EXPECT_EQ(plat::sound_frames("snd_test_prepared"), size_t(0.3 * plat::AUDIO_RATE));
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(off_main);
}

TEST_F(audio_test, sounds_prepared_as_a_list_are_made_once_each_in_order_on_one_worker) {
    std::mutex m;
    std::vector<std::string> order;
    std::set<std::thread::id> threads;
    // A gate for the worker: until release is set, the first maker stands still and none of the
    // listed sounds can be finished.
    std::promise<void> release;
    std::shared_future<void> go = release.get_future().share();
    const auto main_id = std::this_thread::get_id();
    const std::vector<std::string> names{"snd_test_list_a", "snd_test_list_b", "snd_test_list_c"};
    // Each maker keeps its own copy of the name, as it runs after the loop has moved on; the gate,
    // the lock and the lists are shared by reference.
    for (const std::string& n : names)
        plat::sound_add(n, [&, n] {
            go.wait();   // held until the test has looked at them unfinished
            std::lock_guard lock(m);
            order.push_back(n);
            threads.insert(std::this_thread::get_id());
            return tone(0.05);
        });
    // The unknown name stands before the last one on purpose: it must be skipped without keeping
    // snd_test_list_c from being made.
    plat::sounds_prepare({"snd_test_list_a", "snd_test_list_b", "snd_test_no_such_sound", "snd_test_list_c"});
    plat::sounds_prepare(names);   // already under way: nothing new starts
    for (const std::string& n : names) EXPECT_FALSE(plat::sound_ready(n)) << n;
    EXPECT_TRUE(plat::sound_ready("snd_test_short"));   // made on first play, nothing to wait for
    // Has to come before the play below, which would otherwise wait for a worker that is itself
    // waiting for the gate.
    release.set_value();
    // Playing the last one waits for it; the others were made before it.
    EXPECT_GE(plat::audio_play_sound("snd_test_list_c"), 0);
    for (const std::string& n : names) {
        EXPECT_TRUE(plat::sound_ready(n)) << n;
        EXPECT_EQ(plat::sound_frames(n), size_t(0.05 * plat::AUDIO_RATE)) << n;
    }
    std::lock_guard lock(m);
    EXPECT_EQ(order, names);
    // An assert, because the next line reads the first element. One id for three sounds means a
    // single worker made them all.
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_NE(*threads.begin(), main_id);
}

// A source of a tone, counting how far it has been read and on which threads.
struct tone_source : plat::sound_source {
    std::vector<float> samples;
    // Index of the next sample to hand out, from 0 up to the number of samples.
    size_t at = 0;
    // Belongs to the test and is shared by its sources, so it must outlive them.
    std::atomic<size_t>* read_total;
    tone_source(double seconds, std::atomic<size_t>* total) : samples(tone(seconds)), read_total(total) {}
    size_t length() const override { return samples.size(); }
    size_t read(float* out, size_t count) override {
        // Cut to what is left: near the end fewer samples than asked for are returned, and after
        // the end 0.
        const size_t n = std::min(count, samples.size() - at);
        std::copy_n(samples.begin() + long(at), n, out);
        at += n;
        *read_total += n;
        return n;
    }
    // Moves only the position. The total keeps counting over replays, so the test sets it back
    // itself where it needs a fresh count.
    void rewind() override { at = 0; }
};

// A sound played from its source: made once off the main thread when prepared, read as it
// plays, one at a time, and ended (by itself or by a stop) with its id and name.
TEST_F(audio_test, a_streamed_sound_is_read_as_it_plays_and_ends_like_any_other) {
    std::atomic<int> made{0};
    std::atomic<bool> off_main{false};
    std::atomic<size_t> read_total{0};
    const auto main_id = std::this_thread::get_id();
    plat::sound_add_streamed("snd_test_stream", [&] {
        ++made;
        off_main = std::this_thread::get_id() != main_id;
        return std::make_unique<tone_source>(0.1, &read_total);
    });
    // Five seconds is far longer than the test lets it play, so its ends come from being replaced
    // or stopped, not from running out.
    plat::sound_add_streamed("snd_test_stream_long", [&] { return std::make_unique<tone_source>(5.0, &read_total); });
    plat::sound_prepare("snd_test_stream", true);
    plat::sound_prepare("snd_test_stream", true);   // under way: nothing new
    // Asking for the length waits for the source under way, so the checks of ready, made and
    // off_main can follow directly.
    EXPECT_EQ(plat::sound_frames("snd_test_stream"), size_t(0.1 * plat::AUDIO_RATE));
    EXPECT_TRUE(plat::sound_ready("snd_test_stream"));
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(off_main);

    const int id = plat::audio_play_sound("snd_test_stream", 0, false, 0.5);
    ASSERT_GE(id, 0);
    EXPECT_TRUE(plat::audio_is_playing(id));
    EXPECT_TRUE(plat::audio_is_playing_name("snd_test_stream"));
    const auto evs = ends_of({id});
    ASSERT_TRUE(has_end(evs, id));
    for (const auto& e : evs)
        if (e.id == id) EXPECT_EQ(e.name, "snd_test_stream");
    EXPECT_EQ(read_total.load(), size_t(0.1 * plat::AUDIO_RATE));   // all of it, once
    EXPECT_FALSE(plat::audio_is_playing(id));

    // A second streamed sound ends the first; stopping ends the second; played again, a
    // sound starts from its beginning.
    const int a = plat::audio_play_sound("snd_test_stream_long");
    const int b = plat::audio_play_sound("snd_test_stream_long", 0, true);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b);
    // Only one streamed sound plays at a time: starting b ended a, although both plays are of the
    // same sound.
    EXPECT_FALSE(plat::audio_is_playing(a));
    EXPECT_TRUE(plat::audio_is_playing(b));
    plat::audio_sound_gain(b, 0.2);
    plat::audio_stop_sound(b);
    EXPECT_FALSE(plat::audio_is_playing_name("snd_test_stream_long"));
    const auto stops = ends_of({a, b});
    EXPECT_TRUE(has_end(stops, a));
    EXPECT_TRUE(has_end(stops, b));
    // The long sound has added to the total as well, so it is cleared before the short one is
    // measured again.
    read_total = 0;
    const int again = plat::audio_play_sound("snd_test_stream");
    ASSERT_GE(again, 0);
    ASSERT_TRUE(has_end(ends_of({again}), again));
    // The first play left the source at its end. Reading the full length again shows that it was
    // rewound before this play.
    EXPECT_EQ(read_total.load(), size_t(0.1 * plat::AUDIO_RATE));
}

TEST_F(audio_test, unknown_sound_logs_once_and_plays_nothing) {
    // Each run of the test needs a name never asked for before.
    static int run = 0;
    const std::string missing = "snd_never_added_" + std::to_string(++run);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(plat::audio_play_sound(missing), -1);
    EXPECT_EQ(plat::audio_play_sound(missing), -1);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(missing), std::string::npos);
    // The first and the last place where the name occurs are the same, so two refused plays logged
    // it once.
    EXPECT_EQ(log.find(missing), log.rfind(missing)) << log;
    EXPECT_FALSE(plat::audio_is_playing_name(missing));
    EXPECT_EQ(plat::sound_frames(missing), 0u);
    EXPECT_FALSE(plat::sound_exists(missing));
    EXPECT_TRUE(plat::sound_exists("snd_test_short"));

    // A sound whose synthesiser made nothing is refused the same way.
    plat::sound_add("snd_test_empty_" + std::to_string(run), [] { return std::vector<float>{}; });
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(plat::audio_play_sound("snd_test_empty_" + std::to_string(run)), -1);
    // The empty sound is known by name, so the log has to give a different reason for refusing it.
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("no samples"), std::string::npos);
}

// A plain TEST, since the fixture would start an engine with the usual driver before the
// environment could be changed.
TEST(audio_without_device, the_game_runs_silent_and_every_call_is_a_quiet_no_op) {
    plat::sound_add("snd_test_quiet", [] { return tone(0.05); });
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string because the setenv below may invalidate the pointer that getenv
    // returned.
    const std::string saved = old ? old : "";
    // SDL reads the variable when audio is opened, so it has to be set before the engine starts.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    ::testing::internal::CaptureStderr();
    const bool started = test_support::start_engine_with_catcher();
    ::testing::internal::GetCapturedStderr();
    // Put back before the assert, so that a failed start cannot leave the wrong driver set for
    // tests that follow.
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    ASSERT_TRUE(started);

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(plat::audio_available());
    EXPECT_EQ(plat::audio_play_sound("snd_test_quiet", 10), -1);
    // No play was started, so 1 is an id that belongs to nothing; the stop and gain calls below
    // use it in the same way.
    EXPECT_FALSE(plat::audio_is_playing(1));
    EXPECT_FALSE(plat::audio_is_playing_name("snd_test_quiet"));
    plat::audio_stop_sound(1);
    plat::audio_stop_by_name("snd_test_quiet");
    plat::audio_stop_all();
    plat::audio_sound_gain(1, 0.5);
    // A few frames give the audio polling a chance to log or deliver something; both checks below
    // expect silence.
    plat::harness::run_frames(3);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(test_support::take_async().empty());
    plat::harness::stop();
    // The samples are still there for whoever wants them.
    EXPECT_EQ(plat::sound_frames("snd_test_quiet"), size_t(0.05 * plat::AUDIO_RATE));
}

}  // namespace
