#pragma once
// Files: whole-file reads and writes in the two places the game knows.
//
// The data dir (SDL's per-user pref path, looked up at each call so that tests can move
// XDG_DATA_HOME) is the per-user folder for what the game writes (user.dat, save.dat,
// lang/lang_kr.json); the shipped dir is the folder of the executable, where the font and the
// language files ship. Writes go to a temp file beside the target and are renamed over it, so
// a failed write leaves the old file whole; every write has a temp file of its own. Failures
// log one clear line.
//
// One running copy of the game owns the data dir: `data_dir_lock` takes a lock on it that
// lasts until the program ends, and answers false when another running copy holds it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace plat {

using json = nlohmann::json;

// Ends with "/"; made when missing. "" when no such folder can be made: then data_path is ""
// too, so nothing is read from or written to any other folder in its place (the game plays on
// without saving; one logged line says so).
std::string data_dir();
// False when there is no data dir or it cannot be written into.
bool data_dir_writable();
std::string shipped_dir();                    // ends with "/"
// Tests and benchmarks run from another folder than the game: they point the shipped dir
// at the build folder. The game itself never calls this.
void shipped_dir_override(const std::string& dir);
std::string data_path(std::string_view rel);
// True once this program holds the data dir (also when the file system has no locks, and
// when there is no data dir or it cannot be written, which is logged); false while another
// running copy of the game holds it. Taking it removes what crashed writes left behind: our
// own temp names only, in the data dir and the game's own folders in it, never through a link.
bool data_dir_lock();
std::string shipped_path(std::string_view rel);

// Reads are of regular files only (a folder, a pipe or a device in the file's place is
// refused without waiting on it) and only up to a cap that the caller fits to the file's
// kind: a larger file is refused whole, never read in part.
constexpr size_t FILE_READ_MAX = size_t(64) << 20;
// Nullopt when unreadable (logged, but not when there is no such file).
std::optional<std::string> file_read(const std::string& path, size_t max_bytes = FILE_READ_MAX);
// As file_read, but silent, for callers that say in a line of their own what became of the
// file: `why` is "" when there is no such file, else why it could not be read.
std::optional<std::string> file_try_read(const std::string& path, std::string& why,
                                         size_t max_bytes = FILE_READ_MAX);
// A read-only view of a whole file, mapped rather than read: the pages come from the file
// cache as they are touched and are shared with every other reader. Falls back to a read
// copy where the file cannot be mapped. Nullptr (with one logged line, as file_read) when
// the file cannot be read or is empty.
class file_view {
public:
    virtual ~file_view() = default;
    virtual const char* data() const = 0;
    virtual size_t size() const = 0;
    std::string_view bytes() const { return {data(), size()}; }
};
std::shared_ptr<const file_view> file_map(const std::string& path);
bool file_write(const std::string& path, std::string_view bytes); // temp file, then rename

// The answer to one write behind. It says "landed" only once the file has been renamed into
// place (flushed, with its folder entry) and "failed" once the write failed (the old file is
// kept and one line is logged); until then it is unanswered. A write overtaken in the queue by
// a newer write of the same file is never made: its answer is the newer write's.
class write_answer {
public:
    struct state;
    write_answer();                             // answered: failed
    explicit write_answer(bool landed);         // answered at once
    explicit write_answer(std::shared_ptr<state> s);
    bool answered() const;                      // never waits
    bool landed() const;                        // waits for the answer
    explicit operator bool() const { return landed(); }

private:
    std::shared_ptr<state> s_;
};

// As file_write, but in the game the write is queued for a writer thread and this returns at
// once with an unanswered answer; headless runs write at once and return it answered.
// Queued writes keep their order, and every read, check, delete or plain write of a file
// first waits for them, so nothing sees an older file than was last written.
write_answer file_write_behind(const std::string& path, std::string bytes);
void file_writes_wait();
// Called with the path after every write that landed (the rename done), on the thread that
// wrote it (the writer thread for a write behind); empty: none. Tests watch the game's files
// with it as they are written.
using file_write_observer = std::function<void(const std::string& path)>;
void file_write_observer_set(file_write_observer observer);
bool file_delete(const std::string& path);
bool file_exists(const std::string& path);
// Renames a file (or a folder in its place) that could not be used to "<path>.bad-<n>"
// beside it; answers the new path. Logs one line; the second form logs nothing and says in
// `why` why it failed.
std::optional<std::string> file_set_aside(const std::string& path);
std::optional<std::string> file_set_aside(const std::string& path, std::string& why);

}  // namespace plat
