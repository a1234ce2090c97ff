// Start-up time: from starting the process to its first presented frame, for a program that
// starts the engine the way the game does (window, renderer, audio, the game font, a first
// room with its manager) against a bare SDL program that only opens a window and presents
// (bare_window). Run with `--first-frame` this program is the engine side itself: it prints
// the monotonic clock at its first present and exits, which nothing in the game can do.
//
// Both children run on the same video driver (SDL_VIDEODRIVER as set by the caller).
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/text.h"

extern char** environ;

namespace {

long long now_ns() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

struct obj_first_manager : plat::instance {
    void on_draw() override {
        plat::draw_sprite("spr_startup_logo", 0, 960, 540);
        plat::rich_text("Sevenline").scale(2).align(plat::halign::center).draw(960, 700);
    }
};

int first_frame_child() {
    plat::sprite_add("spr_startup_logo", {256, 256, 1, 128, 128, {}, [](plat::image& c, int) {
                         c.fill_round_rect(0, 0, 256, 256, 32, {40, 60, 120, 255});
                         c.fill_circle(128, 128, 90, {240, 200, 80, 255});
                     }});
    if (!plat::init(plat::config{})) return 1;
    const plat::font_id f = plat::font_add(plat::shipped_path("font/NotoSansCJKkr-Medium.ttf"), 17);
    if (f != plat::NO_FONT) plat::font_set_default(f);
    plat::room_add({"rm_init", 0x000000, [] { plat::create<obj_first_manager>(0, 0, 0); }});
    plat::start_room("rm_init");
    plat::frame();  // presents
    std::printf("%lld\n", now_ns());
    std::fflush(stdout);
    plat::shutdown();
    return 0;
}

std::string self_path;

// Runs a program and answers milliseconds from spawning it to the present it reports.
double time_to_first_frame(const std::vector<std::string>& argv) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const long long t0 = now_ns();
    const int rc = posix_spawn(&pid, args[0], &fa, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return -1;
    }
    std::string out;
    char buf[64];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || out.empty()) return -1;
    return (std::stoll(out) - t0) / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void bm_startup_vs_bare(benchmark::State& state) {
    const std::string bare = std::string(SEVENLINE_BINARY_DIR) + "/bench/bare_window";
    std::vector<double> game_ms, bare_ms, ratio;
    for (auto _ : state) {
        // Alternate so that drift in the machine's speed hits both alike.
        const double g = time_to_first_frame({self_path, "--first-frame"});
        const double b = time_to_first_frame({bare});
        if (g < 0 || b < 0) {
            state.SkipWithError("a child program failed (is a video driver available?)");
            return;
        }
        game_ms.push_back(g);
        bare_ms.push_back(b);
        ratio.push_back(g / b);
        state.SetIterationTime(g / 1000.0);
    }
    state.counters["game_ms"] = median(game_ms);
    state.counters["bare_ms"] = median(bare_ms);
    state.counters["ratio"] = median(ratio);
}
BENCHMARK(bm_startup_vs_bare)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

int main(int argc, char** argv) {
    plat::shipped_dir_override(SEVENLINE_BINARY_DIR);
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--first-frame") == 0) return first_frame_child();
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    self_path = n > 0 ? std::string(buf, size_t(n)) : argv[0];
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
