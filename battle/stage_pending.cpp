// TEMPORARY stand-ins (weak) for engine routines other branches are writing now; their own
// definitions replace these at link time, and this file goes with the merge.
#include "battle/stage_pending.h"

#include <algorithm>

#include "battle/card.h"
#include "battle/game_manager.h"
#include "battle/hand.h"
#include "battle/turn.h"
#include "core/sound_manager.h"

// The linker prefers an ordinary definition over a weak one without a duplicate-symbol error. The
// signatures must match exactly, since C++ treats a different parameter list as a separate
// overload.
#define SL_WEAK __attribute__((weak))

// Draws nothing itself: it puts one entry per card at the front of the queue, ahead of turns
// already waiting. A count of zero or less adds none.
SL_WEAK void card_draw(int count, bool isEffect) {
    obj_game_manager* gm = game_manager();
    if (!gm) return;
    for (int i = 0; i < count; ++i) {
        turn_st t;
        t.turn_type = TURN_TYPE::CARD_DRAW;
        t.isEffect = isEffect;
        turn_push_front(gm->battle.turn_arr, std::move(t));
    }
}
SL_WEAK void card_summon_effect(obj_card*) {}
// Reports 0 and runs no passive, so a caller such as turn_card_draw carries on as if nothing had
// reacted.
SL_WEAK int passive_trigger(obj_card*, int, int) { return 0; }
SL_WEAK void passive_trigger_total(obj_card*, int) {}
SL_WEAK void mana_use(obj_card& card) {
    obj_game_manager* gm = game_manager();
    if (!gm) return;
    // A frozen card is played without paying: the mana stays as it is and only the sound is
    // played.
    if (std::find(card.cc_arr.begin(), card.cc_arr.end(), CC_TYPE::ICE) != card.cc_arr.end())
        sfx_play("snd_ice_break");
    else
        gm->battle.mana -= card.cost;
}
// Discards one random hand card other than the given one, and does nothing if there is no other.
// Shuffling a separate list keeps the hand's order, though it still advances the battle's
// generator.
SL_WEAK void mana_poor(obj_card& card) {
    obj_game_manager* gm = game_manager();
    if (!gm) return;
    card_list others;
    for (const card_ref& h : gm->battle.hand_arr)
        if (h.get() && h.get() != &card) others.push_back(h);
    if (others.empty()) return;
    gm->battle.rng.shuffle(others);
    hand_discard(others.front().get());
}
// Gains stop at the maximum: 28 of 30 plus 5 gives 30.
SL_WEAK void iq_gain(double amount) {
    if (obj_game_manager* gm = game_manager()) gm->run.hp = std::min(gm->run.max_hp, gm->run.hp + amount);
}
// Returns what was really taken, which may be less than asked: with 3 left, a request for 5
// returns 3 and leaves 0.
SL_WEAK double iq_use(double amount) {
    obj_game_manager* gm = game_manager();
    if (!gm) return 0;
    const double taken = std::min(gm->run.hp, amount);
    gm->run.hp -= taken;
    return taken;
}
// The increase goes into the bonus fields, leaving the base values alone. A card that is not live
// is refused with false and stays unchanged.
SL_WEAK bool stat_up(obj_card& card, int stat_type, int value) {
    if (!card.isLive) return false;
    if (stat_type == STAT_TYPE::ATK || stat_type == STAT_TYPE::ATK_HP) card.atk_bonus += value;
    if (stat_type == STAT_TYPE::HP || stat_type == STAT_TYPE::ATK_HP) card.hp_bonus += value;
    card_stat_update(card);
    return true;
}
SL_WEAK void stat_down_temp(obj_card& card, int stat_type, int value) {
    // Unlike stat_up, this lowers the base values and leaves the bonus fields untouched.
    if (stat_type == STAT_TYPE::ATK || stat_type == STAT_TYPE::ATK_HP) card.atk -= value;
    if (stat_type == STAT_TYPE::HP || stat_type == STAT_TYPE::ATK_HP) card.hp -= value;
    card_stat_update(card);
}
SL_WEAK void cc_add(obj_card*, obj_card& card, int cc_type) {
    // A mark the card already has is not added twice, so repeating the call changes nothing.
    if (std::find(card.cc_arr.begin(), card.cc_arr.end(), cc_type) != card.cc_arr.end()) return;
    card.cc_arr.push_back(cc_type);
    cc_update(card);
}
SL_WEAK void resource_gain(int resource_type, int amount) {
    obj_game_manager* gm = game_manager();
    if (!gm) return;
    // A type for which resource_ref gives null is ignored.
    if (int* r = gm->run.resource_ref(resource_type)) *r += amount;
}
namespace {
// Targets are relative to the source's side: own is the line selected by isEnemy. Self may be
// null, in which case the self-targeting types return an empty list.
card_list_fwd pick(bool isEnemy, const obj_card* self, int target_type, const target_opt_st& opt) {
    obj_game_manager* gm = game_manager();
    if (!gm) return {};
    card_list& own = gm->battle.line_get(isEnemy);
    card_list out;
    switch (target_type) {
    case TARGET_TYPE::PLAYER:
    case TARGET_TYPE::PLAYER_TARGET:
    case TARGET_TYPE::ENEMY:
        if (self) out.emplace_back(const_cast<obj_card*>(self));
        break;
    case TARGET_TYPE::PLAYER_ALL: out = own; break;
    case TARGET_TYPE::PLAYER_CLASS:
        for (const card_ref& h : own)
            if (h.get() && h.get()->class_type == opt.class_type) out.push_back(h);
        break;
    case TARGET_TYPE::HAND_CHARA_CLASS:
        // Reads the one shared hand, whichever side the source is on.
        for (const card_ref& h : gm->battle.hand_arr)
            if (h.get() && h.get()->card_type == CARD_TYPE::DECK_CHARA && h.get()->class_type == opt.class_type)
                out.push_back(h);
        break;
    case TARGET_TYPE::PLAYER_RANDOM:
        for (const card_ref& h : own)
            if (h.get() && h.get() != self) out.push_back(h);
        // One other unit of the line is picked by shuffling the candidates and keeping the first.
        // A source with no companions falls back to itself on the player's side, while an enemy
        // gets an empty list.
        if (!out.empty()) {
            gm->battle.rng.shuffle(out);
            out.resize(1);
        } else if (self && !isEnemy) {
            out.emplace_back(const_cast<obj_card*>(self));
        }
        break;
    default: break;
    }
    return out;
}
}  // namespace
// A null card yields no targets, because its side could not be read.
SL_WEAK card_list_fwd target_type_get_ext(const obj_card* source, int target_type, const target_opt_st& opt) {
    return source ? pick(source->isEnemy, source, target_type, opt) : card_list_fwd{};
}
SL_WEAK card_list_fwd target_type_get_ext(const target_source_st& source, int target_type,
                                          const target_opt_st& opt) {
    // There is no card to exclude here, so a random pick can fall on any unit of the line and has
    // no fallback when the line is empty.
    return pick(source.isEnemy, nullptr, target_type, opt);
}
