// Whole-file I/O. Writes are made crash-safe the usual POSIX way: the bytes go to a temp file
// in the target's folder (same file system, so the rename is atomic), are flushed to disk,
// and only then replace the target. A reader therefore sees the old file or the new one,
// never half of either.
#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/system.h"

namespace plat {
namespace fs = std::filesystem;

namespace {

std::string& shipped_override() {
    static std::string dir;
    return dir;
}

std::string with_slash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

std::string err_text(int e) { return std::strerror(e); }

bool make_parent_dirs(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    if (parent.empty()) return true;
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) {
        log_line("files: cannot make folder " + parent.string() + ": " + ec.message());
        return false;
    }
    return true;
}

bool write_all(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= size_t(n);
    }
    return true;
}

}  // namespace

std::string data_dir() {
    // Asked every time: SDL reads XDG_DATA_HOME afresh, and makes the folder when missing.
    char* p = SDL_GetPrefPath("Sevenline", "sevenline");
    if (!p) {
        static bool logged = false;
        if (!logged) log_line(std::string("files: no per-user data folder (") + SDL_GetError() + "), using the current folder");
        logged = true;
        return "./";
    }
    std::string dir = with_slash(p);
    SDL_free(p);
    return dir;
}

std::string shipped_dir() {
    if (!shipped_override().empty()) return shipped_override();
    static const std::string base = [] {
        char* p = SDL_GetBasePath();
        if (!p) return std::string("./");
        std::string d = with_slash(p);
        SDL_free(p);
        return d;
    }();
    return base;
}

void shipped_dir_override(const std::string& dir) { shipped_override() = dir.empty() ? "" : with_slash(dir); }

std::string data_path(std::string_view rel) { return data_dir() + std::string(rel); }
std::string shipped_path(std::string_view rel) { return shipped_dir() + std::string(rel); }

std::optional<std::string> file_read(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::nullopt;   // absent is normal (a first start)
    if (fs::is_directory(path, ec)) {
        log_line("files: cannot read " + path + ": it is a folder");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log_line("files: cannot read " + path + ": " + err_text(errno));
        return std::nullopt;
    }
    // Straight into a string of the file's size: a large file (the font) is not copied
    // through a stream buffer on the way.
    std::string bytes;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        bytes.resize(size_t(size));
        in.read(bytes.data(), size);
        bytes.resize(size_t(std::max<std::streamsize>(0, in.gcount())));
    }
    // Whatever the file grew by since it was measured.
    for (char buf[4096]; in.read(buf, sizeof buf) || in.gcount() > 0;) bytes.append(buf, size_t(in.gcount()));
    if (in.bad()) {
        log_line("files: read error in " + path);
        return std::nullopt;
    }
    return bytes;
}

bool file_write(const std::string& path, std::string_view bytes) {
    if (!make_parent_dirs(path)) return false;
    // A fixed name: a temp file left by a crash is simply overwritten next time.
    const std::string tmp = path + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log_line("files: cannot write " + path + ": " + err_text(errno));
        return false;
    }
    bool ok = write_all(fd, bytes);
    int e = ok ? 0 : errno;
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        e = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        e = errno;
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        e = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        log_line("files: cannot write " + path + ": " + err_text(e) + " (the old file is kept)");
        return false;
    }
    // The rename itself reaches the disk with the folder's entry.
    const std::string dir = fs::path(path).parent_path().string();
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool file_delete(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        log_line("files: will not delete " + path + ": it is a folder");
        return false;
    }
    const bool removed = fs::remove(path, ec);
    if (ec) log_line("files: cannot delete " + path + ": " + ec.message());
    return removed;
}

bool file_exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::string> file_set_aside(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        log_line("files: cannot set aside " + path + ": it does not exist");
        return std::nullopt;
    }
    for (int n = 1; n < 100000; ++n) {
        const std::string dest = path + ".bad-" + std::to_string(n);
        if (fs::exists(dest, ec) || fs::is_symlink(dest, ec)) continue;
        if (::rename(path.c_str(), dest.c_str()) != 0) {
            log_line("files: cannot set aside " + path + ": " + err_text(errno));
            return std::nullopt;
        }
        log_line("files: set " + path + " aside as " + dest);
        return dest;
    }
    log_line("files: cannot set aside " + path + ": no free name");
    return std::nullopt;
}

}  // namespace plat
