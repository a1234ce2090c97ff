#include "battle/resource.h"

#include <cmath>

#include "battle/game_manager.h"
#include "catalogues/codes.h"

int* resource_cnt_ref(int resource_type) {
    obj_game_manager* gm = game_manager();
    return gm ? gm->run.resource_ref(resource_type) : nullptr;
}

int resource_cnt_get(int resource_type) {
    if (!game_room_check()) return 0;
    return game_manager()->run.resource_get(resource_type);
}

double buff_get(int buff_type) {
    if (!game_room_check()) return 0;
    return game_manager()->run.buff_get(buff_type);
}

double iq_calc(double amount) {
    if (!game_room_check()) return amount;
    return iq_calc(game_manager()->run, amount);
}

double iq_calc(const run_state& run, double amount) {
    if (run.diff_type == DIFF_TYPE::EASY) return std::floor(amount * 1.5);
    if (run.diff_type >= DIFF_TYPE::VELMARK) return std::ceil(amount * 0.7);
    return amount;
}
