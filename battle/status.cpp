/*
 * Changes the statuses and the attack and HP figures of cards in battle, and works out the amounts
 * of stat and damage effects. An effect entry enters through stat_effect_apply, which passes one
 * amount to stat_up or stat_down_temp (stat_up_pair takes the effect's own two figures), or
 * through skill_damage_take, which returns a figure and leaves dealing it to the caller. Figures
 * are written before pops and projectiles start, and delayed visuals hold handles because the card
 * may be gone by then. Amounts are read before a growth counter moves, so a use does not count its
 * own growth.
 */
#include "battle/status.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "battle/combat.h"
#include "battle/economy.h"
#include "battle/effect_kinds.h"
#include "battle/battle_view.h"
#include "battle/target.h"
#include "battle/passive.h"
#include "battle/resource.h"
#include "cardview/cardview.h"
#include "catalogues/effect_values.h"
#include "catalogues/codes.h"
#include "core/effects.h"
#include "core/float_text.h"
#include "core/sound_manager.h"
#include "core/tween.h"
#include "platform/system.h"

namespace {

// Offsets from the card's position: attack numbers use the negative x and HP numbers the positive
// one, so the two stand on opposite sides.
constexpr double STAT_NUMBER_DX = 52, STAT_NUMBER_DY = 74;

// The pop of a card whose figures changed: up to 1.2 times its size, then back to rest.
void card_pop(obj_card* card, int up_frames, int down_frames) {
    if (!card) return;
    // The rise starts from the current scale but the way back ends at a fixed 0.6, so the
    // enlargement does not build up from pop to pop: 0.6 goes to 0.72 and back to 0.6.
    inst_var_set_changer(card, "card_scale", card->card_scale * 1.2, up_frames);
    const card_ref keep(card);
    // The card may be destroyed during the rise, so the alarm captures a handle and looks the card
    // up again instead of keeping the pointer.
    script_alarm([keep, down_frames](const nlohmann::json&) {
        if (obj_card* c = keep.get()) inst_var_set_changer(c, "card_scale", 0.6, down_frames);
    }, NONE_VALUE, up_frames);
}

// The stat-gain sound climbs in pitch through a burst of gains of one side.
void buff_sound(const obj_card& card) { battle_view_get().buff_sound(card.isEnemy); }

// A pop lasts as long as the battle on screen plays at.
int shown_frames(int normal, int fast, int fastest) {
    // With no battle on screen there is no speed to read, and the normal length is used.
    const battle_state* bs = battle_view_get().battle_shown();
    return bs ? speed_frames(*bs, normal, fast, fastest) : normal;
}

// An `effect` of NONE_VALUE leaves out the particles; T picks the kind of number, obj_stat_up or
// obj_stat_down.
template <class T>
void stat_number(obj_card* card, int stat_type, double value, double dx, double dy, int effect, bool merge) {
    T* n = stat_number_create<T>(*card, stat_type, value, card->x + dx, card->y + dy, card->depth - 5, merge);
    if (effect != NONE_VALUE) inst_ps_create(n, effect, 60, 0);
}

// ATK_HP passes both this test and has_hp, so one value reaches both figures. ATK_HP_PAIR passes
// neither and needs stat_up_pair, which takes two values.
bool has_atk(int stat_type) {
    return stat_type == STAT_TYPE::ATK || stat_type == STAT_TYPE::ATK_HP;
}
bool has_hp(int stat_type) {
    return stat_type == STAT_TYPE::HP || stat_type == STAT_TYPE::ATK_HP;
}

// Counts through the targeting query, so the holder counts itself when it stands on the line and
// has that class. A null holder counts the player's line.
int class_cnt_on_line(battle_state& bs, const obj_card* holder, int class_type) {
    target_opt_st opt;
    opt.class_type = class_type;
    target_src_st src = target_src_st::side(holder && holder->isEnemy);
    src.card = const_cast<obj_card*>(holder);
    return int(target_type_get_ext(bs, src, TARGET_TYPE::PLAYER_CLASS, opt).size());
}

// The `tarvish` bonus of a side's line, added to every skill damage of that line.
int line_tarvish(battle_state& bs, bool isEnemy) {
    int sum = 0;
    for (const card_ref& h : bs.line_get(isEnemy))
        if (const obj_card* c = h.get()) sum += c->tarvish;
    return sum;
}

// The projectile that carries a copied figure from the model to the card.
plat::instance* skill_attack_create(double x1, double y1, double x2, double y2, int frames) {
    // The caller must destroy the projectile; nothing here ends it when the move is over.
    auto* shot = plat::create<obj_skill_attack>(x1, y1, -130);
    inst_move(shot, x1, y1, x2, y2, frames);
    return shot;
}

}  // namespace

// ---- statuses ----------------------------------------------------------------------------------

bool cc_has(const card_inst_st& card, int cc_type) {
    return std::find(card.cc_arr.begin(), card.cc_arr.end(), cc_type) != card.cc_arr.end();
}

void cc_add(battle_state& bs, obj_card* /*source*/, obj_card* card, int cc_type) {
    if (!card || cc_has(*card, cc_type)) return;
    // The code is checked before it is stored, so a skipped grant leaves the list, the flags and
    // the text as they were.
    if (code_name_get(CC_TYPE::names, cc_type).empty()) {
        // A damaged save or a newer row: the grant is skipped, said once per code.
        static std::set<int> logged;
        if (logged.insert(cc_type).second)
            plat::log_line("statuses: no status code " + std::to_string(cc_type) + ", not granted");
        return;
    }
    // The code goes in first because the flags and then the text are derived from the card; the
    // trigger comes last, so reactions meet a card that is already up to date.
    card->cc_arr.push_back(cc_type);
    // The flags' refresh rebuilds the side's taunt list from the line, in line order.
    cc_flags_update(*card, &bs);
    card->desc_text = card_desc_text_get(*card);
    // Reactions are raised in the battle on screen.
    if (battle_view_get().shows(bs)) passive_trigger_type(bs, card, CARD_TRIGGER_TYPE::CC_GRANT, cc_type, 5);
}

void cc_delete(battle_state& bs, obj_card* card, int cc_type) {
    if (!card) return;
    // At most one entry is erased, which is enough because cc_add refuses duplicates. The flags
    // and the text are refreshed even when nothing was found.
    if (auto it = std::find(card->cc_arr.begin(), card->cc_arr.end(), cc_type); it != card->cc_arr.end())
        card->cc_arr.erase(it);
    cc_flags_update(*card, &bs);
    card->desc_text = card_desc_text_get(*card);
}

// ---- stat changes -------------------------------------------------------------------------------

bool stat_up(obj_card* card, int stat_type, int value) {
    if (!card || !card->isLive) return false;
    buff_sound(*card);
    // Only the bonuses are written here, not the base or total figures; card_stat_update runs once
    // both bonuses are in place.
    if (has_atk(stat_type)) card->atk_bonus += value;
    if (has_hp(stat_type)) card->hp_bonus += value;
    if (has_atk(stat_type))
        stat_number<obj_stat_up>(card, STAT_TYPE::ATK, value, -STAT_NUMBER_DX, -STAT_NUMBER_DY, 9, true);
    if (has_hp(stat_type))
        stat_number<obj_stat_up>(card, STAT_TYPE::HP, value, STAT_NUMBER_DX, STAT_NUMBER_DY, 9, true);
    card_pop(card, shown_frames(7, 4, 2), shown_frames(4, 2, 1));
    card_stat_update(*card);
    return true;
}

// The sound and the pop play once for the pair. Atk 1 and hp 3 add 1 and 3 to the two bonuses, and
// each number is created with `merge` off, unlike in stat_up.
bool stat_up_pair(obj_card* card, int atk, int hp) {
    if (!card || !card->isLive) return false;
    buff_sound(*card);
    card->atk_bonus += atk;
    card->hp_bonus += hp;
    stat_number<obj_stat_up>(card, STAT_TYPE::ATK, atk, -STAT_NUMBER_DX, -STAT_NUMBER_DY, 9, false);
    stat_number<obj_stat_up>(card, STAT_TYPE::HP, hp, STAT_NUMBER_DX, STAT_NUMBER_DY, 9, false);
    card_pop(card, shown_frames(7, 4, 2), shown_frames(4, 2, 1));
    card_stat_update(*card);
    return true;
}

void stat_down_temp(obj_card* card, int stat_type, int value) {
    if (!card) return;
    sfx_play_pitch("snd_buff", 0.8);
    if (has_atk(stat_type)) {
        // The loss comes off base and total alike, so the gap between them, which is the bonus,
        // stays the same.
        card->atk -= value;
        card->total_atk -= value;
        // Under the floor, base and total are raised by the same amount. Base 3, bonus 2 and a
        // loss of 7 give base -4 and total -2; both rise by 3, and base -1 plus bonus 2 is the
        // total of 1. The base itself may therefore be negative.
        if (card->total_atk < 1) {
            card->atk += 1 - card->total_atk;
            card->total_atk = 1;
        }
    }
    if (has_hp(stat_type)) {
        card->hp -= value;
        card->total_hp -= value;
        // HP has the same floor, so this loss alone cannot bring a card's total HP to zero.
        if (card->total_hp < 1) {
            card->hp += 1 - card->total_hp;
            card->total_hp = 1;
        }
    }
    if (stat_type == STAT_TYPE::ATK_HP) {
        stat_number<obj_stat_down>(card, STAT_TYPE::ATK, value, -STAT_NUMBER_DX, STAT_NUMBER_DY, 9, true);
        stat_number<obj_stat_down>(card, STAT_TYPE::HP, value, STAT_NUMBER_DX, STAT_NUMBER_DY, 9, true);
    } else if (stat_type == STAT_TYPE::ATK) {
        stat_number<obj_stat_down>(card, STAT_TYPE::ATK, value, -STAT_NUMBER_DX, -STAT_NUMBER_DY, 10, true);
    } else if (stat_type == STAT_TYPE::HP) {
        stat_number<obj_stat_down>(card, STAT_TYPE::HP, value, STAT_NUMBER_DX, STAT_NUMBER_DY, 10, true);
    }
    card_pop(card, 7, 4);
    card_stat_update(*card);
}

// Base, bonus and total are each multiplied, so they still add up: 3, 2 and 5 with `times` 2
// become 6, 4 and 10. A card can be its own model, since each field is read before it is
// overwritten.
void stat_copy(obj_card* card, const obj_card* model, int times) {
    if (!card || !model) return;
    // The figures change now, so the entries after this one see them at every battle speed;
    // the projectile and the numbers only show it.
    card->total_atk = model->total_atk * times;
    card->atk_bonus = model->atk_bonus * times;
    card->atk = model->atk * times;
    card->total_hp = model->total_hp * times;
    card->hp_bonus = model->hp_bonus * times;
    card->hp = model->hp * times;
    card_stat_update(*card);

    const card_ref keep(card);
    // The flight time of 5 frames must match the delay of the alarm below, which removes the
    // projectile on arrival.
    plat::instance* shot = skill_attack_create(model->x, model->y, card->x, card->y, 5);
    const plat::handle_base shot_keep(shot);
    script_alarm([keep, shot_keep](const nlohmann::json&) {
        // The projectile is removed before the card is looked up, so it disappears even when the
        // card was destroyed during the flight.
        shot_keep.destroy();
        obj_card* c = keep.get();
        if (!c) return;
        // The totals are read on landing, so a change made during those 5 frames is part of the
        // number shown.
        stat_number<obj_stat_up>(c, STAT_TYPE::ATK, c->total_atk, -STAT_NUMBER_DX, STAT_NUMBER_DY, 9, false);
        stat_number<obj_stat_up>(c, STAT_TYPE::HP, c->total_hp, STAT_NUMBER_DX, STAT_NUMBER_DY, 9, false);
        inst_ps_create(c, 3, 60, 0);
    }, NONE_VALUE, 5);
}

// ---- effect kinds ----------------------------------------------------------------------------------

bool stat_effect_kind_is(int f) {
    // A kind without a row gives false, and stat_effect_apply then does nothing with it.
    const effect_kind_row* row = effect_kind_get(f);
    return row && row->isStat;
}

// STAT_UP_PER_CLASS is worked out here because it needs the line: value 2 with three matching
// cards gives 6.
int stat_effect_amount_now(battle_state& bs, const run_state& run, const obj_card* holder, const effect_st& e) {
    if (e.card_func_type == CARD_FUNC_TYPE::STAT_UP_PER_CLASS)
        return e.value * class_cnt_on_line(bs, holder, e.stat_class_type);
    return stat_effect_amount_get(e, run.resource_get(e.resource_type), run.buff_get(e.buff_type));
}

void stat_effect_apply(battle_state& bs, run_state& run, const obj_card* holder, const effect_st& e,
                       const card_list& targets) {
    using namespace CARD_FUNC_TYPE;
    if (!stat_effect_kind_is(e.card_func_type)) return;
    const bool down = e.card_func_type == STAT_DOWN || e.card_func_type == STAT_DOWN_PLUS_RESOURCE;
    // Computed once before the loop, so changing one target cannot alter the amount the next one
    // gets.
    const int amount = stat_effect_amount_now(bs, run, holder, e);
    // Scales a pair effect by the class count: atk 1 and hp 2 with three matching cards give 3 and
    // 6. For other kinds the factor is 1.
    const int pair_factor =
        e.card_func_type == STAT_UP_PER_CLASS ? class_cnt_on_line(bs, holder, e.stat_class_type) : 1;
    for (const card_ref& h : targets) {
        obj_card* t = h.get();
        if (!t) continue;
        if (down)
            stat_down_temp(t, e.stat_type, amount);
        else if (e.stat_type == STAT_TYPE::ATK_HP_PAIR)
            stat_up_pair(t, e.atk * pair_factor, e.hp * pair_factor);
        else
            stat_up(t, e.stat_type, amount);
    }
    // Placed after the loop so the counter grows once, however many targets there were, even none.
    if (e.card_func_type == STAT_UP_GROWING && e.buff_type != NONE_VALUE) run.buff_add(e.buff_type, e.grow_value);
}

int skill_damage_now(battle_state& bs, const run_state& run, const obj_card* holder, const effect_st& e) {
    if (!holder) return 0;
    skill_damage_in_st in;
    in.resource_cnt = run.resource_get(e.resource_type);
    in.tarvish_cnt = run.resource_get(RESOURCE_TYPE::TARVISH);
    // This sum includes the holder's own `tarvish` when it stands on the line.
    in.line_tarvish = line_tarvish(bs, holder->isEnemy);
    in.growth = run.buff_get(e.buff_type);
    in.holder_total_atk = holder->total_atk;
    in.isEnemy = holder->isEnemy;
    in.isDouble = skill_damage_double_is(holder->cc_arr);
    return skill_damage_get(e, in);
}

int skill_damage_take(battle_state& bs, run_state& run, const obj_card* holder, const effect_st& e) {
    // Taken before the counter grows, so this hit equals what skill_damage_now reported just
    // before it.
    const int damage = skill_damage_now(bs, run, holder, e);
    if (e.card_func_type == CARD_FUNC_TYPE::DAMAGE_GROWING && e.buff_type != NONE_VALUE)
        run.buff_add(e.buff_type, e.grow_value);
    return damage;
}
