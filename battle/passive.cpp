/*
 * Turns a battle event into turn-queue entries, and later turns an entry's holder into the work
 * its effect does. A raise gathers the registered holders, filters them by how they stand to the
 * card the event is about, fills the entry's matching slot and queues the result. The summon and
 * death cascades are chains of such raises, written in the reverse of the order they run in.
 * Execution comes later and separately, when the use limit is checked and the effect kind's row
 * takes over.
 */
#include "battle/passive.h"

#include <algorithm>
#include <unordered_map>

#include "battle/effect_kinds.h"
#include "battle/target.h"
#include "battle/turn_queue.h"
#include "core/helpers.h"
#include "core/tween.h"
#include "platform/system.h"

namespace {

using namespace CARD_TRIGGER_TYPE;

bool has_cc(const obj_card* c, int cc) {
    return c && std::find(c->cc_arr.begin(), c->cc_arr.end(), cc) != c->cc_arr.end();
}

bool is_skill(const obj_card* c) { return c->card_type == CARD_TYPE::SKILL; }

// The holders of a trigger, in battle order; holders not on a line (a dying card that still
// answers its own death, a skill card of no line) keep their registration order after them.
std::vector<obj_card*> holders_get(battle_state& bs, int trigger, bool registration_order) {
    std::vector<obj_card*> out;
    auto it = bs.passive_st.find(trigger);
    if (it == bs.passive_st.end() || it->second.empty()) return out;
    const card_list& reg = it->second;
    if (registration_order) {
        for (const card_ref& h : reg)
            if (obj_card* c = h.get()) out.push_back(c);
        return out;
    }
    // Maps a card id to its place in battle order, so the registry can be sorted without searching
    // the sequence for each holder.
    std::unordered_map<int, size_t> rank;
    const card_list seq = battle_turn_seq_get(bs);
    for (size_t i = 0; i < seq.size(); ++i) rank.emplace(seq[i].id(), i);
    std::vector<std::pair<size_t, obj_card*>> ranked;
    for (size_t i = 0; i < reg.size(); ++i) {
        obj_card* c = reg[i].get();
        if (!c) continue;
        auto r = rank.find(c->id());
        // Off-line holders rank behind every line card: with 5 cards in the sequence, an unranked
        // holder at registry index 2 gets 5 + 2 = 7.
        ranked.emplace_back(r != rank.end() ? r->second : seq.size() + i, c);
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [r, c] : ranked) out.push_back(c);
    return out;
}

// Who answers a raise about `about` (nullptr for raises about no card).
bool responds(int trigger, const obj_card* holder, const obj_card* about, int code) {
    // The effect is dereferenced unchecked, so the caller must test passive_effect first, as raise
    // does.
    const effect_st& e = *holder->passive_effect;
    // With no card both flags are false; what still answers then is the unconditional group and
    // skill cards holding a summon trigger.
    const bool self = about && holder->id() == about->id();
    const bool same = about && holder->isEnemy == about->isEnemy;
    switch (trigger) {
    case BATTLE_START:
    case STAGE_START:
    case TOOL_USE:
    case CARD_DRAW: return true;
    case TURN_START:
    case HIT:
    case KILL_ENEMY:
    case CARD_TRIGGER_TYPE::SUMMON:
    case CARD_TRIGGER_TYPE::SUMMON_CHANCE:
    case SUMMON_IN_BATTLE:
    case DEAD:
    case DEAD_IN_BATTLE:
    case REVIVE: return self;
    case TURN_START_TEAM: return same;
    case TURN_START_TEAM_CLASS:
    case KILL_ENEMY_CLASS:
    case SUMMON_TEAM_CLASS: return same && !self && e.trigger_class_type == code;
    case TURN_START_TEAM_CC:
    case SUMMON_TEAM_CC: return same && !self && e.trigger_cc_type == code;
    case HIT_TEAM:
    case KILL_ENEMY_TEAM:
    case DEAD_TEAM:
    case REVIVE_TEAM: return same && !self;
    // A skill card answers whichever side the summoned card is on; a line card needs the matching
    // side.
    case SUMMON_TEAM: return !self && (is_skill(holder) || same);
    case SUMMON_ENEMY: return !self && (is_skill(holder) || (about && holder->isEnemy != about->isEnemy));
    case DEAD_ENEMY: return about && holder->isEnemy != about->isEnemy;
    // Unlike DEAD_TEAM, self is not excluded from here on, so the card that died or gained the
    // status can answer with its own effect.
    case DEAD_TEAM_CC:
    case CC_GRANT: return same && e.trigger_cc_type == code;
    case DEAD_TEAM_CLASS: return same && e.trigger_class_type == code;
    default: return false;
    }
}

turn_st entry_get(int trigger, obj_card* holder, obj_card* about, const trigger_extra_st& extra) {
    turn_st t;
    t.turn_type = TURN_TYPE::TRIGGER;
    t.card_trigger_type = trigger;
    t.inst = card_ref(holder);
    const card_ref a(about);
    if (about) {
        // The position is copied, so the entry keeps the place the card had at the raise even if
        // it moves before the entry runs.
        t.xx = about->x;
        t.yy = about->y;
    }
    switch (trigger) {
    case TURN_START:
    case HIT:
    case SUMMON_IN_BATTLE:
    case DEAD_IN_BATTLE: t.target = a; break;
    case TURN_START_TEAM:
    case TURN_START_TEAM_CLASS:
    case TURN_START_TEAM_CC:
    case CC_GRANT:
    case REVIVE_TEAM: t.inst_target = a; break;
    case HIT_TEAM: t.inst_hit = a; break;
    // The card the raise is about is the killer, which is also the holder, so the killed card has
    // to come from the extra data.
    case KILL_ENEMY: t.target = extra.target; break;
    case SUMMON_TEAM:
    case SUMMON_ENEMY:
    case SUMMON_TEAM_CLASS:
    case SUMMON_TEAM_CC: t.inst_summon = a; break;
    case DEAD_TEAM:
    case DEAD_ENEMY:
    case DEAD_TEAM_CC:
    case DEAD_TEAM_CLASS: t.inst_dead = a; break;
    default: break;
    }
    return t;
}

int raise(battle_state& bs, obj_card* about, int trigger, int code, int wait, const trigger_extra_st& extra) {
    if (trigger == NO || trigger == GOLD_MERGE || trigger == TURN_FIRST_SUMMON || trigger == HIT_CHANCE) return 0;
    const bool by_registration = trigger == TOOL_USE || trigger == CARD_DRAW;
    std::vector<turn_st> block;
    for (obj_card* h : holders_get(bs, trigger, by_registration)) {
        if (!h->passive_effect || !responds(trigger, h, about, code)) continue;
        // Battle-start reactions can repeat: a CHARGE holder whose side counts 2 for
        // TEAM_BATTLE_START_PLUS gets 1 + 1 + 2 = 4 entries.
        int times = 1;
        if (trigger == BATTLE_START)
            times += (has_cc(h, CC_TYPE::CHARGE) ? 1 : 0) + card_field_cc_cnt_get(bs, h->isEnemy, CC_TYPE::TEAM_BATTLE_START_PLUS);
        // Rolled once per responding holder and raise; holders filtered out above use up no random
        // number.
        if (trigger == SUMMON_CHANCE && !random_check(bs.rng, h->passive_effect->trigger_chance)) continue;
        turn_st t = entry_get(trigger, h, about, extra);
        // The targets are fixed now, from the dying card itself, instead of being looked up when
        // the entry runs.
        if (trigger == DEAD_TEAM_CLASS && h->passive_effect->target_type == TARGET_TYPE::PLAYER_TARGET_RIGHT && about)
            t.target_arr = target_type_get(bs, target_src_st(about), TARGET_TYPE::PLAYER_RIGHT);
        for (int i = 0; i < times; ++i) block.push_back(t);
    }
    const int n = int(block.size());
    // Leaving here keeps the queue's delay untouched when nobody answered.
    if (n == 0) return 0;
    if (trigger == BATTLE_START || trigger == STAGE_START || trigger == TOOL_USE) {
        for (turn_st& t : block) turn_push_back(bs.turn_arr, std::move(t));
    } else if (trigger == CARD_DRAW) {
        // Pushing singly to the front reverses the block: holders A, B end up as B, A.
        for (turn_st& t : block) turn_push_front(bs.turn_arr, std::move(t));
    } else {
        turn_push_front_block(bs.turn_arr, std::move(block));
    }
    // Replaces the delay already set rather than adding to it; a wait of 0 leaves it alone.
    if (wait > 0) bs.delay = wait;
    return n;
}

}  // namespace

int passive_trigger(battle_state& bs, obj_card* card, int trigger, int wait, const trigger_extra_st& extra) {
    return raise(bs, card, trigger, NONE_VALUE, wait, extra);
}

int passive_trigger_type(battle_state& bs, obj_card* card, int trigger, int code, int wait) {
    return raise(bs, card, trigger, code, wait, {});
}

void passive_trigger_total(battle_state& bs, obj_card* card, int kind) {
    if (!card) return;
    bs.chara_summon_arr = card_list{card_ref(card)};
    if (kind == SUMMON) {
        // Later raises land in front, so this one runs last: the card's own SUMMON reactions come
        // first, then the chance, team, class and status ones.
        passive_trigger(bs, card, SUMMON_ENEMY);
        // Iterates over a copy, so the loop does not depend on the card's status list staying
        // unchanged.
        for (int cc : std::vector<int>(card->cc_arr)) passive_trigger_type(bs, card, SUMMON_TEAM_CC, cc);
        passive_trigger_type(bs, card, SUMMON_TEAM_CLASS, card->class_type);
        passive_trigger(bs, card, SUMMON_TEAM);
        // A count of 1 for TEAM_SUMMON_PLUS gives n = 2: the chance is rolled twice and the card's
        // own summon reactions are queued twice.
        const int n = 1 + card_field_cc_cnt_get(bs, card->isEnemy, CC_TYPE::TEAM_SUMMON_PLUS);
        for (int i = 0; i < n; ++i) passive_trigger(bs, card, SUMMON_CHANCE);
        const int wait = speed_frames(bs, 30, 15, 7);
        for (int i = 0; i < n; ++i) {
            // Only the last pass carries the wait; the earlier ones pass 0 and do not touch the
            // delay.
            const int w = i == n - 1 ? wait : 0;
            if (bs.isBattleStart) {
                passive_trigger(bs, card, SUMMON_IN_BATTLE, w);
                passive_trigger(bs, card, SUMMON);
            } else {
                passive_trigger(bs, card, SUMMON, w);
            }
        }
        return;
    }
    if (kind != DEAD) return;
    const std::vector<int> ccs = card->cc_arr;
    passive_trigger(bs, card, DEAD_ENEMY);
    for (int cc : ccs) passive_trigger_type(bs, card, DEAD_TEAM_CC, cc);
    passive_trigger_type(bs, card, DEAD_TEAM_CLASS, card->class_type);
    passive_trigger(bs, card, DEAD_TEAM);
    // DEAD_PLUS repeats the dying card's own reactions and status entries; the team and enemy
    // raises above are made once.
    const int passes = has_cc(card, CC_TYPE::DEAD_PLUS) ? 2 : 1;
    for (int p = 0; p < passes; ++p) {
        for (auto it = ccs.rbegin(); it != ccs.rend(); ++it) {
            const int cc = *it;
            if (cc != CC_TYPE::DEATH_SUMMON && cc != CC_TYPE::DEATH_SUMMON_PLUS1 &&
                cc != CC_TYPE::DEATH_SUMMON_PLUS2 && cc != CC_TYPE::EXPLOSION)
                continue;
            turn_st t;
            t.turn_type = TURN_TYPE::DEAD_CC_FUNC;
            t.inst = card_ref(card);
            turn_push_front(bs.turn_arr, std::move(t));
        }
        if (bs.isBattleStart) passive_trigger(bs, card, DEAD_IN_BATTLE);
        // Raised last in the pass, so these reactions run before the pass's DEAD_IN_BATTLE and
        // status entries.
        passive_trigger(bs, card, DEAD);
    }
}

void passive_trigger_effect(obj_card* card) {
    if (!card) return;
    inst_var_set_changer(card, "yoff", -40, 2);
    // The alarm fires 4 frames later, when the card may be gone, so it holds a reference and
    // checks it.
    const card_ref keep(card);
    script_alarm([keep](const nlohmann::json&) {
        if (obj_card* k = keep.get()) inst_var_set_changer(k, "yoff", 0, 4);
    }, NONE_VALUE, 4);
}

void passive_execute_ext(battle_state& bs, run_state& run, obj_card* holder, const passive_ctx_st& ctx) {
    if (!holder || !holder->passive_effect) return;
    effect_st& e = *holder->passive_effect;
    const int f = e.card_func_type;
    // An unknown kind is logged and dropped before the use limit, so it uses up no use.
    if (code_name_get(CARD_FUNC_TYPE::names, f).empty()) {
        plat::log_line("passive: effect kind " + std::to_string(f) + " of card " +
                       std::to_string(holder->card_index) + " is unknown; skipped");
        return;
    }

    // Use limit.
    if (e.trigger_limit != NONE_VALUE) {
        // The counter lives in the holder's effect and lasts between triggers: with a limit of 2,
        // the third execution stops here.
        if (e.trigger_times >= e.trigger_limit) return;
        ++e.trigger_times;
    }

    // What the kind does is its row: the entries it queues.
    const effect_kind_row* row = effect_kind_get(f);
    if (row && row->passive) row->passive(passive_use_st{bs, run, holder, e, ctx}, row->turn_type);
}
