// The sound table is the one list of sound names: every name the game's code plays must be in
// it, once, with a recipe.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "assets/sound_table.h"

namespace {

using assets::sound_kind;
using assets::sound_recipes;

TEST(sound_table, names_are_unique_prefixed_and_findable) {
    std::set<std::string_view> seen;
    for (const auto& r : sound_recipes()) {
        SCOPED_TRACE(std::string(r.name));
        EXPECT_TRUE(r.name.starts_with("snd_"));
        EXPECT_NE(r.make, nullptr);
        EXPECT_TRUE(seen.insert(r.name).second) << "listed twice";
        EXPECT_EQ(assets::sound_recipe_find(r.name), &r);
    }
    EXPECT_EQ(assets::sound_recipe_find("snd_no_such_sound"), nullptr);
    EXPECT_EQ(assets::sound_recipe_find(""), nullptr);
}

TEST(sound_table, the_music_rotation_is_made_of_music) {
    for (std::string_view name : {"snd_bgm_main008", "snd_bgm_main009", "snd_bgm_main010"}) {
        const auto* r = assets::sound_recipe_find(name);
        ASSERT_NE(r, nullptr) << name;
        EXPECT_EQ(r->kind, sound_kind::music) << name;
    }
}

// Scans the game's sources for quoted sound names. A literal that only starts a name (the
// game picks one of a numbered set by appending the number) must start at least one.
TEST(sound_table, every_sound_named_in_the_game_code_has_a_recipe) {
    namespace fs = std::filesystem;
    const fs::path root = SEVENLINE_SOURCE_DIR;
    const std::regex quoted("\"(snd_[A-Za-z0-9_]*)\"");
    for (const char* dir : {"app", "core", "catalogues", "cardview", "battle", "run"}) {
        if (!fs::exists(root / dir)) continue;
        for (const auto& e : fs::recursive_directory_iterator(root / dir)) {
            const auto ext = e.path().extension();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(e.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string s = text.str();
            for (std::sregex_iterator m(s.begin(), s.end(), quoted), end; m != end; ++m) {
                const std::string name = (*m)[1];
                if (assets::sound_recipe_find(name)) continue;
                bool starts_one = false;
                for (const auto& r : sound_recipes()) starts_one |= r.name.starts_with(name);
                EXPECT_TRUE(starts_one && (std::isdigit((unsigned char)name.back()) || name.back() == '_'))
                    << name << " in " << e.path().string();
            }
        }
    }
}

}  // namespace
