// Every test program starts here: headless SDL drivers, a private data dir per program run,
// the build folder as the shipped dir and screenshots into the build's screens/ folder.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/files.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SEVENLINE_SCREENS_DIR", SEVENLINE_SCREENS_DIR, 0);
    std::string tmpl = (std::filesystem::temp_directory_path() / "sevenline-test-XXXXXX").string();
    if (char* dir = mkdtemp(tmpl.data())) setenv("XDG_DATA_HOME", dir, 1);
    plat::shipped_dir_override(SEVENLINE_BINARY_DIR);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
