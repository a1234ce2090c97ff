#pragma once
// TEMPORARY: declarations of engine routines that other branches are writing now (turn queue,
// triggers, combat, statuses, economy). Each is declared as its owner's Part names it; this
// header goes once their headers are merged, and its includes take its place.

#include <vector>

#include "platform/engine.h"

class obj_card;
struct card_inst_st;

// Draws (combat).
void card_draw(int count, bool isEffect = false);
void card_summon_effect(obj_card* card);
// Triggers.
int passive_trigger(obj_card* card, int trigger, int wait);
void passive_trigger_total(obj_card* card, int kind);
// Economy.
void mana_use(obj_card& card);
void mana_poor(obj_card& card);
void iq_gain(double amount);
double iq_use(double amount);
// Statuses and stats.
bool stat_up(obj_card& card, int stat_type, int value);
void stat_down_temp(obj_card& card, int stat_type, int value);
void cc_add(obj_card* source, obj_card& card, int cc_type);
void resource_gain(int resource_type, int amount);

// Targeting.
using card_list_fwd = std::vector<plat::handle<obj_card>>;
struct target_opt_st {
    int cc_type = -5, class_type = -5, target_cnt = 1, tier = -5;
};
// A side and a place standing in for a card (a tool's drop point).
struct target_source_st {
    bool isEnemy = false;
    int card_type = 1;
    double x = 0, y = 0;
};
card_list_fwd target_type_get_ext(const obj_card* source, int target_type, const target_opt_st& opt);
card_list_fwd target_type_get_ext(const target_source_st& source, int target_type, const target_opt_st& opt);
