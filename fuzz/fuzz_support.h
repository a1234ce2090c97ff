#pragma once
// What every fuzz target shares: a private data dir, the build folder as the shipped dir, and
// SDL's dummy drivers, so a target never touches a player's files or opens a window.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace fuzz {

inline void setup_env() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // A memory-backed folder where there is one: every save syncs to disk, which would
    // otherwise bound a target to a few hundred inputs a second.
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string tmpl = (base / "sevenline-fuzz-XXXXXX").string();
    static std::string dir;
    if (mkdtemp(tmpl.data())) {
        dir = tmpl;
        setenv("XDG_DATA_HOME", dir.c_str(), 1);
        std::atexit([] {
            std::error_code gone;
            std::filesystem::remove_all(dir, gone);
        });
    }
    plat::shipped_dir_override(SEVENLINE_BINARY_DIR);
}

// Empties the data dir: a damaged file is set aside under a new name each time, and millions
// of inputs must not fill the disk with them.
inline void wipe_data_dir() {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(plat::data_dir(), ec))
        std::filesystem::remove_all(e.path(), ec);
}

inline std::string_view text_of(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
