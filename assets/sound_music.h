#pragma once
// Background music, composed from a seed: a four-bar chord loop under a pad and a bass, a
// melody built from two-bar motifs, an arpeggio and light drums in the middle section. Every
// track runs intro, verse, bridge, verse, outro (32 bars) and starts and ends in silence, so
// tracks can follow one another in any order. The same style gives the same samples every run.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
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

// The whole track in one buffer.
synth::buffer music_track(const music_style& style);

// The same track made a block at a time as it is read: read() gives the samples of
// music_track(style) in order, holding only the notes sounding and a few seconds of samples.
// Making it reads the whole track through once (block by block) for its level and length.
class music_stream : public plat::sound_source {
public:
    explicit music_stream(const music_style& style);
    ~music_stream() override;
    music_stream(const music_stream&) = delete;
    music_stream& operator=(const music_stream&) = delete;

    size_t length() const override;           // samples
    // The next samples into out, up to count; fewer at the end. Answers how many.
    size_t read(float* out, size_t count) override;
    void rewind() override;                   // back to the first sample

private:
    struct impl;
    std::unique_ptr<impl> p_;
};

}  // namespace assets
