#include "assets/sound_music.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace assets {

namespace {

using namespace synth;

constexpr double pi = 3.14159265358979323846;

enum class part { intro, verse, bridge, reprise, outro };

struct section {
    part kind;
    int bars;
};

constexpr std::array<section, 5> form = {{
    {part::intro, 4}, {part::verse, 8}, {part::bridge, 8}, {part::reprise, 8}, {part::outro, 4},
}};

// Melody rhythms for one bar, in eighths; a negative length is a rest.
const std::vector<std::vector<int>> rhythms = {
    {2, 2, 2, 2}, {3, 1, 2, 2}, {2, 1, 1, 4}, {1, 1, 2, 2, 2}, {4, 2, 2},
    {2, 2, 4}, {3, 3, 2}, {-2, 2, 2, 2}, {2, 2, 1, 1, 2}, {-1, 1, 2, 4},
};

// The room the wash plays in, and how the finished track is levelled and faded.
constexpr double ROOM = 0.65, ROOM_MIX = 0.32;
constexpr double PEAK = 0.5, FADE_IN = 0.01, FADE_OUT = 0.4;

// A track as the voices it mixes, in the order they are mixed: those under the reverb, then
// the dry ones added after it.
struct score {
    std::vector<note_voice> wet, dry;
};

class composer {
public:
    explicit composer(const music_style& s) : s_(s), beat_(60.0 / s.bpm), bar_(4 * beat_) {}

    score compose() {
        double t = 0.05;
        for (const section& sec : form) {
            for (int b = 0; b < sec.bars; ++b) bar(sec.kind, b, sec.bars, t + b * bar_);
            t += sec.bars * bar_;
        }
        return std::move(score_);
    }

private:
    const music_style& s_;
    double beat_, bar_;
    score score_;
    std::vector<note_voice>& mix = score_.wet;
    // Bass and drums stay dry and centred under the wash, added after the room.
    std::vector<note_voice>& dry_ = score_.dry;
    int last_melody_ = 7;   // scale index (degree + 7 x octave) of the previous melody note

    int chord_of(part k, int bar_index) const {
        const auto& prog = k == part::bridge ? s_.bridge : s_.verse;
        return prog[size_t(bar_index % 4)];
    }

    // Scale index to MIDI; index 0 is the tonic, 7 the octave above.
    int degree_pitch(int idx) const {
        const int oct = idx >= 0 ? idx / 7 : -((6 - idx) / 7);
        return s_.root + 12 * oct + s_.scale[size_t(idx - 7 * oct)];
    }

    std::vector<int> chord_degrees(int chord) const {
        std::vector<int> d = {chord, chord + 2, chord + 4};
        if (s_.sevenths) d.push_back(chord + 6);
        return d;
    }

    void bar(part k, int b, int bars, double t) {
        const int chord = chord_of(k, b);
        const bool last = k == part::outro && b == bars - 1;
        if (last) {
            // The home chord rings out under a held tonic.
            pad_chord(s_.verse[0], t, bar_ * 1.2, 0.35, 2.5);
            lead_note(degree_pitch(7), t, bar_ * 0.9, 0.8);
            add_bass(s_.verse[0], t, bar_ * 1.1, 1.0);
            return;
        }
        pad_chord(chord, t, bar_, k == part::intro && b == 0 ? 1.2 : 0.35, 0.6);
        bass_bar(k, chord, t);
        drums_bar(k, b, t);
        if (k == part::verse || k == part::reprise || k == part::bridge)
            melody_bar(k, b, bars, chord, t);
        if (k == part::bridge || k == part::reprise) arp_bar(chord, t, k == part::bridge ? 1.0 : 0.6);
    }

    void pad_chord(int chord, double t, double hold, double attack, double release) {
        for (int d : chord_degrees(chord)) {
            // Every tone folded into one octave above the tonic: smooth, close voicing.
            int m = degree_pitch(d);
            while (m >= s_.root + 12) m -= 12;
            note n{wave::saw, midi_hz(m), 0, t, hold, {attack, 0.5, 0.8, release}, 0.055};
            n.detune_cents = 9;
            n.filter = filter_kind::lowpass;
            n.cutoff = s_.pad_cutoff;
            mix.emplace_back(n);
        }
    }

    void add_bass(int degree, double t, double hold, double gain) {
        int m = degree_pitch(degree);
        while (m >= s_.root - 12) m -= 12;
        note n{wave::triangle, midi_hz(m), 0, t, hold, {0.008, 0.25, 0.7, 0.08}, 0.42 * gain};
        n.filter = filter_kind::lowpass;
        n.cutoff = 900;
        dry_.emplace_back(n);
    }

    void bass_bar(part k, int chord, double t) {
        std::vector<std::pair<double, int>> hits;   // (beat, degree offset from the chord root)
        switch (k) {
            case part::intro:
            case part::outro: hits = {{0, 0}}; break;
            case part::verse: hits = {{0, 0}, {2, 4}}; break;
            case part::bridge:
            case part::reprise: hits = {{0, 0}, {1.5, 0}, {2, 4}, {3, 0}}; break;
        }
        for (size_t i = 0; i < hits.size(); ++i) {
            const double end = i + 1 < hits.size() ? hits[i + 1].first : 4.0;
            const double at = t + hits[i].first * beat_, hold = (end - hits[i].first) * beat_ * 0.9;
            add_bass(chord + hits[i].second, at, hold, 1.0);
        }
    }

    void drums_bar(part k, int b, double t) {
        const bool full = k == part::bridge || k == part::reprise;
        const bool kick_on = full || k == part::verse || (k == part::outro && b < 2);
        const uint64_t seed = s_.seed * 977 + uint64_t(b) * 31 + uint64_t(k);
        plat::rng r(seed);
        if (kick_on) {
            for (int beat : full ? std::vector<int>{0, 2} : std::vector<int>{0}) {
                note kick{wave::sine, 150, 42, t + beat * beat_, 0.16, pluck(0.16, 0.002), 0.5};
                dry_.emplace_back(kick);
            }
        }
        if (full) {
            for (int beat : {1, 3}) {
                noise snare{t + beat * beat_, 0.1, pluck(0.1, 0.002), 0.16,
                            filter_kind::bandpass, 1900, 0, 0.8};
                dry_.emplace_back(snare, r);
            }
        }
        if (k != part::intro && !(k == part::outro && b >= 2)) {
            for (int e = 0; e < 8; ++e) {
                const double g = e % 2 ? 0.06 : 0.035;
                noise hat{t + e * beat_ / 2, 0.025, pluck(0.03, 0.001), g,
                          filter_kind::highpass, 7500, 0, 0.7};
                dry_.emplace_back(hat, r);
            }
        }
    }

    void lead_note(int midi, double t, double hold, double gain) {
        note n{s_.lead, midi_hz(midi), 0, t, hold, {0.012, 0.18, 0.55, 0.14}, 0.15 * gain};
        n.vibrato_hz = 5.2;
        n.vibrato_cents = 14;
        n.filter = filter_kind::lowpass;
        n.cutoff = s_.lead_cutoff;
        mix.emplace_back(n);
    }

    // A chord tone (as a scale index) nearest to `idx`.
    int nearest_chord_tone(int chord, int idx) const {
        int best = idx, dist = 99;
        for (int o = -14; o <= 14; ++o) {
            const int c = idx + o;
            const int deg = ((c % 7) + 7) % 7;
            for (int d : chord_degrees(chord))
                if (d % 7 == deg && std::abs(o) < dist) { best = c; dist = std::abs(o); }
        }
        return best;
    }

    void melody_bar(part k, int b, int bars, int chord, double t) {
        // Motifs repeat in the pattern A B A C so the tune is recognisable; the bridge has its own.
        static constexpr std::array<int, 4> shape = {0, 1, 0, 2};
        const uint64_t motif = (k == part::bridge ? 10u : 0u) + uint64_t(shape[size_t(b % 4)]);
        // Each phrase starts from the same note, so a repeated motif sounds the same again.
        if (b % 4 == 0) last_melody_ = k == part::bridge ? 11 : 9;
        plat::rng r(s_.seed * 7919 + motif);
        const bool cadence = b == bars - 1;
        std::vector<int> rhythm = cadence ? std::vector<int>{2, 6} : rhythms[size_t(r.irandom_range(0, int64_t(rhythms.size()) - 1))];
        int pos = 0;
        for (size_t i = 0; i < rhythm.size(); ++i) {
            const int len = std::abs(rhythm[i]);
            if (rhythm[i] > 0) {
                int idx = last_melody_;
                if (i == 0 || pos % 4 == 0 || (cadence && i + 1 == rhythm.size())) {
                    // Strong beats land on the chord; the phrase end settles on the tonic when it can.
                    idx = nearest_chord_tone(chord, last_melody_ + int(r.irandom_range(-2, 2)));
                    if (cadence && i + 1 == rhythm.size()) idx = nearest_chord_tone(chord, 7);
                } else {
                    static constexpr std::array<int, 6> steps = {-2, -1, -1, 1, 1, 2};
                    idx += steps[size_t(r.irandom_range(0, 5))];
                }
                // Keep the tune inside a singable octave and a half.
                while (idx < 5) idx += 2;
                while (idx > 15) idx -= 2;
                last_melody_ = idx;
                // Notes on the beat lean in a little; the bridge sits back.
                const double accent = (pos % 2 == 0 ? 1.0 : 0.82) * (k == part::bridge ? 0.85 : 1.0);
                lead_note(degree_pitch(idx), t + pos * beat_ / 2, len * beat_ / 2 * 0.85, accent);
                // The returning verse gets a music-box sparkle an octave up on its beats.
                if (k == part::reprise && pos % 2 == 0) {
                    note bell{wave::sine, midi_hz(degree_pitch(idx) + 12), 0, t + pos * beat_ / 2, 0.4,
                              pluck(0.4), 0.05};
                    mix.emplace_back(bell);
                }
            }
            pos += len;
        }
    }

    void arp_bar(int chord, double t, double gain) {
        const std::vector<int> d = chord_degrees(chord);
        static constexpr std::array<int, 8> order = {0, 1, 2, 3, 4, 3, 2, 1};
        for (int e = 0; e < 8; ++e) {
            const int step = order[size_t(e)];
            const int idx = d[size_t(step) % d.size()] + 7 * int(size_t(step) / d.size());
            note n{s_.arp, midi_hz(degree_pitch(idx)), 0, t + e * beat_ / 2, 0.05, pluck(0.22), 0.07 * gain};
            n.filter = filter_kind::lowpass;
            n.cutoff = 3200;
            n.cutoff_end = 900;
            mix.emplace_back(n);
        }
    }
};

// Mixes the score in one buffer, as the synthesiser's whole-buffer calls do.
buffer mix_whole(score sc) {
    buffer mix;
    const auto add = [&mix](note_voice& v) {
        if (mix.size() < v.end()) mix.resize(v.end(), 0.0f);
        v.add_to(mix.data(), 0, mix.size());
    };
    for (note_voice& v : sc.wet) add(v);
    reverb(mix, ROOM, ROOM_MIX);
    for (note_voice& v : sc.dry) add(v);
    finish(mix, PEAK, FADE_IN, FADE_OUT);
    return mix;
}

// The raw mix of a score (voices, room, dry voices, then finish's DC blocker) a block at a
// time: the samples mix_whole has before it levels, trims and fades them.
class block_mixer {
public:
    explicit block_mixer(const score& sc) : sc_(sc), room_(ROOM, ROOM_MIX) {
        for (const note_voice& v : sc.wet) wet_end_ = std::max(wet_end_, v.end());
        room_end_ = wet_end_ + reverb_line::tail(ROOM);
        length_ = room_end_;
        for (const note_voice& v : sc.dry) length_ = std::max(length_, v.end());
        wet_queue_ = by_start(sc.wet);
        dry_queue_ = by_start(sc.dry);
    }
    size_t length() const { return length_; }

    // The next `count` samples into out.
    void next(float* out, size_t count) {
        const size_t from = at_;
        wet_.assign(count, 0.0f);
        sound(sc_.wet, wet_queue_, wet_next_, wet_live_, wet_.data(), from, count);
        for (size_t i = 0; i < count; ++i) {
            const size_t k = from + i;
            out[i] = k < room_end_ ? room_.run(k < wet_end_ ? wet_[i] : 0.0f) : 0.0f;
        }
        sound(sc_.dry, dry_queue_, dry_next_, dry_live_, out, from, count);
        for (size_t i = 0; i < count; ++i) out[i] = dc_.run(out[i]);
        at_ += count;
    }

private:
    using live = std::vector<std::pair<size_t, note_voice>>;   // (place in the score, voice)
    const score& sc_;
    reverb_line room_;
    dc_blocker dc_;
    size_t wet_end_ = 0, room_end_ = 0, length_ = 0, at_ = 0;
    std::vector<size_t> wet_queue_, dry_queue_;
    size_t wet_next_ = 0, dry_next_ = 0;
    live wet_live_, dry_live_;
    std::vector<float> wet_;

    static std::vector<size_t> by_start(const std::vector<note_voice>& vs) {
        std::vector<size_t> order(vs.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return vs[a].first() < vs[b].first(); });
        return order;
    }

    // The voices sounding in the block, each added in its place in the score's order, so
    // every sample sums them in the order the whole buffer does.
    static void sound(const std::vector<note_voice>& vs, const std::vector<size_t>& queue, size_t& next, live& on,
                      float* out, size_t from, size_t count) {
        for (; next < queue.size() && vs[queue[next]].first() < from + count; ++next) {
            const size_t idx = queue[next];
            const auto at = std::lower_bound(on.begin(), on.end(), idx, [](const auto& e, size_t i) { return e.first < i; });
            on.emplace(at, idx, vs[idx]);
        }
        for (auto& [idx, v] : on) v.add_to(out, from, count);
        std::erase_if(on, [&](const auto& e) { return e.second.end() <= from + count; });
    }
};

constexpr size_t BLOCK = 4096;

}  // namespace

buffer music_track(const music_style& style) { return mix_whole(composer(style).compose()); }

// What finish does to the whole buffer, worked out from one pass over the raw mix: the mean
// taken off, the length trimmed to, the fades and the gain. The pass keeps the first and the
// last seconds of the raw mix and the range of what lies between; when the trim or the fade
// out reach further back than it kept, a second pass reads what they need.
struct music_stream::impl {
    score sc;
    size_t length = 0;              // after the trim
    float mean = 0, gain = 1;
    bool level = false;             // trimmed, faded and levelled (false: a silent track)
    bool scale = false;             // the gain applies
    size_t fade_in = 0, fade_out = 0;
    std::unique_ptr<block_mixer> mixer;
    size_t at = 0;
    std::vector<float> raw;

    // Calls fn(i, sample) for every raw sample in order.
    template <class F>
    void each_raw(F&& fn) const {
        block_mixer m(sc);
        std::vector<float> block(BLOCK);
        for (size_t i = 0; i < m.length(); i += BLOCK) {
            const size_t n = std::min(BLOCK, m.length() - i);
            m.next(block.data(), n);
            for (size_t k = 0; k < n; ++k) fn(i + k, block[k]);
        }
    }

    float faded(size_t i, float s) const {
        s -= mean;
        if (i < fade_in) s *= float(0.5 - 0.5 * std::cos(pi * double(i) / double(fade_in)));
        if (i + fade_out >= length && i < length) s *= float(0.5 - 0.5 * std::cos(pi * double(length - 1 - i) / double(fade_out)));
        return s;
    }

    void measure() {
        const size_t total = block_mixer(sc).length();
        if (total == 0) return;
        const size_t head_n = std::min(total, frames(FADE_IN));
        const size_t tail_from = std::max(head_n, total - std::min(total, frames(6.0)));
        std::vector<float> head, tail;
        double sum = 0;
        float lo = 0, hi = 0;
        bool seen = false;
        each_raw([&](size_t i, float s) {
            sum += s;
            if (i < head_n) head.push_back(s);
            else if (i >= tail_from) tail.push_back(s);
            else {
                lo = seen ? std::min(lo, s) : s;
                hi = seen ? std::max(hi, s) : s;
                seen = true;
            }
        });
        mean = float(sum / double(total));
        const auto at = [&](size_t i) { return i < head_n ? head[i] : tail[i - tail_from]; };
        const auto off = [&](float s) { return std::fabs(s - mean); };
        float top = seen ? std::max(off(lo), off(hi)) : 0.0f;
        for (float s : head) top = std::max(top, off(s));
        for (float s : tail) top = std::max(top, off(s));
        length = total;
        if (top <= 0) return;
        // The tail trimmed once it has fallen far below the peak.
        size_t end = total;
        while (end > tail_from && off(at(end - 1)) < top * 0.001f) --end;
        if (end == tail_from && end > head_n) {
            size_t last = 0;
            each_raw([&](size_t i, float s) {
                if (off(s) >= top * 0.001f) last = i + 1;
            });
            end = last;
        }
        length = std::min(total, end + frames(0.005));
        level = true;
        fade_in = std::min(frames(FADE_IN), length / 2);
        fade_out = std::min(frames(FADE_OUT), length / 2);
        // Levelled last, on the peak of the faded samples.
        float peak = 0;
        const size_t out_from = length - fade_out;
        if (fade_in == head_n && out_from >= tail_from) {
            if (seen) peak = std::max(off(lo), off(hi));
            for (size_t i = 0; i < head_n; ++i) peak = std::max(peak, std::fabs(faded(i, head[i])));
            for (size_t i = tail_from; i < length; ++i) peak = std::max(peak, std::fabs(faded(i, tail[i - tail_from])));
        } else {
            each_raw([&](size_t i, float s) {
                if (i < length) peak = std::max(peak, std::fabs(faded(i, s)));
            });
        }
        scale = peak > 0;
        if (scale) gain = float(PEAK) / peak;
    }
};

music_stream::music_stream(const music_style& style) : p_(std::make_unique<impl>()) {
    p_->sc = composer(style).compose();
    p_->measure();
}

music_stream::~music_stream() = default;

size_t music_stream::length() const { return p_->length; }

void music_stream::rewind() {
    p_->mixer.reset();
    p_->at = 0;
}

size_t music_stream::read(float* out, size_t count) {
    impl& p = *p_;
    if (!p.mixer) p.mixer = std::make_unique<block_mixer>(p.sc);
    const size_t n = std::min(count, p.length - p.at);
    p.raw.resize(n);
    p.mixer->next(p.raw.data(), n);
    for (size_t i = 0; i < n; ++i) {
        const size_t k = p.at + i;
        float s = p.level ? p.faded(k, p.raw[i]) : p.raw[i] - p.mean;
        if (p.scale) s *= p.gain;
        out[i] = s;
    }
    p.at += n;
    return n;
}

}  // namespace assets
