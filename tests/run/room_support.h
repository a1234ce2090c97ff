#pragma once
// The game room with the run flow's hooks, on a data dir of its own for save.dat.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "battle/battle_support.h"
#include "core/global_vars.h"
#include "run/game_save.h"
#include "run/run_flow.h"

namespace run_test {

// The settings object with the run hand-over only, without the start-up it runs in the game.
class handover_vars : public obj_global_vars {
public:
    void on_create() override {
        persistent = true;
        global.vars = plat::handle_base(this);
    }
};

struct run_fixture : battle_test::room_fixture {
    void SetUp() override {
        data_dir = std::filesystem::temp_directory_path() /
                   ("sl_run_test_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(data_dir);
        std::filesystem::create_directories(data_dir);
        ::setenv("XDG_DATA_HOME", data_dir.c_str(), 1);
        battle_test::room_fixture::SetUp();
        run_flow_hooks_set();
    }
    void TearDown() override {
        battle_test::room_fixture::TearDown();
        run_hooks = {};
        std::filesystem::remove_all(data_dir);
    }
    std::string save_path() const { return plat::data_path(SAVE_FILE); }

    std::filesystem::path data_dir;
};

}  // namespace run_test
