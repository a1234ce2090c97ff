/*
 * Computes effect amounts by switching on the record's kind and combining its `value` with counts
 * that the caller has gathered beforehand. Nothing is looked up or stored here, so an amount is
 * only as current as the inputs passed in.
 */
#include "catalogues/effect_values.h"

#include <algorithm>
#include <cmath>

#include "catalogues/codes.h"

bool skill_damage_kind_is(int f) {
    using namespace CARD_FUNC_TYPE;
    return f == DAMAGE || f == DAMAGE_TIMES || f == DAMAGE_ATK_PERCENT || f == DAMAGE_PER_RESOURCE ||
           f == DAMAGE_PLUS_RESOURCE || f == DAMAGE_GROWING;
}

int skill_damage_tarvish_get(const skill_damage_in_st& in) {
    return (in.isEnemy ? 0 : in.tarvish_cnt) + in.line_tarvish;
}

int skill_damage_get(const effect_st& e, const skill_damage_in_st& in) {
    using namespace CARD_FUNC_TYPE;
    int amount = 0;
    switch (e.card_func_type) {
        case DAMAGE:
        case DAMAGE_TIMES: amount = e.value; break;
        case DAMAGE_ATK_PERCENT:
            // Rounds down before any bonus is added: attack 7 at value 50 gives 3.5, so 3.
            amount = int(std::floor(double(in.holder_total_atk) * e.value / 100.0));
            break;
        case DAMAGE_PER_RESOURCE: amount = e.value * in.resource_cnt + e.base_value; break;
        case DAMAGE_PLUS_RESOURCE: amount = e.value + in.resource_cnt; break;
        case DAMAGE_GROWING: amount = e.value + in.resource_cnt + in.growth; break;
        // Leaves before the bonus below, so a kind without skill damage stays 0 even when the
        // TARVISH count is high.
        default: return 0;
    }
    amount += skill_damage_tarvish_get(in);
    // The doubling covers the bonus too: value 3 with a bonus of 2 deals 10, not 8.
    return in.isDouble ? amount * 2 : amount;
}

bool skill_damage_double_is(const std::vector<int>& cc_arr) {
    return std::find(cc_arr.begin(), cc_arr.end(), CC_TYPE::SKILL_DAMAGE_DOUBLE) != cc_arr.end();
}

int stat_effect_amount_get(const effect_st& e, int resource_cnt, int growth) {
    using namespace CARD_FUNC_TYPE;
    switch (e.card_func_type) {
        case STAT_UP:
        // STAT_DOWN gives its amount with the same sign as STAT_UP; the caller has to apply the
        // direction.
        case STAT_DOWN: return e.value;
        case STAT_UP_PLUS_RESOURCE:
        case SACRIFICE_STAT_UP_PLUS_RESOURCE:
        case STAT_DOWN_PLUS_RESOURCE: return e.value + resource_cnt;
        case STAT_UP_PER_RESOURCE:
        // Value 2 with count 3 and base 1 gives 7; a count of 0 leaves the base alone.
        case SACRIFICE_STAT_UP_PER_RESOURCE: return e.value * resource_cnt + e.base_value;
        case STAT_UP_GROWING: return e.value + resource_cnt + growth;
        default: return 0;
    }
}

int iq_effect_amount_get(const effect_st& e, int resource_cnt) {
    if (e.card_func_type == CARD_FUNC_TYPE::IQ_GAIN || e.card_func_type == CARD_FUNC_TYPE::KILL_IQ_GAIN) return e.value;
    if (e.card_func_type == CARD_FUNC_TYPE::IQ_GAIN_PER_RESOURCE) return e.value * resource_cnt;
    return 0;
}
