/*
 * Resolves a target code into cards, using the lists of the battle state. target_type_get_ext
 * first copies both lines and the opposing taunt list as seen from the source, leaving out
 * destroyed cards; the switch then filters, shuffles or indexes such copies. The battle's lists
 * stay as they are, but random codes advance bs.rng, so adding, dropping or reordering calls
 * changes later picks. card_field_full_refuse is a separate check to make before a card joins a
 * line.
 */
#include "battle/target.h"

#include <algorithm>
#include <set>

#include "battle/battle_state.h"
#include "catalogues/codes.h"
#include "core/msg.h"
#include "core/text.h"
#include "platform/system.h"

namespace {

// The cards of a list that still exist (a destroyed card's handle is left out).
card_list live_copy(const card_list& list) {
    // extreme and PLAYER_TIER_EACH dereference cards without a null test, which works because
    // their lists have passed through here.
    card_list out;
    out.reserve(list.size());
    for (const card_ref& h : list)
        if (h.get()) out.push_back(h);
    return out;
}

// Lists relative to the source: for an enemy source `own` is enemy_arr and `opp_taunt` is
// chara_taunt_arr.
struct sides {
    card_list own, opp, opp_taunt;
};

sides sides_get(battle_state& bs, bool isEnemy) {
    sides s;
    s.own = live_copy(isEnemy ? bs.enemy_arr : bs.chara_arr);
    s.opp = live_copy(isEnemy ? bs.chara_arr : bs.enemy_arr);
    s.opp_taunt = live_copy(isEnemy ? bs.chara_taunt_arr : bs.enemy_taunt_arr);
    return s;
}

bool has_cc(const obj_card& c, int cc) {
    return std::find(c.cc_arr.begin(), c.cc_arr.end(), cc) != c.cc_arr.end();
}

// The list is taken by value, so the shuffle reorders a copy and the battle's own order survives.
card_list shuffled(battle_state& bs, card_list list) {
    bs.rng.shuffle(list);
    return list;
}

// One uniformly random card: the first of a shuffle of a copy.
card_list one_random(battle_state& bs, const card_list& list) {
    // An empty list returns before the generator is touched, and front() needs at least one card.
    if (list.empty()) return {};
    return {shuffled(bs, list).front()};
}

// `keep` receives only existing cards, and the result keeps the order of the list.
template <class Pred>
card_list filtered(const card_list& list, Pred keep) {
    card_list out;
    for (const card_ref& h : list)
        if (obj_card* c = h.get(); c && keep(*c)) out.push_back(h);
    return out;
}

// Compares instance ids. Null and absent cards both give -1, which the neighbour codes use as a
// position.
int index_in(const card_list& list, const obj_card* card) {
    if (!card) return -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].id() == card->id()) return int(i);
    return -1;
}

// The best card by a stat: one pass from the left, replaced only on a strictly better value.
card_list extreme(const card_list& line, bool hp, bool maximum) {
    obj_card* best = nullptr;
    // The start values lose to ordinary figures: a total of 0 still beats -1 for a maximum. With
    // totals 4, 7 and 7 the maximum is the first 7, so ties go to the leftmost card.
    int best_value = maximum ? -1 : 999999;
    for (const card_ref& h : line) {
        obj_card* c = h.get();
        const int v = hp ? c->total_hp : c->total_atk;
        if (maximum ? v > best_value : v < best_value) {
            best = c;
            best_value = v;
        }
    }
    return best ? card_list{card_ref(best)} : card_list{};
}

card_list hand_of_type(battle_state& bs, int card_type) {
    return filtered(live_copy(bs.hand_arr), [card_type](const obj_card& c) { return c.card_type == card_type; });
}

void unknown_log(int target_type) {
    // The set lives as long as the program, so a code logged in one battle is not logged again in
    // the next.
    static std::set<int> logged;
    if (logged.insert(target_type).second)
        plat::log_line("targeting: no target code " + std::to_string(target_type) + ", nothing selected");
}

}  // namespace

card_list target_type_get_ext(battle_state& bs, const target_src_st& src, int target_type,
                              const target_opt_st& opt) {
    using namespace TARGET_TYPE;
    const sides s = sides_get(bs, src.isEnemy);
    obj_card* self = src.card;
    // A bare side has no card, so the codes that answer with the source itself give an empty list.
    const card_list self_list = self ? card_list{card_ref(self)} : card_list{};

    switch (target_type) {
    case PLAYER:
    case PLAYER_TARGET:
    case ENEMY: return self_list;
    case PLAYER_ALL:
    case PLAYER_REMAIN: return s.own;
    case PLAYER_SUMMON:
        if (opt.has_inst_summon) return opt.inst_summon.get() ? card_list{opt.inst_summon} : card_list{};
        return live_copy(src.isEnemy ? bs.enemy_summon_arr : bs.chara_summon_arr);
    case PLAYER_REVIVE: return live_copy(src.isEnemy ? bs.enemy_revive_arr : bs.chara_revive_arr);
    case HAND_CHARA_RANDOM: return one_random(bs, hand_of_type(bs, CARD_TYPE::DECK_CHARA));
    case HAND_CHARA_ALL: return hand_of_type(bs, CARD_TYPE::DECK_CHARA);
    case HAND_CHARA_CLASS:
        return filtered(hand_of_type(bs, CARD_TYPE::DECK_CHARA),
                        [&](const obj_card& c) { return c.class_type == opt.class_type; });
    case HAND_TOOL_RANDOM: return one_random(bs, hand_of_type(bs, CARD_TYPE::TOOL));
    case HAND_TOOL_ALL: return hand_of_type(bs, CARD_TYPE::TOOL);
    case ENEMY_RANDOM:
        if (s.opp.empty()) return {};
        // Taunt cards narrow the pool: with five opponents of which two hold taunt, one of those
        // two is picked.
        return one_random(bs, s.opp_taunt.empty() ? s.opp : s.opp_taunt);
    case ENEMY_CNT: {
        if (s.opp.empty()) return {};
        // Taunt cards are served first. With a count of 3, five opponents and one taunt card, that
        // card is taken and two more come from a shuffle of all five. The cap at the line's size
        // keeps the second range inside the list, and a negative count selects nothing.
        int count = std::min<int>(opt.target_cnt, int(s.opp.size()));
        card_list out;
        if (!s.opp_taunt.empty() && count > 0) {
            const card_list t = shuffled(bs, s.opp_taunt);
            const int n = std::min<int>(count, int(t.size()));
            out.insert(out.end(), t.begin(), t.begin() + n);
            count -= n;
        }
        // The second draw is from the whole line: a taunt card can be hit twice.
        if (count > 0) {
            const card_list all = shuffled(bs, s.opp);
            out.insert(out.end(), all.begin(), all.begin() + count);
        }
        return out;
    }
    case PLAYER_RANDOM_CNT: {
        // The clamp keeps the range below valid: a negative count becomes 0, and one above the
        // line's size takes the whole line. No card is picked twice.
        const int count = std::clamp(opt.target_cnt, 0, int(s.own.size()));
        const card_list all = shuffled(bs, s.own);
        return card_list(all.begin(), all.begin() + count);
    }
    case PLAYER_NEAR:
    case PLAYER_LEFT:
    case PLAYER_RIGHT: {
        // A source off its line counts as standing before the first slot.
        const int n = int(s.own.size());
        // Off the line i is -1, so near and right both give slot 0 and left gives nothing. On a
        // line of four, i = 2 gives slots 1 and 3 for near, 1 for left and 3 for right.
        const int i = index_in(s.own, self);
        card_list out;
        if (n == 0) return out;
        if (target_type == PLAYER_NEAR) {
            for (int k = std::max(0, i - 1); k <= std::min(i + 1, n - 1); ++k)
                if (k != i) out.push_back(s.own[size_t(k)]);
        } else if (target_type == PLAYER_LEFT) {
            if (i - 1 >= 0) out.push_back(s.own[size_t(i - 1)]);
        } else if (i + 1 < n) {
            out.push_back(s.own[size_t(i + 1)]);
        }
        return out;
    }
    case PLAYER_RANDOM: {
        // The source is left out by address; for a bare side `self` is null and no card is
        // excluded.
        const card_list others = filtered(s.own, [self](const obj_card& c) { return &c != self; });
        if (!others.empty()) return one_random(bs, others);
        // With no other card on the line, a player card standing there picks itself, while an
        // enemy card or a bare side gets nothing.
        return self && !self->isEnemy && index_in(s.own, self) >= 0 ? self_list : card_list{};
    }
    case ENEMY_ALL: return s.opp;
    case PLAYER_CC: return filtered(s.own, [&](const obj_card& c) { return has_cc(c, opt.cc_type); });
    case PLAYER_CLASS:
        return filtered(s.own, [&](const obj_card& c) { return c.class_type == opt.class_type; });
    case ALL: {
        // Opponents come first, then the own line, each in line order; a card already in the list
        // is not added again.
        card_list out = s.opp;
        for (const card_ref& h : s.own)
            if (index_in(out, h.get()) < 0) out.push_back(h);
        return out;
    }
    case PLAYER_HP_MAX: return extreme(s.own, true, true);
    case PLAYER_ATK_MAX: return extreme(s.own, false, true);
    case PLAYER_HP_MIN: return extreme(s.own, true, false);
    case PLAYER_ATK_MIN: return extreme(s.own, false, false);
    case PLAYER_TIER_RANDOM:
        // The NONE_VALUE test comes first because a card whose own tier is NONE_VALUE would
        // otherwise match an unset option.
        return one_random(bs, filtered(s.own, [&](const obj_card& c) { return opt.tier != NONE_VALUE && c.tier == opt.tier; }));
    case PLAYER_TIER:
        return filtered(s.own, [&](const obj_card& c) { return opt.tier != NONE_VALUE && c.tier == opt.tier; });
    case PLAYER_TIER_EACH: {
        card_list out;
        std::set<int> kept;
        // Shuffling before keeping the first card of each tier makes the pick within a tier
        // random. Tiers 1, 1 and 2 give two cards, in shuffled order.
        for (const card_ref& h : shuffled(bs, s.own))
            if (kept.insert(h.get()->tier).second) out.push_back(h);
        return out;
    }
    case ENEMY_FIRST:
        if (s.opp.empty()) return {};
        return {s.opp_taunt.empty() ? s.opp.front() : s.opp_taunt.front()};
    case ENEMY_LAST:
        if (s.opp.empty()) return {};
        return {s.opp_taunt.empty() ? s.opp.back() : s.opp_taunt.front()};
    case PLAYER_LAST:
        if (s.own.empty()) return {};
        return {s.own.back()};
    case PLAYER_SUMMON_RIGHT:
    case PLAYER_SUMMON_NEAR:
    case PLAYER_TARGET_RIGHT: return {};
    default: unknown_log(target_type); return {};
    }
}

// Runs with default options, so the count codes ask for one card and the tier codes select none.
card_list target_type_get(battle_state& bs, const target_src_st& source, int target_type) {
    return target_type_get_ext(bs, source, target_type, {});
}

bool card_field_full_refuse(battle_state& bs, bool isEnemy, int extra) {
    int n = 0;
    for (const card_ref& h : bs.line_get(isEnemy))
        if (h.get()) ++n;
    // `extra` raises the limit: a line of seven is refused with 0 but passes with 1. A refusal
    // shows the message for either side, so ask only when a card is really about to be added.
    if (n < 7 + extra) return false;
    msg_create(text_get(TEXT_SECTION::UI, "full_field", "필드가 가득찼습니다"));
    return true;
}
