/*
 * Turns the release of a dragged hand card into a summon, the use of a tool or a new layout of the
 * hand. Both release handlers first ask whether the card is still in the hand, then whether input
 * is open and the turn queue idle, and only then route it by the zone under the mouse or by the
 * card beneath it. Tool releases that name a target end in card_spell_consume, which settles
 * target, cost and selection before it runs the effect, and takes payment after. The hand is laid
 * out again on the refusals that follow the hand check, so a dragged card does not stay where it
 * was let go.
 */
#include "battle/drop.h"

#include <algorithm>
#include <string>

#include "battle/hand.h"
#include "battle/economy.h"
#include "battle/effect_kinds.h"
#include "battle/passive.h"
#include "battle/turn.h"
#include "core/click_manager.h"
#include "core/effects.h"
#include "core/msg.h"
#include "core/sound_manager.h"
#include "core/text.h"
#include "platform/engine.h"

namespace {

bool has_cc(const std::vector<int>& arr, int cc) { return std::find(arr.begin(), arr.end(), cc) != arr.end(); }

void hand_layout() { card_type_move_all(CARD_TYPE::HAND); }
// Re-sorted by x, so the card takes the place where it was let go.
void hand_sort_layout() { card_type_move_all(CARD_TYPE::TOOL); }

// Needs both the card type and membership in the matching line array, so a unit that has left its
// line fails even while it keeps its type. A null card gives false.
bool on_line(const battle_state& bs, const obj_card* c, bool isEnemy) {
    return c && c->card_type == (isEnemy ? CARD_TYPE::ENEMY : CARD_TYPE::CHARA) &&
           card_list_contains(isEnemy ? bs.enemy_arr : bs.chara_arr, c);
}

// Routes by the mouse position at the time of the call, not by a stored release point. A unit card
// is summoned only over the player line; over the enemy line or the skill zone it goes back, and
// anywhere else the hand is re-sorted.
void zone_route(battle_state& bs, run_state& run, obj_card* card) {
    const int zone = drop_zone_get(plat::mouse_x(), plat::mouse_y());
    if (card->card_type == CARD_TYPE::DECK_CHARA) {
        if (zone == CARD_TYPE::CHARA)
            hand_card_summon(bs, run, card);
        else if (zone == CARD_TYPE::ENEMY || zone == CARD_TYPE::SKILL)
            hand_layout();
        else
            hand_sort_layout();
    } else if (card->card_type == CARD_TYPE::TOOL) {
        if (zone == CARD_TYPE::CHARA) {
            // With no card set, the target answers x() and y() from the drop point, which is how
            // the summon slot in card_spell_consume can follow the mouse.
            tool_target_st t;
            t.point.x = plat::mouse_x();
            t.point.y = plat::mouse_y();
            card_spell_consume(bs, run, t, card);
            hand_sort_layout();
        } else if (zone == NONE_VALUE) {
            hand_sort_layout();
        } else {
            hand_layout();
        }
    } else {
        hand_layout();
    }
}

// Drop routing reaches only the hand's cards; anything else (a card that left the hand
// meanwhile) is let go untouched.
bool release_valid(const battle_state& bs, const obj_card* card) { return card && card_list_contains(bs.hand_arr, card); }

// Whether the tool may be used on its target, by its kind's row.
bool target_ok_get(const battle_state& bs, tool_check check, const tool_target_st& T, const effect_st& E) {
    const bool player_unit = on_line(bs, T.card, false);
    switch (check) {
    // A drop on the bare line passes only for PLAYER_RANDOM, which does not need a unit pointed
    // at.
    case tool_check::PLAYER_UNIT_OR_RANDOM: return player_unit || (!T.card && E.target_type == TARGET_TYPE::PLAYER_RANDOM);
    case tool_check::CLASS_VICTIM: return player_unit && T.card->class_type == E.class_type;
    case tool_check::CC_VICTIM: return player_unit && has_cc(T.card->cc_arr, E.cc_type);
    case tool_check::TARGET_CODE: break;
    }
    if (E.target_type == TARGET_TYPE::PLAYER || E.target_type == TARGET_TYPE::PLAYER_TARGET) return player_unit;
    if (E.target_type == TARGET_TYPE::ENEMY) return on_line(bs, T.card, true);
    return true;
}

// What the tool's kind selects before it acts.
card_list select_get(battle_state& bs, tool_select select, const tool_target_st& T, const effect_st& E) {
    switch (select) {
    case tool_select::TARGET: return tool_targets_get(bs, T, E.target_type, E, true);
    case tool_select::OWN_LINE: {
        card_list sel = tool_targets_get(bs, T, TARGET_TYPE::PLAYER_TARGET, E, true);
        // Handles whose card is gone resolve to null, fail on_line and are dropped here together
        // with units that are not on the player line.
        std::erase_if(sel, [&bs](const card_ref& h) { return !on_line(bs, h.get(), false); });
        return sel;
    }
    case tool_select::HAND: {
        // A choice among hand cards with none to choose from is no use at all.
        const tool_target_st none;
        return tool_targets_get(bs, none, E.target_type, E, false);
    }
    case tool_select::NONE: break;
    }
    return {};
}

}  // namespace

// All conditions must hold at once: a click manager exists and is active, no turn is in progress
// and the queue is empty. A single waiting entry is enough to block play.
bool game_click_ok(const battle_state& bs) {
    const obj_click_manager* cm = click_manager();
    return cm && cm->isClickActive && !bs.isTurnProd && bs.turn_arr.empty();
}

bool tool_target_st::isEnemy() const { return card ? card->isEnemy : point.isEnemy; }
double tool_target_st::x() const { return card ? card->x : point.x; }
double tool_target_st::y() const { return card ? card->y : point.y; }

int drop_zone_get(double x, double y) {
    // Returns on the first field found, so where zones overlap the order of position_list decides.
    for (obj_card_field* f : plat::position_list<obj_card_field>(x, y)) return f->card_type;
    return NONE_VALUE;
}

void card_drag_drop(battle_state& bs, run_state& run, obj_card* card) {
    // This comes before the input gate on purpose: a card outside the hand must not cause even a
    // layout, while a closed gate still sends a hand card back.
    if (!release_valid(bs, card)) return;
    if (!game_click_ok(bs)) {
        hand_layout();
        return;
    }
    zone_route(bs, run, card);
}

void card_interact_check(battle_state& bs, run_state& run, obj_card* card, obj_card* other) {
    if (!release_valid(bs, card)) return;
    if (!game_click_ok(bs) || !other) {
        hand_layout();
        return;
    }
    // The key is the released card's type, a colon, then the type of the card beneath it, so the
    // order matters: "16:13" and "13:16" are different pairs. The numbers are written out here and
    // have to stay in step with the CARD_TYPE values.
    const std::string key = std::to_string(card->card_type) + ":" + std::to_string(other->card_type);
    if (key == "16:1" || key == "13:1" || key == "13:8")
        card_interact(bs, run, card, other);
    else if (key == "16:8")
        hand_layout();
    else if (key == "16:16" || key == "16:13" || key == "13:16")
        hand_sort_layout();
    else if (card->card_type == CARD_TYPE::TOOL)
        hand_sort_layout();
    else
        hand_layout();
}

void card_interact(battle_state& bs, run_state& run, obj_card* card, obj_card* other) {
    if (!card || !other) return;
    if (card->card_type == CARD_TYPE::DECK_CHARA && other->card_type == CARD_TYPE::CHARA) {
        // Only a SACRIFICE card passes the unit beneath it on to the summon. Other unit cards are
        // treated as if released on the zone itself, so the mouse position decides.
        if (has_cc(card->cc_arr, CC_TYPE::SACRIFICE))
            hand_card_summon(bs, run, card, other);
        else
            zone_route(bs, run, card);
        hand_layout();
    } else if (card->card_type == CARD_TYPE::TOOL) {
        tool_target_st t;
        t.card = other;
        card_spell_consume(bs, run, t, card);
    }
}

// ---- tool use ------------------------------------------------------------------------------------

bool card_spell_consume(battle_state& b, run_state& run, const tool_target_st& T, obj_card* C) {
    if (!C || !C->use_effect) {
        hand_sort_layout();
        return false;
    }
    // A copy, so the checks and the effect below read the same values even if the card's own
    // effect changes meanwhile.
    const effect_st E = *C->use_effect;
    // Stands in for a kind without a row: the target code is checked, nothing is selected and no
    // effect function is called.
    static const effect_kind_row none{NONE_VALUE, false, tool_check::TARGET_CODE, tool_select::NONE,
                                      passive_pick::PLAIN, NONE_VALUE, nullptr, nullptr};
    const effect_kind_row* found = effect_kind_get(E.card_func_type);
    const effect_kind_row& row = found ? *found : none;

    // 1. The summon slot: after the last unit left of the target.
    int slot = 0;
    // Stops at the first unit not strictly left of the target, which relies on the line being
    // ordered by x. With units at x 100, 200 and 300 and a drop at 250, the slot is 2. A unit used
    // as target is not left of itself, so the slot is then its own place.
    for (const card_ref& h : b.chara_arr) {
        const obj_card* u = h.get();
        if (!u || !(u->x < T.x())) break;
        slot = u->arr_index + 1;
    }

    // 2. The target.
    const bool target_ok = target_ok_get(b, row.check, T, E);

    // 3. The cost.
    const bool poverty = has_cc(C->cc_arr, CC_TYPE::POVERTY);
    // The tool is still in the hand at this point, so two cards means one other card to discard.
    const bool discard_ok = !poverty || b.hand_arr.size() >= 2;
    const bool dia_ok = poverty || b.mana >= (has_cc(C->cc_arr, CC_TYPE::ICE) ? 0 : 1);

    // The selection of the kinds that act on what they select is made before anything is
    // carried out, so a use that finds nothing is refused before any part of it happens.
    card_list sel;
    const bool sel_needed = row.select != tool_select::NONE;
    if (target_ok && dia_ok && discard_ok) sel = select_get(b, row.select, T, E);
    if (!target_ok || !dia_ok || !discard_ok || (sel_needed && sel.empty())) {
        // One toast is shown even when several checks fail: dia comes first, then the discard, and
        // an empty selection is reported as a wrong target.
        msg_create(text_get(TEXT_SECTION::UI, !dia_ok       ? "not_enough_dia"
                                              : !discard_ok ? "not_enough_discard"
                                                            : "not_correct_target"));
        sfx_play("snd_orlip_say_uung");
        hand_sort_layout();
        return false;
    }

    // 4. The effect, by its kind's row.
    if (row.tool) row.tool(tool_use_st{b, run, T, C, E, sel, slot});

    // 5-10. The tool is spent.
    inst_ps_create(C, 5, 60, -1);
    // EXHAUST decides the pile. The card leaves the hand before the POVERTY discard below picks
    // its victim.
    hand_card_move(b, C, has_cc(C->cc_arr, CC_TYPE::EXHAUST) ? CARD_LIST_TYPE::EXHAUST : CARD_LIST_TYPE::DISCARD);
    for (int cc : C->cc_arr)
        if (cc == CC_TYPE::DECOMPO) {
            // One entry is queued for each DECOMPO in the list, so a card that carries it twice
            // gets two, both ahead of what already waits.
            turn_st t;
            t.turn_type = TURN_TYPE::DECOMPO;
            t.inst = card_ref(C);
            turn_push_front(b.turn_arr, std::move(t));
        }
    if (poverty) {
        mana_poor(b, C);
    } else {
        mana_use(b, C);
        b.mana = std::max(0, b.mana);
    }
    hand_layout();
    // Must follow mana_use, which reads the current cost; resetting earlier would charge the
    // original price instead of a changed one.
    C->cost = C->cost_origin;
    // The key is the TOOL type and the card index joined by a colon, and operator[] starts a new
    // key at zero.
    ++run.total_card_use_cnt_st[std::to_string(CARD_TYPE::TOOL) + ":" + std::to_string(C->card_index)];
    passive_trigger(b, C, CARD_TRIGGER_TYPE::TOOL_USE, 0);
    hand_sort_layout();
    return true;
}
