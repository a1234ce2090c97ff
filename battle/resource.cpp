#include "battle/resource.h"

#include <cmath>

#include "battle/game_manager.h"
#include "catalogues/codes.h"

int* resource_cnt_ref(int resource_type) {
    obj_game_manager* gm = game_manager();
    if (!gm) return nullptr;
    switch (resource_type) {
    case RESOURCE_TYPE::GOLD: return &gm->resource_gold;
    case RESOURCE_TYPE::BOOK: return &gm->resource_book;
    case RESOURCE_TYPE::FAITH: return &gm->resource_faith;
    case RESOURCE_TYPE::SKULL: return &gm->resource_skull;
    case RESOURCE_TYPE::POWER: return &gm->resource_power;
    case RESOURCE_TYPE::HEART: return &gm->resource_heart;
    case RESOURCE_TYPE::SCORE: return &gm->resource_score;
    case RESOURCE_TYPE::SOUL: return &gm->resource_soul;
    case RESOURCE_TYPE::TARVISH: return &gm->resource_tarvish;
    default: return nullptr;
    }
}

int resource_cnt_get(int resource_type) {
    if (!game_room_check()) return 0;
    const int* n = resource_cnt_ref(resource_type);
    return n ? *n : 0;
}

double buff_get(int buff_type) {
    if (!game_room_check()) return 0;
    const obj_game_manager* gm = game_manager();
    const auto it = gm->buff_st.find(std::to_string(buff_type));
    return it != gm->buff_st.end() && it->is_number() ? it->get<double>() : 0;
}

double iq_calc(double amount) {
    if (!game_room_check()) return amount;
    const int diff = game_manager()->diff_type;
    if (diff == DIFF_TYPE::EASY) return std::floor(amount * 1.5);
    if (diff >= DIFF_TYPE::VELMARK) return std::ceil(amount * 0.7);
    return amount;
}
