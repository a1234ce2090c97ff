#pragma once
// Effect targeting: the one selector that turns a TARGET_TYPE code into the cards it means at
// this moment of the battle.
//
// It is a pure query over the battle's lists (the two lines, their taunt lists, the lists of
// cards last summoned and revived, the hand): it changes no list and no card and returns a new
// list every time. Codes are relative to the acting card: "PLAYER" is the source's own side,
// "ENEMY" the other one. Random picks are the first cards of a shuffle of a copy of the list,
// drawn from the rules' generator, so the same seed and the same lines pick the same cards.
//
// The codes that effect execution resolves itself (PLAYER_SUMMON_RIGHT, PLAYER_SUMMON_NEAR,
// PLAYER_TARGET_RIGHT) and every code no table knows select nothing; an unknown code is
// logged once per code.

#include "battle/card.h"
#include "core/global.h"

#include "battle/battle_state.h"

// Who is acting: a card, or a bare side (tool drops, texts that ask about the player's line).
struct target_src_st {
    obj_card* card = nullptr;   // nullptr: a bare side, not a card
    bool isEnemy = false;

    target_src_st() = default;
    target_src_st(obj_card* c) : card(c), isEnemy(c && c->isEnemy) {}
    static target_src_st side(bool isEnemy) {
        target_src_st s;
        s.isEnemy = isEnemy;
        return s;
    }
};

// The named parameters of a selection. A default of NONE_VALUE matches no card.
struct target_opt_st {
    int cc_type = NONE_VALUE;      // PLAYER_CC
    int class_type = NONE_VALUE;   // PLAYER_CLASS, HAND_CHARA_CLASS
    int target_cnt = 1;            // ENEMY_CNT, PLAYER_RANDOM_CNT
    int tier = NONE_VALUE;         // the three tier codes; none matches no card
    // PLAYER_SUMMON: the card whose entering raised the trigger. When the context carries one
    // it is the answer (a card that has gone gives none); without one, the side's list of cards
    // last summoned is.
    bool has_inst_summon = false;
    card_ref inst_summon;
};

// The cards a target code selects for the source, as a new list.
card_list target_type_get_ext(battle_state& bs, const target_src_st& source, int target_type,
                              const target_opt_st& opt);
card_list target_type_get(battle_state& bs, const target_src_st& source, int target_type);
// A line never holds more than seven units: true, with the toast "full_field", when the side's
// line already holds seven (counting every card standing in it) plus `extra`. Summons, revives
// and copies ask it before they add a card.
bool card_field_full_refuse(battle_state& bs, bool isEnemy, int extra = 0);

// The same over the game room's battle; nothing without a game-room manager (battle/room.cpp).
card_list target_type_get_ext(const target_src_st& source, int target_type, const target_opt_st& opt);
card_list target_type_get(const target_src_st& source, int target_type);
