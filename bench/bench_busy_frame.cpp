// The busiest battle frame: seven units on each line swaying, waves of 30 damage numbers
// appearing at once (each shrinking from scale 10 to 3), 4 particle systems, cards shaking, a
// hovered card's tooltip and the manager's heads-up display, in the 1920 x 1080 game room
// drawn into a 1600 x 900 window through the software renderer. Budgets: p99 4 ms and no
// frame over 8 ms, the first appearance of every number size included.
//
// first_wave_max_us is the worst frame of the first wave (every glyph size new), max_us the
// worst of all frames measured.
#include "bench_support.h"
#include "bench_room.h"

#include <algorithm>
#include <string>
#include <vector>

#include "battle/card.h"
#include "battle/game_manager.h"
#include "core/effects.h"
#include "core/float_text.h"
#include "platform/engine.h"
#include "platform/particles.h"
#include "platform/text.h"

namespace {

void bm_battle_frame(benchmark::State& state) {
    if (!bench::game_room_open()) {
        state.SkipWithError("no headless renderer or game room");
        return;
    }
    obj_game_manager* gm = game_manager();
    for (obj_card* c : plat::all<obj_card>()) c->destroy();
    plat::harness::run_frames(1);
    const int player[] = {1, 5, 24, 32, 47, 13, 29};
    const int enemy[] = {2, 10, 43, 36, 23, 21, 7};
    for (int i = 0; i < 7; ++i) {
        card_create_obj(0, 0, CARD_TYPE::CHARA, player[i], {NONE_VALUE, i == 4});
        card_create_obj(-500, -500, CARD_TYPE::ENEMY, enemy[i]);
    }
    plat::harness::run_frames(80);   // the fade-in and the moves into the lines are over
    std::vector<obj_card*> units;
    for (const card_list* l : {&gm->battle.chara_arr, &gm->battle.enemy_arr})
        for (const card_ref& h : *l) units.push_back(h.get());
    plat::harness::mouse_move(units[3]->x, units[3]->y);   // its tooltip shows
    plat::harness::run_frames(2);

    std::vector<int> systems;
    const int effects[] = {9, 5, 4, 3};
    auto refresh_particles = [&] {
        for (int ps : systems) plat::part_system_destroy(ps);
        systems.clear();
        for (int k = 0; k < 4; ++k) systems.push_back(plat::part_system_create(effects[k], 300 + 350 * k, 700, -130));
    };
    int wave = 0;
    // 30 numbers over the units, of several lengths, and a few of the struck cards shaking.
    auto strike = [&] {
        for (int i = 0; i < 30; ++i) {
            obj_card* c = units[size_t(i) % units.size()];
            auto* n = plat::create<obj_damage_new>(c->x, c->y, DAMAGE_NUMBER_DEPTH);
            n->inst = plat::handle_base(c);
            n->value = -double((i * 37 + wave * 11) % (i % 3 == 0 ? 9 : i % 3 == 1 ? 99 : 999) + 1);
        }
        for (size_t i = size_t(wave % 2); i < units.size(); i += 3) inst_shake(units[i], 6, 20);
        ++wave;
    };
    std::vector<double> us, first_wave_us;
    state.counters["glyphs_ahead_left"] = double(plat::text_prepare_pending());
    int n = 0;
    for (auto _ : state) {
        if (n % 45 == 0) refresh_particles();
        if (n % 90 == 0) strike();
        plat::frame();
        us.push_back(plat::last_frame_work_us());
        if (n < 90) first_wave_us.push_back(us.back());
        ++n;
    }
    bench::frame_counters(state, us);
    state.counters["max_us"] = *std::max_element(us.begin(), us.end());
    state.counters["first_wave_max_us"] = *std::max_element(first_wave_us.begin(), first_wave_us.end());
    bench::game_room_close();
}
BENCHMARK(bm_battle_frame)->Unit(benchmark::kMillisecond)->Iterations(900);

}  // namespace

int main(int argc, char** argv) { return bench::main(argc, argv); }
