// Whole-file I/O. Writes are made crash-safe the usual POSIX way: the bytes go to a temp file
// in the target's folder (same file system, so the rename is atomic), are flushed to disk,
// and only then replace the target. A reader therefore sees the old file or the new one,
// never half of either.
#include "platform/files.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/internal.h"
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

file_write_observer& write_observer() {
    static file_write_observer observer;
    return observer;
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

constexpr const char* TEMP_MARK = ".tmp-";
constexpr const char* LOCK_FILE = "sevenline.lock";

std::string temp_name(const std::string& path) {
    static std::atomic<unsigned> serial{0};
    return path + TEMP_MARK + std::to_string(::getpid()) + "-" + std::to_string(++serial);
}

// "<name>.tmp-<pid>-<n>": what a write that never finished leaves behind.
bool is_temp_name(const std::string& name) {
    const size_t at = name.rfind(TEMP_MARK);
    if (at == std::string::npos || at == 0) return false;
    const std::string rest = name.substr(at + std::strlen(TEMP_MARK));
    const size_t dash = rest.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 == rest.size()) return false;
    for (size_t i = 0; i < rest.size(); ++i)
        if (i != dash && !std::isdigit(static_cast<unsigned char>(rest[i]))) return false;
    return true;
}

// Whether files can be made in `dir`; on false errno says why.
bool dir_writable(const std::string& dir) {
    if (dir.empty()) {
        errno = ENOENT;
        return false;
    }
    return ::access(dir.c_str(), W_OK | X_OK) == 0;
}

// The folders below the data dir that the game itself writes into.
constexpr const char* OWN_SUBFOLDERS[] = {"lang"};

// Removes what crashed writes left in one folder: only regular files under our own temp
// names, never a link (nor what it leads to), never below this folder.
void sweep_temp_files_in(const std::string& dir) {
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code kind_ec;
        if (it->symlink_status(kind_ec).type() == fs::file_type::regular &&
            is_temp_name(it->path().filename().string())) {
            std::error_code gone;
            fs::remove(it->path(), gone);
        }
    }
}

void sweep_temp_files(const std::string& dir) {
    sweep_temp_files_in(dir);
    for (const char* sub : OWN_SUBFOLDERS) {
        std::error_code ec;
        // A link in place of our folder leads somewhere else: not ours to sweep.
        if (fs::symlink_status(dir + sub, ec).type() == fs::file_type::directory) sweep_temp_files_in(dir + sub);
    }
}

}  // namespace

bool data_dir_lock() {
    static std::map<std::string, int> held;   // data dir -> the open lock file
    const std::string dir = data_dir();
    // No folder of our own: nothing is written anywhere, so there is nothing to guard (and
    // the current folder is never taken in its place). data_dir has said so.
    if (dir.empty()) return true;
    if (held.count(dir)) return true;
    if (!dir_writable(dir)) {
        static std::string told;
        if (told != dir)
            log_line("files: the data folder " + dir + " cannot be written (" + err_text(errno) +
                     "); the game plays on without saving");
        told = dir;
        return true;
    }
    const std::string path = dir + LOCK_FILE;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        log_line("files: cannot make the lock file " + path + " (" + err_text(errno) +
                 "); a second copy of the game would not be noticed");
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        if (e == EWOULDBLOCK) {
            ::close(fd);
            return false;
        }
        // Some network file systems have no locks: play on rather than refuse to start.
        log_line("files: cannot lock " + path + " (" + err_text(e) +
                 "); a second copy of the game would not be noticed");
        ::close(fd);
        return true;
    }
    held[dir] = fd;
    // No other copy writes here now: what a crashed write left behind can go.
    sweep_temp_files(dir);
    return true;
}

std::string data_dir() {
    // Asked every time: SDL reads XDG_DATA_HOME afresh, and makes the folder when missing.
    char* p = SDL_GetPrefPath("Sevenline", "sevenline");
    if (!p) {
        // Never the current folder instead: it is not ours to write into, lock or sweep.
        static bool logged = false;
        if (!logged)
            log_line(std::string("files: no per-user data folder can be made (") + SDL_GetError() +
                     "); the game plays on without saving");
        logged = true;
        return "";
    }
    std::string dir = with_slash(p);
    SDL_free(p);
    return dir;
}

bool data_dir_writable() { return dir_writable(data_dir()); }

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

std::string data_path(std::string_view rel) {
    const std::string dir = data_dir();
    return dir.empty() ? std::string() : dir + std::string(rel);
}
std::string shipped_path(std::string_view rel) { return shipped_dir() + std::string(rel); }

std::optional<std::string> file_try_read(const std::string& path, std::string& why, size_t max_bytes) {
    file_writes_wait();
    why.clear();
    const std::string too_big = "it is larger than " + std::to_string(max_bytes) + " bytes";
    // Looked at before it is opened, so a device is never opened at all; then looked at again
    // through the open file, which cannot be swapped for another meanwhile. O_NONBLOCK: a
    // named pipe put in the file's place opens at once instead of waiting for a writer.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // Absent is normal (a first start); anything else is a reason worth giving.
        if (errno != ENOENT && errno != ENOTDIR) why = err_text(errno);
        return std::nullopt;
    }
    auto kind_refused = [&](const struct stat& s) {
        if (S_ISDIR(s.st_mode)) why = "it is a folder";
        else if (!S_ISREG(s.st_mode)) why = "it is not a regular file";
        else if (uint64_t(s.st_size) > max_bytes) why = too_big;
        return !why.empty();
    };
    if (kind_refused(st)) return std::nullopt;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = err_text(errno);
        return std::nullopt;
    }
    if (::fstat(fd, &st) != 0 || kind_refused(st)) {
        if (why.empty()) why = err_text(errno);
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    if (st.st_size > 0) bytes.reserve(size_t(st.st_size));
    char buf[64 * 1024];
    for (;;) {
        // One byte past the cap tells a file that grew while it was read.
        const size_t room = max_bytes - std::min(max_bytes, bytes.size()) + 1;
        const ssize_t n = ::read(fd, buf, std::min(sizeof buf, room));
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            why = err_text(errno);
            ::close(fd);
            return std::nullopt;
        }
        bytes.append(buf, size_t(n));
        if (bytes.size() > max_bytes) {
            why = too_big;
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return bytes;
}

std::optional<std::string> file_read(const std::string& path, size_t max_bytes) {
    std::string why;
    auto bytes = file_try_read(path, why, max_bytes);
    if (!bytes && !why.empty()) log_line("files: cannot read " + path + ": " + why);
    return bytes;
}

namespace {
class mapped_view final : public file_view {
public:
    mapped_view(void* p, size_t n) : p_(p), n_(n) {}
    ~mapped_view() override { ::munmap(p_, n_); }
    const char* data() const override { return static_cast<const char*>(p_); }
    size_t size() const override { return n_; }

private:
    void* p_;
    size_t n_;
};

class read_view final : public file_view {
public:
    explicit read_view(std::string s) : s_(std::move(s)) {}
    const char* data() const override { return s_.data(); }
    size_t size() const override { return s_.size(); }

private:
    std::string s_;
};
}  // namespace

std::shared_ptr<const file_view> file_map(const std::string& path) {
    // O_NONBLOCK: a named pipe in the file's place must not hold the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        void* p = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        ::close(fd);
        if (p != MAP_FAILED) return std::make_shared<mapped_view>(p, size_t(st.st_size));
    } else if (fd >= 0) {
        ::close(fd);
    }
    // No room to map it: read it whole instead (which refuses what is not a plain file).
    auto bytes = file_read(path);
    if (!bytes || bytes->empty()) return nullptr;
    return std::make_shared<read_view>(std::move(*bytes));
}

struct write_answer::state {
    enum : int { unanswered, landed, failed };
    std::atomic<int> value{unanswered};
    void set(bool ok) { value.store(ok ? landed : failed, std::memory_order_release); }
};

namespace {

bool write_now(const std::string& path, std::string_view bytes) {
    // "": the data path while there is no data dir, which has said so once; its temp file
    // would otherwise land in the current folder.
    if (path.empty()) return false;
    if (!make_parent_dirs(path)) return false;
    // A name of its own for every write, so that no other write (of this copy of the game or
    // another one) can truncate or rename it halfway. Leftovers of a crash are swept when the
    // data dir's lock is taken.
    std::string tmp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        tmp = temp_name(path);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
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
        std::error_code ec_kept;
        log_line("files: cannot write " + path + ": " + err_text(e) +
                 (fs::is_regular_file(path, ec_kept) ? " (the old file is kept)" : ""));
        return false;
    }
    // The rename itself reaches the disk with the folder's entry.
    const std::string dir = fs::path(path).parent_path().string();
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    if (const auto& observer = write_observer()) observer(path);
    return true;
}

// Writes behind: one writer thread takes queued writes in order. The disk's flush of a
// whole-file write takes from a few to hundreds of milliseconds, which a frame cannot wait.
// Each queued write carries the answers it owes; they are given, under the lock, only after
// write_now has renamed the file into place or failed.
struct queued_write {
    std::string path, bytes;
    std::vector<std::shared_ptr<write_answer::state>> answers;
};

struct writer {
    std::mutex m;
    std::condition_variable cv;
    std::deque<queued_write> queue;
    bool busy = false;
    bool stop = false;
    bool on = false;
    std::thread thread;

    ~writer() {
        {
            std::lock_guard lock(m);
            stop = true;
        }
        cv.notify_all();
        if (thread.joinable()) thread.join();
    }
    void run() {
        std::unique_lock lock(m);
        for (;;) {
            cv.wait(lock, [&] { return stop || !queue.empty(); });
            if (queue.empty()) return;
            queued_write q = std::move(queue.front());
            queue.pop_front();
            busy = true;
            lock.unlock();
            const bool landed = write_now(q.path, q.bytes);
            lock.lock();
            for (const auto& a : q.answers) a->set(landed);
            busy = false;
            cv.notify_all();
        }
    }
};

writer& wr() {
    static writer w;
    return w;
}

}  // namespace

write_answer::write_answer() : write_answer(false) {}

write_answer::write_answer(bool landed) : s_(std::make_shared<state>()) { s_->set(landed); }

write_answer::write_answer(std::shared_ptr<state> s) : s_(std::move(s)) {}

bool write_answer::answered() const { return s_->value.load(std::memory_order_acquire) != state::unanswered; }

bool write_answer::landed() const {
    if (!answered()) {
        writer& w = wr();
        std::unique_lock lock(w.m);
        w.cv.wait(lock, [&] { return answered(); });
    }
    return s_->value.load(std::memory_order_acquire) == state::landed;
}

void detail::set_write_behind(bool on) {
    file_writes_wait();
    writer& w = wr();
    std::lock_guard lock(w.m);
    w.on = on;
    // Started with the game rather than by its first save: a thread started while a worker
    // loads a library waits for the loader's lock, and the first save comes in a frame.
    if (on && !w.thread.joinable()) w.thread = std::thread([&w] { w.run(); });
}

void file_writes_wait() {
    writer& w = wr();
    std::unique_lock lock(w.m);
    w.cv.wait(lock, [&] { return w.queue.empty() && !w.busy; });
}

write_answer file_write_behind(const std::string& path, std::string bytes) {
    writer& w = wr();
    if (!w.on) return write_answer(file_write(path, bytes));
    auto answer = std::make_shared<write_answer::state>();
    {
        std::lock_guard lock(w.m);
        queued_write q{path, std::move(bytes), {answer}};
        // A newer write of the same file makes an older one still waiting pointless; what
        // the older one owes is answered by the newer one.
        for (auto it = w.queue.begin(); it != w.queue.end();) {
            if (it->path != path) {
                ++it;
                continue;
            }
            q.answers.insert(q.answers.begin(), it->answers.begin(), it->answers.end());
            it = w.queue.erase(it);
        }
        w.queue.push_back(std::move(q));
        if (!w.thread.joinable()) w.thread = std::thread([&w] { w.run(); });
    }
    w.cv.notify_all();
    return write_answer(std::move(answer));
}

bool file_write(const std::string& path, std::string_view bytes) {
    file_writes_wait();
    return write_now(path, bytes);
}

void file_write_observer_set(file_write_observer observer) { write_observer() = std::move(observer); }

bool file_delete(const std::string& path) {
    file_writes_wait();
    if (path.empty()) return false;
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
    file_writes_wait();
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::string> file_set_aside(const std::string& path, std::string& why) {
    file_writes_wait();
    why.clear();
    struct stat st {};
    // The entry itself: a link that leads nowhere is set aside like any other unusable file.
    if (::lstat(path.c_str(), &st) != 0) {
        why = errno == ENOENT ? "it does not exist" : err_text(errno);
        return std::nullopt;
    }
    for (int n = 1; n < 100000; ++n) {
        const std::string dest = path + ".bad-" + std::to_string(n);
        struct stat taken {};
        if (::lstat(dest.c_str(), &taken) == 0) continue;
        if (::rename(path.c_str(), dest.c_str()) != 0) {
            why = err_text(errno);
            return std::nullopt;
        }
        return dest;
    }
    why = "no free name";
    return std::nullopt;
}

std::optional<std::string> file_set_aside(const std::string& path) {
    std::string why;
    auto dest = file_set_aside(path, why);
    if (dest) log_line("files: set " + path + " aside as " + *dest);
    else log_line("files: cannot set aside " + path + ": " + why);
    return dest;
}

}  // namespace plat
