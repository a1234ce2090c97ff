// Files the game writes must survive a failed write: the old file stays whole.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/internal.h"
#include "support/file_size_limit.h"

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
        bool size_limit;   // else the folder is made read-only
    };
    const failure failures[] = {
        {"file size limit, as on a full disk", true},
        {"folder not writable", false},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        chmod(dir.c_str(), 0755);
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string path = dir + "save.dat";
        ASSERT_TRUE(plat::file_write(path, "old contents"));
        std::optional<test_support::file_size_limit> full;
        if (f.size_limit) full.emplace(4096);   // room for the log line, which the test reads from a file
        else chmod(dir.c_str(), 0555);
        if (!f.size_limit && geteuid() == 0) continue;   // root writes anyway
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(plat::file_write(path, std::string(10000, 'n')));   // never lands
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(path), std::string::npos) << log;
        full.reset();
        EXPECT_EQ(plat::file_read(path), "old contents");
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    }
}

// The game queues its saves for a writer thread; whatever comes next must still find the
// newest bytes, and a write that fails still keeps the old file and says so.
TEST_F(files_test, writes_behind_are_seen_in_order_by_what_follows) {
    for (const bool behind : {true, false}) {
        SCOPED_TRACE(behind ? "written behind" : "written at once");
        plat::detail::set_write_behind(behind);
        const std::string a = dir + "save.dat", b = dir + "user.dat", gone = dir + "gone.dat";
        for (int i = 1; i <= 20; ++i) {
            ASSERT_TRUE(plat::file_write_behind(a, "a" + std::to_string(i)));
            if (i % 5 == 0) {
                ASSERT_TRUE(plat::file_write_behind(b, "b" + std::to_string(i)));
            }
        }
        ASSERT_TRUE(plat::file_write_behind(gone, "x"));
        EXPECT_TRUE(plat::file_delete(gone));
        EXPECT_FALSE(plat::file_exists(gone));
        EXPECT_EQ(plat::file_read(a), "a20");
        EXPECT_EQ(plat::file_read(b), "b20");
        ASSERT_TRUE(plat::file_write_behind(a, "a21"));
        ASSERT_TRUE(plat::file_write(a, "plain"));   // a plain write lands after the queued one
        EXPECT_EQ(plat::file_read(a), "plain");

        std::string log;
        {
            const test_support::file_size_limit full(4096);
            ::testing::internal::CaptureStderr();
            // Queued or written at once, the answer is a failure, never a landing.
            const plat::write_answer answer = plat::file_write_behind(a, std::string(10000, 'n'));
            EXPECT_FALSE(answer.landed());
            EXPECT_TRUE(answer.answered());
            plat::file_writes_wait();
            log = ::testing::internal::GetCapturedStderr();
        }
        EXPECT_NE(log.find(a), std::string::npos) << log;
        EXPECT_EQ(plat::file_read(a), "plain");
        fs::remove(a);
        fs::remove(b);
    }
}

// What a write behind answers is what is on disk at that moment: "landed" only once the
// bytes are in place under the file's own name, "failed" while the old file is still there.
TEST_F(files_test, a_write_behind_says_it_landed_only_once_the_file_is_in_place) {
    plat::detail::set_write_behind(true);
    const std::string path = dir + "save.dat";
    auto on_disk = [&path] {   // read past the writer, which every file_read would wait for
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    struct save { bool room; };
    const save saves[] = {{true}, {false}, {false}, {true}, {false}, {true}, {true}};
    std::string last_landed;
    int n = 0;
    for (const save& s : saves) {
        SCOPED_TRACE(n);
        const std::string bytes = "save " + std::to_string(++n) + std::string(10000, 'x');
        std::optional<test_support::file_size_limit> full;
        if (!s.room) full.emplace(4096);
        ::testing::internal::CaptureStderr();
        const plat::write_answer answer = plat::file_write_behind(path, bytes);
        while (!answer.answered()) std::this_thread::yield();
        const std::string seen = on_disk();
        const std::string log = ::testing::internal::GetCapturedStderr();
        full.reset();
        EXPECT_EQ(answer.landed(), s.room);
        EXPECT_EQ(seen, s.room ? bytes : last_landed);
        if (s.room) last_landed = bytes;
        EXPECT_EQ(log.empty(), s.room) << log;   // one line says why a write failed
    }

    // Writes overtaken in the queue by a newer one of the same file answer with it.
    std::vector<plat::write_answer> answers;
    for (int i = 0; i < 20; ++i) answers.push_back(plat::file_write_behind(path, "burst " + std::to_string(i)));
    for (const auto& a : answers) EXPECT_TRUE(a.landed());
    EXPECT_EQ(on_disk(), "burst 19");
    plat::detail::set_write_behind(false);
}

TEST_F(files_test, a_write_leaves_the_temp_file_of_another_writer_alone) {
    // Another copy of the game, halfway through its own write of the same file.
    const std::string path = dir + "user.dat";
    ASSERT_TRUE(plat::file_write(path, "old"));
    for (const std::string& other : {path + ".tmp", path + ".tmp-1-1"}) {
        SCOPED_TRACE(other);
        ASSERT_TRUE(plat::file_write(other, "the other half"));
        ASSERT_TRUE(plat::file_write(path, "mine"));
        EXPECT_EQ(plat::file_read(path), "mine");
        EXPECT_EQ(plat::file_read(other), "the other half");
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
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);   // no temp file
}

TEST_F(files_test, a_mapped_file_reads_as_the_file) {
    const std::string bytes = std::string(70000, 'a') + '\0' + "펠크";
    const std::string path = dir + "font.ttf";
    ASSERT_TRUE(plat::file_write(path, bytes));
    const auto view = plat::file_map(path);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->bytes(), bytes);
    // The view outlives a rewrite of its file whole: a replaced file is a new file.
    ASSERT_TRUE(plat::file_write(path, "short"));
    EXPECT_EQ(view->bytes(), bytes);
    EXPECT_EQ(plat::file_map(path)->bytes(), "short");

    // A file the kernel sizes as empty is read instead of mapped.
    const auto status = plat::file_map("/proc/self/status");
    ASSERT_TRUE(status);
    EXPECT_NE(status->bytes().find("Name:"), std::string::npos);

    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(plat::file_write(dir + "empty", ""));
    EXPECT_EQ(plat::file_map(dir + "empty"), nullptr);
    EXPECT_EQ(plat::file_map(dir + "missing"), nullptr);
    fs::create_directories(dir + "folder");
    EXPECT_EQ(plat::file_map(dir + "folder"), nullptr);
    ::testing::internal::GetCapturedStderr();
}

TEST_F(files_test, the_write_observer_sees_landed_writes_only) {
    // Watchers read the file back when told: they must find the new bytes in place.
    std::vector<std::pair<std::string, std::optional<std::string>>> seen;
    plat::file_write_observer_set([&](const std::string& p) { seen.emplace_back(p, plat::file_read(p)); });
    const std::string path = dir + "save.dat";
    ASSERT_TRUE(plat::file_write(path, "new"));
    fs::create_directories(dir + "user.dat/inside");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(plat::file_write(dir + "user.dat", "x"));
    ::testing::internal::GetCapturedStderr();
    plat::file_write_observer_set({});
    ASSERT_TRUE(plat::file_write(path, "unwatched"));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, path);
    EXPECT_EQ(seen[0].second, "new");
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

// Only regular files are read, and only up to the cap the caller gives: nothing in the file's
// place can hold the read (a pipe nobody writes into) or fill the memory (an endless device).
TEST_F(files_test, reads_take_regular_files_up_to_their_cap_only) {
    const std::string outside = dir + "outside.dat";
    ASSERT_TRUE(plat::file_write(outside, "0123456789"));
    const struct {
        const char* what;
        void (*arrange)(const std::string& path, const std::string& outside);
        std::optional<std::string> read;
        std::string why;
    } cases[] = {
        {"ten bytes", [](const std::string& p, const std::string&) { plat::file_write(p, "0123456789"); },
         "0123456789", ""},
        {"exactly the cap", [](const std::string& p, const std::string&) { plat::file_write(p, std::string(16, 'a')); },
         std::string(16, 'a'), ""},
        {"one byte past the cap", [](const std::string& p, const std::string&) { plat::file_write(p, std::string(17, 'a')); },
         std::nullopt, "it is larger than 16 bytes"},
        {"a link to a regular file", [](const std::string& p, const std::string& o) { fs::create_symlink(o, p); },
         "0123456789", ""},
        {"a named pipe", [](const std::string& p, const std::string&) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
         std::nullopt, "it is not a regular file"},
        {"a link to an endless device", [](const std::string& p, const std::string&) { fs::create_symlink("/dev/zero", p); },
         std::nullopt, "it is not a regular file"},
        {"a link to the empty device", [](const std::string& p, const std::string&) { fs::create_symlink("/dev/null", p); },
         std::nullopt, "it is not a regular file"},
        {"a folder", [](const std::string& p, const std::string&) { fs::create_directories(p); },
         std::nullopt, "it is a folder"},
        {"nothing", [](const std::string&, const std::string&) {}, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir + "user.dat";
        fs::remove_all(path);
        c.arrange(path, outside);
        std::string why = "?";
        EXPECT_EQ(plat::file_try_read(path, why, 16), c.read);
        EXPECT_EQ(why, c.why);
        // The mapped view of the font files refuses them as well, without waiting.
        if (c.why == "it is not a regular file") EXPECT_EQ(plat::file_map(path), nullptr);
    }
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

TEST(files_dirs, one_running_copy_owns_the_data_dir) {
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", (fs::path(saved.empty() ? "/tmp" : saved) / "lock_test").c_str(), 1);
    const std::string data = plat::data_dir();
    const std::string lock = data + "sevenline.lock";
    // Leftovers of writes that a crash cut short, and a file that only looks like one.
    const std::string stale[] = {data + "user.dat.tmp-123-4", data + "lang/lang_en.json.tmp-9-1"};
    for (const auto& f : stale) ASSERT_TRUE(plat::file_write(f, "half"));
    ASSERT_TRUE(plat::file_write(data + "notes.tmp-mine", "kept"));

    // Another copy holds the lock: this one may not take the folder, and sweeps nothing.
    int other = ::open(lock.c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_FALSE(plat::data_dir_lock());
    for (const auto& f : stale) EXPECT_TRUE(fs::exists(f)) << f;
    ::close(other);

    // It has ended: now this copy holds the folder, for good, and the leftovers are gone.
    EXPECT_TRUE(plat::data_dir_lock());
    EXPECT_TRUE(plat::data_dir_lock());
    other = ::open(lock.c_str(), O_RDWR);
    ASSERT_GE(other, 0);
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
    ::close(other);
    for (const auto& f : stale) EXPECT_FALSE(fs::exists(f)) << f;
    EXPECT_EQ(plat::file_read(data + "notes.tmp-mine"), "kept");
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

}  // namespace

namespace {

// The data folder's environment moved for the length of a test, and the current folder too.
struct moved_dirs {
    std::string saved_data, saved_cwd;
    explicit moved_dirs(const std::string& data_home, const std::string& cwd = "") {
        const char* old = std::getenv("XDG_DATA_HOME");
        saved_data = old ? old : "";
        saved_cwd = fs::current_path().string();
        setenv("XDG_DATA_HOME", data_home.c_str(), 1);
        if (!cwd.empty()) fs::current_path(cwd);
    }
    ~moved_dirs() {
        setenv("XDG_DATA_HOME", saved_data.c_str(), 1);
        fs::current_path(saved_cwd);
    }
};

std::vector<std::string> tree_of(const std::string& dir) {
    std::vector<std::string> out;
    for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it)
        out.push_back(fs::relative(it->path(), dir).string());
    std::sort(out.begin(), out.end());
    return out;
}

std::string scratch(const std::string& name) {
    const std::string d = (fs::temp_directory_path() / ("sevenline-files-" + name + "-" + std::to_string(::getpid()))).string();
    fs::remove_all(d);
    fs::create_directories(d);
    return d + "/";
}

}  // namespace

// Without a per-user folder the game saves nothing: the current folder is never used in its
// place, so nothing is written, locked or swept there.
TEST(files_dirs, without_a_data_folder_nothing_is_written_locked_or_swept_anywhere) {
    const std::string base = scratch("nodata");
    const std::string cwd = base + "started_here/";
    fs::create_directories(cwd + "deeper");
    for (const std::string f : {"user.dat.tmp-1-1", "deeper/save.dat.tmp-2-2", "user.dat"})
        ASSERT_TRUE(plat::file_write(cwd + f, "theirs"));
    ASSERT_TRUE(plat::file_write(base + "a_file", "not a folder"));
    const std::vector<std::string> before = tree_of(cwd);
    const struct { const char* what; std::string data_home; } cases[] = {
        {"a file where the folder would go", base + "a_file"},
        {"a folder nobody may make folders in", "/proc/self/net/unreachable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        moved_dirs moved(c.data_home, cwd);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(plat::data_dir(), "");
        EXPECT_EQ(plat::data_path("user.dat"), "");
        EXPECT_FALSE(plat::data_dir_writable());
        EXPECT_TRUE(plat::data_dir_lock());   // plays on
        EXPECT_FALSE(plat::file_write(plat::data_path("user.dat"), "mine"));
        EXPECT_FALSE(plat::file_write_behind(plat::data_path("save.dat"), "mine"));
        plat::file_writes_wait();
        EXPECT_EQ(plat::file_read(plat::data_path("user.dat")), std::nullopt);
        EXPECT_FALSE(plat::file_delete(plat::data_path("user.dat")));
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(tree_of(cwd), before);
        EXPECT_EQ(plat::file_read(cwd + "user.dat"), "theirs");
    }
    fs::remove_all(base);
}

// What a crashed write left behind goes when the lock is taken: our own temp names only, in
// the data folder and the game's own folders in it; nothing below them, nothing through a link.
TEST(files_dirs, the_sweep_takes_only_our_temp_names_in_our_own_folders) {
    const std::string base = scratch("sweep");
    const std::string outside = base + "outside/";
    fs::create_directories(outside);
    ASSERT_TRUE(plat::file_write(outside + "z.tmp-1-1", "theirs"));
    const struct { const char* what; bool lang_is_link; std::vector<std::pair<std::string, bool>> entries; } cases[] = {
        {"our folders", false, {
             {"user.dat.tmp-12-3", false},
             {"lang/lang_en.json.tmp-9-1", false},
             {"notes.tmp-mine", true},
             {"user.dat", true},
             {"other/save.dat.tmp-5-6", true},
             {"lang/deeper/x.tmp-7-8", true},
         }},
        {"a link in place of lang", true, {{"user.dat.tmp-4-4", false}}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        moved_dirs moved(base + "home" + std::to_string(++n));
        const std::string data = plat::data_dir();
        ASSERT_FALSE(data.empty());
        for (const auto& [rel, kept] : c.entries) ASSERT_TRUE(plat::file_write(data + rel, "x"));
        // Links with our temp names, to a file and to a folder elsewhere.
        fs::create_symlink(outside + "z.tmp-1-1", data + "link.tmp-3-3");
        fs::create_symlink(outside, data + "away");
        if (c.lang_is_link) fs::create_symlink(outside, data + "lang");
        EXPECT_TRUE(plat::data_dir_lock());
        for (const auto& [rel, kept] : c.entries) EXPECT_EQ(fs::exists(data + rel), kept) << rel;
        EXPECT_TRUE(fs::is_symlink(data + "link.tmp-3-3"));
        EXPECT_EQ(plat::file_read(outside + "z.tmp-1-1"), "theirs");
    }
    fs::remove_all(base);
}
