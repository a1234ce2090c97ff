#pragma once
// Audio: sounds by name, synthesised by the game's code.
//
// Each sound is registered with a synthesiser: a function that returns mono samples at
// AUDIO_RATE in -1..1. Nothing is synthesised until the sound is first played; the result is
// kept, as the 16-bit samples the device plays. A long sound may instead be registered with a
// source that makes its samples as it plays (sound_add_streamed). Playing applies a pitch by resampling, a gain and a priority (when all channels are
// busy, the lowest-priority playing sound gives way, the oldest among equals; a sound below
// every playing one does not start). When a sound ends, is stopped or gives way, an async
// event of kind sound_end with its play id and name reaches every instance.
//
// Without an audio device every call is a silent no-op that still answers sensibly
// (play returns -1, is_playing false). An unknown sound name logs one line and plays nothing.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

constexpr int AUDIO_RATE = 44100;
using synth_fn = std::function<std::vector<float>()>;

void sound_add(const std::string& name, synth_fn synth);

// A long sound (a music track) made as it plays instead of kept whole: read() gives its
// next samples (-1..1), fewer than asked at its end.
class sound_source {
public:
    virtual ~sound_source() = default;
    virtual size_t length() const = 0;                  // samples
    virtual size_t read(float* out, size_t count) = 0;
    virtual void rewind() = 0;                           // back to the first sample
};
using source_fn = std::function<std::unique_ptr<sound_source>()>;
// Registers a sound played from a source: only the block being played is held, as the
// 16-bit samples a whole sound would have had. Making the source may be costly (it may read
// the sound through once): sound_prepare makes it on a worker. One such sound plays at a
// time; starting one ends the one playing (with its sound_end event), and its pitch is
// always the normal one.
void sound_add_streamed(const std::string& name, source_fn make);
bool sound_exists(std::string_view name);
// Starts synthesising a sound on a worker thread, so that a long one (a music track) is
// ready when first played instead of stalling that frame. Playing it earlier waits for it.
// The synthesiser must then be safe to run off the main thread. `in_turn`: it starts once
// the sound prepared in turn before it is done, so that long tracks do not all hold their
// working buffers at once.
void sound_prepare(std::string_view name, bool in_turn = false);
// As sound_prepare for a list of sounds, one after another on a single worker thread (for
// the many short effects, so that none is synthesised on the frame that first plays it).
void sounds_prepare(const std::vector<std::string>& names);
// Whether playing the sound now would not wait for a synthesis started ahead: false only
// while such a synthesis is still running.
bool sound_ready(std::string_view name);
// The sound's length in samples (synthesises when needed); 0 for an unknown name.
size_t sound_frames(std::string_view name);

// Starts a sound; returns its play id, -1 when nothing plays.
int audio_play_sound(std::string_view name, int priority = 0, bool loop = false,
                     double gain = 1.0, double pitch = 1.0);
void audio_stop_sound(int play_id);
void audio_stop_by_name(std::string_view name);   // every playing copy of the sound
void audio_stop_all();
bool audio_is_playing(int play_id);
bool audio_is_playing_name(std::string_view name);
void audio_sound_gain(int play_id, double gain);
bool audio_available();                            // a device was opened

}  // namespace plat
