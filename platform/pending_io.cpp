// Minimal stand-ins for the sound, network, dialog, file, random and host-system services
// so the engine links and runs silent and offline until their real implementations land.
// Nothing here is meant to last: the file goes away when they do.

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/audio.h"
#include "platform/dialog.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/internal.h"
#include "platform/random.h"
#include "platform/system.h"

namespace plat {

void sound_add(const std::string&, synth_fn) {}
bool sound_exists(std::string_view) { return false; }
// The empty vector is static because a reference is returned: a local one would be destroyed on
// return and leave the caller with a dangling reference.
const std::vector<float>& sound_samples(std::string_view) {
    static const std::vector<float> none;
    return none;
}
// No voice is started, so the result is -1 whatever the arguments, and audio_is_playing answers
// false for every id.
int audio_play_sound(std::string_view, int, bool, double, double) { return -1; }
void audio_stop_sound(int) {}
void audio_stop_by_name(std::string_view) {}
void audio_stop_all() {}
bool audio_is_playing(int) { return false; }
bool audio_is_playing_name(std::string_view) { return false; }
void audio_sound_gain(int, double) {}
bool audio_available() { return false; }

int http_post(const std::string&, const http_headers&, const std::string&, const http_options&) { return -1; }
int http_in_flight() { return 0; }
void http_cancel_all() {}

int get_string_async(const std::string&, const std::string&) { return -1; }
bool dialog_is_open() { return false; }

namespace {
// Holds the directory set by shipped_dir_override; while it is empty, shipped_dir falls back to
// "./".
std::string& shipped_override() {
    static std::string dir;
    return dir;
}
}  // namespace
std::string data_dir() { return "./"; }
// The slash is added here, so an override of "assets" gives "assets/" and shipped_path("a.txt")
// gives "assets/a.txt".
std::string shipped_dir() { return shipped_override().empty() ? "./" : shipped_override() + "/"; }
void shipped_dir_override(const std::string& dir) { shipped_override() = dir; }
std::string data_path(std::string_view rel) { return data_dir() + std::string(rel); }
std::string shipped_path(std::string_view rel) { return shipped_dir() + std::string(rel); }
// nullopt means the file could not be opened. An empty file gives an empty string instead. Binary
// mode keeps line endings as they are on disk.
std::optional<std::string> file_read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
// Opening truncates an existing file. If the open fails, the stream is already in a failed state,
// so the write does nothing and the result is false.
bool file_write(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}
bool file_delete(const std::string& path) { return std::remove(path.c_str()) == 0; }
bool file_exists(const std::string& path) { return std::ifstream(path).good(); }
std::optional<std::string> file_set_aside(const std::string&) { return std::nullopt; }

void rng::set_seed(uint64_t seed) {
    seed_ = seed;
    // This is one generator step taken from the seed itself. The increment is odd, which the
    // generator needs to run through all 2^64 states before repeating.
    state_ = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    inc_ = 1442695040888963407ULL;
}
uint32_t rng::next_u32() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const uint32_t xs = uint32_t(((old >> 18u) ^ old) >> 27u);
    // The top five bits of the old state pick a rotation from 0 to 31.
    const uint32_t rot = uint32_t(old >> 59u);
    // Rotates right. The mask matters when rot is 0: a shift by 32 would be undefined, while a
    // shift by 0 gives xs | xs, which is xs.
    return (xs >> rot) | (xs << ((32 - rot) & 31));
}
int64_t rng::irandom_range(int64_t lo, int64_t hi) {
    if (hi < lo) std::swap(lo, hi);
    // Both ends are included: for 1 to 6 the remainder is 0 to 5, and a draw of 10 gives 1 + 4 =
    // 5. Equal bounds return lo but still use up a draw.
    return lo + int64_t(next_u32() % uint64_t(hi - lo + 1));
}
// Dividing by 2^32 keeps the fraction below 1: a draw of 2147483648 with hi = 10 gives 5.
double rng::random_real(double hi) { return hi * (next_u32() / 4294967296.0); }
rng& random_global() {
    // Built on first use and shared by all the free functions below, so each draw moves the
    // sequence on for every other caller.
    static rng g;
    return g;
}
void random_set_seed(uint64_t seed) { random_global().set_seed(seed); }
uint64_t random_get_seed() { return random_global().seed(); }
uint64_t randomize() { return random_global().seed(); }
int64_t irandom_range(int64_t lo, int64_t hi) { return random_global().irandom_range(lo, hi); }
double random_real(double hi) { return random_global().random_real(hi); }

void url_open(const std::string&) {}
std::string os_get_language() { return "en"; }
// A string_view need not end in a null character, so its length is passed to the format
// explicitly.
void debug_console_write(std::string_view line) { std::fprintf(stderr, "%.*s\n", int(line.size()), line.data()); }
void log_line(std::string_view line) { std::fprintf(stderr, "%.*s\n", int(line.size()), line.data()); }
void show_error(const std::string& title, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
}
void achievement_update() {}
void achievement_set(std::string_view) {}

namespace detail {
bool dialog_handle_event(const SDL_Event&) { return false; }
void dialog_draw() {}
void http_poll() {}
void http_shutdown() {}
// Reports false, in agreement with audio_available.
bool audio_init() { return false; }
void audio_poll() {}
void audio_shutdown() {}
}  // namespace detail

}  // namespace plat
