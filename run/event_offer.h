#pragma once
// The reward offer: what the tiles of a reward screen hold and what each costs.
//
// An offer is computed whole before any tile is made, from the run's counters and one
// generator that the screen has reseeded with the run's seed, the stage and the rerolls made
// on this screen; so one stage and reroll count always give the same offer, also in a
// continued run. Nothing here touches the screen or the manager: the reward screen
// (run/event_choice.h) builds its tiles from the result.
//
// Prices are whole numbers computed exactly (integer arithmetic on the fractions), so a
// product that is whole is never pushed up by a floating-point rounding.

#include <vector>

#include <nlohmann/json.hpp>

#include "catalogues/pools.h"
#include "core/global.h"
#include "platform/random.h"

// One reward choice. Which fields mean something depends on the kind (EC_TYPE).
struct event_st {
    int ec_type = NONE_VALUE;
    int card_index = NONE_VALUE;        // unit and tool kinds
    int rt_change_type = NONE_VALUE;    // unit kinds: the resource type that replaces the card's
    int resource_type = NONE_VALUE;     // RESOURCE_SMALL: gains 2
    int resource_type2 = NONE_VALUE;    // RESOURCE_SMALL: gains 1
    meta_pack pack;                     // pack kinds
    std::vector<pack_card> card_arr;    // pack kinds: the cards drawn for the opening

    // The array form [kind, parameters...], as debug lines and tests print it.
    nlohmann::json to_json() const;
};

bool event_is_card(int ec_type);       // 4, 5, 7, 8
bool event_is_unit(int ec_type);       // 4, 7
bool event_is_tool(int ec_type);       // 5, 8
bool event_is_pack(int ec_type);       // 18, 19

// Whether `b` repeats `a` within one offer: packs of the same kind by pack type, every other
// kind when the two are equal element by element.
bool event_dup_check(const event_st& a, const event_st& b);

// What the offer depends on in the run.
struct offer_param_st {
    int now_stage = 1;
    int diff_type = 2;
    bool isOptionCardpack = true;
    int shop_mana_cnt = 0;
    int shop_reward_up_cnt = 0;
    int shop_card_draw_up_cnt = 0;
    int shop_skill_upgrade_cnt = 0;
};

struct offer_tile_st {
    event_st event;
    int tier = NONE_VALUE;   // card and pack kinds: what sets the base price and the name colour
    int cost = 0;
    bool isDc = false;
    int dc_per = 0;
};

struct offer_st {
    bool isBoss = false;
    std::vector<offer_tile_st> tiles;
};

// Tiles per screen and cards per pack.
int event_cnt_get(int shop_reward_up_cnt);
bool stage_boss_check(int now_stage);
// The kinds each tile is drawn from.
std::vector<int> event_kind_arr_get(const offer_param_st& param, bool isBoss);

// A tier roll: 3 % tier 3, 19 % tier 2, else tier 1.
int event_tier_roll(plat::rng& rng);
// A new choice of the kind with its content drawn; `event_cnt` bounds a pack's drawn cards.
event_st event_choice_calc(int ec_type, int event_cnt, plat::rng& rng);
// The catalogue tier of a card or pack choice (NONE_VALUE for the other kinds).
int event_tier_get(const event_st& event);
int event_base_price_get(int ec_type, int tier);

// Every step of a tile's price: the stage rise, the rise of difficulty 7 and up, the free
// boss screen, then the discount of `dc_per` percent (0: none).
int event_price_calc(int base, int now_stage, int diff_type, bool isBoss, int dc_per);
// The reroll price with `reroll_cnt` rerolls already made on this screen.
int reroll_cost_get(int reroll_cnt, int now_stage, bool isBoss);

// The whole offer, drawing from `rng` in the order kinds, contents, discounts, percents.
offer_st event_offer_make(const offer_param_st& param, plat::rng& rng);
