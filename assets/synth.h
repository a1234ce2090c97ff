#pragma once
// A small synthesiser kit: the game's sound effects and music tracks are built from it.
//
// Everything works on mono float buffers at plat::AUDIO_RATE. The add_* calls mix into a
// buffer and grow it when a note runs past its end, so a recipe is a short list of notes and
// noise bursts followed by `finish`, which removes DC, normalises to a given peak and fades
// both ends so no sound starts or stops with a click. Nothing here keeps state between calls;
// noise comes only from the plat::rng passed in, so a recipe gives the same samples every run.

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/audio.h"
#include "platform/random.h"

namespace assets::synth {

using buffer = std::vector<float>;
constexpr double rate = plat::AUDIO_RATE;

inline size_t frames(double seconds) { return seconds > 0 ? size_t(seconds * rate + 0.5) : 0; }
double midi_hz(double midi);   // 69 = A4 = 440 Hz

enum class wave { sine, triangle, square, pulse25, pulse12, saw };

// One sample of the wave at `phase` (in cycles); `dt` is the phase step per sample, used to
// round off the jumps of square and saw waves so high beeps do not alias.
double osc(wave w, double phase, double dt);

// Times in seconds. The note is held for `hold` seconds, then released.
struct envelope {
    double attack = 0.004, decay = 0.08, sustain = 0.6, release = 0.06;
};
double env_at(const envelope& e, double t, double hold);
// A plucked shape: quick attack, falls away over `decay` and never sustains.
inline envelope pluck(double decay, double attack = 0.003) { return {attack, decay, 0.0, 0.02}; }

struct biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    static biquad lowpass(double hz, double q = 0.707);
    static biquad highpass(double hz, double q = 0.707);
    static biquad bandpass(double hz, double q = 1.0);
    void set_coefs(const biquad& o) { b0 = o.b0; b1 = o.b1; b2 = o.b2; a1 = o.a1; a2 = o.a2; }
    double run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1; x1 = x; y2 = y1; y1 = y;
        return y;
    }
};

enum class filter_kind { none, lowpass, highpass, bandpass };

struct note {
    wave w = wave::sine;
    double freq = 440;
    double freq_end = 0;          // > 0: exponential glide to this over the note's whole length
    double start = 0, hold = 0.1;
    envelope env;
    double gain = 0.5;
    double vibrato_hz = 0, vibrato_cents = 0;
    double detune_cents = 0;      // > 0: a second voice this far sharp, for a fuller tone
    filter_kind filter = filter_kind::none;
    double cutoff = 2000, cutoff_end = 0, q = 0.707;   // cutoff_end > 0: swept over the note
};
void add_note(buffer& b, const note& n);

struct noise {
    double start = 0, hold = 0.1;
    envelope env;
    double gain = 0.5;
    filter_kind filter = filter_kind::lowpass;
    double cutoff = 6000, cutoff_end = 0, q = 0.707;
    int hold_samples = 1;         // > 1: each value repeats, a coarse lo-fi grit
};
void add_noise(buffer& b, plat::rng& r, const noise& n);

// One filter over a stretch of samples whose cutoff may sweep from `from` to `to` (0: no
// sweep) over `len` samples; coefficients are refreshed every few samples, which is inaudible
// and keeps long notes cheap. run(i, x) filters the stretch's sample i.
class swept_filter {
public:
    swept_filter(filter_kind k, double from, double to, double q, size_t len);
    double run(size_t i, double x);

private:
    filter_kind kind_;
    double from_, to_, q_;
    size_t len_;
    biquad f_;
};

// add_note and add_noise a stretch at a time. A voice renders its note's samples in order,
// each call going on where the last stopped, so a long mix can be made a block at a time
// with the same samples as in one buffer. A noise voice takes its values from the generator
// given when it is made and moves that generator past them, as add_noise does.
class note_voice {
public:
    explicit note_voice(const note& n);
    note_voice(const noise& n, plat::rng& r);
    size_t first() const { return first_; }          // in samples from the buffer's start
    size_t end() const { return first_ + len_; }
    // Adds the voice's samples in [from, from + count) of the buffer to out[0] onwards. Calls
    // come in order of `from`, without gaps.
    void add_to(float* out, size_t from, size_t count);

private:
    bool is_noise_ = false;
    note n_;
    noise z_;
    plat::rng rng_;
    size_t first_ = 0, len_ = 0, at_ = 0;          // at_: the next sample of the voice
    double glide_ = 0, detune_ = 1, phase_ = 0, phase2_ = 0.37, held_ = 0;
    size_t every_ = 1;
    swept_filter filt_;
};

// The plate of `reverb`, a sample at a time: run(x) answers what reverb leaves at a sample
// whose dry value is x.
class reverb_line {
public:
    reverb_line(double room, double mix);
    float run(float x);
    static size_t tail(double room) { return frames(0.4 + 1.6 * room); }

private:
    std::array<std::vector<float>, 4> combs_;
    std::array<size_t, 4> cpos_{};
    std::array<float, 4> damp_state_{};
    std::array<std::vector<float>, 2> aps_;
    std::array<size_t, 2> apos_{};
    float fb_, damp_ = 0.3f, mix_;
};

// The DC blocker `finish` starts with, a sample at a time.
struct dc_blocker {
    double x1 = 0, y1 = 0;
    float run(float s);
};

// Whole-buffer effects, in place.
void apply(buffer& b, biquad f);
void echo(buffer& b, double delay, double feedback, double mix);   // extends by the tail
void reverb(buffer& b, double room, double mix);                    // a small plate-like space
void crush(buffer& b, int levels);                                  // fewer amplitude steps
void mix_into(buffer& dst, const buffer& src, double at, double gain);

// The last step of every recipe: DC removed, trailing silence trimmed, peak set to `peak`
// (0..1), short fades at both ends so the first and last samples are zero.
void finish(buffer& b, double peak, double fade_in = 0.002, double fade_out = 0.012);

// A cute, high voice saying a few syllables. `phones` is spelt with the letters
// a e i o u (vowels; doubled letters hold longer), n m N (N = "ng"), y w r l, t k p, s h j,
// and "'" (a short pause). `contour` gives the pitch in semitones from `pitch` at evenly
// spaced points across the utterance; `speed` scales every duration (2 = twice as fast).
struct voice_line {
    std::string_view phones;
    double pitch = 520;
    std::vector<double> contour = {0};
    double speed = 1.0;
    double brightness = 1.0;      // raises the formants: a smaller, younger voice
    unsigned seed = 1;
};
buffer voice(const voice_line& v);

}  // namespace assets::synth
