// user.dat on a full disk: the write fails, the file on disk stays whole and the record in
// memory goes on; once there is room again the next save lands.
#include <gtest/gtest.h>

#include "core/files.h"
#include "core/user_data.h"
#include "platform/files.h"
#include "support/tiny_disk.h"

using nlohmann::json;

TEST(FullDiskTest, AFailedUserDataWriteLeavesTheOldFileWholeAndTheGameGoesOn) {
    test_support::tiny_disk disk;
    if (!disk.ready()) GTEST_SKIP() << "no small filesystem can be mounted here (needs root)";

    user_data_st_set(json{{"nickname", "라온"}, {"total_games", 3}});
    ASSERT_TRUE(user_save());
    const auto old_bytes = plat::file_read(plat::data_path("user.dat"));
    ASSERT_TRUE(old_bytes);
    const auto before = disk.files();

    disk.fill();
    // Large enough that no write of it can fit in what a full filesystem may still hold.
    user_var_set("history", std::string(16 * 1024, 'h'));
    user_var_set("total_games", 4);
    EXPECT_FALSE(user_save());
    EXPECT_EQ(plat::file_read(plat::data_path("user.dat")), old_bytes);
    EXPECT_EQ(disk.files(), before);   // no temp file left behind
    EXPECT_EQ(user_var_get("total_games", 0), 4);

    // The game reads the old file as it was, and saves once there is room.
    auto text = json_load("user.dat");
    ASSERT_TRUE(text);
    EXPECT_EQ(json_parse_object(*text), (json{{"nickname", "라온"}, {"total_games", 3}}));
    disk.empty_filler();
    ASSERT_TRUE(user_save());
    text = json_load("user.dat");
    ASSERT_TRUE(text);
    EXPECT_EQ(json_parse_object(*text), user_data_st());
}
