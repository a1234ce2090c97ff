// The synthesiser kit: pitch, envelopes, filters and the finishing pass that every sound
// relies on to be click-free and within range.
#include <cmath>
#include <numeric>

#include <gtest/gtest.h>

#include "assets/synth.h"

namespace {

using namespace assets::synth;

// Root mean square over samples from up to, but not including, to. The default end is cut to the
// buffer's size, and an empty range gives 0 instead of dividing by zero.
double rms(const buffer& b, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, b.size());
    double s = 0;
    for (size_t i = from; i < to; ++i) s += double(b[i]) * b[i];
    return to > from ? std::sqrt(s / double(to - from)) : 0.0;
}

// Counts steps from below zero to zero or above, one per cycle for a simple wave, so a one-second
// buffer gives its pitch in Hz. A wave starting at zero has no crossing there, one reason the
// callers allow a small tolerance.
int upward_crossings(const buffer& b) {
    int n = 0;
    for (size_t i = 1; i < b.size(); ++i)
        if (b[i - 1] < 0 && b[i] >= 0) ++n;
    return n;
}

// Attack and release are a ten-thousandth of a second and the sustain is full, so practically the
// whole buffer is an even tone to measure.
buffer steady(wave w, double hz, double seconds = 1.0) {
    buffer b;
    add_note(b, {.w = w, .freq = hz, .hold = seconds, .env = {0.0001, 0, 1, 0.0001}, .gain = 0.5});
    return b;
}

TEST(sound_synth, oscillators_play_the_asked_pitch_without_offset) {
    struct row { wave w; double hz; };
    for (const row& r : {row{wave::sine, 440}, row{wave::triangle, 220}, row{wave::square, 880},
                         row{wave::pulse25, 330}, row{wave::pulse12, 262}, row{wave::saw, 523}}) {
        SCOPED_TRACE(r.hz);
        const buffer b = steady(r.w, r.hz);
        EXPECT_NEAR(upward_crossings(b), r.hz, 3);
        // The 0.0 start value makes the sum run in double; an integer 0 would cut off the fraction
        // at each step.
        const double mean = std::accumulate(b.begin(), b.end(), 0.0) / double(b.size());
        EXPECT_NEAR(mean, 0.0, 0.01);   // narrow pulses would sit off centre if not corrected
    }
}

TEST(sound_synth, glide_ends_at_the_target_pitch) {
    buffer b;
    // A fourfold rise over one second, so the pitch at time t is 200 * 4^t.
    add_note(b, {.freq = 200, .freq_end = 800, .hold = 1.0, .env = {0.0001, 0, 1, 0.0001}, .gain = 0.5});
    const buffer first(b.begin(), b.begin() + long(frames(0.1)));
    const buffer last(b.end() - long(frames(0.1)), b.end());
    // An exponential glide: the first tenth averages about 214 Hz, the last about 748 Hz.
    EXPECT_NEAR(upward_crossings(first), 21, 2);
    // A tenth of a second at about 748 Hz holds about 75 cycles, as 214 Hz gives 21 at the start.
    EXPECT_NEAR(upward_crossings(last), 75, 2);
}

TEST(sound_synth, envelope_rises_holds_and_releases_without_jumps) {
    const envelope e{0.01, 0.1, 0.5, 0.2};
    struct row { double t, hold, want; };
    // With a hold of 1, t = 0.11 is where attack and decay are over (0.01 + 0.1), and t = 1.2 is
    // where the release has ended (1 + 0.2). The last row lets go at 0.005, halfway up the attack,
    // and must still read 0.5.
    for (const row& r : {row{0, 1, 0}, row{0.005, 1, 0.5}, row{0.01, 1, 1}, row{0.11, 1, 0.5},
                         row{0.8, 1, 0.5}, row{1.2, 1, 0}, row{5, 1, 0}, row{0.005, 0.005, 0.5}}) {
        SCOPED_TRACE(r.t);
        EXPECT_NEAR(env_at(e, r.t, r.hold), r.want, 1e-6);
    }
    // Releasing during the attack starts from where the attack had got to.
    EXPECT_NEAR(env_at(e, 0.005 + 1e-9, 0.005), 0.5, 1e-3);
    double prev = 0, worst = 0;
    // Walks the envelope one sample at a time past its end at 1.2 s and keeps the largest step; a
    // jump between stages would show up here as a click.
    for (double t = 0; t < 1.3; t += 1.0 / rate) {
        const double v = env_at(e, t, 1.0);
        worst = std::max(worst, std::fabs(v - prev));
        prev = v;
    }
    EXPECT_LT(worst, 0.01);
}

TEST(sound_synth, filters_pass_their_band_and_cut_the_rest) {
    struct row { const char* what; biquad f; double pass_hz, stop_hz; };
    for (const row& r : {row{"lowpass", biquad::lowpass(1000), 200, 8000},
                         row{"highpass", biquad::highpass(2000), 8000, 200},
                         row{"bandpass", biquad::bandpass(1500, 2.0), 1500, 9000}}) {
        SCOPED_TRACE(r.what);
        buffer pass = steady(wave::sine, r.pass_hz), stop = steady(wave::sine, r.stop_hz);
        // Taken before filtering, because apply works in place. Both tones have the same gain, so
        // this one level serves for both comparisons.
        const double in = rms(pass);
        apply(pass, r.f);
        apply(stop, r.f);
        // The first 2000 samples are skipped so that the filter's settling at the start doesn't
        // count.
        EXPECT_GT(rms(pass, 2000), in * 0.6);
        EXPECT_LT(rms(stop, 2000), in * 0.15);
    }
}

TEST(sound_synth, notes_and_noise_grow_the_buffer_and_mix_in) {
    buffer b;
    plat::rng r(3);
    add_note(b, {.start = 0.5, .hold = 0.2, .env = {0.01, 0, 1, 0.1}});
    // The note starts at 0.5 s and lasts hold plus release, 0.2 + 0.1 = 0.3 s. The gap before it
    // must be filled with exact zeros.
    EXPECT_EQ(b.size(), frames(0.5) + frames(0.3));
    EXPECT_EQ(rms(b, 0, frames(0.5)), 0.0);
    const buffer before = b;
    add_noise(b, r, {.start = 0, .hold = 0.1, .env = {0.01, 0, 1, 0.02}});
    // The noise is over by 0.12 s, inside the existing buffer, so it must neither lengthen it nor
    // touch the note that begins at 0.5 s.
    EXPECT_EQ(b.size(), before.size());
    EXPECT_GT(rms(b, 0, frames(0.1)), 0.01);
    EXPECT_EQ(std::vector<float>(b.begin() + long(frames(0.5)), b.end()),
              std::vector<float>(before.begin() + long(frames(0.5)), before.end()));
}

TEST(sound_synth, noise_repeats_for_the_same_seed_only) {
    auto burst = [](uint64_t seed) {
        buffer b;
        // A fresh generator for each call, so the seed alone decides the samples and nothing
        // carries over between bursts.
        plat::rng r(seed);
        add_noise(b, r, {.hold = 0.05, .env = {}, .hold_samples = 3});
        return b;
    };
    EXPECT_EQ(burst(7), burst(7));
    EXPECT_NE(burst(7), burst(8));
}

TEST(sound_synth, echo_and_reverb_leave_a_tail_that_dies_away) {
    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which);
        buffer b;
        add_note(b, {.freq = 600, .hold = 0.05, .env = pluck(0.05)});
        // Noted before the effect runs, since echo and reverb lengthen the buffer itself; what
        // lies beyond this length is the tail.
        const size_t dry = b.size();
        if (which == 0) echo(b, 0.1, 0.5, 0.5);
        else reverb(b, 0.5, 0.4);
        ASSERT_GT(b.size(), dry + frames(0.1));
        EXPECT_GT(rms(b, dry, dry + frames(0.1)), 1e-4);
        EXPECT_LT(rms(b, b.size() - 200), rms(b, 0, dry) * 0.05);
    }
}

TEST(sound_synth, finish_centres_normalises_and_fades_both_ends) {
    // Gain 2.0 on top of the offset goes well past full scale, so a peak of 0.8 shows the result
    // was scaled, and a mean near zero that the offset was removed.
    buffer b(frames(0.5), 0.3f);   // a pure offset under a loud tone
    add_note(b, {.freq = 300, .hold = 0.5, .env = {0.0001, 0, 1, 0.0001}, .gain = 2.0});
    finish(b, 0.8);
    float peak = 0;
    for (float s : b) peak = std::max(peak, std::fabs(s));
    EXPECT_NEAR(peak, 0.8, 1e-4);
    EXPECT_NEAR(std::accumulate(b.begin(), b.end(), 0.0) / double(b.size()), 0.0, 0.005);
    EXPECT_EQ(b.front(), 0.0f);
    EXPECT_LT(std::fabs(b.back()), 1e-3);
}

TEST(sound_synth, finish_trims_trailing_silence_and_survives_empty_or_silent_input) {
    buffer b;
    add_note(b, {.hold = 0.1, .env = pluck(0.1)});
    b.resize(b.size() + frames(2.0), 0.0f);
    finish(b, 0.5);
    EXPECT_LT(b.size(), frames(0.2));

    buffer empty;
    finish(empty, 0.5);
    EXPECT_TRUE(empty.empty());
    // Scaling silence up to a peak would divide by zero; a resulting NaN would fail the comparison
    // with 0.
    buffer silent(1000, 0.0f);
    finish(silent, 0.5);
    for (float s : silent) ASSERT_EQ(s, 0.0f);
}

TEST(sound_synth, voice_speaks_known_letters_and_ignores_the_rest) {
    const buffer a = voice({"aho", 520});
    ASSERT_FALSE(a.empty());
    EXPECT_GT(rms(a), 0.01);
    // Unknown characters add neither sound nor time: the samples must be identical to those of the
    // plain word.
    EXPECT_EQ(voice({"a#h?o", 520}), a);
    EXPECT_TRUE(voice({"", 520}).empty());
    EXPECT_TRUE(voice({"#?!", 520}).empty());
    EXPECT_TRUE(voice({"aho", 0}).empty());
    EXPECT_EQ(voice({"aho", 520, {}}), a);   // no contour: a level line
    // A larger last value makes the same word shorter.
    EXPECT_LT(voice({"anone", 520, {0}, 2.0}).size(), voice({"anone", 520, {0}, 1.0}).size());
    EXPECT_NE(voice({"aaa", 700}), voice({"aaa", 350}));
}

}  // namespace
