#include "assets/sound_music.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace assets {

namespace {

using namespace synth;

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

class composer {
public:
    explicit composer(const music_style& s) : s_(s), beat_(60.0 / s.bpm), bar_(4 * beat_) {}

    buffer compose() {
        buffer mix;
        double t = 0.05;
        for (const section& sec : form) {
            for (int b = 0; b < sec.bars; ++b) bar(mix, sec.kind, b, sec.bars, t + b * bar_);
            t += sec.bars * bar_;
        }
        reverb(mix, 0.65, 0.32);
        // Bass and drums stay dry and centred under the wash, added after the room.
        for (auto& f : dry_) f(mix);
        finish(mix, 0.5, 0.01, 0.4);
        return mix;
    }

private:
    const music_style& s_;
    double beat_, bar_;
    std::vector<std::function<void(buffer&)>> dry_;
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

    void bar(buffer& mix, part k, int b, int bars, double t) {
        const int chord = chord_of(k, b);
        const bool last = k == part::outro && b == bars - 1;
        if (last) {
            // The home chord rings out under a held tonic.
            pad_chord(mix, s_.verse[0], t, bar_ * 1.2, 0.35, 2.5);
            lead_note(mix, degree_pitch(7), t, bar_ * 0.9, 0.8);
            const double hold = bar_ * 1.1;
            dry_.push_back([this, t, hold](buffer& m) { add_bass(m, s_.verse[0], t, hold, 1.0); });
            return;
        }
        pad_chord(mix, chord, t, bar_, k == part::intro && b == 0 ? 1.2 : 0.35, 0.6);
        bass_bar(k, chord, t);
        drums_bar(k, b, t);
        if (k == part::verse || k == part::reprise || k == part::bridge)
            melody_bar(mix, k, b, bars, chord, t);
        if (k == part::bridge || k == part::reprise) arp_bar(mix, chord, t, k == part::bridge ? 1.0 : 0.6);
    }

    void pad_chord(buffer& mix, int chord, double t, double hold, double attack, double release) {
        for (int d : chord_degrees(chord)) {
            // Every tone folded into one octave above the tonic: smooth, close voicing.
            int m = degree_pitch(d);
            while (m >= s_.root + 12) m -= 12;
            note n{wave::saw, midi_hz(m), 0, t, hold, {attack, 0.5, 0.8, release}, 0.055};
            n.detune_cents = 9;
            n.filter = filter_kind::lowpass;
            n.cutoff = s_.pad_cutoff;
            add_note(mix, n);
        }
    }

    void add_bass(buffer& mix, int degree, double t, double hold, double gain) {
        int m = degree_pitch(degree);
        while (m >= s_.root - 12) m -= 12;
        note n{wave::triangle, midi_hz(m), 0, t, hold, {0.008, 0.25, 0.7, 0.08}, 0.42 * gain};
        n.filter = filter_kind::lowpass;
        n.cutoff = 900;
        add_note(mix, n);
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
            const int deg = chord + hits[i].second;
            dry_.push_back([this, deg, at, hold](buffer& m) { add_bass(m, deg, at, hold, 1.0); });
        }
    }

    void drums_bar(part k, int b, double t) {
        const bool full = k == part::bridge || k == part::reprise;
        const bool kick_on = full || k == part::verse || (k == part::outro && b < 2);
        const uint64_t seed = s_.seed * 977 + uint64_t(b) * 31 + uint64_t(k);
        dry_.push_back([=, this](buffer& m) {
            plat::rng r(seed);
            if (kick_on) {
                for (int beat : full ? std::vector<int>{0, 2} : std::vector<int>{0}) {
                    note kick{wave::sine, 150, 42, t + beat * beat_, 0.16, pluck(0.16, 0.002), 0.5};
                    add_note(m, kick);
                }
            }
            if (full) {
                for (int beat : {1, 3}) {
                    noise snare{t + beat * beat_, 0.1, pluck(0.1, 0.002), 0.16,
                                filter_kind::bandpass, 1900, 0, 0.8};
                    add_noise(m, r, snare);
                }
            }
            if (k != part::intro && !(k == part::outro && b >= 2)) {
                for (int e = 0; e < 8; ++e) {
                    const double g = e % 2 ? 0.06 : 0.035;
                    noise hat{t + e * beat_ / 2, 0.025, pluck(0.03, 0.001), g,
                              filter_kind::highpass, 7500, 0, 0.7};
                    add_noise(m, r, hat);
                }
            }
        });
    }

    void lead_note(buffer& mix, int midi, double t, double hold, double gain) {
        note n{s_.lead, midi_hz(midi), 0, t, hold, {0.012, 0.18, 0.55, 0.14}, 0.15 * gain};
        n.vibrato_hz = 5.2;
        n.vibrato_cents = 14;
        n.filter = filter_kind::lowpass;
        n.cutoff = s_.lead_cutoff;
        add_note(mix, n);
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

    void melody_bar(buffer& mix, part k, int b, int bars, int chord, double t) {
        // Motifs repeat in the pattern A B A C so the tune is recognisable; the bridge has its own.
        static constexpr std::array<int, 4> shape = {0, 1, 0, 2};
        const uint64_t motif = (k == part::bridge ? 10u : 0u) + uint64_t(shape[size_t(b % 4)]);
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
                lead_note(mix, degree_pitch(idx), t + pos * beat_ / 2, len * beat_ / 2 * 0.85,
                          k == part::bridge ? 0.85 : 1.0);
            }
            pos += len;
        }
    }

    void arp_bar(buffer& mix, int chord, double t, double gain) {
        const std::vector<int> d = chord_degrees(chord);
        static constexpr std::array<int, 8> order = {0, 1, 2, 3, 4, 3, 2, 1};
        for (int e = 0; e < 8; ++e) {
            const int step = order[size_t(e)];
            const int idx = d[size_t(step) % d.size()] + 7 * int(size_t(step) / d.size());
            note n{s_.arp, midi_hz(degree_pitch(idx)), 0, t + e * beat_ / 2, 0.05, pluck(0.22), 0.07 * gain};
            n.filter = filter_kind::lowpass;
            n.cutoff = 3200;
            n.cutoff_end = 900;
            add_note(mix, n);
        }
    }
};

}  // namespace

buffer music_track(const music_style& style) { return composer(style).compose(); }

}  // namespace assets
