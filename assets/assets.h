#pragma once
// The game's own art and sound. Everything is painted or synthesised by code on first use:
// registering only records names and painters, so start-up stays fast.

namespace assets {

void art_register_all();     // every fixed sprite (art.cpp and friends)
void sound_register_all();   // every sound effect and music track (sound*.cpp)
// Synthesises the music tracks on worker threads (the game calls it once at start; each
// track takes a good part of a second to make).
void music_prepare();
// Synthesises every sound effect and voice, one after another on one worker thread, so that
// none is made on the frame that first plays it (the game calls it once at start).
void effects_prepare();
inline void assets_register_all() {
    art_register_all();
    sound_register_all();
}

}  // namespace assets
