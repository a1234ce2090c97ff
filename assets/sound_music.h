#pragma once
// Background music, composed from a seed: a four-bar chord loop under a pad and a bass, a
// melody built from two-bar motifs, an arpeggio and light drums in the middle section. Every
// track runs intro, verse, bridge, verse, outro (32 bars) and starts and ends in silence, so
// tracks can follow one another in any order. The same style gives the same samples every run.

#include <array>
#include <cstdint>
#include <vector>

#include "assets/synth.h"

namespace assets {

struct music_style {
    uint64_t seed = 1;
    double bpm = 100;
    int root = 60;                                  // MIDI note of the tonic
    std::array<int, 7> scale = {0, 2, 4, 5, 7, 9, 11};
    std::array<int, 4> verse = {0, 4, 5, 3};        // chord per bar, as scale degrees (0-based)
    std::array<int, 4> bridge = {3, 4, 2, 5};
    bool sevenths = false;                          // four-note chords for a softer colour
    synth::wave lead = synth::wave::square;
    double lead_cutoff = 2600;
    double pad_cutoff = 1500;
    synth::wave arp = synth::wave::triangle;
};

synth::buffer music_track(const music_style& style);

}  // namespace assets
