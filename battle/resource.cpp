/*
 * Scales an amount by difficulty: 15 becomes 22 on EASY, 11 from VELMARK up, otherwise stays 15.
 */
#include "battle/resource.h"

#include <cmath>

#include "battle/battle_state.h"
#include "catalogues/codes.h"

double iq_calc(const run_state& run, double amount) {
    if (run.diff_type == DIFF_TYPE::EASY) return std::floor(amount * 1.5);
    if (run.diff_type >= DIFF_TYPE::VELMARK) return std::ceil(amount * 0.7);
    return amount;
}
