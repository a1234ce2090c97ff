#pragma once
// The amounts that effects deal, as pure functions of their inputs.
//
// The battle engine calls these when an effect acts and the card texts call them with the
// live inputs of the game room, so the number a tooltip shows is the number the effect deals.

#include <vector>

#include "catalogues/effect.h"

// What a skill-damage amount depends on besides the effect record.
struct skill_damage_in_st {
    int resource_cnt = 0;      // the run's count of the effect's resource_type
    int tarvish_cnt = 0;       // the run's TARVISH count
    int line_tarvish = 0;      // the `tarvish` fields of the holder's line, added up
    int growth = 0;            // the growth counter of the effect's buff_type
    int holder_total_atk = 0;  // for DAMAGE_ATK_PERCENT
    bool isEnemy = false;      // the holder stands on the enemy side
    bool isDouble = false;     // the holder carries SKILL_DAMAGE_DOUBLE
};

// True for the kinds that deal skill damage (DAMAGE, DAMAGE_TIMES, DAMAGE_ATK_PERCENT,
// DAMAGE_PER_RESOURCE, DAMAGE_PLUS_RESOURCE, DAMAGE_GROWING).
bool skill_damage_kind_is(int card_func_type);

// The TARVISH bonus of skill damage: the run's count for a player holder (none for an enemy)
// plus the line's own bonus.
int skill_damage_tarvish_get(const skill_damage_in_st& in);

// The skill damage an effect deals (0 for a kind that deals none), doubled for a holder that
// carries SKILL_DAMAGE_DOUBLE.
int skill_damage_get(const effect_st& effect, const skill_damage_in_st& in);

// True when a status list holds SKILL_DAMAGE_DOUBLE.
bool skill_damage_double_is(const std::vector<int>& cc_arr);

// The amount by which a stat effect changes each target: value, value + count, value x count
// + base_value, value + count + growth, by kind. 0 for a kind that changes no stat by amount.
int stat_effect_amount_get(const effect_st& effect, int resource_cnt, int growth);

// The IQ an effect gives before difficulty scaling: IQ_GAIN and KILL_IQ_GAIN their value,
// IQ_GAIN_PER_RESOURCE value x count; 0 for other kinds.
int iq_effect_amount_get(const effect_st& effect, int resource_cnt);
