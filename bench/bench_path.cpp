// The way a new player goes, frame by frame: the title, character select, character setting,
// the game room and its first stage start, then stage starts that each deal 20 cards never
// seen before and change the music track. Booted as the game starts (boot room, services,
// music and sound effects made ahead) into a private data dir, with the sound effects on, no
// frame waiting for a picture being painted and the saves written behind, as in the game.
//
// Every frame is timed on the wall clock from the start of the frame to its end, the room
// change at its end included. Budget: no frame over 16.7 ms.
//
// <part>_worst_ms: the slowest frame of that part of the way; <part>_at: its frame number
// counted from the start of the part; worst_frame_ms: the slowest frame of the whole way;
// worst_frame_cpu_ms: the most CPU time the main thread spent on one frame of it.
#include "bench_support.h"
#include "bench_room.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "battle/battle.h"
#include "battle/card.h"
#include "battle/game_manager.h"
#include "battle/stage.h"
#include "catalogues/catalogues.h"
#include "core/fade.h"
#include "core/global_manager.h"
#include "core/sound_manager.h"
#include "core/tween.h"
#include "core/user_data.h"
#include "platform/core_internal.h"
#include "platform/internal.h"
#include "platform/workers.h"
#include "platform/engine.h"
#include "platform/harness.h"
#include "run/menus.h"
#include "run/run.h"

namespace {

struct part {
    std::string name;
    std::vector<double> ms, cpu_ms;
};

part run_part(std::string name, int frames) {
    part p{std::move(name), {}, {}};
    for (int i = 0; i < frames; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = bench::thread_cpu_us();
        plat::frame();
        p.ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        p.cpu_ms.push_back((bench::thread_cpu_us() - c0) / 1000);
    }
    return p;
}

// The next stage as the run starts it, with 20 fresh cards on the board and in the hand
// besides what the stage deals itself, and the next music track, all in one frame.
void stage_with_new_cards(bench::new_cards_dealer& cards) {
    script_alarm([&cards](const nlohmann::json&) {
        obj_game_manager* gm = game_manager();
        if (!gm) return;
        for (obj_card* c : plat::all<obj_card>())
            if (c->card_type == CARD_TYPE::ENEMY || c->card_type == CARD_TYPE::CHARA) c->destroy();
        gm->battle.chara_arr.clear();
        gm->battle.enemy_arr.clear();
        gm->run.now_stage = std::min(gm->run.now_stage + 1, gm->run.max_stage);
        game_room_flow_get().phase_init(1);
        cards.deal(*gm);
        if (obj_sound_manager* sm = sound_manager()) sm->bgm_next();
    }, NONE_VALUE, 1);
}

void bm_title_to_stage(benchmark::State& state) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "sevenline-bench-XXXXXX").string();
    if (char* dir = mkdtemp(tmpl.data())) setenv("XDG_DATA_HOME", dir, 1);
    // As in the game: the picture workers run below the main thread's priority.
    plat::detail::workers_start(true);
    if (!plat::harness::start(1600, 900)) {
        state.SkipWithError("no headless renderer");
        return;
    }
    // As the game starts: the saves' writer comes up with the engine, before the first frame
    // starts loading libraries on workers.
    plat::detail::set_write_behind(true);
    game_register();
    assets::music_prepare();
    assets::effects_prepare();
    plat::start_room(BOOT_ROOM);
    plat::harness::run_frames(1);
    user_var_set("isTuto", false);
    user_var_set("isSfx", true);
    user_var_set("isBgm", true);
    plat::detail::set_skip_unready_pictures(true);

    std::vector<part> parts;
    for (auto _ : state) {
        plat::room_goto(RM_TITLE);
        parts.push_back(run_part("title", 120));
        rm_go(RM_CHARA_SELECT);
        parts.push_back(run_part("chara_select", 120));
        rm_go(RM_CHARA_SETTING);
        parts.push_back(run_part("chara_setting", 120));
        rm_go(RM_GAME);
        parts.push_back(run_part("game_room", 200));
        bench::new_cards_dealer cards;
        for (int s = 0; s < 3; ++s) {
            stage_with_new_cards(cards);
            parts.push_back(run_part("stage" + std::to_string(s + 1), 150));
        }
    }
    double worst = 0, worst_cpu = 0;
    for (const part& p : parts) {
        const auto it = std::max_element(p.ms.begin(), p.ms.end());
        state.counters[p.name + "_worst_ms"] = *it;
        state.counters[p.name + "_at"] = double(it - p.ms.begin());
        worst = std::max(worst, *it);
        worst_cpu = std::max(worst_cpu, *std::max_element(p.cpu_ms.begin(), p.cpu_ms.end()));
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["worst_frame_cpu_ms"] = worst_cpu;
    plat::harness::stop();
}
BENCHMARK(bm_title_to_stage)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return bench::main(argc, argv); }
