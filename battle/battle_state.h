#pragma once
// The state of a run and of its current battle, apart from the screen.
//
// `run_state` is what a run carries from stage to stage and what save.dat holds; `battle_state`
// is the battle in the game room: piles, lines, the trigger registry, the turn queue, its
// gates and the rules' generator. Both are plain values owned by the game-room manager
// (`obj_game_manager::run` and `::battle`); the battle rules read and change them and never
// touch a widget, so a battle can be set up and played in a test without a screen.
//
// Field names are the game's own names for them. Lists hold card handles: a destroyed card
// drops out of every list at once, and a handle kept elsewhere stops resolving.
//
// Every rule that draws a random number draws from `battle_state::rng`: shuffles, formations,
// chances, targets, offers. Shakes, particles, sounds and the mascot draw from the looks
// generator (core/looks_random.h), so how long a shake lasts never changes the next draw.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/turn.h"
#include "catalogues/codes.h"
#include "core/global.h"
#include "platform/random.h"

// The run resources are indexed by their code (RESOURCE_TYPE 1 to 9); slot 0 is unused.
constexpr int RESOURCE_TYPE_CNT = code_max_get(RESOURCE_TYPE::names);

struct run_state {
    // ---- run ----
    int now_stage = 1;
    int max_stage = 30;
    int diff_type = 2;
    int main_char_index = 1;
    int skill_index = NONE_VALUE;
    int start_skill_index = NONE_VALUE;
    int64_t game_seed = 0;
    bool isTuto = true;
    bool isOptionCardpack = true;
    bool isGameover = false;
    double total_score = 0;
    std::vector<int> death_cause_arr;                    // DEATH_CAUSE codes
    std::vector<std::vector<int>> enemy_dup_arr_arr = std::vector<std::vector<int>>(6);

    // ---- economy ----
    double hp = 50;                                      // IQ
    double max_hp = 100;
    int max_mana = 3;                                    // dia per turn
    std::array<int, RESOURCE_TYPE_CNT + 1> resource_arr{};
    // Growth counters by buff_type; a kind never grown is absent and reads 0.
    std::map<int, int> buff_st;

    // ---- statistics ----
    double total_iq_gain = 0, total_iq_use = 0, total_iq_lose = 0;
    int total_gain_card_cnt = 0, total_delete_card_cnt = 0, total_reroll_cnt = 0,
        total_turn_end_cnt = 0, total_resource_score = 0;
    int best_total_card_index = NONE_VALUE, best_atk_card_index = NONE_VALUE,
        best_hp_card_index = NONE_VALUE;
    int best_total_atk = 0, best_total_hp = 0, best_atk_atk = 0, best_atk_hp = 0,
        best_hp_atk = 0, best_hp_hp = 0;
    // Plays per card, keyed "card_type:card_index".
    std::map<std::string, int> total_card_use_cnt_st;
    std::vector<nlohmann::json> result_top_use_cnt_arr;

    // ---- shop counters ----
    int reroll_cnt = 0, shop_mana_cnt = 0, shop_reward_up_cnt = 0, shop_card_draw_up_cnt = 0,
        shop_skill_upgrade_cnt = 0, delete_cost_dc_stack = 0;

    // The counter of a resource; nullptr for a code outside 1 to 9.
    int* resource_ref(int resource_type);
    int resource_get(int resource_type) const;
    // The growth counter of a buff kind, 0 when never grown.
    int buff_get(int buff_type) const;
    void buff_add(int buff_type, int amount);
};

// The save.dat key of a resource counter ("resource_power" ...), "" for another code.
std::string resource_key_get(int resource_type);

// Maximum IQ at the start of a run of the difficulty.
int start_max_hp_get(int diff_type);

// The seeds of the rules' generator: every stage starts from the run's seed plus the stage;
// the reward screen from that plus 100 per reroll made on it, so one stage and reroll count
// always give the same offer, also in a continued run.
inline int64_t rng_stage_seed_get(const run_state& run) { return run.game_seed + run.now_stage; }
inline int64_t rng_offer_seed_get(const run_state& run) {
    return run.game_seed + run.now_stage + 100 * int64_t(run.reroll_cnt);
}

struct battle_state {
    // ---- stage ----
    bool isBoss = false;
    int battle_speed = 1;                                // 1 normal, 2 fast, 3 fastest
    int mana = 3;                                        // dia left this turn
    int max_turn = 4, left_turn = 4;

    // ---- queue and gates ----
    turn_queue turn_arr;
    int delay = 0;
    bool isTurnProd = false;
    bool isBattle = false;
    bool isStart = false;
    bool isBattleStart = false;
    bool isEnd = false;
    bool isStep = true;
    int battle_result = NONE_VALUE;                      // BATTLE_RESULT
    // Damage, deaths, summons and revives so far, and the rounds begun since the last of them:
    // a battle in which nothing happens for too long ends as a draw.
    int64_t act_cnt = 0, act_cnt_round = 0;
    int quiet_rounds = 0;

    // Trigger registry: by CARD_TRIGGER_TYPE, the holders in registration order.
    std::map<int, card_list> passive_st;

    // ---- piles (CARD_LIST_TYPE) ----
    card_list deck_arr, draw_arr, discard_arr, exhaust_arr, hand_arr, skill_arr;
    // ---- lines and their side lists, left to right ----
    card_list chara_arr, enemy_arr;
    card_list chara_taunt_arr, enemy_taunt_arr;
    card_list chara_summon_arr, enemy_summon_arr;        // the cards last summoned
    card_list chara_revive_arr, enemy_revive_arr;        // the card last revived

    // The rules' generator; reseeded at every stage start and on the reward screen.
    plat::rng rng;

    // A pile by CARD_LIST_TYPE (1 to 6); nullptr for any other code.
    card_list* pile_get(int list_type);
    // A side's lists (isEnemy: the enemy side).
    card_list& line_get(bool isEnemy) { return isEnemy ? enemy_arr : chara_arr; }
    card_list& taunt_get(bool isEnemy) { return isEnemy ? enemy_taunt_arr : chara_taunt_arr; }
    card_list& summon_get(bool isEnemy) { return isEnemy ? enemy_summon_arr : chara_summon_arr; }
    card_list& revive_get(bool isEnemy) { return isEnemy ? enemy_revive_arr : chara_revive_arr; }
    // Every list a card can stand in, piles first.
    std::vector<card_list*> lists_all();

    // Stage start: seed + stage; the reward screen: seed + stage + 100 x rerolls.
    void rng_reseed(int64_t seed) { rng.set_seed(uint64_t(seed)); }
};

// Frame counts that come in triples, one per battle speed of the state.
inline int speed_frames(const battle_state& bs, int normal, int fast, int fastest) {
    return bs.battle_speed == 3 ? fastest : bs.battle_speed == 2 ? fast : normal;
}
