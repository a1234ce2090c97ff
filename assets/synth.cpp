/*
 * Builds sounds by mixing oscillator notes, filtered noise and a formant voice into mono float
 * buffers, then shaping whole buffers with effects. Notes and noise bursts both run through
 * note_voice: add_note and add_noise create one, grow the buffer to its end and let it add every
 * sample in a single call, while block-wise callers use the same class in pieces. Oscillator
 * phase, filter history and random values live in the voice, so its samples must be produced in
 * order. The spoken voice sums harmonics itself, then borrows add_noise for its consonants. finish
 * belongs last, because it trims, fades and normalises whatever the earlier steps left.
 */
#include "assets/synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace assets::synth {

namespace {

constexpr double two_pi = 6.283185307179586;
constexpr double pi = two_pi / 2;

// Rounds the step of a unit jump at phase 0 over one sample either side.
double poly_blep(double t, double dt) {
    if (dt <= 0) return 0;
    // The correction is -1 just after the wrap and +1 just before it, shrinking to 0 one step
    // away. Added to a rise from -1 to 1, it makes both sides meet at 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0;
}

// Uses floor rather than truncation, so a negative phase also lands in 0..1: -0.25 gives 0.75.
double frac(double x) { return x - std::floor(x); }

double pulse(double p, double dt, double duty) {
    double v = p < duty ? 1.0 : -1.0;
    v += poly_blep(p, dt);
    // The falling edge sits at p == duty, so the phase is shifted to bring that edge to 0, and the
    // correction is subtracted because the jump goes down.
    v -= poly_blep(frac(p - duty + 1.0), dt);
    // Centre the wave so narrow pulses carry no offset.
    return v - (2.0 * duty - 1.0);
}

// Maps 0 to -1 and 2^31 to 0; the top value stays just below 1.
double white(plat::rng& r) { return double(r.next_u32()) / 2147483648.0 - 1.0; }

biquad make_filter(filter_kind k, double hz, double q) {
    switch (k) {
        case filter_kind::lowpass: return biquad::lowpass(hz, q);
        case filter_kind::highpass: return biquad::highpass(hz, q);
        case filter_kind::bandpass: return biquad::bandpass(hz, q);
        case filter_kind::none: break;
    }
    // A default biquad has b0 = 1 and all else 0, so it passes its input unchanged.
    return {};
}

// Only ever enlarges, and new samples are zero, so callers can mix with += straight away.
void grow(buffer& b, size_t n) {
    if (b.size() < n) b.resize(n, 0.0f);
}

}  // namespace

double midi_hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Phase may be any number of cycles, since only its fraction counts. The saw falls at the wrap
// where the pulses rise, hence the subtracted correction. Pulses are centred on zero mean, not on
// equal peaks: pulse12 runs from -0.25 to 1.75.
double osc(wave w, double phase, double dt) {
    const double p = frac(phase);
    switch (w) {
        case wave::sine: return std::sin(two_pi * p);
        case wave::triangle: return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
        case wave::square: return pulse(p, dt, 0.5);
        case wave::pulse25: return pulse(p, dt, 0.25);
        case wave::pulse12: return pulse(p, dt, 0.125);
        case wave::saw: return 2.0 * p - 1.0 - poly_blep(p, dt);
    }
    return 0;
}

// Attack is linear; decay and release are squared curves. With sustain 0.6, halfway through the
// decay the level is 0.6 + 0.4 * 0.25 = 0.7. A zero attack or decay skips its branch, so neither
// is divided by.
double env_at(const envelope& e, double t, double hold) {
    auto before_release = [&e](double u) {
        if (u < 0) return 0.0;
        if (u < e.attack) return u / e.attack;
        u -= e.attack;
        if (u < e.decay) {
            const double k = 1.0 - u / e.decay;
            return e.sustain + (1.0 - e.sustain) * k * k;
        }
        return e.sustain;
    };
    if (t < hold) return before_release(t);
    if (e.release <= 0) return 0;
    const double u = (t - hold) / e.release;
    if (u >= 1) return 0;
    // Release starts from the level reached at hold, not from sustain. A note with attack 0.004
    // held for 0.002 releases from 0.5, so cutting the attack short causes no jump.
    return before_release(hold) * (1.0 - u) * (1.0 - u);
}

biquad biquad::lowpass(double hz, double q) {
    // The clamp keeps the cutoff above zero and below half the sample rate. All coefficients are
    // divided by n here, so run needs no division; q must not be zero.
    hz = std::clamp(hz, 10.0, rate * 0.45);
    const double w = two_pi * hz / rate, c = std::cos(w), a = std::sin(w) / (2 * q), n = 1 + a;
    biquad f;
    f.b0 = (1 - c) / 2 / n; f.b1 = (1 - c) / n; f.b2 = f.b0;
    f.a1 = -2 * c / n; f.a2 = (1 - a) / n;
    return f;
}

biquad biquad::highpass(double hz, double q) {
    hz = std::clamp(hz, 10.0, rate * 0.45);
    const double w = two_pi * hz / rate, c = std::cos(w), a = std::sin(w) / (2 * q), n = 1 + a;
    biquad f;
    f.b0 = (1 + c) / 2 / n; f.b1 = -(1 + c) / n; f.b2 = f.b0;
    f.a1 = -2 * c / n; f.a2 = (1 - a) / n;
    return f;
}

biquad biquad::bandpass(double hz, double q) {
    hz = std::clamp(hz, 10.0, rate * 0.45);
    const double w = two_pi * hz / rate, c = std::cos(w), a = std::sin(w) / (2 * q), n = 1 + a;
    biquad f;
    // The numerator uses a, which makes the gain 1 at the centre frequency whatever q is, so a
    // narrower band does not get louder there.
    f.b0 = a / n; f.b1 = 0; f.b2 = -a / n;
    f.a1 = -2 * c / n; f.a2 = (1 - a) / n;
    return f;
}

// len_ includes the release, and filt_ sweeps over that whole length. The class declares len_
// before filt_; swapping them would hand the filter a length not yet set.
note_voice::note_voice(const note& n)
    : n_(n), first_(frames(n.start)), len_(frames(n.hold + n.env.release)),
      filt_(n.filter, n.cutoff, n.cutoff_end, n.q, len_) {
    // Stores the glide as a log ratio, so pitch moves evenly in musical terms: 440 to 880 passes
    // about 622 Hz halfway.
    glide_ = n.freq_end > 0 && n.freq > 0 ? std::log(n.freq_end / n.freq) : 0.0;
    detune_ = std::pow(2.0, n.detune_cents / 1200.0);
}

note_voice::note_voice(const noise& z, plat::rng& r)
    : is_noise_(true), z_(z), rng_(r), first_(frames(z.start)), len_(frames(z.hold + z.env.release)),
      filt_(z.filter, z.cutoff, z.cutoff_end, z.q, len_) {
    every_ = size_t(std::max(1, z.hold_samples));
    // rng_ copied the generator before this loop, which then skips one value per held step. A
    // burst of 100 samples with every_ 4 uses 25 values, so voices made up front can render
    // interleaved and still draw the same noise.
    for (size_t i = 0; i < len_; i += every_) r.next_u32();
}

// A target of 0 becomes the starting cutoff, which turns the sweep off. The length is at least 1
// because run divides by it.
swept_filter::swept_filter(filter_kind k, double from, double to, double q, size_t len)
    : kind_(k), from_(from), to_(to > 0 ? to : from), q_(q), len_(std::max<size_t>(len, 1)) {
    f_ = make_filter(k, from_, q_);
}

double swept_filter::run(size_t i, double x) {
    if (kind_ == filter_kind::none) return x;
    // The sweep is geometric: 4000 to 1000 Hz passes 2000 halfway. set_coefs leaves the filter's
    // history alone; replacing the whole biquad here would reset it and click.
    if (to_ != from_ && i % 32 == 0) {
        const double u = double(i) / double(len_);
        f_.set_coefs(make_filter(kind_, from_ * std::pow(to_ / from_, u), q_));
    }
    return f_.run(x);
}

void note_voice::add_to(float* out, size_t from, size_t count) {
    const size_t stop = std::min(first_ + len_, from + count);
    // Starts at the voice's next unrendered sample. With first_ 100, len_ 50 and blocks of 64, the
    // second block renders 28 samples and the third the last 22. Skipping a block would leave at_
    // behind and play the rest late.
    for (size_t k = std::max(from, first_ + at_); k < stop; ++k) {
        const size_t i = at_++;
        double v;
        if (is_noise_) {
            if (i % every_ == 0) held_ = white(rng_);
            // The envelope follows the filter, so the filter's ringing fades with the release
            // instead of being cut at full level.
            v = filt_.run(i, held_) * env_at(z_.env, double(i) / rate, z_.hold) * z_.gain;
        } else {
            const note& n = n_;
            const double t = double(i) / rate;
            double f = n.freq;
            if (glide_ != 0) f *= std::exp(glide_ * t / (n.hold + n.env.release));
            if (n.vibrato_cents > 0) {
                // The vibrato fades in so short notes stay steady.
                const double depth = n.vibrato_cents * std::min(1.0, t / 0.25);
                // Cents become a frequency ratio: a 30 cent swing peaks at about 1.0175 times f.
                // The depth reaches its full value after a quarter of a second.
                f *= std::pow(2.0, depth * std::sin(two_pi * n.vibrato_hz * t) / 1200.0);
            }
            const double dt = f / rate;
            v = osc(n.w, phase_, dt);
            if (n.detune_cents > 0) {
                // Averaging the two oscillators keeps the level near that of one. The second
                // follows the same glide and vibrato, because its step is a multiple of dt.
                v = 0.5 * (v + osc(n.w, phase2_, dt * detune_));
                phase2_ += dt * detune_;
            }
            // Phase is accumulated rather than computed from f * t, so a changing frequency bends
            // the wave without a jump.
            phase_ += dt;
            v = filt_.run(i, v) * env_at(n.env, t, n.hold) * n.gain;
        }
        out[k - from] += float(v);
    }
}

void add_note(buffer& b, const note& n) {
    note_voice v(n);
    // Growing comes before data() is taken, since a resize may move the samples.
    grow(b, v.end());
    v.add_to(b.data(), 0, b.size());
}

void add_noise(buffer& b, plat::rng& r, const noise& n) {
    // Creating the voice advances r, so the next burst gets fresh values.
    note_voice v(n, r);
    grow(b, v.end());
    v.add_to(b.data(), 0, b.size());
}

// The filter is taken by value, leaving the caller's copy unused. The buffer is not extended, so
// any ringing past its end is dropped.
void apply(buffer& b, biquad f) {
    for (float& s : b) s = float(f.run(s));
}

void echo(buffer& b, double delay, double feedback, double mix) {
    const size_t d = std::max<size_t>(frames(delay), 1);
    // Enough tail for the repeats to fall below a thousandth.
    const int repeats = feedback > 0 ? int(std::ceil(std::log(0.001) / std::log(feedback))) : 1;
    const size_t dry = b.size();
    // Feedback 0.5 gives 10 repeats; 0.9 would need 66 and is held to 12.
    grow(b, dry + d * size_t(std::clamp(repeats, 1, 12)));
    buffer line(d, 0.0f);
    size_t pos = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const float x = i < dry ? b[i] : 0.0f;
        const float delayed = line[pos];
        // The slot is read before it is overwritten, giving a delay of exactly d samples. With mix
        // 0.4 and feedback 0.5 the repeats come at 0.4, 0.2 and 0.1.
        line[pos] = x + float(feedback) * delayed;
        pos = (pos + 1) % d;
        b[i] = x + float(mix) * delayed;
    }
}

reverb_line::reverb_line(double room, double mix)
    : fb_(float(std::clamp(0.7 + 0.28 * room, 0.0, 0.97))), mix_(float(mix)) {
    // Four damped combs in parallel, two allpasses in series: a small, soft room.
    static constexpr std::array<int, 4> comb_len = {1557, 1617, 1491, 1422};
    static constexpr std::array<int, 2> ap_len = {556, 441};
    // Lengths are in samples and differ, so the combs' repeats do not pile up on the same
    // instants.
    for (size_t i = 0; i < 4; ++i) combs_[i].assign(size_t(comb_len[i]), 0.0f);
    for (size_t i = 0; i < 2; ++i) aps_[i].assign(size_t(ap_len[i]), 0.0f);
}

float reverb_line::run(float x) {
    const float in = x * 0.25f;
    float wet = 0;
    for (size_t c = 0; c < 4; ++c) {
        const float y = combs_[c][cpos_[c]];
        // A one-pole lowpass inside the loop makes high frequencies die sooner than low ones. Its
        // gain never exceeds 1, so with fb_ capped at 0.97 each comb decays.
        damp_state_[c] = y * (1 - damp_) + damp_state_[c] * damp_;
        combs_[c][cpos_[c]] = in + damp_state_[c] * fb_;
        cpos_[c] = (cpos_[c] + 1) % combs_[c].size();
        wet += y;
    }
    for (size_t a = 0; a < 2; ++a) {
        const float y = aps_[a][apos_[a]];
        aps_[a][apos_[a]] = wet + y * 0.5f;
        apos_[a] = (apos_[a] + 1) % aps_[a].size();
        wet = y - wet * 0.5f;
    }
    // The dry signal passes at full level; mix_ only sets how much room is added.
    return x + mix_ * wet;
}

void reverb(buffer& b, double room, double mix) {
    reverb_line line(room, mix);
    const size_t dry = b.size();
    grow(b, dry + reverb_line::tail(room));
    for (size_t i = 0; i < b.size(); ++i) b[i] = line.run(i < dry ? b[i] : 0.0f);
}

void crush(buffer& b, int levels) {
    if (levels < 2) return;
    // Steps are 1 / half wide: 16 levels give steps of 0.125, so 0.3 becomes 0.25.
    const double half = double(levels) / 2.0;
    for (float& s : b) s = float(std::round(double(s) * half) / half);
}

void mix_into(buffer& dst, const buffer& src, double at, double gain) {
    const size_t first = frames(at);
    grow(dst, first + src.size());
    for (size_t i = 0; i < src.size(); ++i) dst[first + i] += float(double(src[i]) * gain);
}

float dc_blocker::run(float s) {
    const double k = 1.0 - two_pi * 20.0 / rate;
    const double y = double(s) - x1 + k * y1;
    x1 = s;
    y1 = y;
    return float(y);
}

void finish(buffer& b, double peak, double fade_in, double fade_out) {
    if (b.empty()) return;
    // A gentle DC blocker (about 20 Hz), then whatever offset is left over.
    dc_blocker dc;
    for (float& s : b) s = dc.run(s);
    double sum = 0;
    for (float s : b) sum += s;
    const float mean = float(sum / double(b.size()));
    float top = 0;
    for (float& s : b) {
        s -= mean;
        top = std::max(top, std::fabs(s));
    }
    // Silence is left as it is, because there is no peak to scale from.
    if (top <= 0) return;
    // Trim the tail once it has fallen far below the peak.
    size_t end = b.size();
    while (end > 0 && std::fabs(b[end - 1]) < top * 0.001f) --end;
    // Keeps 5 ms beyond the last audible sample, capped at the existing length.
    b.resize(std::min(b.size(), end + frames(0.005)));
    const size_t n = b.size();
    // Each fade takes at most half the buffer, so the two never overlap.
    const size_t fi = std::min(frames(fade_in), n / 2), fo = std::min(frames(fade_out), n / 2);
    for (size_t i = 0; i < fi; ++i) b[i] *= float(0.5 - 0.5 * std::cos(pi * double(i) / double(fi)));
    for (size_t i = 0; i < fo; ++i) b[n - 1 - i] *= float(0.5 - 0.5 * std::cos(pi * double(i) / double(fo)));
    // Normalised last, so the peak is exact even when it fell inside a fade.
    top = 0;
    for (float s : b) top = std::max(top, std::fabs(s));
    // Fades can silence a very short buffer: with two samples both are multiplied by 0.
    if (top <= 0) return;
    const float g = float(peak) / top;
    for (float& s : b) s *= g;
}

// --- voice ---------------------------------------------------------------------------------

namespace {

// Vowel and voiced phones go through the harmonic loop; stop, hiss and breath become noise bursts;
// a pause only takes time. Vowels also get the final lengthening and lend their formants to
// neighbouring sounds.
enum class phone_kind { vowel, voiced, stop, hiss, breath, pause };

struct phone {
    char letter;
    phone_kind kind;
    double dur;                        // seconds at speed 1
    std::array<double, 3> formants;    // voiced kinds only
    double amp;                        // voicing strength
    double noise_hz = 0, noise_q = 1, noise_gain = 0;
};

// Formants of a small, bright voice; the vowels are the five plain ones.
constexpr std::array<phone, 20> phone_table = {{
    {'a', phone_kind::vowel, 0.085, {900, 1450, 2900}, 1.0},
    {'i', phone_kind::vowel, 0.075, {330, 2600, 3400}, 0.9},
    {'u', phone_kind::vowel, 0.075, {380, 1250, 2650}, 0.9},
    {'e', phone_kind::vowel, 0.080, {520, 2200, 3000}, 1.0},
    {'o', phone_kind::vowel, 0.085, {520, 920, 2750}, 1.0},
    {'n', phone_kind::voiced, 0.050, {280, 1700, 2700}, 0.35},
    {'m', phone_kind::voiced, 0.050, {280, 1100, 2500}, 0.35},
    {'N', phone_kind::voiced, 0.070, {300, 1300, 2600}, 0.4},
    {'y', phone_kind::voiced, 0.035, {300, 2500, 3300}, 0.7},
    {'w', phone_kind::voiced, 0.035, {330, 750, 2400}, 0.7},
    {'r', phone_kind::voiced, 0.022, {420, 1500, 2200}, 0.45},
    {'l', phone_kind::voiced, 0.040, {380, 1000, 2800}, 0.55},
    {'t', phone_kind::stop, 0.040, {}, 0, 4800, 1.6, 0.55},
    {'k', phone_kind::stop, 0.045, {}, 0, 2300, 2.0, 0.55},
    {'p', phone_kind::stop, 0.040, {}, 0, 900, 1.2, 0.5},
    {'s', phone_kind::hiss, 0.070, {}, 0, 6500, 2.5, 0.35},
    {'j', phone_kind::hiss, 0.055, {}, 0, 3300, 2.0, 0.4},
    {'h', phone_kind::breath, 0.045, {}, 0, 1600, 1.2, 0.3},
    {'\'', phone_kind::pause, 0.040, {}, 0},
    {'-', phone_kind::pause, 0.020, {}, 0},
}};

// Matching is case sensitive, as 'n' and 'N' are different phones. A letter not in the table gives
// nullptr, and voice skips it without spending time on it.
const phone* phone_of(char c) {
    for (const phone& p : phone_table)
        if (p.letter == c) return &p;
    return nullptr;
}

struct segment {
    const phone* p;
    double start, dur;
};

// Gives 1 at the centre and 0.5 one width away, never reaching 0, so harmonics between formants
// stay faintly present.
double resonance(double f, double centre, double width) {
    const double d = (f - centre) / width;
    return 1.0 / (1.0 + d * d);
}

}  // namespace

buffer voice(const voice_line& v) {
    if (v.pitch <= 0 || v.speed <= 0) return {};
    // An empty contour becomes a single 0, since size() - 1 below would wrap around.
    const std::vector<double> contour = v.contour.empty() ? std::vector<double>{0.0} : v.contour;
    std::vector<segment> segs;
    double t = 0.015;  // a breath of lead-in so the fade never eats the first consonant
    int last_vowel = -1;
    for (char c : v.phones) {
        const phone* p = phone_of(c);
        if (!p) continue;
        if (p->kind == phone_kind::vowel) last_vowel = int(segs.size());
        segs.push_back({p, t, p->dur / v.speed});
        t += p->dur / v.speed;
    }
    if (segs.empty()) return {};
    // The last vowel rings on a little: syllable-final vowels are longer in speech.
    if (last_vowel >= 0) {
        const double extra = segs[size_t(last_vowel)].dur * 0.8;
        segs[size_t(last_vowel)].dur += extra;
        // Everything after the stretched vowel moves by the same amount, so segments stay back to
        // back. An 'a' at speed 1 grows from 85 to 153 ms.
        for (size_t i = size_t(last_vowel) + 1; i < segs.size(); ++i) segs[i].start += extra;
        t += extra;
    }
    const double total = t + 0.03;
    buffer out(frames(total + 0.05), 0.0f);
    plat::rng r(v.seed);

    // Voiced part: harmonics of the glottal pitch, each weighted by the current formants,
    // which glide smoothly from one phone to the next.
    std::array<double, 3> fm = segs.front().p->formants;
    // Noise and pause phones have no formants, so the first vowel's are used; otherwise the
    // opening sound would sweep up from 0 Hz.
    if (segs.front().p->kind != phone_kind::vowel && segs.front().p->kind != phone_kind::voiced) {
        for (const segment& s : segs)
            if (s.p->kind == phone_kind::vowel) { fm = s.p->formants; break; }
    }
    double amp = 0, phase = 0;
    // One-pole smoothing per sample, with a time constant of 12 ms for formants and 6 ms for
    // loudness.
    const double glide = 1.0 - std::exp(-1.0 / (0.012 * rate));
    const double amp_glide = 1.0 - std::exp(-1.0 / (0.006 * rate));
    const std::array<double, 3> widths = {90, 130, 220};
    const std::array<double, 3> weights = {1.0, 0.75, 0.3};
    // The glottal source falls off with harmonic number; fixed, so worked out once.
    std::array<double, 64> tilt{};
    for (size_t h = 1; h < tilt.size(); ++h) tilt[h] = 1.0 / std::pow(double(h), 0.7);
    size_t si = 0;
    const size_t n = out.size();
    for (size_t i = 0; i < n; ++i) {
        const double ts = double(i) / rate;
        while (si + 1 < segs.size() && ts >= segs[si + 1].start) ++si;
        const segment& s = segs[si];
        const bool in_seg = ts >= s.start && ts < s.start + s.dur;
        const bool voiced = in_seg && (s.p->kind == phone_kind::vowel || s.p->kind == phone_kind::voiced);
        // Formants hold still outside voiced phones, so the fading voice keeps its colour through
        // a consonant.
        if (voiced)
            for (size_t k = 0; k < 3; ++k) fm[k] += (s.p->formants[k] * v.brightness - fm[k]) * glide;
        amp += ((voiced ? s.p->amp : 0.0) - amp) * amp_glide;
        // Pitch: the contour, read with linear interpolation, plus a light natural wobble.
        const double u = std::clamp(ts / total, 0.0, 1.0) * double(contour.size() - 1);
        const size_t ci = std::min(size_t(u), contour.size() - 1);
        const double cn = ci + 1 < contour.size() ? contour[ci + 1] : contour[ci];
        // For contour 0, 4, -2, three quarters through gives u = 1.5, halfway from 4 to -2, so 1
        // semitone.
        const double semis = contour[ci] + (cn - contour[ci]) * (u - double(ci));
        const double f0 = v.pitch * std::pow(2.0, (semis + 0.15 * std::sin(two_pi * 5.5 * ts)) / 12.0);
        phase += f0 / rate;
        // Skips the costly harmonic sum when inaudible, but only after the phase and glides have
        // advanced.
        if (amp < 1e-4) continue;
        double sample = 0;
        // At 520 Hz this sums 13 harmonics, as the 14th would be 7280. Index 0 of tilt is unused.
        for (size_t h = 1; h < tilt.size() && double(h) * f0 < 7000.0; ++h) {
            const double fh = double(h) * f0;
            double w = 0;
            for (size_t k = 0; k < 3; ++k) w += weights[k] * resonance(fh, fm[k], widths[k]);
            sample += w * tilt[h] * std::sin(two_pi * double(h) * phase);
        }
        out[i] += float(sample * amp * 0.3);
    }

    // Unvoiced parts: filtered noise bursts for stops, hisses and breaths.
    for (size_t k = 0; k < segs.size(); ++k) {
        const segment& s = segs[k];
        const phone& p = *s.p;
        if (p.kind == phone_kind::stop) {
            // A closure (silence) then a short release burst into the next sound.
            noise burst{s.start + s.dur * 0.6, s.dur * 0.25, {0.002, 0.01, 0.4, 0.012}, p.noise_gain,
                        filter_kind::bandpass, p.noise_hz, 0, p.noise_q};
            // Bursts draw from r in segment order, so changing one consonant also changes the
            // noise of those after it. A 'k' at speed 1 bursts 27 ms in and rings about 5 ms into
            // the next phone.
            add_noise(out, r, burst);
        } else if (p.kind == phone_kind::hiss) {
            noise hiss{s.start, s.dur * 0.85, {0.012, 0.02, 0.8, 0.02}, p.noise_gain,
                       filter_kind::bandpass, p.noise_hz, 0, p.noise_q};
            add_noise(out, r, hiss);
        } else if (p.kind == phone_kind::breath) {
            double hz = p.noise_hz;
            // A breath takes the colour of the vowel it leads into: 'h' before 'i' centres on 2600
            // Hz instead of 1600.
            if (k + 1 < segs.size() && segs[k + 1].p->kind == phone_kind::vowel)
                hz = segs[k + 1].p->formants[1] * v.brightness;
            noise breath{s.start, s.dur, {0.01, 0.02, 0.8, 0.02}, p.noise_gain,
                         filter_kind::bandpass, hz, 0, p.noise_q};
            add_noise(out, r, breath);
        }
    }
    // Runs after both passes, so the harmonics and the bursts lose their low end together.
    apply(out, biquad::highpass(160));
    return out;
}

}  // namespace assets::synth
