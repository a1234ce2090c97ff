// Files the game writes must survive a failed write: the old file stays whole.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

class files_test : public ::testing::Test {
protected:
    void SetUp() override {
        dir = plat::data_dir() + "files_test/" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        chmod(dir.c_str(), 0755);
        fs::remove_all(dir);
    }
    std::string dir;
};

TEST_F(files_test, round_trip_keeps_every_byte) {
    const std::string bytes = std::string("{\"nickname\":\"펠크\"}") + '\0';
    const std::string path = dir + "user.dat";
    ASSERT_TRUE(plat::file_write(path, bytes));
    EXPECT_TRUE(plat::file_exists(path));
    EXPECT_EQ(plat::file_read(path), bytes);

    ASSERT_TRUE(plat::file_write(path, "short"));   // a shorter rewrite leaves no tail
    EXPECT_EQ(plat::file_read(path), "short");
    ASSERT_TRUE(plat::file_write(path, ""));
    EXPECT_EQ(plat::file_read(path), "");

    EXPECT_TRUE(plat::file_delete(path));
    EXPECT_FALSE(plat::file_exists(path));
    EXPECT_EQ(plat::file_read(path), std::nullopt);
    EXPECT_FALSE(plat::file_delete(path));
    // Nothing but the target is ever left in the folder.
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(files_test, write_makes_missing_parent_folders) {
    const std::string path = dir + "lang/sub/lang_kr.json";
    ASSERT_TRUE(plat::file_write(path, "{}"));
    EXPECT_EQ(plat::file_read(path), "{}");
}

TEST_F(files_test, failed_write_keeps_the_old_file_whole) {
    struct failure {
        const char* name;
        void (*arrange)(const std::string& dir, const std::string& path);
    };
    const failure failures[] = {
        {"temp name taken by a folder", [](const std::string&, const std::string& path) {
             fs::create_directories(path + ".tmp/x");
         }},
        {"folder not writable", [](const std::string& dir, const std::string&) {
             chmod(dir.c_str(), 0555);
         }},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        chmod(dir.c_str(), 0755);
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string path = dir + "save.dat";
        ASSERT_TRUE(plat::file_write(path, "old contents"));
        f.arrange(dir, path);
        if (std::string(f.name) == "folder not writable" && geteuid() == 0) continue;   // root writes anyway
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(plat::file_write(path, "new contents that never land"));
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(path), std::string::npos) << log;
        EXPECT_EQ(plat::file_read(path), "old contents");
    }
}

TEST_F(files_test, unusable_paths_fail_cleanly) {
    // A folder where the file should be: nothing is replaced, nothing read.
    const std::string path = dir + "user.dat";
    fs::create_directories(path + "/inside");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(plat::file_write(path, "x"));
    EXPECT_EQ(plat::file_read(path), std::nullopt);
    EXPECT_FALSE(plat::file_exists(path));
    EXPECT_FALSE(plat::file_delete(path));
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(fs::exists(path + "/inside"));
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(files_test, set_aside_takes_the_first_free_number) {
    const std::string path = dir + "user.dat";
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(plat::file_set_aside(path), std::nullopt);   // nothing to set aside

    ASSERT_TRUE(plat::file_write(path, "one"));
    EXPECT_EQ(plat::file_set_aside(path), path + ".bad-1");
    ASSERT_TRUE(plat::file_write(path, "two"));
    EXPECT_EQ(plat::file_set_aside(path), path + ".bad-2");
    // A gap is filled before going on.
    fs::remove(path + ".bad-1");
    ASSERT_TRUE(plat::file_write(path, "three"));
    EXPECT_EQ(plat::file_set_aside(path), path + ".bad-1");
    ::testing::internal::GetCapturedStderr();

    EXPECT_FALSE(plat::file_exists(path));
    EXPECT_EQ(plat::file_read(path + ".bad-1"), "three");
    EXPECT_EQ(plat::file_read(path + ".bad-2"), "two");
}

TEST(files_dirs, data_dir_follows_the_environment_and_ends_with_a_slash) {
    const std::string before = plat::data_dir();
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(before.back(), '/');
    EXPECT_TRUE(fs::is_directory(before));

    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string saved = old ? old : "";
    const std::string moved = (fs::path(saved.empty() ? "/tmp" : saved) / "moved").string();
    setenv("XDG_DATA_HOME", moved.c_str(), 1);
    const std::string after = plat::data_dir();
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
    EXPECT_EQ(after.rfind(moved, 0), 0u) << after;
    EXPECT_TRUE(fs::is_directory(after));
    EXPECT_EQ(plat::data_path("user.dat"), before + "user.dat");

    EXPECT_EQ(plat::shipped_dir(), std::string(SEVENLINE_BINARY_DIR) + "/");
    EXPECT_EQ(plat::shipped_path("font/x.ttf"), std::string(SEVENLINE_BINARY_DIR) + "/font/x.ttf");
}

}  // namespace
