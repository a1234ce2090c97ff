// A stage's setup and the frame of a drag over a full line, in the real game room.
//
// bm_stage_setup: the save hook, the reseed, the piles, the formation and the stage's first
// draw of five cards (run straight from the draw routine; the reshuffle show has nothing to
// show at a stage start). CPU time per stage.
// bm_drag_full_line: seven units a side, a hand of five and one hand card dragged to and fro
// over the player line through the software renderer; p50 and p99 of step+draw per frame.
#include "bench_support.h"
#include "bench_room.h"

#include <cmath>

#include "assets/assets.h"
#include "battle/battle.h"
#include "battle/battle_end.h"
#include "battle/card.h"
#include "battle/game_manager.h"
#include "battle/hand.h"
#include "battle/stage.h"
#include "catalogues/catalogues.h"
#include "core/click_manager.h"
#include "core/effects.h"
#include "core/float_text.h"
#include "core/lang.h"
#include "core/sound_manager.h"
#include "core/text.h"
#include "core/tween.h"
#include "core/user_data.h"
#include "core/widgets.h"
#include "platform/engine.h"
#include "platform/harness.h"
#include "platform/text.h"

namespace {

bool game_room_enter() {
    bench::game_room_opt opt;
    opt.user = nlohmann::json{{"isTuto", false}, {"isSfx", false}};
    opt.settle_frames = 90;
    return bench::game_room_open(opt);
}

// What a stage start leaves running that the next one would replace: its banner, its delayed
// calls and tweens, its particle effects, the lines.
void stage_clear() {
    battle_end();
    for (plat::instance* i : plat::all<obj_inst_ps>()) i->destroy();
    for (plat::instance* i : plat::all<obj_script_alarm>()) i->destroy();
    for (plat::instance* i : plat::all<obj_mover>()) i->destroy();
    for (plat::instance* i : plat::all<obj_prod_text>()) i->destroy();
    plat::harness::run_frames(1);
}

void bm_stage_setup(benchmark::State& state) {
    if (!game_room_enter()) {
        state.SkipWithError("no headless renderer");
        return;
    }
    obj_game_manager* gm = game_manager();
    bench::clean_room room(state, "bm_stage_setup");
    int stage = 0;
    for (auto _ : state) {
        gm->run.now_stage = 1 + stage++ % 29;
        phase_init(1);
        turn_st draw;
        draw.turn_type = TURN_TYPE::CARD_DRAW;
        for (int i = 0; i < 5; ++i) turn_card_draw(draw);
        state.PauseTiming();
        stage_clear();
        for (auto& used : gm->run.enemy_dup_arr_arr) used.clear();
        if (!room.check()) break;
        state.ResumeTiming();
    }
    plat::harness::stop();
}
BENCHMARK(bm_stage_setup)->Unit(benchmark::kMillisecond)->Iterations(200);

void bm_drag_full_line(benchmark::State& state) {
    const bool drag = state.range(0) != 0;
    if (!game_room_enter()) {
        state.SkipWithError("no headless renderer");
        return;
    }
    obj_game_manager* gm = game_manager();
    const int player[] = {1, 5, 24, 32, 47, 13, 29};
    const int enemy[] = {2, 10, 43, 36, 23, 21, 7};
    for (int i = 0; i < 7; ++i) {
        card_create_obj(0, 0, CARD_TYPE::CHARA, player[i], {NONE_VALUE, i == 4});
        card_create_obj(-500, -500, CARD_TYPE::ENEMY, enemy[i]);
    }
    for (int index : {12, 28, 46, 6, 18})
        card_list_push(gm->battle.hand_arr, card_create_obj(CARD_DECK_X, CARD_DECK_Y, CARD_TYPE::DECK_CHARA, index));
    card_type_move_all(CARD_TYPE::HAND);
    plat::harness::run_frames(60);
    obj_card* dragged = gm->battle.hand_arr[2].get();
    if (drag) {
        plat::harness::mouse_move(dragged->x, dragged->y);
        plat::harness::mouse_press(dragged->x, dragged->y);
        plat::harness::run_frames(12);   // held long enough to become a drag
    }
    std::vector<double> us;
    int n = 0;
    for (auto _ : state) {
        const double t = n++ * 0.05;
        if (drag) plat::harness::mouse_move(760 + 560 * std::sin(t), 530 + 40 * std::cos(t * 1.7));
        plat::frame();
        us.push_back(plat::last_frame_work_us());
    }
    bench::frame_counters(state, us);
    if (drag) plat::harness::mouse_release(760, 530);
    plat::harness::stop();
}
// 1: the drag; 0: the same screen with the pointer at rest, for comparison.
BENCHMARK(bm_drag_full_line)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

int main(int argc, char** argv) { return bench::main(argc, argv); }
