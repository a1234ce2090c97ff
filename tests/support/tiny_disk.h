#pragma once
// A data dir on a filesystem of its own, small enough to fill: a 64 KiB tmpfs mounted for the
// test (which needs root; `ready()` is false where it cannot be made, and the test skips).
// XDG_DATA_HOME points into it while the object lives; the mount goes away with the object,
// however the test ends.
#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace test_support {

class tiny_disk {
public:
    tiny_disk() {
        const char* old = std::getenv("XDG_DATA_HOME");
        had_old_ = old != nullptr;
        if (old) old_ = old;
        std::string tmpl = (std::filesystem::temp_directory_path() / "sevenline-tiny-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) return;
        dir_ = tmpl;
        if (geteuid() != 0 || ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=64k") != 0) return;
        mounted_ = true;
        setenv("XDG_DATA_HOME", dir_.c_str(), 1);
    }
    ~tiny_disk() {
        if (had_old_) setenv("XDG_DATA_HOME", old_.c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
        if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    tiny_disk(const tiny_disk&) = delete;
    tiny_disk& operator=(const tiny_disk&) = delete;

    bool ready() const { return mounted_; }

    // Writes a filler file until the filesystem is full; `empty_filler` gives the room back.
    void fill() {
        std::ofstream out(filler(), std::ios::binary);
        const std::vector<char> block(4096, 'x');
        while (out.write(block.data(), std::streamsize(block.size())) && out.flush()) {}
    }
    void empty_filler() {
        std::error_code ec;
        std::filesystem::remove(filler(), ec);
    }

    // Everything on the filesystem but the filler, by path relative to the mount.
    std::vector<std::string> files() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir_))
            if (e.is_regular_file() && e.path() != filler())
                out.push_back(std::filesystem::relative(e.path(), dir_).string());
        return out;
    }

private:
    std::filesystem::path filler() const { return std::filesystem::path(dir_) / "filler"; }

    std::string dir_, old_;
    bool had_old_ = false, mounted_ = false;
};

}  // namespace test_support
