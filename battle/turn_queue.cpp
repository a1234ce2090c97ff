/*
 * Drives a battle from a queue of entries. Each step either counts down the shared wait in
 * bs.delay or pops the front entry and dispatches it through a table indexed by its turn_type. The
 * handler changes cards and lines, writes the next wait and pushes follow-ups to the front of
 * bs.turn_arr. Front pushes resolve last in, first out, so within a handler the entry that must
 * run last is pushed first. When a battle's queue is empty, the step checks for an end or a draw
 * before it queues a new round.
 */
#include "battle/turn_queue.h"

#include <algorithm>
#include <array>

#include "battle/combat.h"
#include "battle/economy.h"
#include "battle/effect_kinds.h"
#include "battle/passive.h"
#include "battle/resource.h"
#include "battle/battle_end.h"
#include "battle/hand.h"
#include "battle/status.h"
#include "battle/target.h"
#include "catalogues/effect_values.h"
#include "core/effects.h"
#include "core/files.h"
#include "core/global_vars.h"
#include "core/msg.h"
#include "core/sound_manager.h"
#include "core/text.h"
#include "core/tween.h"
#include "platform/system.h"

namespace {

bool has_cc(const obj_card* c, int cc) {
    return c && std::find(c->cc_arr.begin(), c->cc_arr.end(), cc) != c->cc_arr.end();
}

// Fills in just the kind and the card; a caller that needs more, such as inst_feed, effect or
// summon_arr_index, sets it on the result before pushing.
turn_st entry_make(int turn_type, obj_card* inst) {
    turn_st t;
    t.turn_type = turn_type;
    t.inst = card_ref(inst);
    return t;
}

void toast(const char* key, const char* def) { msg_create(text_get(TEXT_SECTION::UI, key, def)); }

int line_type(const obj_card* c) { return c->isEnemy ? CARD_TYPE::ENEMY : CARD_TYPE::CHARA; }

// The effect an entry's holder acts with: a tool's use effect, any other card's passive.
const effect_st* holder_effect(const obj_card* c) {
    if (!c) return nullptr;
    // Both arms are members of the card, so e refers to the card's own effect and not to a copy.
    // The returned pointer is therefore usable only while the card keeps that effect.
    const auto& e = c->card_type == CARD_TYPE::TOOL ? c->use_effect : c->passive_effect;
    return e ? &*e : nullptr;
}

// Target types whose cards were fixed when the entry was queued: h_stat_up reads them from the
// entry's target_arr and looks up all others when it runs.
bool carried_target(int tt) {
    using namespace TARGET_TYPE;
    return tt == PLAYER_TARGET || tt == PLAYER_TARGET_RIGHT || tt == PLAYER_SUMMON_RIGHT ||
           tt == PLAYER_SUMMON_NEAR || tt == PLAYER_SUMMON;
}

void burst(obj_card* c, int frames = 30) { inst_ps_create(c, 6, frames, -1); }

// ---- handlers ----------------------------------------------------------------------------------

void h_turn_start(battle_state& bs, run_state& run, turn_st& t) {
    // The entry carries no card, only a side, so the acting unit is whoever stands at the front of
    // the line when the entry runs, not when it was queued.
    card_list& line = bs.line_get(t.isEnemy);
    obj_card* a = line.empty() ? nullptr : line.front().get();
    if (!a) {
        battle_end_check(bs);
        return;
    }
    a->isPicked = true;
    inst_move(a, a->x, a->y, a->x, a->y + (t.isEnemy ? -20 : 20), 5);
    // A card with isCcWind gets two attack entries, and the turn start triggers are raised once
    // per attack. In each pass the attack is pushed first, so whatever the triggers then put at
    // the front resolves before it.
    const int acts = a->isCcWind ? 2 : 1;
    for (int i = 0; i < acts; ++i) {
        turn_push_front(bs.turn_arr, entry_make(t.isEnemy ? TURN_TYPE::ENEMY_TURN : TURN_TYPE::PLAYER_TURN, a));
        passive_trigger_type(bs, a, CARD_TRIGGER_TYPE::TURN_START_TEAM_CLASS, a->class_type);
        // Iterates over a copy, so a change to the card's statuses during the loop can't
        // invalidate the iteration.
        for (int cc : std::vector<int>(a->cc_arr)) passive_trigger_type(bs, a, CARD_TRIGGER_TYPE::TURN_START_TEAM_CC, cc);
        passive_trigger(bs, a, CARD_TRIGGER_TYPE::TURN_START_TEAM);
        passive_trigger(bs, a, CARD_TRIGGER_TYPE::TURN_START);
    }
    bs.delay = speed_frames(bs, 10, 5, 0);
}

// Serves both PLAYER_TURN and ENEMY_TURN. The attacker may have died or gone since h_turn_start
// queued it, so it is checked again here, and each early exit with a card still present clears the
// isPicked mark set there.
void h_attack(battle_state& bs, run_state& run, turn_st& t) {
    obj_card* a = t.inst.get();
    if (!a || !a->isLive) {
        if (a) a->isPicked = false;
        bs.delay = t.turn_type == TURN_TYPE::ENEMY_TURN ? 1 : 0;
        return;
    }
    const card_list first = target_type_get(bs, target_src_st(a), TARGET_TYPE::ENEMY_FIRST);
    obj_card* target = first.empty() ? nullptr : first.front().get();
    if (!target) {
        a->isPicked = false;
        battle_end_check(bs);
        return;
    }
    // Set before card_attack, so that any wait the attack itself writes is the one that stands.
    // Otherwise the queue stays held until the countdown in turn_queue_step cuts it short.
    bs.delay = ATTACK_HOLD;
    card_attack(bs, a, target);
}

void h_trigger(battle_state& bs, run_state& run, turn_st& t) {
    using namespace CARD_TRIGGER_TYPE;
    obj_card* h = t.inst.get();
    const int trig = t.card_trigger_type;
    if (!h) return;
    // Only these three triggers need a living holder. The others must run for dead cards too,
    // since h_dead clears isLive before it raises DEAD.
    if ((trig == BATTLE_START || trig == TOOL_USE || trig == CARD_DRAW) && !h->isLive) return;
    passive_trigger_effect(h);
    passive_ctx_st ctx;
    switch (trig) {
    case SUMMON_TEAM:
    case SUMMON_TEAM_CLASS:
    case SUMMON_TEAM_CC:
        ctx.has_inst_summon = true;
        ctx.inst_summon = t.inst_summon;
        break;
    case CC_GRANT:
    case TURN_START_TEAM:
    case REVIVE_TEAM:
        // The flag is set even when the target has gone, so the effect receives an empty target
        // list, which is distinct from having no list at all.
        ctx.has_target_arr = true;
        if (t.inst_target.get()) ctx.target_arr = {t.inst_target};
        break;
    case DEAD_TEAM_CLASS:
        ctx.has_target_arr = true;
        ctx.target_arr = t.target_arr;
        break;
    default: break;
    }
    passive_execute_ext(bs, run, h, ctx);
    // The effect may already have set a longer wait, so max only raises it: a wait of 45 stays 45,
    // while 0 becomes 5 for the triggers listed here.
    switch (trig) {
    case DEAD:
    case DEAD_TEAM:
    case DEAD_TEAM_CLASS:
    case SUMMON:
    case SUMMON_TEAM:
    case SUMMON_TEAM_CLASS:
    case SUMMON_TEAM_CC:
    case TOOL_USE:
    case CARD_DRAW:
    case CC_GRANT:
    case TURN_START:
    case TURN_START_TEAM:
    case REVIVE_TEAM: bs.delay = std::max(bs.delay, 5); break;
    default: bs.delay = std::max(bs.delay, speed_frames(bs, 5, 2, 0)); break;
    }
}

// Has two forms. With inst_feed set, the feed is the card that dies and inst is the one to be
// summoned in exchange; without it, inst itself dies. In both, isLive is cleared before the DEAD
// triggers are raised, and the closing entry is pushed before them, so entries they add at the
// front resolve ahead of the summon or the removal.
void h_dead(battle_state& bs, run_state& run, turn_st& t) {
    if (obj_card* feed = t.inst_feed.get()) {
        feed->isLive = false;
        turn_st s = entry_make(TURN_TYPE::SACRIFICE, t.inst.get());
        s.inst_feed = t.inst_feed;
        s.summon_arr_index = t.summon_arr_index;
        turn_push_front(bs.turn_arr, std::move(s));
        passive_trigger_total(bs, feed, CARD_TRIGGER_TYPE::DEAD);
    } else if (obj_card* c = t.inst.get()) {
        c->isLive = false;
        turn_push_front(bs.turn_arr, entry_make(TURN_TYPE::CARD_DESTROY, c));
        passive_trigger_total(bs, c, CARD_TRIGGER_TYPE::DEAD);
    } else {
        return;
    }
    bs.delay = 5;
}

void h_sacrifice(battle_state& bs, run_state& run, turn_st& t) {
    if (card_field_full_check(bs, false)) toast("full_field", "필드가 가득찼습니다");
    else hand_card_summon_sub(bs, run, t.inst.get(), t.inst_feed.get(), t.summon_arr_index);
    // Pushed after the summon, so the feed's removal runs ahead of anything the summon put at the
    // front.
    if (obj_card* feed = t.inst_feed.get()) turn_push_front(bs.turn_arr, entry_make(TURN_TYPE::CARD_DESTROY, feed));
    bs.delay = 5;
}

void h_card_destroy(battle_state& bs, run_state& run, turn_st& t) {
    obj_card* c = t.inst.get();
    if (!c) return;
    card_dead(bs, c);
    card_type_move_all(line_type(c));
    // Read after card_dead, so the card's cc_arr has to survive that call for a revival to be
    // queued.
    if (has_cc(c, CC_TYPE::REVIVE)) {
        turn_push_front(bs.turn_arr, entry_make(TURN_TYPE::REVIVE, c));
        bs.delay = 20;
    } else {
        bs.delay = 5;
    }
}

void h_revive(battle_state& bs, run_state& run, turn_st& t) {
    obj_card* c = t.inst.get();
    if (!c) return;
    // With no room the revival is dropped, not queued again.
    if (card_field_full_check(bs, c->isEnemy)) {
        toast("full_field", "필드가 가득찼습니다");
        bs.delay = 5;
        return;
    }
    card_revive(bs, run, c);
    inst_ps_create(c, 3, 60, -1);
    // Counts as activity, which makes quiet_rounds_over restart its count at the next round.
    ++bs.act_cnt;
    card_type_move_all(line_type(c));
    passive_trigger_total(bs, c, CARD_TRIGGER_TYPE::SUMMON);
    passive_trigger(bs, c, CARD_TRIGGER_TYPE::REVIVE_TEAM);
    passive_trigger(bs, c, CARD_TRIGGER_TYPE::REVIVE);
    bs.delay = std::max(bs.delay, 20);
}

void h_summon(battle_state& bs, run_state& run, turn_st& t) {
    obj_card* s = t.inst.get();
    bs.delay = speed_frames(bs, 5, 2, 0);
    if (!s || !t.effect) return;
    const effect_st& e = *t.effect;
    using namespace CARD_FUNC_TYPE;
    // SUMMON_RANGE rolls its count, other kinds use e.count. The inner max keeps the upper bound
    // from falling below the lower one: min 3 and max 1 give the range 3 to 3.
    const int count = e.card_func_type == SUMMON_RANGE
                          ? int(bs.rng.irandom_range(e.min_count, std::max(e.min_count, e.max_count)))
                          : e.count;
    // Only the two kinds with stats override attack and health; the others pass NONE_VALUE for
    // both.
    const bool stats = e.card_func_type == SUMMON_WITH_STATS || e.card_func_type == SUMMON_LEFT_WITH_STATS;
    const card_list made = card_summon(bs, run, s, e.card_index, count, t.summon_arr_index, stats ? e.atk : NONE_VALUE,
                                       stats ? e.hp : NONE_VALUE);
    card_type_move_all(line_type(s));
    // Walks backwards, so that entries pushed to the front end up with the first summoned card's
    // triggers resolving first.
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        if (obj_card* c = it->get()) passive_trigger_total(bs, c, CARD_TRIGGER_TYPE::SUMMON);
}

void h_stat_up(battle_state& bs, run_state& run, turn_st& t) {
    bs.delay = speed_frames(bs, 5, 2, 0);
    obj_card* h = t.inst.get();
    const effect_st* e = holder_effect(h);
    if (!e) return;
    // holder_effect lets a tool use this handler through its use_effect, whereas the handlers
    // below read passive_effect directly.
    const card_list targets = carried_target(e->target_type) ? t.target_arr : entry_targets_get(bs, h, *e);
    stat_effect_apply(bs, run, h, *e, targets);
}

void h_stat_copy(battle_state& bs, run_state& run, turn_st& t) {
    bs.delay = speed_frames(bs, 5, 2, 0);
    obj_card* h = t.inst.get();
    if (!h || !h->passive_effect) return;
    const card_list targets = target_type_get(bs, target_src_st(h), h->passive_effect->target_type);
    if (!targets.empty())
        if (obj_card* model = targets.front().get()) stat_copy(h, model, h->passive_effect->times);
}

void h_cost_down(battle_state& bs, run_state& run, turn_st& t) {
    bs.delay = 5;
    obj_card* h = t.inst.get();
    if (!h || !h->passive_effect) return;
    const effect_st& e = *h->passive_effect;
    target_opt_st opt;
    opt.class_type = e.target_class_type;
    for (const card_ref& r : target_type_get_ext(bs, target_src_st(h), e.target_type, opt))
        if (obj_card* c = r.get()) {
            // Cost never drops below zero here: cost 2 with value 3 becomes 0.
            c->cost = std::max(0, c->cost - e.value);
            burst(c);
        }
}

void h_cc_add(battle_state& bs, run_state& run, turn_st& t) {
    bs.delay = speed_frames(bs, 5, 3, 0);
    obj_card* h = t.inst.get();
    if (!h || !h->passive_effect) return;
    const effect_st& e = *h->passive_effect;
    // A shorter list than carried_target: here the other summon and target types are looked up
    // afresh and the entry's target_arr is ignored.
    const bool carried = e.target_type == TARGET_TYPE::PLAYER_SUMMON || e.target_type == TARGET_TYPE::PLAYER_TARGET;
    const card_list targets = carried ? t.target_arr : entry_targets_get(bs, h, e);
    for (const card_ref& r : targets)
        if (obj_card* c = r.get()) {
            burst(c);
            effect_cc_apply(bs, h, e, c, false);
            sfx_play("snd_buff", true);
        }
}

// Gives each target every status in e.cc_arr through cc_add, where h_cc_add makes one
// effect_cc_apply call per target.
void h_cc_add_multi(battle_state& bs, run_state& run, turn_st& t) {
    bs.delay = 45;
    obj_card* h = t.inst.get();
    if (!h || !h->passive_effect) return;
    const effect_st& e = *h->passive_effect;
    for (const card_ref& r : entry_targets_get(bs, h, e))
        if (obj_card* c = r.get()) {
            burst(c);
            for (int cc : e.cc_arr) cc_add(bs, h, c, cc);
        }
}

void h_skill_attack(battle_state& bs, run_state& run, turn_st& t) {
    bs.delay = speed_frames(bs, 5, 2, 0);
    obj_card* h = t.inst.get();
    if (!h || !h->passive_effect) return;
    const effect_st& e = *h->passive_effect;
    target_opt_st opt;
    opt.target_cnt = e.target_cnt;
    const card_list targets = target_type_get_ext(bs, target_src_st(h), e.target_type, opt);
    // Must precede skill_damage_take, so that nothing is taken when there is nobody to hit. The
    // damage is then worked out once and shared by all targets.
    if (targets.empty()) return;
    const int damage = skill_damage_take(bs, run, h, e);
    burst(h);
    card_attack_skill(bs, h, targets, damage);
    bs.delay = speed_frames(bs, 45, 25, 10);
}

// Hits the whole line for a fixed 1 damage. It doesn't test isLive, because the card is normally
// dead by the time h_dead_cc_func queues this.
void h_dead_explosion(battle_state& bs, run_state& run, turn_st& t) {
    bs.delay = speed_frames(bs, 5, 2, 0);
    obj_card* c = t.inst.get();
    if (!c) return;
    const card_list line = target_type_get(bs, target_src_st(c), TARGET_TYPE::PLAYER_ALL);
    if (line.empty()) return;
    inst_ps_create_st(c, 2, 30, -1);
    card_attack_skill(bs, c, line, 1);
    bs.delay = speed_frames(bs, 45, 25, 10);
}

void h_iq_gain(battle_state& bs, run_state& run, turn_st& t) {
    bs.delay = speed_frames(bs, 5, 2, 0);
    obj_card* h = t.inst.get();
    if (!h || !h->passive_effect) return;
    const effect_st& e = *h->passive_effect;
    effect_iq_apply(run, e);
}

void h_resource_gain(battle_state& bs, run_state& run, turn_st& t) {
    bs.delay = speed_frames(bs, 5, 2, 0);
    obj_card* h = t.inst.get();
    if (!h || !h->passive_effect) return;
    effect_resource_apply(run, bs, *h->passive_effect);
}

void h_card_draw(battle_state& bs, run_state& run, turn_st& t) {
    // With seven cards in hand the entry is used up without a draw, and the zero wait lets the
    // queue go straight on.
    if (bs.hand_arr.size() < 7) {
        turn_card_draw(bs, run, t);
    } else {
        toast("full_hand", "패가 가득찼습니다");
        bs.delay = 0;
    }
}

void h_dead_draw(battle_state& bs, run_state& run, turn_st& t) {
    // Goes backwards, so the first card of inst_arr ends up with its entries at the front. For
    // each card CARD_DESTROY is pushed before the DEAD triggers are raised, as in h_dead.
    for (auto it = t.inst_arr.rbegin(); it != t.inst_arr.rend(); ++it) {
        obj_card* c = it->get();
        if (!c) continue;
        c->isLive = false;
        card_list_delete(bs, c, false);
        burst(c);
        sfx_play("snd_claw", true);
        turn_push_front(bs.turn_arr, entry_make(TURN_TYPE::CARD_DESTROY, c));
        passive_trigger_total(bs, c, CARD_TRIGGER_TYPE::DEAD);
    }
    // Runs within this handler, before any CARD_DESTROY entry queued above gets its turn.
    card_draw(bs, t.card_cnt, true);
    bs.delay = 5;
}

void h_dead_cc_func(battle_state& bs, run_state& run, turn_st& t) {
    bs.delay = 5;
    obj_card* c = t.inst.get();
    if (!c) return;
    // Each matching status pushes its own entry to the front, so the last one in the list resolves
    // first: DEATH_SUMMON followed by EXPLOSION explodes, then summons. The copy keeps the loop
    // independent of changes to cc_arr.
    for (int cc : std::vector<int>(c->cc_arr)) {
        int n = 0;
        if (cc == CC_TYPE::DEATH_SUMMON) n = 1;
        if (cc == CC_TYPE::DEATH_SUMMON_PLUS1) n = 2;
        if (cc == CC_TYPE::DEATH_SUMMON_PLUS2) n = 3;
        if (n > 0) {
            turn_st s = entry_make(TURN_TYPE::SUMMON, c);
            effect_st e;
            e.card_func_type = CARD_FUNC_TYPE::SUMMON;
            e.card_index = 1001;
            e.count = n;
            s.effect = e;
            // The summon is given the dead card's own arr_index as its position.
            s.summon_arr_index = c->arr_index;
            turn_push_front(bs.turn_arr, std::move(s));
        } else if (cc == CC_TYPE::EXPLOSION) {
            turn_push_front(bs.turn_arr, entry_make(TURN_TYPE::DEAD_EXPLOSION, c));
        }
    }
}

void h_decompo(battle_state& bs, run_state& run, turn_st&) {
    // Shuffles a copy, so the order of the real hand is untouched.
    card_list hand = bs.hand_arr;
    bs.rng.shuffle(hand);
    obj_card* pick = nullptr;
    for (const card_ref& r : hand) {
        obj_card* c = r.get();
        if (!c || !c->isCcRecycle) continue;
        // Takes the first recyclable card without isCcIce. An iced one is kept only as a fallback,
        // so if all recyclable cards are iced, the last of them in shuffled order is discarded.
        pick = c;
        if (!c->isCcIce) break;
    }
    if (pick) {
        hand_discard(bs, pick);
        bs.delay = speed_frames(bs, 10, 5, 2);
    } else {
        bs.delay = 0;
    }
}

using handler = void (*)(battle_state&, run_state&, turn_st&);

constexpr int TURN_TYPE_MAX = code_max_get(TURN_TYPE::names);

// Kinds not assigned here stay null, and turn_handle logs and skips them. The table is built at
// compile time, so an index beyond TURN_TYPE_MAX fails the build.
constexpr std::array<handler, TURN_TYPE_MAX + 1> handlers_make() {
    std::array<handler, TURN_TYPE_MAX + 1> t{};
    t[TURN_TYPE::PLAYER_TURN] = h_attack;
    t[TURN_TYPE::ENEMY_TURN] = h_attack;
    t[TURN_TYPE::TRIGGER] = h_trigger;
    t[TURN_TYPE::DEAD] = h_dead;
    t[TURN_TYPE::STAT_UP] = h_stat_up;
    t[TURN_TYPE::CARD_DESTROY] = h_card_destroy;
    t[TURN_TYPE::SUMMON] = h_summon;
    t[TURN_TYPE::COST_DOWN] = h_cost_down;
    t[TURN_TYPE::SKILL_ATTACK] = h_skill_attack;
    t[TURN_TYPE::CC_ADD] = h_cc_add;
    t[TURN_TYPE::CC_ADD_MULTI] = h_cc_add_multi;
    t[TURN_TYPE::TURN_START] = h_turn_start;
    t[TURN_TYPE::REVIVE] = h_revive;
    t[TURN_TYPE::IQ_GAIN] = h_iq_gain;
    t[TURN_TYPE::STAT_COPY] = h_stat_copy;
    t[TURN_TYPE::CARD_DRAW] = h_card_draw;
    t[TURN_TYPE::SACRIFICE] = h_sacrifice;
    t[TURN_TYPE::RESOURCE_GAIN] = h_resource_gain;
    t[TURN_TYPE::DEAD_DRAW] = h_dead_draw;
    t[TURN_TYPE::DEAD_CC_FUNC] = h_dead_cc_func;
    t[TURN_TYPE::DECOMPO] = h_decompo;
    t[TURN_TYPE::DEAD_EXPLOSION] = h_dead_explosion;
    return t;
}
constexpr auto HANDLERS = handlers_make();

bool debug_on() {
    const auto* v = vars_get();
    return v && v->isTest;
}

std::string side_word(const obj_card* c) { return c && c->isEnemy ? "적" : "아군"; }

// The queue as the debug console shows it before each entry of a battle.
void queue_debug_print(const turn_queue& q) {
    // Returns before any JSON is built, so normal play doesn't pay for the dump.
    if (!debug_on()) return;
    std::string out = "\n==============turn==============\n";
    int i = 0;
    for (const turn_st& t : q) {
        const std::string kind = turn_type_name_get(t.turn_type == TURN_TYPE::CC_ADD_MULTI ? TURN_TYPE::CC_ADD : t.turn_type);
        const std::string js = turn_to_json(t).dump();
        const obj_card* c = t.inst.get();
        if (t.turn_type == TURN_TYPE::DEAD || t.turn_type == TURN_TYPE::CARD_DESTROY || t.turn_type == TURN_TYPE::REVIVE) {
            out += "[" + std::to_string(i) + "][" + kind + "][" + side_word(c) + "][" + (c ? c->name : "") + "]" + js + "\n";
        } else if (t.turn_type == TURN_TYPE::TRIGGER) {
            out += "[" + std::to_string(i) + "][" + kind + "][CARD_TRIGGER_TYPE." +
                   std::string(code_name_get(CARD_TRIGGER_TYPE::names, t.card_trigger_type)) + "]" + js + "\n";
        } else {
            out += "[" + std::to_string(i) + "][" + kind + "]" + js + "\n";
        }
        ++i;
    }
    out += std::string(32, '=') + "\n";
    debug_log(out);
}

// A round about to begin: one more quiet round when nothing was struck, died or entered
// since the last one.
bool quiet_rounds_over(battle_state& bs) {
    // act_cnt is compared with its value at the previous round start. If it was 12 then and is 12
    // now, the round was quiet; at 13 the count returns to 0. The fiftieth quiet round in a row
    // makes this return true.
    if (bs.act_cnt == bs.act_cnt_round) ++bs.quiet_rounds;
    else bs.quiet_rounds = 0;
    bs.act_cnt_round = bs.act_cnt;
    return bs.quiet_rounds >= BATTLE_QUIET_ROUND_LIMIT;
}

turn_st turn_start_make(bool isEnemy) {
    turn_st t;
    t.turn_type = TURN_TYPE::TURN_START;
    t.isEnemy = isEnemy;
    return t;
}

}  // namespace

void turn_handle(battle_state& bs, run_state& run, turn_st& t) {
    // Called before the lookup, so the observer also sees entries whose kind has no handler.
    if (turn_handled_observer) turn_handled_observer(t);
    const int k = t.turn_type;
    // The range test comes first because k is used as an array index; a negative or too large kind
    // becomes a null handler.
    handler h = k >= 0 && k <= TURN_TYPE_MAX ? HANDLERS[size_t(k)] : nullptr;
    if (!h) {
        plat::log_line("turn queue: entry kind " + std::to_string(k) + " has no handler; skipped");
        return;
    }
    h(bs, run, t);
}

void turn_queue_step(battle_state& bs, run_state& run) {
    if (run.isGameover) return;
    if (bs.delay > 0) {
        // The hold counts down from ATTACK_HOLD, so after ATTACK_HOLD_LIMIT frames it reaches the
        // upper bound below and is zeroed. With a hold of 1000 and a limit of 100, say, that
        // happens at 900. The lower bound of half the hold keeps shorter waits from being cut.
        --bs.delay;
        // An attack whose release never came lets the queue go after a bounded wait.
        if (bs.delay > ATTACK_HOLD / 2 && bs.delay <= ATTACK_HOLD - ATTACK_HOLD_LIMIT) bs.delay = 0;
        bs.isTurnProd = true;
        return;
    }
    // The entry is moved out of the queue into this local, so a handler can push to bs.turn_arr
    // while it still holds a reference to its own entry.
    std::optional<turn_st> t;
    if (bs.isBattle) {
        // Comes after the countdown, so a wait still runs down while the battle is not started or
        // not stepping.
        if (!bs.isStart || !bs.isStep) return;
        if (!bs.isBattleStart) {
            bs.isBattleStart = true;
            bs.quiet_rounds = 0;
            bs.act_cnt_round = bs.act_cnt - 1;   // the first round begins no quiet round
            // Raised before the first entry is taken, so entries it queues resolve before the
            // first round is set up.
            passive_trigger(bs, nullptr, CARD_TRIGGER_TYPE::BATTLE_START);
        }
        queue_debug_print(bs.turn_arr);
        t = turn_take_front(bs.turn_arr);
        if (!t) {
            // Tested only once the queue is empty, so everything still pending resolves before the
            // battle is closed.
            if (bs.isEnd) {
                func_end(bs);
                return;
            }
            if (bs.chara_arr.empty()) {
                battle_end_check(bs);
                return;
            }
            if (quiet_rounds_over(bs)) {
                func_player_draw(bs);
                return;
            }
            // The queue is empty here, so the pop returns this same entry. The enemy's entry then
            // goes to the back, and since handlers push follow-ups to the front, it waits until
            // the player's side has fully resolved. If the enemy line is empty, the popped entry
            // is simply discarded and the queue stays empty.
            turn_push_back(bs.turn_arr, turn_start_make(false));
            t = turn_take_front(bs.turn_arr);
            if (bs.enemy_arr.empty()) {
                battle_end_check(bs);
                return;
            }
            turn_push_back(bs.turn_arr, turn_start_make(true));
        }
    } else {
        t = turn_take_front(bs.turn_arr);
        if (!t) {
            // Outside battle no rounds are generated, so an empty queue means nothing is in
            // progress and the flag drops.
            bs.isTurnProd = false;
            return;
        }
    }
    bs.isTurnProd = true;
    turn_handle(bs, run, *t);
}

card_list battle_turn_seq_get(const battle_state& bs) {
    card_list out;
    out.reserve(bs.skill_arr.size() + bs.chara_arr.size() + bs.enemy_arr.size());
    for (const card_ref& h : bs.skill_arr)
        if (h.get()) out.push_back(h);
    // Runs to the longer line's length: player A, B, C against enemy X gives A, X, B, C. A slot
    // whose card has gone is left out without shifting the others.
    const size_t n = std::max(bs.chara_arr.size(), bs.enemy_arr.size());
    for (size_t i = 0; i < n; ++i) {
        if (i < bs.chara_arr.size() && bs.chara_arr[i].get()) out.push_back(bs.chara_arr[i]);
        if (i < bs.enemy_arr.size() && bs.enemy_arr[i].get()) out.push_back(bs.enemy_arr[i]);
    }
    return out;
}

void battle_end_check(battle_state& bs) {
    const bool player_empty = bs.chara_arr.empty(), enemy_empty = bs.enemy_arr.empty();
    // The case of both lines empty has to be tested first, or it would count as a win. With units
    // on both sides nothing happens.
    if (player_empty && enemy_empty) func_player_draw(bs);
    else if (enemy_empty) func_player_win(bs);
    else if (player_empty) func_player_lose(bs);
}
