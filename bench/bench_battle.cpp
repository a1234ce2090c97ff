// The automatic battle without a screen: a stage-30-sized battle (seven units a side, most of
// them with effects that fire on turn starts, hits, kills and deaths, a fixed seed) at the
// fastest battle speed, its frames stepped without drawing. Reports the time per battle, the
// frames a battle takes and the cost of one frame.

#include "bench_support.h"
#include "bench_room.h"

#include <chrono>
#include <unordered_set>
#include <vector>

#include "assets/assets.h"
#include "battle/battle.h"
#include "battle/card.h"
#include "battle/game_manager.h"
#include "catalogues/catalogues.h"
#include "core/click_manager.h"
#include "core/kit_hooks.h"
#include "core/lang.h"
#include "core/sound_manager.h"
#include "core/text.h"
#include "core/user_data.h"
#include "platform/files.h"
#include "platform/harness.h"
#include "platform/text.h"

namespace {

// The game room's instances as it opened, before any battle: the room every battle starts from.
std::unordered_set<int>& room_as_opened() {
    static std::unordered_set<int> ids;
    return ids;
}

obj_game_manager* room_open() {
    static bool open = false;
    if (!open) {
        open = bench::game_room_open();
        room_as_opened() = bench::room_ids();
    }
    return game_manager();
}

// Player and enemy cards of a late stage: shields, taunts, splash, poison, revives, death
// summons, turn-start volleys and growth.
constexpr int PLAYER[] = {1, 5, 24, 27, 12, 26, 13};
constexpr int ENEMY[] = {2, 10, 23, 25, 21, 24, 16};

// Every battle starts from the room as it opened: no card, and nothing an earlier battle left
// behind (its "Get IQ" panel with its fade, labels and button, effect objects).
void battle_setup(obj_game_manager* gm) {
    for (obj_card* c : plat::all<obj_card>()) c->destroy();
    bench::room_sweep(room_as_opened());
    plat::frame_step_only();
    gm->battle = battle_state{};
    gm->battle.battle_speed = 3;
    gm->battle.rng_reseed(30030);
    gm->run.hp = gm->run.max_hp = 100000;
    for (int i : PLAYER) card_create_obj(0, 0, CARD_TYPE::CHARA, i);
    for (int i : ENEMY) card_create_obj(0, 0, CARD_TYPE::ENEMY, i);
    gm->battle.isBattle = gm->battle.isStart = true;
}

void BM_headless_battle(benchmark::State& state) {
    obj_game_manager* gm = room_open();
    bench::clean_room room(state, "BM_headless_battle");
    double frames_total = 0, battles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        battle_setup(gm);
        if (!room.check()) break;
        state.ResumeTiming();
        int n = 0;
        while (!(gm->battle.isEnd && !gm->battle.isBattle) && n < 100000) {
            plat::frame_step_only();
            ++n;
        }
        frames_total += n;
        ++battles;
    }
    state.counters["frames_per_battle"] = frames_total / std::max(1.0, battles);
    state.counters["time_per_frame"] = benchmark::Counter(frames_total, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_headless_battle)->Unit(benchmark::kMillisecond);

// The same battle drawn at normal speed through the software renderer, with the pointer over
// a unit so its tooltip shows: the per-frame work of the busiest frames (every unit on its
// line, floating numbers, particles, shakes).
void BM_battle_frame_drawn(benchmark::State& state) {
    obj_game_manager* gm = room_open();
    bench::clean_room room(state, "BM_battle_frame_drawn");
    std::vector<double> us;
    for (auto _ : state) {
        state.PauseTiming();
        battle_setup(gm);
        if (!room.check()) break;
        gm->battle.battle_speed = 1;
        for (int i = 0; i < 30; ++i) plat::frame();
        if (obj_card* c = gm->battle.chara_arr.empty() ? nullptr : gm->battle.chara_arr.back().get())
            plat::harness::mouse_move(c->x, c->y);
        state.ResumeTiming();
        for (int i = 0; i < 600 && !(gm->battle.isEnd && !gm->battle.isBattle); ++i) {
            plat::frame();
            us.push_back(plat::last_frame_work_us());
        }
    }
    bench::frame_counters(state, us);
}
BENCHMARK(BM_battle_frame_drawn)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return bench::main(argc, argv); }
