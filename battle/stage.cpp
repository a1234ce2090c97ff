/*
 * Sets up a battle at the start of a stage, from the shuffled draw pile to the finished enemy
 * line. Control enters at stage_reset, which reseeds the generator, rebuilds the piles and clears
 * the per-stage state, then hands over to battle_init to choose a formation and create and scale
 * its cards. The stage-number functions in between only compute: they map a stage to its table,
 * its bonus and an enemy's stats. Both setup steps draw from the generator in battle_state, while
 * run_state carries the used formation positions from one stage to the next.
 */
#include "battle/stage.h"

#include <algorithm>
#include <cmath>

#include "battle/battle_end.h"
#include "battle/card.h"
#include "battle/hand.h"
#include "catalogues/catalogues.h"
#include "core/global_vars.h"
#include "core/helpers.h"
#include "core/house_ad.h"
#include "core/tween.h"
#include "core/text.h"
#include "core/widgets.h"

namespace {

// Stages 1-4 share one list, stage 5 has its own, and so on for each group of five.
const std::vector<formation> formations_1_4 = {
    {9, 11, 9, 9, 9, 11, 9},
    {8, 8, 35, 14, 17, 17, 17},
    {16, 10, 16, 16, 10, 17, 17},
    {17, 17, 8, 8, 17, 17, 8},
    {11, 10, 11, 17, 17, 10, 10},
    {18, 18, 18, 17, 17, 17, 17},
    {17, 17, 17, 1012, 18, 18, 18},
};
const std::vector<formation> formations_5 = {
    {9, 9, 18, 18, 16, 16, 22},
    {1012, 1012, 1012, 1012, 1012, 1012, 1028},
    {1024, 1024, 1024, 1024, 1024, 1024, 1025},
};
const std::vector<formation> formations_6_9 = {
    {13, 13, 13, 15, 15, 34, 31},
    {15, 15, 24, 24, 23, 23, 23},
    {27, 27, 27, 23, 23, 23, 27},
    {25, 26, 25, 26, 25, 26, 27},
    {23, 31, 23, 31, 23, 31, 34},
};
const std::vector<formation> formations_10 = {
    {24, 31, 24, 31, 24, 31, 21},
    {15, 24, 15, 24, 15, 24, 57},
};
const std::vector<formation> formations_11_14 = {
    {24, 4, 23, 4, 23, 24, 4},
    {19, 32, 32, 45, 19, 45, 45},
    {45, 45, 36, 75, 75, 75, 4},
    {4, 27, 56, 56, 56, 51, 75},
    {36, 36, 36, 36, 36, 36, 36},
    {4, 4, 4, 4, 51, 51, 51},
};
const std::vector<formation> formations_15 = {
    {1003, 1003, 1003, 1003, 1003, 1003, 39},
    {1029, 1029, 1029, 1029, 1029, 1029, 1026},
};
const std::vector<formation> formations_16_19 = {
    {42, 2, 42, 3, 37, 3, 2},
    {60, 5, 60, 5, 60, 5, 60},
    {13, 42, 44, 42, 44, 42, 44},
    {26, 33, 26, 33, 26, 33, 26},
    {32, 40, 32, 40, 32, 40, 32},
};
const std::vector<formation> formations_20 = {
    {28, 28, 28, 28, 28, 28, 61},
    {1027, 1027, 1027, 1027, 1027, 1027, 79},
};
const std::vector<formation> formations_21_24 = {
    {20, 65, 20, 78, 78, 66, 52},
    {38, 38, 43, 43, 38, 38, 52},
    {49, 78, 38, 78, 38, 78, 49},
    {49, 77, 52, 77, 52, 77, 52},
    {65, 66, 65, 66, 65, 66, 65},
};
const std::vector<formation> formations_25 = {
    {1005, 1005, 1005, 1005, 1005, 1005, 59},
    {1021, 1021, 1021, 1021, 1021, 1021, 82},
};
const std::vector<formation> formations_26_29 = {
    {6, 58, 6, 54, 6, 58, 55},
    {71, 72, 71, 72, 71, 72, 63},
    {74, 47, 54, 47, 54, 47, 54},
    {55, 72, 72, 72, 63, 63, 63},
    {74, 6, 72, 6, 72, 6, 72},
};
// The second formation of the last stage has no boss-marked card, although it is a boss stage.
const std::vector<formation> formations_30 = {
    {76, 43, 54, 76, 54, 43, 7},
    {1022, 1022, 1022, 1022, 1022, 1022, 50},
};

// Row is the stage group minus one, column 0 the four ordinary stages, column 1 the boss stage.
// The six rows must agree with the clamp in stage_group_get and the resize in
// enemy_dup_arr_arr_clean.
const std::vector<formation>* group_tables[6][2] = {
    {&formations_1_4, &formations_5},     {&formations_6_9, &formations_10},
    {&formations_11_14, &formations_15},  {&formations_16_19, &formations_20},
    {&formations_21_24, &formations_25},  {&formations_26_29, &formations_30},
};

// The difficulty factors as tenths, so that floor() of an exact product is exact.
int factor_apply(int value, int tenths) { return value * tenths / 10; }

}  // namespace

// Adding 4 makes the integer division round up: stage 5 gives 9 / 5 = 1, stage 6 gives 10 / 5 = 2.
// The clamp keeps stages outside 1-30 on a valid row.
int stage_group_get(int stage) { return std::clamp((stage + 4) / 5, 1, 6); }

// The stage is clamped before the modulo, so 0 reads as stage 1 and 31 as boss stage 30. Stage 10
// leads to row 1, column 1, which is formations_10.
const std::vector<formation>& stage_formation_arr_get(int stage) {
    const int s = std::clamp(stage, 1, 30);
    return *group_tables[stage_group_get(s) - 1][s % 5 == 0 ? 1 : 0];
}

// The slope steepens late in the run: stage 9 gives 8, 10 gives 10, 20 gives 20, 21 gives 22, 25
// gives 30, 26 gives 34 and 30 gives 50.
int stage_bonus_get(int stage) {
    if (stage <= 9) return std::max(0, stage - 1);
    if (stage <= 20) return stage;
    if (stage <= 25) return 2 * stage - 20;
    return 4 * stage - 70;
}

// The bonus counts twice and is split in proportion to the card's own stats. A 3/5 card at stage
// 10 has 20 points to share: 7.5 rounds to 8 and 12.5 to 13, giving 11/18. The shares are rounded
// separately, so their sum can differ from the total by one.
enemy_stat_st enemy_stat_scale(int atk, int hp, int stage, int diff_type, bool isBoss) {
    const int b2 = 2 * stage_bonus_get(stage);
    enemy_stat_st out{atk, hp};
    // A 0/0 card has no proportion to split by and would divide by zero, so it gets no bonus.
    if (atk + hp > 0) {
        // Exact halves round up (std::lround rounds half away from zero; every share is >= 0).
        out.atk += int(std::lround(double(b2) * atk / (atk + hp)));
        out.hp += int(std::lround(double(b2) * hp / (atk + hp)));
    }
    // The comparisons rely on DIFF_TYPE values rising with difficulty. The factors act after the
    // bonus and round down: 11/18 with 13 tenths on both becomes 14/23.
    if (diff_type >= DIFF_TYPE::HARD) {
        const int atk_tenths = diff_type >= DIFF_TYPE::VELMARK_PLUS_5 ? 16 : 13;
        const int hp_tenths = isBoss && diff_type >= DIFF_TYPE::VELMARK_PLUS_1 ? 17 : 13;
        out.atk = factor_apply(out.atk, atk_tenths);
        out.hp = factor_apply(out.hp, hp_tenths);
    }
    return out;
}

void enemy_dup_arr_arr_clean(std::vector<std::vector<int>>& lists) {
    lists.resize(6);
    for (size_t g = 0; g < lists.size(); ++g) {
        // Ordinary and boss picks of a group are recorded in the same list, so the longer table
        // sets the limit. Group 1 has 7 and 3 formations and keeps positions 0 to 6.
        const int n = int(std::max(group_tables[g][0]->size(), group_tables[g][1]->size()));
        std::erase_if(lists[g], [n](int p) { return p < 0 || p >= n; });
    }
}

// ---- stage start ------------------------------------------------------------------------------

namespace {

bool has_cc(const std::vector<int>& arr, int cc) { return std::find(arr.begin(), arr.end(), cc) != arr.end(); }

// A freeze gained by recycling lasts until the next stage start; a catalogue freeze stays.
void deck_ice_reset(obj_card& c) {
    if (!has_cc(c.cc_arr, CC_TYPE::ICE)) return;
    // The card's own list is compared with its catalogue entry, so only a freeze the catalogue
    // lacks is removed.
    if (!has_cc(meta_card_get(c.card_type, c.card_index).cc_arr, CC_TYPE::ICE))
        std::erase(c.cc_arr, CC_TYPE::ICE);
    cc_update(c);
}

}  // namespace

void stage_reset(battle_state& b, run_state& run) {
    // Reseeding comes before the first shuffle; a draw made earlier would come from the previous
    // stage's sequence.
    b.rng_reseed(rng_stage_seed_get(run));

    // Cards that effects drew during the last battle: still deck cards, back to the pile.
    for (const card_ref& h : card_list(b.hand_arr)) card_hide(h.get());
    b.hand_arr.clear();
    b.discard_arr.clear();
    b.exhaust_arr.clear();
    b.draw_arr.clear();
    // The draw pile is refilled from the deck, not from the piles just cleared, so a deck card
    // returns whichever pile it ended in. References that no longer resolve are left out, which is
    // why the loop after the shuffle needs no null check.
    for (const card_ref& h : b.deck_arr)
        if (h.get()) b.draw_arr.push_back(h);
    b.rng.shuffle(b.draw_arr);
    for (const card_ref& h : b.draw_arr) {
        obj_card* c = h.get();
        c->isControllable = false;
        deck_ice_reset(*c);
    }

    b.isStart = b.isEnd = b.isBattleStart = false;
    b.isStep = true;
    b.left_turn = b.max_turn;
    b.mana = run.max_mana;
    // This covers all card objects, not just the deck, so that the trigger counts start the stage
    // at zero.
    for (obj_card* c : plat::all<obj_card>())
        if (c->passive_effect) c->passive_effect->trigger_times = 0;

    // Runs last because its random picks must follow the deck shuffle in the generator's sequence.
    battle_init(b, run);
}

void battle_init(battle_state& b, run_state& run) {
    const int stage = std::clamp(run.now_stage, 1, 30);
    b.isBoss = stage % 5 == 0;

    // Must precede the indexing below: it guarantees six lists, one for each group number.
    enemy_dup_arr_arr_clean(run.enemy_dup_arr_arr);
    const std::vector<formation>& table = stage_formation_arr_get(stage);
    // A reference into the run state, so the position pushed below is remembered for the group's
    // later stages.
    std::vector<int>& used = run.enemy_dup_arr_arr[size_t(stage_group_get(stage) - 1)];
    const int n = int(table.size());
    auto is_used = [&used](int p) { return std::find(used.begin(), used.end(), p) != used.end(); };
    if (!b.isBoss) {
        // A list that already holds every formation (a hand-edited save) would never let the
        // draw end: the group starts over.
        bool all_used = true;
        for (int p = 0; p < n && all_used; ++p) all_used = is_used(p);
        if (all_used) used.clear();
    }
    // Ordinary stages redraw until the position is unused, which ends because at least one is free
    // by now. The number of draws depends on the used list, so replaying a stage needs the same
    // list as well as the same seed.
    int pos = int(b.rng.irandom_range(0, n - 1));
    while (!b.isBoss && is_used(pos)) pos = int(b.rng.irandom_range(0, n - 1));
    formation form = table[size_t(pos)];
    // Boss stages skip the roll itself, not just the shuffle, and keep the table's slot order. The
    // shuffle works on a copy, leaving the shared table unchanged.
    if (!b.isBoss && random_check(b.rng, 20)) {
        std::vector<int> order(form.begin(), form.end());
        b.rng.shuffle(order);
        std::copy(order.begin(), order.end(), form.begin());
    }
    used.push_back(pos);

    for (int index : form) {
        obj_card* c = card_create_obj(-500, -500, CARD_TYPE::ENEMY, index);
        // An index that yields no card is skipped, and the remaining enemies are still set up.
        if (!c) continue;
        const enemy_stat_st s =
            enemy_stat_scale(c->atk + c->atk_bonus, c->hp + c->hp_bonus, stage, run.diff_type, c->isBoss);
        c->atk = s.atk;
        c->hp = s.hp;
        c->isLive = true;
        c->isDead = false;
        c->card_scale = 0.6;
        card_stat_update(*c);
        cc_update(*c);
    }
    card_type_move_all(CARD_TYPE::ENEMY, speed_frames(b, 15, 7, 4));

    // Records both lines' starting values. It has to follow the scaling loop, or the enemies'
    // origin fields would hold unscaled stats.
    for (card_list* line : {&b.chara_arr, &b.enemy_arr})
        for (const card_ref& h : *line) {
            obj_card* c = h.get();
            if (!c) continue;
            c->atk_origin = c->atk;
            c->hp_origin = c->hp;
            c->total_atk = c->atk + c->atk_bonus;
            c->total_hp = c->hp + c->hp_bonus;
            c->cc_arr_origin = c->cc_arr;
        }

    auto* vars = vars_get();
    // These are the stages right after bosses 5, 15 and 25. The flag is set once the ad is
    // requested, so another call while it is set shows none.
    if ((stage == 6 || stage == 16 || stage == 26) && vars && vars->isMobileAD && !vars->isStageAD) {
        ad_show(10);
        vars->isStageAD = true;
    }
}
