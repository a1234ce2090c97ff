// Hands every sound of the table to the audio engine. Kept apart from the recipes so the
// recipes can be built and tested without the engine.
#include <memory>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "assets/sound_music.h"
#include "assets/sound_table.h"
#include "platform/audio.h"

namespace assets {

void sound_register_all() {
    for (const sound_recipe& r : sound_recipes()) {
        // A track is made as it plays: held whole it would be megabytes of samples.
        if (r.style) plat::sound_add_streamed(std::string(r.name), [style = r.style] { return std::make_unique<music_stream>(style()); });
        else plat::sound_add(std::string(r.name), r.make);
    }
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
