// Hands every sound of the table to the audio engine. Kept apart from the recipes so the
// recipes can be built and tested without the engine.
#include <string>
#include <vector>

#include "assets/assets.h"
#include "assets/sound_table.h"
#include "platform/audio.h"

namespace assets {

void sound_register_all() {
    for (const sound_recipe& r : sound_recipes()) plat::sound_add(std::string(r.name), r.make);
}

void music_prepare() {
    for (const sound_recipe& r : sound_recipes())
        if (r.kind == sound_kind::music) plat::sound_prepare(r.name, true);
}

void effects_prepare() {
    std::vector<std::string> names;
    for (const sound_recipe& r : sound_recipes())
        if (r.kind != sound_kind::music) names.emplace_back(r.name);
    plat::sounds_prepare(names);
}

}  // namespace assets
