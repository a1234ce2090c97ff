// save.dat on a full disk: the save fails, the last save stays whole and loadable, the run in
// the game room goes on, and the next save after room is made lands.
#include "room_support.h"
#include "support/tiny_disk.h"

namespace run_test {
namespace {

using FullDiskSaveTest = run_fixture;

TEST_F(FullDiskSaveTest, AFailedSaveLeavesTheLastSaveWholeAndTheRunGoesOn) {
    test_support::tiny_disk disk;
    if (!disk.ready()) GTEST_SKIP() << "no small filesystem can be mounted here (needs root)";

    gm->run.now_stage = 5;
    ASSERT_TRUE(game_save_write());
    const auto old_bytes = plat::file_read(save_path());
    ASSERT_TRUE(old_bytes);
    const auto before = disk.files();

    disk.fill();
    gm->run.now_stage = 6;
    EXPECT_FALSE(game_save_write());
    EXPECT_EQ(plat::file_read(save_path()), old_bytes);
    EXPECT_EQ(disk.files(), before);   // no temp file left behind
    const auto last = game_load_record();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->run.now_stage, 5);

    frames(30);
    ASSERT_EQ(game_manager(), gm);
    EXPECT_EQ(gm->run.now_stage, 6);
    disk.empty_filler();
    ASSERT_TRUE(game_save_write());
    const auto now = game_load_record();
    ASSERT_TRUE(now);
    EXPECT_EQ(now->run.now_stage, 6);
}

}  // namespace
}  // namespace run_test
