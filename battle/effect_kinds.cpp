/*
 * Ties each effect code to its rules and handlers through one constexpr table, and holds the
 * handlers, target pickers and appliers the rows rely on. A caller finds a row with
 * `effect_kind_get` and calls its tool or passive function, either of which may be null. Tool
 * handlers mostly change cards and the run on the spot, while passive handlers mostly push entries
 * onto `bs.turn_arr`. Entries go to the front of that queue, so what is pushed last runs first,
 * and a handler that needs an order pushes in reverse. The pickers turn an effect's target code
 * into a card list and do not change the effect.
 */
#include "battle/effect_kinds.h"

#include <algorithm>
#include <array>

#include "battle/combat.h"
#include "battle/economy.h"
#include "battle/hand.h"
#include "battle/resource.h"
#include "battle/status.h"
#include "battle/target.h"
#include "battle/turn.h"
#include "catalogues/effect_values.h"
#include "core/effects.h"
#include "core/helpers.h"
#include "core/sound_manager.h"

namespace {

bool has_cc(const std::vector<int>& arr, int cc) { return std::find(arr.begin(), arr.end(), cc) != arr.end(); }

void hand_layout() { card_type_move_all(CARD_TYPE::HAND); }

// The card is held through a `card_ref`, not a raw pointer, so whoever runs the entry later has to
// call `get()` and test the result. Fields not set here keep the defaults of `turn_st`.
turn_st entry_make(int turn_type, obj_card* inst) {
    turn_st t;
    t.turn_type = turn_type;
    t.inst = card_ref(inst);
    return t;
}

// A sacrifice: dust where the unit stands, a claw and its death queued next.
void sacrifice(battle_state& bs, obj_card* unit, int effect) {
    // `sacrifice_all` passes `h.get()` on untested, so a reference whose card is gone ends here
    // without dust, sound or a queued death.
    if (!unit) return;
    ps_create_at(unit->x, unit->y, -150, effect, 90, -2);
    sfx_play("snd_claw");
    // Only the death entry is queued. Whatever a handler does after this call in the same use
    // happens before the unit's death is carried out.
    turn_push_front(bs.turn_arr, entry_make(TURN_TYPE::DEAD, unit));
}

// Each death is pushed in front of the one before, so a list of A, B, C dies in the order C, B, A.
void sacrifice_all(battle_state& bs, const card_list& cards, int effect) {
    for (const card_ref& h : cards) sacrifice(bs, h.get(), effect);
}

// ---- what a tool does, by kind ----------------------------------------------------------------------

void t_stat(const tool_use_st& u) {
    // Strengthens at once, without a STAT_UP entry. With `plain` false the effect's class, status,
    // count or tier narrows the targets when the target code calls for it.
    stat_effect_apply(u.bs, u.run, u.tool, u.effect, tool_targets_get(u.bs, u.target, u.effect.target_type, u.effect, false));
    sfx_play("snd_claw");
}

void t_cc(const tool_use_st& u) {
    const effect_st& E = u.effect;
    // The null test belongs here because `effect_cc_apply` uses its target without one. The
    // closing `true` makes the status lasting, which a tool's status is and a passive's need not
    // be.
    for (const card_ref& h : tool_targets_get(u.bs, u.target, E.target_type, E, false))
        if (obj_card* c = h.get()) effect_cc_apply(u.bs, u.tool, E, c, true);
    sfx_play("snd_claw");
    sfx_play("snd_buff");
}

// Works on the cards the row's HAND selection already found, so nothing is picked a second time.
// The 3 and 60 only shape the burst, not the discount.
void t_cost(const tool_use_st& u) { effect_cost_down_apply(u.effect, u.sel, 3, 60); }

void t_iq(const tool_use_st& u) {
    effect_iq_apply(u.run, u.effect);
    sfx_play("snd_coin");
}

void t_iq_one(const tool_use_st& u) {
    // A flat point that ignores the effect's value, cut at the maximum: 99 of 100 becomes 100, and
    // 100 stays 100.
    u.run.hp = std::min(u.run.max_hp, u.run.hp + 1);
    sfx_play("snd_beep_up");
}

void t_draw(const tool_use_st& u) { card_draw(u.bs, u.effect.value, true); }

void t_resource(const tool_use_st& u) {
    effect_resource_apply(u.run, u.bs, u.effect);
    sfx_play("snd_claw");
}

void t_copy(const tool_use_st& u) {
    // The selection was made before the first copy exists, so a copy made in this loop is not
    // copied again in the same use.
    for (const card_ref& h : u.sel) {
        obj_card* s = h.get();
        if (!s) continue;
        obj_card* n = card_create_obj(s->x, s->y, CARD_TYPE::CHARA, s->card_index, {NONE_VALUE, s->isGold});
        // Creation can yield no card; that copy is then skipped and the loop goes on with the next
        // selected unit.
        if (!n) continue;
        n->atk_bonus = s->atk_bonus;
        n->hp_bonus = s->hp_bonus;
        n->cc_arr = s->cc_arr;
        // Both updates have to follow the three assignments above, so that what they work out
        // starts from the copied bonuses and statuses and not from those of a fresh card.
        card_stat_update(*n);
        cc_update(*n);
        inst_ps_create(s, 6, 90, -1);
    }
    // The line is laid out once, after all copies stand, not once per copy.
    card_type_move_all(CARD_TYPE::CHARA);
    sfx_play("snd_claw");
}

// The IQ is gained while the deaths are still waiting in the queue. An amount that depends on a
// resource therefore uses the count from before those deaths run.
void t_kill_iq(const tool_use_st& u) {
    sacrifice_all(u.bs, u.sel, 4);
    effect_iq_apply(u.run, u.effect);
    card_type_move_all(CARD_TYPE::CHARA);
    hand_layout();
    sfx_play("snd_coin");
}

// The draw asks for the effect's value once, however many units are selected: value 3 with two
// victims asks for 3 cards, not 6.
void t_kill_draw(const tool_use_st& u) {
    card_draw(u.bs, u.effect.value, true);
    sacrifice_all(u.bs, u.sel, 5);
    card_type_move_all(CARD_TYPE::CHARA);
}

// Two groups are involved: `u.sel` dies, and the cards of `stat_target_type` are strengthened. The
// second pick passes `plain` as true, so the effect's class, status and count fields do not narrow
// it. The strengthening is a fixed value applied at once, ahead of the queued deaths, so unlike
// `t_sacrifice_stat` it has no need to wait for them.
void t_kill_stat(const tool_use_st& u) {
    const effect_st& E = u.effect;
    sacrifice_all(u.bs, u.sel, 5);
    // No record names whom it strengthens; without a target type it strengthens no one.
    if (E.stat_target_type != NONE_VALUE)
        for (const card_ref& h : tool_targets_get(u.bs, u.target, E.stat_target_type, E, true))
            if (obj_card* c = h.get()) stat_up(c, E.stat_type, E.value);
    card_type_move_all(CARD_TYPE::CHARA);
    hand_layout();
}

// The strengthening waits for the sacrifices, so it counts the resources they bring.
void t_sacrifice_stat(const tool_use_st& u) {
    // Pushed before the deaths so that it ends up behind them: the queue then reads death,
    // STAT_UP. With the two lines swapped, the strengthening would run first and miss what the
    // death brings.
    turn_push_front(u.bs.turn_arr, entry_make(TURN_TYPE::STAT_UP, u.tool));
    sacrifice_all(u.bs, u.sel, 5);
}

void t_sacrifice_resource(const tool_use_st& u) {
    sacrifice_all(u.bs, u.sel, 5);
    // The value counts once per selected card, value 2 giving 2 for a single unit. The gain
    // happens now, ahead of the queued death.
    resource_gain(u.run, u.bs, u.effect.resource_type, u.effect.value * int(u.sel.size()));
}

void t_summon(const tool_use_st& u) {
    turn_push_front(u.bs.turn_arr, effect_summon_entry(u.tool, u.effect, u.slot));
    sfx_play("snd_claw");
}

void t_sacrifice_summon(const tool_use_st& u) {
    // Same reversal as in `t_sacrifice_stat`: the summon is pushed first so that the death runs
    // before it. The slot was settled while the sacrificed unit still stood in the line.
    turn_push_front(u.bs.turn_arr, effect_summon_entry(u.tool, u.effect, u.slot));
    sacrifice_all(u.bs, u.sel, 5);
}

// The victim's figures, taken before it goes, strengthen the effect's targets.
void t_give_stat(const tool_use_st& u) {
    const effect_st& E = u.effect;
    // Used without a null test. The rows that lead here check for CLASS_VICTIM or CC_VICTIM, both
    // of which demand a player unit as the target; a new row using this handler needs a check that
    // does the same.
    obj_card* victim = u.target.card;
    const int give_atk = victim->total_atk, give_hp = victim->total_hp;
    sacrifice(u.bs, victim, 5);
    for (const card_ref& h : tool_targets_get(u.bs, u.target, E.target_type, E, false)) {
        obj_card* c = h.get();
        if (!c) continue;
        // Each target receives the victim's full figures, not a share, and the effect's own value
        // plays no part. A victim with 3 attack and 4 health gives every target +3 for ATK, +4 for
        // HP, and both for ATK_HP.
        if (E.stat_type == STAT_TYPE::ATK || E.stat_type == STAT_TYPE::ATK_HP) stat_up(c, STAT_TYPE::ATK, give_atk);
        if (E.stat_type == STAT_TYPE::HP || E.stat_type == STAT_TYPE::ATK_HP) stat_up(c, STAT_TYPE::HP, give_hp);
    }
    card_type_move_all(CARD_TYPE::CHARA);
}

void t_class_all_draw(const tool_use_st& u) {
    target_opt_st opt;
    opt.class_type = u.effect.class_type;
    // A tool dropped on the bare line has no card to start from, so the side of the drop point
    // stands in for it.
    const target_src_st src = u.target.card ? target_src_st(u.target.card) : target_src_st::side(u.target.point.isEnemy);
    card_list killed = target_type_get_ext(u.bs, src, TARGET_TYPE::PLAYER_CLASS, opt);
    turn_st t;
    t.turn_type = TURN_TYPE::DEAD_DRAW;
    // The count has to be read before the next line moves the list away. One DEAD_DRAW entry
    // carries all the victims together with their number, instead of one death entry each.
    t.card_cnt = int(killed.size());
    t.inst_arr = std::move(killed);
    turn_push_front(u.bs.turn_arr, std::move(t));
    card_type_move_all(CARD_TYPE::CHARA);
}

// ---- what a passive does, by kind: the entries it queues ---------------------------------------------

// The entry carries the targets found now.
void p_targeted(const passive_use_st& u, int turn_type) {
    // Picking has to happen here because `u.ctx`, with the carried or summoned cards of the
    // trigger, is not stored in the entry. A card that joins the line before the entry runs is not
    // among its targets.
    card_list targets = passive_targets_get(u.bs, u.holder, u.effect, u.ctx);
    if (targets.empty()) return;
    turn_st t = entry_make(turn_type, u.holder);
    t.target_arr = std::move(targets);
    turn_push_front(u.bs.turn_arr, std::move(t));
}

// The entry picks its targets when it runs; none now, no entry.
void p_checked(const passive_use_st& u, int turn_type) {
    // The list found here serves only as a test and is dropped. The later pick can differ from it
    // if the line changes in between.
    if (!passive_targets_get(u.bs, u.holder, u.effect, u.ctx).empty())
        turn_push_front(u.bs.turn_arr, entry_make(turn_type, u.holder));
}

// Queues without looking for targets, which suits the IQ and resource kinds that use it: their
// appliers change the run and take no target cards.
void p_queued(const passive_use_st& u, int turn_type) { turn_push_front(u.bs.turn_arr, entry_make(turn_type, u.holder)); }

void p_queued_chance(const passive_use_st& u, int turn_type) {
    // The roll comes from the battle's generator and is made when the passive fires, not when the
    // entry runs. A failed roll leaves nothing in the queue.
    if (random_check(u.bs.rng, u.effect.chance)) p_queued(u, turn_type);
}

// The slot a summon of a holder's effect goes to.
int summon_slot_get(const obj_card* holder, bool left) {
    // A SKILL holder gets the fixed slot 10 in place of its `arr_index`. Otherwise a left summon,
    // or one from a holder no longer live, takes the holder's own index, and a live holder's
    // ordinary summon goes one further. For index 2: live gives 3, left gives 2, dead gives 2.
    if (holder->card_type == CARD_TYPE::SKILL) return 10;
    if (left || !holder->isLive) return holder->arr_index;
    return holder->arr_index + 1;
}

// The row's entry type goes unused because `effect_summon_entry` sets SUMMON itself; the unnamed
// parameter is there to match the function pointer type of the table.
void p_summon(const passive_use_st& u, int) {
    turn_push_front(u.bs.turn_arr, effect_summon_entry(u.holder, u.effect, summon_slot_get(u.holder, false)));
}

void p_summon_left(const passive_use_st& u, int) {
    turn_push_front(u.bs.turn_arr, effect_summon_entry(u.holder, u.effect, summon_slot_get(u.holder, true)));
}

void p_summon_chance(const passive_use_st& u, int turn_type) {
    if (random_check(u.bs.rng, u.effect.chance)) p_summon(u, turn_type);
}

// DAMAGE_TIMES strikes `times` times, one entry each, in order.
void p_damage(const passive_use_st& u, int turn_type) {
    if (passive_targets_get(u.bs, u.holder, u.effect, u.ctx).empty()) return;
    // DAMAGE_TIMES with `times` 3 makes three entries; the other damage kinds make one. The
    // entries carry the holder but no targets, since the pick above only decides whether to strike
    // at all.
    const int n = u.effect.card_func_type == CARD_FUNC_TYPE::DAMAGE_TIMES ? u.effect.times : 1;
    std::vector<turn_st> block;
    for (int i = 0; i < n; ++i) block.push_back(entry_make(turn_type, u.holder));
    // Pushed as one block, so the strikes stay together and in order ahead of what was already
    // queued.
    turn_push_front_block(u.bs.turn_arr, std::move(block));
}

// Draws directly without queuing an entry of its own, which is why the CARD_DRAW row has a passive
// function and still says NO_ENTRY.
void p_draw(const passive_use_st& u, int) { card_draw(u.bs, u.effect.value, true); }

using TC = tool_check;
using TS = tool_select;
using PP = passive_pick;
constexpr int NO_ENTRY = NONE_VALUE;

// clang-format off
constexpr effect_kind_row ROWS[] = {
    //  kind                                              stat   tool check               tool select    passive pick entry                     tool                  passive
    {CARD_FUNC_TYPE::STAT_UP,                           true,  TC::TARGET_CODE,           TS::NONE,      PP::STAT,  TURN_TYPE::STAT_UP,       t_stat,               p_targeted},
    {CARD_FUNC_TYPE::STAT_UP_PLUS_RESOURCE,             true,  TC::TARGET_CODE,           TS::NONE,      PP::STAT,  TURN_TYPE::STAT_UP,       t_stat,               p_targeted},
    {CARD_FUNC_TYPE::STAT_UP_PER_RESOURCE,              true,  TC::TARGET_CODE,           TS::NONE,      PP::STAT,  TURN_TYPE::STAT_UP,       t_stat,               p_targeted},
    {CARD_FUNC_TYPE::STAT_DOWN_PLUS_RESOURCE,           true,  TC::TARGET_CODE,           TS::NONE,      PP::STAT,  TURN_TYPE::STAT_UP,       t_stat,               p_targeted},
    {CARD_FUNC_TYPE::STAT_DOWN,                         true,  TC::TARGET_CODE,           TS::NONE,      PP::STAT,  TURN_TYPE::STAT_UP,       nullptr,              p_targeted},
    {CARD_FUNC_TYPE::STAT_UP_PER_CLASS,                 true,  TC::TARGET_CODE,           TS::NONE,      PP::STAT,  TURN_TYPE::STAT_UP,       nullptr,              p_targeted},
    {CARD_FUNC_TYPE::STAT_UP_GROWING,                   true,  TC::TARGET_CODE,           TS::NONE,      PP::STAT,  TURN_TYPE::STAT_UP,       nullptr,              p_targeted},
    {CARD_FUNC_TYPE::SACRIFICE_STAT_UP_PLUS_RESOURCE,   true,  TC::PLAYER_UNIT_OR_RANDOM, TS::OWN_LINE,  PP::PLAIN, NO_ENTRY,                 t_sacrifice_stat,     nullptr},
    {CARD_FUNC_TYPE::SACRIFICE_STAT_UP_PER_RESOURCE,    true,  TC::PLAYER_UNIT_OR_RANDOM, TS::OWN_LINE,  PP::PLAIN, NO_ENTRY,                 t_sacrifice_stat,     nullptr},
    {CARD_FUNC_TYPE::STAT_COPY,                         false, TC::TARGET_CODE,           TS::NONE,      PP::PLAIN, TURN_TYPE::STAT_COPY,     nullptr,              p_checked},
    {CARD_FUNC_TYPE::CC_ADD,                            false, TC::TARGET_CODE,           TS::NONE,      PP::CC,    TURN_TYPE::CC_ADD,        t_cc,                 p_targeted},
    {CARD_FUNC_TYPE::CC_ADD_MULTI,                      false, TC::TARGET_CODE,           TS::NONE,      PP::PLAIN, TURN_TYPE::CC_ADD_MULTI,  nullptr,              p_checked},
    {CARD_FUNC_TYPE::COST_DOWN,                         false, TC::TARGET_CODE,           TS::HAND,      PP::COST,  TURN_TYPE::COST_DOWN,     t_cost,               p_targeted},
    {CARD_FUNC_TYPE::DAMAGE,                            false, TC::TARGET_CODE,           TS::NONE,      PP::PLAIN, TURN_TYPE::SKILL_ATTACK,  nullptr,              p_damage},
    {CARD_FUNC_TYPE::DAMAGE_TIMES,                      false, TC::TARGET_CODE,           TS::NONE,      PP::PLAIN, TURN_TYPE::SKILL_ATTACK,  nullptr,              p_damage},
    {CARD_FUNC_TYPE::DAMAGE_ATK_PERCENT,                false, TC::TARGET_CODE,           TS::NONE,      PP::PLAIN, TURN_TYPE::SKILL_ATTACK,  nullptr,              p_damage},
    {CARD_FUNC_TYPE::DAMAGE_PER_RESOURCE,               false, TC::TARGET_CODE,           TS::NONE,      PP::PLAIN, TURN_TYPE::SKILL_ATTACK,  nullptr,              p_damage},
    {CARD_FUNC_TYPE::DAMAGE_PLUS_RESOURCE,              false, TC::TARGET_CODE,           TS::NONE,      PP::PLAIN, TURN_TYPE::SKILL_ATTACK,  nullptr,              p_damage},
    {CARD_FUNC_TYPE::DAMAGE_GROWING,                    false, TC::TARGET_CODE,           TS::NONE,      PP::PLAIN, TURN_TYPE::SKILL_ATTACK,  nullptr,              p_damage},
    {CARD_FUNC_TYPE::IQ_GAIN,                           false, TC::TARGET_CODE,           TS::NONE,      PP::PLAIN, TURN_TYPE::IQ_GAIN,       t_iq,                 p_queued},
    {CARD_FUNC_TYPE::IQ_GAIN_PER_RESOURCE,              false, TC::TARGET_CODE,           TS::NONE,      PP::PLAIN, TURN_TYPE::IQ_GAIN,       nullptr,              p_queued},
    {CARD_FUNC_TYPE::IQ_PLUS_ONE,                       false, TC::TARGET_CODE,           TS::NONE,      PP::PLAIN, NO_ENTRY,                 t_iq_one,             nullptr},
    {CARD_FUNC_TYPE::RESOURCE_GAIN,                     false, TC::TARGET_CODE,           TS::NONE,      PP::PLAIN, TURN_TYPE::RESOURCE_GAIN, t_resource,           p_queued},
    {CARD_FUNC_TYPE::RESOURCE_GAIN_CHANCE,              false, TC::TARGET_CODE,           TS::NONE,      PP::PLAIN, TURN_TYPE::RESOURCE_GAIN, nullptr,              p_queued_chance},
    {CARD_FUNC_TYPE::SACRIFICE_RESOURCE_GAIN,           false, TC::PLAYER_UNIT_OR_RANDOM, TS::OWN_LINE,  PP::PLAIN, NO_ENTRY,                 t_sacrifice_resource, nullptr},
    {CARD_FUNC_TYPE::CARD_DRAW,                         false, TC::TARGET_CODE,           TS::NONE,      PP::PLAIN, NO_ENTRY,                 t_draw,               p_draw},
    {CARD_FUNC_TYPE::KILL_CARD_DRAW,                    false, TC::TARGET_CODE,           TS::TARGET,    PP::PLAIN, NO_ENTRY,                 t_kill_draw,          nullptr},
    {CARD_FUNC_TYPE::KILL_IQ_GAIN,                      false, TC::PLAYER_UNIT_OR_RANDOM, TS::TARGET,    PP::PLAIN, NO_ENTRY,                 t_kill_iq,            nullptr},
    {CARD_FUNC_TYPE::KILL_STAT_UP,                      false, TC::PLAYER_UNIT_OR_RANDOM, TS::TARGET,    PP::PLAIN, NO_ENTRY,                 t_kill_stat,          nullptr},
    {CARD_FUNC_TYPE::CARD_COPY,                         false, TC::TARGET_CODE,           TS::TARGET,    PP::PLAIN, NO_ENTRY,                 t_copy,               nullptr},
    {CARD_FUNC_TYPE::SACRIFICE_CLASS_GIVE_STAT,         false, TC::CLASS_VICTIM,          TS::NONE,      PP::PLAIN, NO_ENTRY,                 t_give_stat,          nullptr},
    {CARD_FUNC_TYPE::SACRIFICE_CC_GIVE_STAT,            false, TC::CC_VICTIM,             TS::NONE,      PP::PLAIN, NO_ENTRY,                 t_give_stat,          nullptr},
    {CARD_FUNC_TYPE::SACRIFICE_CLASS_ALL_CARD_DRAW,     false, TC::TARGET_CODE,           TS::NONE,      PP::PLAIN, NO_ENTRY,                 t_class_all_draw,     nullptr},
    {CARD_FUNC_TYPE::SUMMON,                            false, TC::TARGET_CODE,           TS::NONE,      PP::PLAIN, TURN_TYPE::SUMMON,        t_summon,             p_summon},
    {CARD_FUNC_TYPE::SUMMON_WITH_STATS,                 false, TC::TARGET_CODE,           TS::NONE,      PP::PLAIN, TURN_TYPE::SUMMON,        nullptr,              p_summon},
    {CARD_FUNC_TYPE::SUMMON_RANGE,                      false, TC::TARGET_CODE,           TS::NONE,      PP::PLAIN, TURN_TYPE::SUMMON,        nullptr,              p_summon},
    {CARD_FUNC_TYPE::SUMMON_LEFT,                       false, TC::TARGET_CODE,           TS::NONE,      PP::PLAIN, TURN_TYPE::SUMMON,        nullptr,              p_summon_left},
    {CARD_FUNC_TYPE::SUMMON_LEFT_WITH_STATS,            false, TC::TARGET_CODE,           TS::NONE,      PP::PLAIN, TURN_TYPE::SUMMON,        nullptr,              p_summon_left},
    {CARD_FUNC_TYPE::SUMMON_CHANCE,                     false, TC::TARGET_CODE,           TS::NONE,      PP::PLAIN, TURN_TYPE::SUMMON,        nullptr,              p_summon_chance},
    {CARD_FUNC_TYPE::SACRIFICE_SUMMON,                  false, TC::PLAYER_UNIT_OR_RANDOM, TS::OWN_LINE,  PP::PLAIN, TURN_TYPE::SUMMON,        t_sacrifice_summon,   nullptr},
};
// clang-format on

// Every code of the table has one row, and every row one code.
constexpr bool rows_cover_codes() {
    // The inner count catches a code with no row (0) and a code with two rows (2). It cannot see a
    // row whose code is absent from `names`; the size comparison after the loop catches that one.
    for (const code_name& c : CARD_FUNC_TYPE::names) {
        int n = 0;
        for (const effect_kind_row& r : ROWS) n += r.card_func_type == c.code;
        if (n != 1) return false;
    }
    return std::size(ROWS) == std::size(CARD_FUNC_TYPE::names);
}
// A code added to `CARD_FUNC_TYPE::names` without a row here, or a row entered twice, stops the
// build instead of turning into an effect that silently does nothing.
static_assert(rows_cover_codes(), "each effect kind has exactly one row");

}  // namespace

// The answer points into the static table, so it stays valid for the whole program and must not be
// freed. Callers have to test for null before using it.
const effect_kind_row* effect_kind_get(int card_func_type) {
    for (const effect_kind_row& r : ROWS)
        if (r.card_func_type == card_func_type) return &r;
    return nullptr;
}

std::span<const effect_kind_row> effect_kinds_get() { return ROWS; }

// ---- picking -----------------------------------------------------------------------------------

card_list tool_targets_get(battle_state& bs, const tool_target_st& T, int target_type, const effect_st& E, bool plain) {
    // Only the option that belongs to the target code is filled in; the rest keep their defaults.
    // PLAYER_TIER_RANDOM gets past the `plain` test because it needs its tier in either mode.
    target_opt_st opt;
    if (!plain || target_type == TARGET_TYPE::PLAYER_TIER_RANDOM) {
        switch (target_type) {
        case TARGET_TYPE::PLAYER_CLASS:
        case TARGET_TYPE::HAND_CHARA_CLASS: opt.class_type = E.target_class_type; break;
        case TARGET_TYPE::PLAYER_CC: opt.cc_type = E.target_cc_type; break;
        case TARGET_TYPE::PLAYER_RANDOM_CNT: opt.target_cnt = E.target_cnt; break;
        case TARGET_TYPE::PLAYER_TIER_RANDOM:
        case TARGET_TYPE::PLAYER_TIER: opt.tier = E.target_tier; break;
        default: break;
        }
    }
    // With a card as the target the selection starts from that card; on the bare line only the
    // side is known.
    if (T.card) return target_type_get_ext(bs, target_src_st(T.card), target_type, opt);
    return target_type_get_ext(bs, target_src_st::side(T.point.isEnemy), target_type, opt);
}

card_list passive_targets_get(battle_state& bs, obj_card* holder, const effect_st& e, const passive_ctx_st& ctx) {
    using namespace TARGET_TYPE;
    // A kind without a row is picked as PLAIN, by its target code alone, so the null row is never
    // used.
    const effect_kind_row* row = effect_kind_get(e.card_func_type);
    const passive_pick pick = row ? row->pick : passive_pick::PLAIN;
    const bool stat = pick == passive_pick::STAT, cc = pick == passive_pick::CC, cost = pick == passive_pick::COST;
    const int tt = e.target_type;
    target_opt_st opt;
    const target_src_st src(holder);
    // From here on each branch asks for both the row's pick and the target code. A pair that no
    // branch covers, such as STAT with HAND_CHARA_CLASS, falls through to the last line and is
    // selected without options.
    if ((stat || cc) && tt == PLAYER_CC) {
        opt.cc_type = e.target_cc_type;
        return target_type_get_ext(bs, src, tt, opt);
    }
    if (((stat || cc) && tt == PLAYER_CLASS) || (cost && tt == HAND_CHARA_CLASS)) {
        opt.class_type = e.target_class_type;
        return target_type_get_ext(bs, src, tt, opt);
    }
    if (stat && tt == PLAYER_RANDOM_CNT) {
        opt.target_cnt = e.target_cnt;
        return target_type_get_ext(bs, src, tt, opt);
    }
    // The trigger has already settled these targets, so its list is returned as it is and the line
    // is not searched.
    if ((stat || cc) && tt == PLAYER_TARGET) return ctx.target_arr;
    // No neighbour is worked out here: the context's list must already hold the cards meant. This
    // holds for STAT kinds only; a CC kind with the same code goes to the plain selection.
    if (stat && tt == PLAYER_TARGET_RIGHT) return ctx.target_arr;
    if ((stat || cc) && tt == PLAYER_SUMMON) {
        opt.has_inst_summon = ctx.has_inst_summon;
        opt.inst_summon = ctx.inst_summon;
        return target_type_get_ext(bs, src, tt, opt);
    }
    if (stat && (tt == PLAYER_SUMMON_RIGHT || tt == PLAYER_SUMMON_NEAR)) {
        // Right and near are measured from the summoned card, not from the holder, by using it as
        // the source and switching to PLAYER_RIGHT or PLAYER_NEAR. If that card is gone the list
        // is empty, and `p_targeted` then queues nothing.
        obj_card* s = ctx.inst_summon.get();
        if (!s) return {};
        return target_type_get(bs, target_src_st(s), tt == PLAYER_SUMMON_RIGHT ? PLAYER_RIGHT : PLAYER_NEAR);
    }
    return target_type_get(bs, src, tt);
}

card_list entry_targets_get(battle_state& bs, obj_card* holder, const effect_st& e) {
    // All four options are filled whatever the target code is, unlike in the two pickers above.
    // There is no trigger context here, so targets that depend on it have to travel inside the
    // entry, as `p_targeted` does with `target_arr`.
    target_opt_st opt;
    opt.cc_type = e.target_cc_type;
    opt.class_type = e.target_class_type;
    opt.target_cnt = e.target_cnt;
    opt.tier = e.target_tier;
    return target_type_get_ext(bs, target_src_st(holder), e.target_type, opt);
}

// ---- appliers ------------------------------------------------------------------------------------

void effect_iq_apply(run_state& run, const effect_st& e) {
    // The order matters: the amount is read from the effect and the current resource count, then
    // scaled by the difficulty, and only then gained, so the cap at the maximum applies to the
    // scaled amount.
    iq_gain(run, iq_calc(run, iq_effect_amount_get(e, run.resource_get(e.resource_type))));
}

void effect_cc_apply(battle_state& bs, obj_card* holder, const effect_st& e, obj_card* target, bool lasting) {
    cc_add(bs, holder, target, e.cc_type);
    // The test keeps one entry per status in `cc_arr_origin`, so using the same tool twice on a
    // card does not list its status twice.
    if (lasting && !has_cc(target->cc_arr_origin, e.cc_type)) target->cc_arr_origin.push_back(e.cc_type);
}

void effect_resource_apply(run_state& run, battle_state& bs, const effect_st& e) {
    resource_gain(run, bs, e.resource_type, e.value);
}

void effect_cost_down_apply(const effect_st& e, const card_list& targets, int ps_kind, int frames) {
    for (const card_ref& h : targets)
        if (obj_card* c = h.get()) {
            // A cost of 2 lowered by 3 becomes 0, not -1. The burst is shown even for a card that
            // already cost 0.
            c->cost = std::max(0, c->cost - e.value);
            inst_ps_create(c, ps_kind, frames, -1);
        }
}

turn_st effect_summon_entry(obj_card* holder, const effect_st& e, int slot) {
    turn_st t = entry_make(TURN_TYPE::SUMMON, holder);
    // The effect and the slot go into the entry now, so the slot is the one the caller worked out
    // when queuing, not a position looked up again here.
    t.effect = e;
    t.summon_arr_index = slot;
    return t;
}
