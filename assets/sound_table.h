#pragma once
// Every sound the game plays, by name, with the recipe that synthesises it. This table is the
// one list of sound names: sound_register_all hands each row to the audio engine, which calls
// the recipe the first time the sound plays. Recipes are pure functions (same samples every
// run) returning mono floats at plat::AUDIO_RATE with peaks below 0.9, silent at both ends.

#include <string_view>
#include <vector>

#include "assets/sound_music.h"
#include "assets/synth.h"

namespace assets {

enum class sound_kind { effect, voice, music };

struct sound_recipe {
    std::string_view name;
    sound_kind kind;
    synth::buffer (*make)();
    // Music: the track's style, from which it is also made a block at a time as it plays
    // (music_stream), the samples make() gives.
    music_style (*style)() = nullptr;
};

const std::vector<sound_recipe>& sound_recipes();
const sound_recipe* sound_recipe_find(std::string_view name);   // nullptr when unknown

}  // namespace assets
