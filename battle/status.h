#pragma once
// Status effects and stat changes of cards during a stage.
//
// A card's statuses are the CC_TYPE codes of its `cc_arr`. `cc_add`, `cc_delete` and
// `cc_update` are the only ways the battle changes them: they keep the derived flags
// (`isCcProtect` ...), the two taunt lists (the line cards of a side holding TAUNT, in line
// order) and the card's description in step. The stat changes (`stat_up`, `stat_down_temp`,
// `stat_copy`) change the numbers at once; their floating numbers, sounds and pops only show
// what changed and never decide anything.
//
// The effect kinds that change stats (STAT_UP and its family) and deal skill damage are
// applied here with the amounts of catalogues/effect_values.h, the same functions the card texts
// show, so a tooltip's number is the number dealt. A status code no table knows is kept in
// `cc_arr` (it may come from a newer save) but sets no flag.

#include <vector>

#include "battle/battle_state.h"
#include "battle/card.h"
#include "catalogues/effect.h"


// ---- statuses ----------------------------------------------------------------------------------

// Grants a status; a status the card holds already changes nothing and raises nothing. A
// grant raises CC_GRANT for the card and the code (a wait of 5 frames when something reacts).
// The source is not used; it is kept for the callers that name it. A code no table knows is
// not granted. The forms without a state act on the game room's battle.
void cc_add(battle_state& bs, obj_card* source, obj_card* card, int cc_type);
void cc_add(obj_card* source, obj_card* card, int cc_type);
// Takes one such status away (nothing when the card has none).
void cc_delete(battle_state& bs, obj_card* card, int cc_type);
void cc_delete(obj_card* card, int cc_type);
// True when the card holds the status.
bool cc_has(const card_inst_st& card, int cc_type);
// cc_update (flags, taunt list, description) is declared with the card in battle/card.h.

// ---- stat changes -------------------------------------------------------------------------------

// A lasting gain added to the bonuses (ATK, HP, ATK_HP the same value to both). False, and
// nothing changes, when the card is not alive.
bool stat_up(obj_card* card, int stat_type, int value);
// ATK_HP_PAIR: a gain of `atk` attack and `hp` HP, shown as two numbers.
bool stat_up_pair(obj_card* card, int atk, int hp);
// A loss taken from the base stats, never below a total of 1; the number shows the loss
// asked for.
void stat_down_temp(obj_card* card, int stat_type, int value);
// The card takes the model's attack and HP figures times `times` at once; a projectile flies
// from the model and the new figures show when it lands 5 frames later.
void stat_copy(obj_card* card, const obj_card* model, int times);

// ---- effect kinds ----------------------------------------------------------------------------------

// Each takes the battle and run it reads; the form of stat_effect_apply without a state reads
// the game room's (battle/room.cpp).
//
// True for the kinds a STAT_UP entry carries out (their rows in battle/effect_kinds.cpp).
bool stat_effect_kind_is(int card_func_type);
// The amount by which the effect changes each target now: the resource count and growth
// counter of the run, the number of own-line cards of `stat_class_type` for STAT_UP_PER_CLASS.
int stat_effect_amount_now(battle_state& bs, const run_state& run, const obj_card* holder, const effect_st& effect);
// The change of the effect's kind to each target (a gain or a loss by the amount above; for
// ATK_HP_PAIR the effect's atk and hp); STAT_UP_GROWING then grows its counter once. Tools and
// the entries of passives both apply their stat kinds here.
void stat_effect_apply(battle_state& bs, run_state& run, const obj_card* holder, const effect_st& effect,
                       const card_list& targets);
void stat_effect_apply(const obj_card* holder, const effect_st& effect, const card_list& targets);

// The skill damage the holder's effect deals now: the amount of its kind, the TARVISH bonus
// (the run's count for a player holder and the line's own), doubled for SKILL_DAMAGE_DOUBLE.
int skill_damage_now(battle_state& bs, const run_state& run, const obj_card* holder, const effect_st& effect);
// The same, for the entry that deals it: DAMAGE_GROWING then grows its counter.
int skill_damage_take(battle_state& bs, run_state& run, const obj_card* holder, const effect_st& effect);
