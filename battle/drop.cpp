#include "battle/drop.h"

#include <algorithm>
#include <string>

#include "battle/game_manager.h"
#include "battle/hand.h"
#include "battle/resource.h"
#include "battle/combat.h"
#include "battle/economy.h"
#include "battle/passive.h"
#include "battle/status.h"
#include "battle/target.h"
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

bool in_hand(const obj_card* card) {
    const obj_game_manager* gm = game_manager();
    return gm && card && card_list_contains(gm->battle.hand_arr, card);
}

bool on_player_line(const obj_card* c) {
    const obj_game_manager* gm = game_manager();
    return gm && c && c->card_type == CARD_TYPE::CHARA && card_list_contains(gm->battle.chara_arr, c);
}
bool on_enemy_line(const obj_card* c) {
    const obj_game_manager* gm = game_manager();
    return gm && c && c->card_type == CARD_TYPE::ENEMY && card_list_contains(gm->battle.enemy_arr, c);
}

// A sacrifice: dust where the unit stands, a claw and its death queued next.
void sacrifice(obj_card* unit, int effect) {
    obj_game_manager* gm = game_manager();
    if (!gm || !unit) return;
    ps_create_at(unit->x, unit->y, -150, effect, 90, -2);
    sfx_play("snd_claw");
    turn_st t;
    t.turn_type = TURN_TYPE::DEAD;
    t.inst = card_ref(unit);
    turn_push_front(gm->battle.turn_arr, std::move(t));
}

// The cards an effect's target type selects, starting from the tool's target.
card_list targets(const tool_target_st& T, int target_type, const effect_st& E, bool plain) {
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
    if (T.card) return target_type_get_ext(target_src_st(T.card), target_type, opt);
    return target_type_get_ext(target_src_st::side(T.point.isEnemy), target_type, opt);
}

void gain_all(const card_list& cards, int stat_type, int value) {
    for (const card_ref& h : cards)
        if (obj_card* c = h.get()) stat_up(c, stat_type, value);
}

void zone_route(obj_card* card) {
    const int zone = drop_zone_get(plat::mouse_x(), plat::mouse_y());
    if (card->card_type == CARD_TYPE::DECK_CHARA) {
        if (zone == CARD_TYPE::CHARA)
            hand_card_summon(card);
        else if (zone == CARD_TYPE::ENEMY || zone == CARD_TYPE::SKILL)
            hand_layout();
        else
            hand_sort_layout();
    } else if (card->card_type == CARD_TYPE::TOOL) {
        if (zone == CARD_TYPE::CHARA) {
            tool_target_st t;
            t.point.x = plat::mouse_x();
            t.point.y = plat::mouse_y();
            card_spell_consume(t, card);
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

// Drop routing reaches only the hand's cards of the current game room; anything else (a
// release after the room changed, a card that left the hand meanwhile) is let go untouched.
bool release_valid(obj_card* card) { return game_room_check() && in_hand(card); }

}  // namespace

bool tool_target_st::isEnemy() const { return card ? card->isEnemy : point.isEnemy; }
double tool_target_st::x() const { return card ? card->x : point.x; }
double tool_target_st::y() const { return card ? card->y : point.y; }

int drop_zone_get(double x, double y) {
    for (obj_card_field* f : plat::position_list<obj_card_field>(x, y)) return f->card_type;
    return NONE_VALUE;
}

void card_drag_drop(obj_card* card) {
    if (!release_valid(card)) return;
    if (!game_click_ok()) {
        hand_layout();
        return;
    }
    zone_route(card);
}

void card_interact_check(obj_card* card, obj_card* other) {
    if (!release_valid(card)) return;
    if (!game_click_ok() || !other) {
        hand_layout();
        return;
    }
    const std::string key = std::to_string(card->card_type) + ":" + std::to_string(other->card_type);
    if (key == "16:1" || key == "13:1" || key == "13:8")
        card_interact(card, other);
    else if (key == "16:8")
        hand_layout();
    else if (key == "16:16" || key == "16:13" || key == "13:16")
        hand_sort_layout();
    else if (card->card_type == CARD_TYPE::TOOL)
        hand_sort_layout();
    else
        hand_layout();
}

void card_interact(obj_card* card, obj_card* other) {
    if (!card || !other) return;
    if (card->card_type == CARD_TYPE::DECK_CHARA && other->card_type == CARD_TYPE::CHARA) {
        if (has_cc(card->cc_arr, CC_TYPE::SACRIFICE))
            hand_card_summon(card, other);
        else
            zone_route(card);
        hand_layout();
    } else if (card->card_type == CARD_TYPE::TOOL) {
        tool_target_st t;
        t.card = other;
        card_spell_consume(t, card);
    }
}

// ---- tool use ------------------------------------------------------------------------------------

bool card_spell_consume(const tool_target_st& T, obj_card* C) {
    obj_game_manager* gm = game_manager();
    if (!gm || !C || !C->use_effect) {
        hand_sort_layout();
        return false;
    }
    battle_state& b = gm->battle;
    const effect_st E = *C->use_effect;
    const int kind = E.card_func_type;

    // 1. The summon slot: after the last unit left of the target.
    int slot = 0;
    for (const card_ref& h : b.chara_arr) {
        const obj_card* u = h.get();
        if (!u || !(u->x < T.x())) break;
        slot = u->arr_index + 1;
    }

    // 2. The target.
    const bool player_unit = on_player_line(T.card);
    const bool enemy_unit = on_enemy_line(T.card);
    bool target_ok = true;
    switch (kind) {
    case CARD_FUNC_TYPE::KILL_IQ_GAIN:
    case CARD_FUNC_TYPE::KILL_STAT_UP:
    case CARD_FUNC_TYPE::SACRIFICE_STAT_UP_PLUS_RESOURCE:
    case CARD_FUNC_TYPE::SACRIFICE_RESOURCE_GAIN:
    case CARD_FUNC_TYPE::SACRIFICE_SUMMON:
    case CARD_FUNC_TYPE::SACRIFICE_STAT_UP_PER_RESOURCE:
        target_ok = player_unit || (!T.card && E.target_type == TARGET_TYPE::PLAYER_RANDOM);
        break;
    case CARD_FUNC_TYPE::SACRIFICE_CLASS_GIVE_STAT:
        target_ok = player_unit && T.card->class_type == E.class_type;
        break;
    case CARD_FUNC_TYPE::SACRIFICE_CC_GIVE_STAT:
        target_ok = player_unit && has_cc(T.card->cc_arr, E.cc_type);
        break;
    default:
        if (E.target_type == TARGET_TYPE::PLAYER || E.target_type == TARGET_TYPE::PLAYER_TARGET)
            target_ok = player_unit;
        else if (E.target_type == TARGET_TYPE::ENEMY)
            target_ok = enemy_unit;
        break;
    }

    // 3. The cost.
    const bool poverty = has_cc(C->cc_arr, CC_TYPE::POVERTY);
    const bool discard_ok = !poverty || b.hand_arr.size() >= 2;
    const bool dia_ok = poverty || b.mana >= (has_cc(C->cc_arr, CC_TYPE::ICE) ? 0 : 1);

    // The selection of the kinds that act on what they select is made before anything is
    // carried out, so a use that finds nothing is refused before any part of it happens.
    card_list sel;
    bool sel_needed = false;
    if (target_ok && dia_ok && discard_ok) {
        switch (kind) {
        case CARD_FUNC_TYPE::CARD_COPY:
        case CARD_FUNC_TYPE::KILL_IQ_GAIN:
        case CARD_FUNC_TYPE::KILL_CARD_DRAW:
        case CARD_FUNC_TYPE::KILL_STAT_UP:
            sel = targets(T, E.target_type, E, true);
            sel_needed = true;
            break;
        case CARD_FUNC_TYPE::SACRIFICE_STAT_UP_PLUS_RESOURCE:
        case CARD_FUNC_TYPE::SACRIFICE_STAT_UP_PER_RESOURCE:
        case CARD_FUNC_TYPE::SACRIFICE_RESOURCE_GAIN:
        case CARD_FUNC_TYPE::SACRIFICE_SUMMON:
            sel = targets(T, TARGET_TYPE::PLAYER_TARGET, E, true);
            std::erase_if(sel, [](const card_ref& h) { return !on_player_line(h.get()); });
            sel_needed = true;
            break;
        case CARD_FUNC_TYPE::COST_DOWN: {
            // A choice among hand cards with none to choose from is no use at all.
            tool_target_st none;
            sel = targets(none, E.target_type, E, false);
            sel_needed = true;
            break;
        }
        default: break;
        }
    }
    if (!target_ok || !dia_ok || !discard_ok || (sel_needed && sel.empty())) {
        msg_create(text_get(TEXT_SECTION::UI, !dia_ok       ? "not_enough_dia"
                                              : !discard_ok ? "not_enough_discard"
                                                            : "not_correct_target"));
        sfx_play("snd_orlip_say_uung");
        hand_sort_layout();
        return false;
    }

    // 4. The effect.
    const int rc = gm->run.resource_get(E.resource_type);
    switch (kind) {
    case CARD_FUNC_TYPE::STAT_UP:
        gain_all(targets(T, E.target_type, E, false), E.stat_type, E.value);
        sfx_play("snd_claw");
        break;
    case CARD_FUNC_TYPE::STAT_UP_PLUS_RESOURCE:
        gain_all(targets(T, E.target_type, E, false), E.stat_type, E.value + rc);
        sfx_play("snd_claw");
        break;
    case CARD_FUNC_TYPE::STAT_UP_PER_RESOURCE:
        gain_all(targets(T, E.target_type, E, false), E.stat_type, E.value * rc + E.base_value);
        sfx_play("snd_claw");
        break;
    case CARD_FUNC_TYPE::STAT_DOWN_PLUS_RESOURCE:
        for (const card_ref& h : targets(T, E.target_type, E, false))
            if (obj_card* c = h.get()) stat_down_temp(c, E.stat_type, E.value + rc);
        sfx_play("snd_claw");
        break;
    case CARD_FUNC_TYPE::CC_ADD:
        for (const card_ref& h : targets(T, E.target_type, E, false))
            if (obj_card* c = h.get()) {
                cc_add(C, c, E.cc_type);
                if (!has_cc(c->cc_arr_origin, E.cc_type)) c->cc_arr_origin.push_back(E.cc_type);
            }
        sfx_play("snd_claw");
        sfx_play("snd_buff");
        break;
    case CARD_FUNC_TYPE::COST_DOWN:
        for (const card_ref& h : sel)
            if (obj_card* c = h.get()) {
                c->cost = std::max(0, c->cost - E.value);
                inst_ps_create(c, 3, 60, -1);
            }
        break;
    case CARD_FUNC_TYPE::IQ_GAIN:
        iq_gain(iq_calc(E.value));
        sfx_play("snd_coin");
        break;
    case CARD_FUNC_TYPE::IQ_PLUS_ONE:
        gm->run.hp = std::min(gm->run.max_hp, gm->run.hp + 1);
        sfx_play("snd_beep_up");
        break;
    case CARD_FUNC_TYPE::CARD_DRAW: card_draw(E.value, true); break;
    case CARD_FUNC_TYPE::RESOURCE_GAIN:
        resource_gain(E.resource_type, E.value);
        sfx_play("snd_claw");
        break;
    case CARD_FUNC_TYPE::CARD_COPY:
        for (const card_ref& h : sel) {
            obj_card* u = h.get();
            if (!u) continue;
            obj_card* n = card_create_obj(u->x, u->y, CARD_TYPE::CHARA, u->card_index, {NONE_VALUE, u->isGold});
            if (!n) continue;
            n->atk_bonus = u->atk_bonus;
            n->hp_bonus = u->hp_bonus;
            n->cc_arr = u->cc_arr;
            card_stat_update(*n);
            cc_update(*n);
            inst_ps_create(u, 6, 90, -1);
        }
        card_type_move_all(CARD_TYPE::CHARA);
        sfx_play("snd_claw");
        break;
    case CARD_FUNC_TYPE::KILL_IQ_GAIN:
        for (const card_ref& h : sel) sacrifice(h.get(), 4);
        iq_gain(iq_calc(E.value));
        card_type_move_all(CARD_TYPE::CHARA);
        hand_layout();
        sfx_play("snd_coin");
        break;
    case CARD_FUNC_TYPE::KILL_CARD_DRAW:
        card_draw(E.value, true);
        for (const card_ref& h : sel) sacrifice(h.get(), 5);
        card_type_move_all(CARD_TYPE::CHARA);
        break;
    case CARD_FUNC_TYPE::KILL_STAT_UP:
        for (const card_ref& h : sel) sacrifice(h.get(), 5);
        // No record names whom it strengthens; without a target type it strengthens no one.
        if (E.stat_target_type != NONE_VALUE) gain_all(targets(T, E.stat_target_type, E, true), E.stat_type, E.value);
        card_type_move_all(CARD_TYPE::CHARA);
        hand_layout();
        break;
    case CARD_FUNC_TYPE::SACRIFICE_STAT_UP_PLUS_RESOURCE:
    case CARD_FUNC_TYPE::SACRIFICE_STAT_UP_PER_RESOURCE: {
        turn_st t;
        t.turn_type = TURN_TYPE::STAT_UP;
        t.inst = card_ref(C);
        turn_push_front(b.turn_arr, std::move(t));
        for (const card_ref& h : sel) sacrifice(h.get(), 5);
        break;
    }
    case CARD_FUNC_TYPE::SACRIFICE_RESOURCE_GAIN:
        for (const card_ref& h : sel) sacrifice(h.get(), 5);
        resource_gain(E.resource_type, E.value * int(sel.size()));
        break;
    case CARD_FUNC_TYPE::SUMMON:
    case CARD_FUNC_TYPE::SACRIFICE_SUMMON: {
        turn_st t;
        t.turn_type = TURN_TYPE::SUMMON;
        t.inst = card_ref(C);
        t.effect = E;
        t.summon_arr_index = slot;
        turn_push_front(b.turn_arr, std::move(t));
        if (kind == CARD_FUNC_TYPE::SACRIFICE_SUMMON)
            for (const card_ref& h : sel) sacrifice(h.get(), 5);
        else
            sfx_play("snd_claw");
        break;
    }
    case CARD_FUNC_TYPE::SACRIFICE_CLASS_GIVE_STAT:
    case CARD_FUNC_TYPE::SACRIFICE_CC_GIVE_STAT: {
        obj_card* victim = T.card;
        const int give_atk = victim->total_atk, give_hp = victim->total_hp;
        sacrifice(victim, 5);
        for (const card_ref& h : targets(T, E.target_type, E, false)) {
            obj_card* c = h.get();
            if (!c) continue;
            if (E.stat_type == STAT_TYPE::ATK || E.stat_type == STAT_TYPE::ATK_HP) stat_up(c, STAT_TYPE::ATK, give_atk);
            if (E.stat_type == STAT_TYPE::HP || E.stat_type == STAT_TYPE::ATK_HP) stat_up(c, STAT_TYPE::HP, give_hp);
        }
        card_type_move_all(CARD_TYPE::CHARA);
        break;
    }
    case CARD_FUNC_TYPE::SACRIFICE_CLASS_ALL_CARD_DRAW: {
        target_opt_st opt;
        opt.class_type = E.class_type;
        card_list killed = target_type_get_ext(T.card ? target_src_st(T.card) : target_src_st::side(T.point.isEnemy),
                                               TARGET_TYPE::PLAYER_CLASS, opt);
        turn_st t;
        t.turn_type = TURN_TYPE::DEAD_DRAW;
        t.card_cnt = int(killed.size());
        t.inst_arr = std::move(killed);
        turn_push_front(b.turn_arr, std::move(t));
        card_type_move_all(CARD_TYPE::CHARA);
        break;
    }
    default: break;
    }

    // 5-10. The tool is spent.
    inst_ps_create(C, 5, 60, -1);
    hand_card_move(C, has_cc(C->cc_arr, CC_TYPE::EXHAUST) ? CARD_LIST_TYPE::EXHAUST : CARD_LIST_TYPE::DISCARD);
    for (int cc : C->cc_arr)
        if (cc == CC_TYPE::DECOMPO) {
            turn_st t;
            t.turn_type = TURN_TYPE::DECOMPO;
            t.inst = card_ref(C);
            turn_push_front(b.turn_arr, std::move(t));
        }
    if (poverty) {
        mana_poor(C);
    } else {
        mana_use(C);
        b.mana = std::max(0, b.mana);
    }
    hand_layout();
    C->cost = C->cost_origin;
    ++gm->run.total_card_use_cnt_st[std::to_string(CARD_TYPE::TOOL) + ":" + std::to_string(C->card_index)];
    passive_trigger(C, CARD_TRIGGER_TYPE::TOOL_USE, 0);
    hand_sort_layout();
    return true;
}
