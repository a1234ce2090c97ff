/*
 * Makes, places, changes and removes cards, and keeps the battle's lists in step with them. A card
 * is built in stages: its rules part copies the catalogue and enters it in the lists, then come
 * the found records, the looks and the slide into its slot. Lists hold handles that may stop
 * resolving, so code that sorts or indexes a list prunes it first. The trigger registry is keyed
 * by a card's current passive effect, so a card must leave it before that effect changes. Totals
 * and status flags are derived values, recomputed from the base stats, bonuses and status list
 * whenever those change.
 */
#include "battle/card.h"

#include <algorithm>
#include <map>
#include <string>

#include "battle/battle_view.h"
#include "battle/battle_layout.h"
#include "battle/resource.h"
#include "cardview/cardview.h"
#include "catalogues/catalogues.h"
#include "core/click_manager.h"
#include "core/draw_kit.h"
#include "core/effects.h"
#include "core/helpers.h"
#include "core/sound_manager.h"
#include "core/text.h"
#include "core/tween.h"
#include "core/user_data.h"
#include "platform/draw.h"
#include "platform/system.h"

namespace {

bool is_unit_kind(int t) {
    return t == CARD_TYPE::CHARA || t == CARD_TYPE::ENEMY || t == CARD_TYPE::DECK_CHARA ||
           t == CARD_TYPE::EVENT_CHARA || t == CARD_TYPE::VIEW_CHARA;
}
bool is_tool_kind(int t) {
    return t == CARD_TYPE::TOOL || t == CARD_TYPE::EVENT_TOOL || t == CARD_TYPE::VIEW_TOOL;
}
bool is_skill_kind(int t) {
    return t == CARD_TYPE::SKILL || t == CARD_TYPE::VIEW_SKILL || t == CARD_TYPE::EVENT_SKILL;
}
bool is_line_unit(int t) { return t == CARD_TYPE::CHARA || t == CARD_TYPE::ENEMY; }

std::map<int, card_maker>& makers() {
    static std::map<int, card_maker> m;
    return m;
}

// Drops handles whose card is gone. Needed before a list's size is used as a card count or its
// handles are dereferenced unchecked.
void prune(card_list& list) {
    std::erase_if(list, [](const card_ref& h) { return !h.get(); });
}

// Found-card records hold the collectible cards only: tokens never count.
void find_record_add(const char* key, int card_index, const std::vector<int>& pool) {
    nlohmann::json& arr = user_var_ref(key, nlohmann::json::array());
    array_push_no_dup(arr, card_index);
    // The whole record is filtered again, not just the new index, so non-integers and cards
    // outside the pool that were stored earlier disappear too.
    nlohmann::json kept = nlohmann::json::array();
    for (const auto& v : arr)
        if (v.is_number_integer() &&
            std::find(pool.begin(), pool.end(), user_number_int(v, NONE_VALUE)) != pool.end())
            kept.push_back(v);
    arr = std::move(kept);
}

const std::vector<int>& unit_pool() {
    // Built on the first call and kept for the rest of the program, so whatever tier_arr_sum_get
    // reads has to be ready before the first card is recorded.
    static const std::vector<int> pool = tier_arr_sum_get(0, 3);
    return pool;
}
const std::vector<int>& tool_pool() {
    static const std::vector<int> pool = tool_tier_arr_sum_get(0, 3);
    return pool;
}

// Uses the maker registered for the kind, and falls back to a plain obj_card when there is none or
// its result is not an instance. Either way both the instance and the card pointer are set on
// return.
plat::instance* make_instance(double x, double y, int card_type, card_inst_st*& card) {
    if (auto it = makers().find(card_type); it != makers().end() && it->second) {
        card = it->second(x, y, CARD_DEPTH);
        if (plat::instance* inst = card_instance_get(card)) return inst;
    }
    obj_card* c = plat::create<obj_card>(x, y, CARD_DEPTH);
    card = c;
    return c;
}

void renumber(card_list& list) {
    for (size_t i = 0; i < list.size(); ++i)
        if (obj_card* c = list[i].get()) c->arr_index = int(i);
}

// Keeps three records: highest attack with health as tie-break, highest health with attack as
// tie-break, and highest sum. The sum uses >=, so the latest card wins a tie: after a 4/4, a 5/3
// also makes 8 and replaces it, while an attack record of 5/3 only gives way to something like 5/4
// or 6/1.
void best_card_update(run_state& run, const card_inst_st& c) {
    const int a = c.total_atk, h = c.total_hp;
    if (a > run.best_atk_atk || (a == run.best_atk_atk && h > run.best_atk_hp)) {
        run.best_atk_card_index = c.card_index;
        run.best_atk_atk = a;
        run.best_atk_hp = h;
    }
    if (h > run.best_hp_hp || (h == run.best_hp_hp && a > run.best_hp_atk)) {
        run.best_hp_card_index = c.card_index;
        run.best_hp_atk = a;
        run.best_hp_hp = h;
    }
    if (a + h >= run.best_total_atk + run.best_total_hp) {
        run.best_total_card_index = c.card_index;
        run.best_total_atk = a;
        run.best_total_hp = h;
    }
}

// The zone centre of a line even before the screen is built.
std::pair<double, double> zone_centre(int card_type) {
    // A zone on screen wins over the layout constants, so cards follow a zone that was moved; the
    // constants serve battles without a screen.
    if (obj_card_field* z = battle_view_get().zone_get(card_type)) return {z->x, z->y};
    using namespace battle_layout;
    switch (card_type) {
    case CARD_TYPE::ENEMY: return {ENEMY_X, ENEMY_Y};
    case CARD_TYPE::HAND: return {HAND_X, HAND_Y};
    case CARD_TYPE::SKILL: return {SKILL_X, SKILL_Y};
    default: return {CHARA_X, CHARA_Y};
    }
}

double cell_width_get(int card_type) {
    if (card_type == CARD_TYPE::SKILL) return CARD_SKILL_CELL_WIDTH;
    return battle_view_get().cell_width();
}

}  // namespace

// ---- the instance ----------------------------------------------------------------------------

obj_card::obj_card() {
    spr_card = "spr_card_chara_0000";
    cost = cost_origin = 1;
    isControllable = true;
}

plat::rect obj_card::bbox() const {
    // A card is 250 by 350 at scale 1, centred on its position; the skill slot's scale of 0.3
    // makes it 75 by 105. The hover offset and the shift of a picked card are left out, so the
    // mouse area stays put while the picture moves.
    const double w = 250 * card_scale / 2, h = 350 * card_scale / 2;
    return {x - w, y - h, x + w, y + h};
}

double* obj_card::var_ref(std::string_view name) {
    if (name == "card_scale") return &card_scale;
    if (name == "yoff") return &yoff;
    if (name == "scroll_y") return &scroll_y;
    return card_kind::var_ref(name);
}

void obj_card::on_draw() {
    if (isRoomOut) return;
    const double w = 250 * card_scale / 2, h = 350 * card_scale / 2;
    const plat::color col = plat::draw_get_color();
    const double alpha = plat::draw_get_alpha();
    plat::draw_set_color(plat::c_black);
    plat::draw_set_alpha(0.6 * card_alpha);
    // The shadow stays at the card's own position, 6 pixels right and down. A picked card is drawn
    // 12 up and left, which widens the gap to 18 and makes it look lifted.
    plat::draw_rectangle(x - w + 6, y - h + 6, x + w + 6, y + h + 6, false);
    plat::draw_set_color(col);
    plat::draw_set_alpha(alpha);
    const double dx = isPicked ? x - 12 : x;
    const double dy = isPicked ? y - 12 : y + yoff;
    // 125 and 175 are half the unscaled card size, so the card turns and scales about its centre.
    draw_transformed_begin(dx, dy, 125, 175, image_angle, card_scale, card_scale);
    draw_card(*this);
    draw_transformed_end();
}

void obj_card::on_mouse_enter() {
    // A dead unit of a line does not count as hovered; cards of other kinds always do.
    isMouseOver = is_line_unit(card_type) ? isLive : true;
    // Texts are rebuilt on each hover because the stats, statuses or effects they describe may
    // have changed since the card was made.
    switch (card_type) {
    case CARD_TYPE::DECK_CHARA:
    case CARD_TYPE::CHARA:
    case CARD_TYPE::ENEMY:
    case CARD_TYPE::SKILL:
    case CARD_TYPE::VIEW_CHARA: desc_text = card_desc_text_get(*this); break;
    case CARD_TYPE::TOOL:
    case CARD_TYPE::VIEW_TOOL: use_text = passive_effect_text_get(*this, use_effect); break;
    default: break;
    }
    hint_text = card_hint_text_get(*this);
    if (card_type == CARD_TYPE::VIEW_CHARA || card_type == CARD_TYPE::VIEW_TOOL)
        card_desc_holders_show(*this, focus_type);
    if (focus_type == focus_type_get()) sfx_play("snd_select_major_a_01");
}

void obj_card::on_mouse_leave() { isMouseOver = false; }

void card_lists_forget(battle_state& bs, const obj_card* card) {
    for (card_list* l : bs.lists_all()) card_list_remove(*l, card);
    // Searches each trigger list instead of looking up the card's passive effect, so the card is
    // found even if that effect has changed since it registered.
    for (auto& [key, list] : bs.passive_st) card_list_remove(list, card);
}

void obj_card_field::on_draw() {
    if (alpha <= 0) return;
    const plat::color col = plat::draw_get_color();
    const double a = plat::draw_get_alpha();
    plat::draw_set_color(color);
    plat::draw_set_alpha(alpha);
    plat::draw_rectangle(x - width / 2, y - height / 2, x + width / 2, y + height / 2, false);
    plat::draw_set_color(col);
    plat::draw_set_alpha(a);
}

plat::rect obj_card_field::bbox() const {
    return {x - width / 2, y - height / 2, x + width / 2, y + height / 2};
}

// A card's data and its instance are separate base classes, so this is a cross-cast checked at run
// time. Both functions return nullptr for a null card or one of another class.
plat::instance* card_instance_get(card_inst_st* card) { return dynamic_cast<plat::instance*>(card); }
obj_card* card_obj_get(card_inst_st* card) { return dynamic_cast<obj_card*>(card); }

// ---- lists -----------------------------------------------------------------------------------

void card_list_push(card_list& list, obj_card* card) {
    // A card stands in a list at most once; a null card or a repeated push changes nothing, and
    // the card keeps its earlier place.
    if (!card || card_list_contains(list, card)) return;
    list.push_back(card_ref(card));
}

void card_list_remove(card_list& list, const obj_card* card) {
    const int id = card ? card->id() : plat::NOONE;
    // Also sweeps out handles that no longer resolve, so a call with a null card simply prunes the
    // list.
    std::erase_if(list, [id](const card_ref& h) { return h.id() == id || !h.get(); });
}

bool card_list_contains(const card_list& list, const obj_card* card) {
    if (!card) return false;
    for (const card_ref& h : list)
        if (h.id() == card->id()) return true;
    return false;
}

int card_list_live_cnt(const card_list& list) {
    int n = 0;
    for (const card_ref& h : list)
        if (obj_card* c = h.get(); c && c->isLive) ++n;
    return n;
}

card_list* card_type_arr_get(battle_state& bs, int card_type) {
    switch (card_type) {
    case CARD_TYPE::CHARA: return &bs.chara_arr;
    case CARD_TYPE::ENEMY: return &bs.enemy_arr;
    case CARD_TYPE::SKILL: return &bs.skill_arr;
    case CARD_TYPE::HAND: return &bs.hand_arr;
    // TOOL has no list of its own here. The layout routines turn it into HAND before asking.
    default: return nullptr;
    }
}

void card_list_cnt_update(battle_state& bs) {
    prune(bs.draw_arr);
    prune(bs.discard_arr);
    // The lists are pruned for any battle, but the badges change only for the one on screen.
    if (battle_view_get().shows(bs))
        battle_view_get().pile_counts_show(int(bs.draw_arr.size()), int(bs.discard_arr.size()));
}

// Takes a card out of its side's line and taunt list. With unregister false its passive effect
// stays in the registry and can still be found there.
void card_list_delete(battle_state& bs, obj_card* card, bool unregister) {
    if (!card) return;
    card_list_remove(bs.line_get(card->isEnemy), card);
    card_list_remove(bs.taunt_get(card->isEnemy), card);
    if (unregister) card_passive_effect_delete(bs, card);
}

// ---- the trigger registry ----------------------------------------------------------------------

void card_passive_effect_register(battle_state& bs, obj_card* card) {
    if (!card || !card->passive_effect) return;
    // The order of registration is the order of the list, and registering a card twice has no
    // effect.
    card_list_push(bs.passive_st[card->passive_effect->card_trigger_type], card);
}

void card_passive_effect_delete(battle_state& bs, obj_card* card) {
    if (!card || !card->passive_effect) return;
    auto it = bs.passive_st.find(card->passive_effect->card_trigger_type);
    if (it != bs.passive_st.end()) card_list_remove(it->second, card);
}

void card_passive_effect_update(obj_card* card) {
    if (!card) return;
    // Has to run while the card still holds its old effect, whose trigger type names the list to
    // leave. Afterwards the card joins at the end of the new list, so even with an unchanged
    // trigger it moves behind the other holders.
    card_passive_effect_delete(card);
    const meta_card meta = meta_card_get(card->card_type, card->card_index, card->isGold, card->isEnemy);
    // A gold card without a gold effect of its own falls back to the normal one. Either way the
    // catalogue's effect replaces any change made to the card's copy.
    card->passive_effect = card->isGold && meta.passive_effect_gold ? meta.passive_effect_gold
                                                                     : meta.passive_effect;
    card_passive_effect_register(card);
    card->passive_text = passive_effect_text_get(*card, card->passive_effect);
}

// ---- resource type -------------------------------------------------------------------------------

void card_resource_type_change(card_inst_st& card, int resource_type) {
    // Only the passive effect can change type, so a card without one is left alone, with no change
    // recorded in rt_change_type.
    if (!card.passive_effect) return;
    card.passive_effect->resource_type = resource_type;
    card.rt_change_type = resource_type;
}

namespace {
int effect_resource_type(int card_type, const std::optional<effect_st>& passive,
                         const std::optional<effect_st>& use) {
    // Tools carry their resource on the use effect, all other kinds on the passive one; a card
    // without that effect gives NONE_VALUE.
    const auto& e = is_tool_kind(card_type) ? use : passive;
    return e ? e->resource_type : NONE_VALUE;
}
}  // namespace

int card_resource_type_get(const card_inst_st& card) {
    return effect_resource_type(card.card_type, card.passive_effect, card.use_effect);
}

int card_resource_type_get_meta(int card_type, int card_index) {
    const meta_card m = meta_card_get(card_type, card_index);
    return effect_resource_type(card_type, m.passive_effect, m.use_effect);
}

int card_card_func_type_get_meta(int card_type, int card_index) {
    const meta_card m = meta_card_get(card_type, card_index);
    const auto& e = is_tool_kind(card_type) ? m.use_effect : m.passive_effect;
    return e ? e->card_func_type : NONE_VALUE;
}

// ---- stats and statuses ------------------------------------------------------------------------

void card_stat_update(card_inst_st& card, run_state* run) {
    // Totals are computed afresh from base and bonus, so repeated calls never stack. With a run, a
    // COMBAT unit of 2/3 with POWER 1, HEART 2 and FAITH 1 becomes 2 + 1 + 1 = 4 attack and 3 + 2
    // + 1 = 6 health.
    card.total_atk = card.atk + card.atk_bonus;
    card.total_hp = card.hp + card.hp_bonus;
    if (!run) return;
    const int t = card.card_type;
    if (t == CARD_TYPE::CHARA || t == CARD_TYPE::DECK_CHARA || t == CARD_TYPE::EVENT_CHARA) {
        card.total_atk += run->resource_get(RESOURCE_TYPE::POWER);
        card.total_hp += run->resource_get(RESOURCE_TYPE::HEART);
        if (card.class_type == CLASS_TYPE::COMBAT) {
            card.total_atk += run->resource_get(RESOURCE_TYPE::FAITH);
            card.total_hp += run->resource_get(RESOURCE_TYPE::FAITH);
        }
    }
    // Event cards get the resource bonuses too but stay out of the best-card records, since they
    // are merely on offer.
    if (t == CARD_TYPE::CHARA || t == CARD_TYPE::DECK_CHARA) best_card_update(*run, card);
}

void cc_update(card_inst_st& card, battle_state* bs) {
    // The flags come first, so that the description is written from the current statuses.
    cc_flags_update(card, bs);
    card.desc_text = card_desc_text_get(card);
}

void cc_flags_update(card_inst_st& card, battle_state* bs) {
    // The flags mirror cc_arr: all are cleared and set again, so a status removed from the array
    // loses its flag here and nowhere earlier.
    card.isCcProtect = card.isCcTaunt = card.isCcRevive = card.isCcWind = card.isCcPoison =
        card.isCcSacrifice = card.isCcIce = card.isCcRecycle = card.isCcDecompo = false;
    obj_card* self = dynamic_cast<obj_card*>(&card);
    const bool line_unit = self && bs && is_line_unit(card.card_type);
    card_list* taunt = line_unit ? &bs->taunt_get(card.isEnemy) : nullptr;
    // The card leaves the taunt list first and returns only if TAUNT is still among its statuses,
    // which is how a lost taunt takes effect.
    if (taunt) card_list_remove(*taunt, self);
    for (int cc : card.cc_arr) {
        switch (cc) {
        case CC_TYPE::PROTECT: card.isCcProtect = true; break;
        case CC_TYPE::TAUNT: card.isCcTaunt = true; break;
        case CC_TYPE::REVIVE: card.isCcRevive = true; break;
        case CC_TYPE::WIND: card.isCcWind = true; break;
        case CC_TYPE::POISON: card.isCcPoison = true; break;
        case CC_TYPE::SACRIFICE: card.isCcSacrifice = true; break;
        case CC_TYPE::ICE: card.isCcIce = true; break;
        case CC_TYPE::RECYCLE: card.isCcRecycle = true; break;
        case CC_TYPE::DECOMPO: card.isCcDecompo = true; break;
        default: break;
        }
        if (cc == CC_TYPE::TAUNT && taunt) {
            // Rebuilt from the line, not appended to, so the taunt list keeps the line's
            // left-to-right order. It reads the other cards' flags as they stand, and the card
            // itself must already be in the line to be included.
            taunt->clear();
            for (const card_ref& h : bs->line_get(card.isEnemy))
                if (obj_card* c = h.get(); c && c->isCcTaunt) taunt->push_back(h);
        }
    }
}

void card_hide(obj_card* card) {
    if (!card) return;
    inst_ps_create_st(card, 5, 30, -1);   // a puff of dust where it stood
    // Running movements are ended before parking, or they could carry the card away from its
    // parking place. The card is not destroyed, so its handles keep resolving and card_revive can
    // bring it back.
    inst_move_end(card);
    inst_shake_end(card);
    inst_var_changer_end(card);
    card->x = CARD_PARK_X;
    card->y = CARD_PARK_Y;
}

void card_revive(battle_state& bs, const run_state& run, obj_card* card) {
    if (!card) return;
    card_list* line = &bs.line_get(card->isEnemy);
    card->x = card->dead_x;
    card->y = card->dead_y;
    if (line) {
        // Taken out first so that a card still in its line is not inserted twice. The old index is
        // then capped by the present length: a card from slot 4 returning to a line of 2 goes to
        // slot 2, the right end.
        card_list_remove(*line, card);
        prune(*line);
        const size_t slot = card->arr_index < 0 ? 0 : std::min<size_t>(card->arr_index, line->size());
        line->insert(line->begin() + long(slot), card_ref(card));
        renumber(*line);
    }
    // Replaces the list, so it holds just the latest revive.
    bs.revive_get(card->isEnemy) = card_list{card_ref(card)};
    card_passive_effect_update(card);
    // Back to the stats the card was made with, gold doubling included; bonuses gained in the
    // fight are lost.
    card->atk = card->atk_origin;
    card->hp = card->hp_origin;
    card->atk_bonus = card->hp_bonus = 0;
    card->cc_arr = card->cc_arr_origin;
    card->isLive = true;
    card->isDead = false;
    // Player cards revived after the fight has begun gain 3 attack and 3 health per SKULL: with 2
    // of them, +6/+6.
    if (!card->isEnemy && bs.isStart) card->atk_bonus = card->hp_bonus = 3 * run.resource_get(RESOURCE_TYPE::SKULL);
    // The restored statuses include the REVIVE that was just used. It is erased here, or the card
    // could come back without end.
    if (auto it = std::find(card->cc_arr.begin(), card->cc_arr.end(), CC_TYPE::REVIVE); it != card->cc_arr.end())
        card->cc_arr.erase(it);
    card_stat_update(*card);
    cc_update(*card);
}

void card_recycle(battle_state& bs, obj_card* card) {
    if (!card) return;
    inst_ps_create(card, 12, 30, -1);     // the ice it comes back in
    // ICE is added only once, however often a card is recycled. The cc_update below then turns it
    // into the flag and the text.
    if (std::find(card->cc_arr.begin(), card->cc_arr.end(), CC_TYPE::ICE) == card->cc_arr.end())
        card->cc_arr.push_back(CC_TYPE::ICE);
    card->isControllable = true;
    cc_update(*card);
    card_list_push(bs.hand_arr, card);
    card_type_move_all(CARD_TYPE::HAND);
    sfx_play("snd_ice_break");
}

// ---- the factory -------------------------------------------------------------------------------

void card_maker_set(int card_type, card_maker maker) { makers()[card_type] = std::move(maker); }

// The card itself: catalogue copy, gold, kind, registry, list insertion, stats, statuses.
void card_self_init(card_inst_st& card, int card_type, int card_index, const card_create_opt& opt,
                    battle_state* bs, run_state* run) {
    // Null for a card that is not an obj_card. Such a card gets its stats and flags but enters no
    // list, as lists hold obj_card handles only.
    obj_card* self = dynamic_cast<obj_card*>(&card);
    const bool isEnemy = card_type == CARD_TYPE::ENEMY;
    meta_card_init(card, card_type, card_index, opt.isGold, isEnemy);
    card.isGold = opt.isGold;
    // Its picture is painted on a worker while the card flies in, not when first drawn.
    plat::sprite_prepare(card.spr_card);

    if (is_unit_kind(card_type)) {
        card.isEnemy = isEnemy;
        // Doubling and the gold effect have to come before the origin copies below and before
        // registration, which files the card under the trigger of its final effect.
        if (card.isGold) {
            card.atk *= 2;
            card.hp *= 2;
            if (card.passive_effect_gold) card.passive_effect = card.passive_effect_gold;
        }
        // A revive brings back the card as it was made, doubling included.
        card.atk_origin = card.atk;
        card.hp_origin = card.hp;
        card.cc_arr_origin = card.cc_arr;
        // Among units, only those of a line register here; a deck card's passive effect stays out
        // of the registry.
        if (is_line_unit(card_type) && self && bs) card_passive_effect_register(*bs, self);
    } else if (is_tool_kind(card_type)) {
        card.isLive = true;
        card.isEnemy = false;
        cc_flags_update(card, bs);
    } else if (is_skill_kind(card_type)) {
        card.isLive = true;
        card.isEnemy = false;
    }

    if (is_line_unit(card_type)) {
        if (self && bs) {
            card_list& line = bs->line_get(isEnemy);
            prune(line);
            // NONE_VALUE appends at the right end. Any other index is clamped to the line: slot 9
            // in a line of 3 becomes 3, and a negative one becomes 0. An insertion shifts the
            // cards after it, hence the renumbering.
            if (opt.arr_index == NONE_VALUE) {
                line.push_back(card_ref(self));
                card.arr_index = int(line.size()) - 1;
            } else {
                const size_t slot = opt.arr_index < 0 ? 0 : std::min<size_t>(opt.arr_index, line.size());
                line.insert(line.begin() + long(slot), card_ref(self));
                renumber(line);
            }
        }
        card_stat_update(card, run);
        // Comes after the insertion, because the taunt list is rebuilt from the line and would
        // otherwise miss the new card.
        cc_flags_update(card, bs);
    } else if (card_type == CARD_TYPE::TOOL) {
        if (bs && self) card_list_push(bs->deck_arr, self);
    } else if (card_type == CARD_TYPE::DECK_CHARA) {
        if (bs && self) card_list_push(bs->deck_arr, self);
        card_stat_update(card, run);
        cc_flags_update(card, bs);
    } else if (card_type == CARD_TYPE::SKILL) {
        if (self && bs) {
            card_passive_effect_register(*bs, self);
            card_list_push(bs->skill_arr, self);
        }
        card.isControllable = false;
    } else if (card_type == CARD_TYPE::EVENT_CHARA || card_type == CARD_TYPE::VIEW_CHARA) {
        card_stat_update(card, run);
        cc_flags_update(card, bs);
    }

    card.rt_change_type = NONE_VALUE;
    // Remembers the resource type the card was made with, before card_resource_type_change can
    // alter it.
    card.meta_resource_type = card_resource_type_get(card);
}

// The records a card leaves in the user data: a made unit or tool card counts as found.
void card_find_record_add(int card_type, int card_index) {
    // Enemies, skills and dictionary views leave no record.
    if (card_type == CARD_TYPE::CHARA || card_type == CARD_TYPE::DECK_CHARA ||
        card_type == CARD_TYPE::EVENT_CHARA)
        find_record_add("chara_find_arr", card_index, unit_pool());
    if (card_type == CARD_TYPE::TOOL || card_type == CARD_TYPE::EVENT_TOOL)
        find_record_add("tool_find_arr", card_index, tool_pool());
}

// Its looks: texts, the face background of the kind (units by class), the frame tint, the
// skill slot's scale and depth.
void card_looks_init(card_inst_st& card, plat::instance& inst) {
    obj_card* self = dynamic_cast<obj_card*>(&card);
    const int card_type = card.card_type;
    // Relies on the kind, class and effects that card_self_init has filled in, so it must run
    // after it.
    if (is_unit_kind(card_type)) {
        if (self) self->passive_text = passive_effect_text_get(card, card.passive_effect);
    } else if (is_tool_kind(card_type)) {
        card.use_text = passive_effect_text_get(card, card.use_effect);
        card.card_type_name = text_get(TEXT_SECTION::UI, "tools", "도구");
    } else if (is_skill_kind(card_type)) {
        if (self) self->passive_text = passive_effect_text_get(card, card.passive_effect);
        card.card_type_name = text_get(TEXT_SECTION::UI, "skill", "능력");
    }
    if (is_unit_kind(card_type) || is_tool_kind(card_type)) card.desc_text = card_desc_text_get(card);
    if (card_type == CARD_TYPE::SKILL) {
        card.card_scale = 0.3;
        inst.depth = CARD_SKILL_DEPTH;
    }
    card.card_sprite = card_bg_sprite_get(card_type, card.class_type);
    if (is_unit_kind(card_type) || is_tool_kind(card_type)) card.border_color = card_border_color_get(card);
    inst.sprite_index = card.card_sprite;
    card.hint_text = card_hint_text_get(card);
}

card_inst_st* card_create_ext(battle_state* bs, run_state* run, double x, double y, int card_type,
                              int card_index, const card_create_opt& opt) {
    card_inst_st* card = nullptr;
    plat::instance* inst = make_instance(x, y, card_type, card);
    // The order matters: the looks read the finished card, and the slide needs it in its line. The
    // battle and the run may both be null; the card then joins no list and gets no resource
    // bonuses.
    card_self_init(*card, card_type, card_index, opt, bs, run);
    card_find_record_add(card_type, card_index);
    card_looks_init(*card, *inst);
    // Placement: a new line unit slides into its slot with the rest of its line.
    if (is_line_unit(card_type) && bs) card_type_move_all(*bs, card_type);
    return card;
}

obj_card* card_make(battle_state& bs, run_state* run, double x, double y, int card_type, int card_index,
                    const card_create_opt& opt) {
    auto* c = plat::create<obj_card>(x, y, CARD_DEPTH);
    // The rules part alone: no registered maker, no found record, no looks and no slide, which
    // suits battles played without a screen.
    card_self_init(*c, card_type, card_index, opt, &bs, run);
    return c;
}

card_inst_st* card_create(double x, double y, int card_type, int card_index) {
    return card_create_ext(x, y, card_type, card_index, {});
}

obj_card* card_create_obj(double x, double y, int card_type, int card_index, const card_create_opt& opt) {
    // Returns nullptr when a registered maker built a card of another class; the card exists all
    // the same.
    return card_obj_get(card_create_ext(x, y, card_type, card_index, opt));
}

void card_destroy(battle_state* bs, obj_card* card) {
    if (!card) return;
    // Lists and registry are cleared according to the kind before the instance goes. For kinds not
    // named here only the instance is destroyed, and handles to it stop resolving.
    switch (card->card_type) {
    case CARD_TYPE::CHARA:
    case CARD_TYPE::ENEMY:
        if (bs) card_list_delete(*bs, card, true);
        break;
    case CARD_TYPE::SKILL:
        if (bs) {
            card_passive_effect_delete(*bs, card);
            card_list_remove(bs->skill_arr, card);
        }
        break;
    case CARD_TYPE::DECK_CHARA:
        if (bs) card_list_remove(bs->hand_arr, card);
        break;
    default: break;
    }
    card->destroy();
}

// ---- layout ------------------------------------------------------------------------------------

int card_move_frames_get(const battle_state& bs) { return speed_frames(bs, 15, 7, 4); }

void card_type_arr_align(battle_state& bs, int card_type) {
    const int key = card_type == CARD_TYPE::TOOL ? CARD_TYPE::HAND : card_type;
    card_list* list = card_type_arr_get(bs, key);
    if (!list) return;
    // The comparison dereferences both handles unchecked, so stale ones must go before the sort,
    // here and for the taunt list.
    prune(*list);
    auto by_x = [](const card_ref& a, const card_ref& b) { return a.get()->x < b.get()->x; };
    // Makes the list follow the cards' places on screen, for instance after one was dragged past
    // another. The sort is stable, so cards at the same x keep their order. Indexes are not
    // renewed here; card_type_move_all does that.
    std::stable_sort(list->begin(), list->end(), by_x);
    if (key == CARD_TYPE::CHARA || key == CARD_TYPE::ENEMY) {
        card_list& taunt = bs.taunt_get(key == CARD_TYPE::ENEMY);
        prune(taunt);
        std::stable_sort(taunt.begin(), taunt.end(), by_x);
    }
}

void card_type_move_all(battle_state& bs, int card_type, int frames) {
    if (card_type == CARD_TYPE::TOOL) {
        card_type_arr_align(bs, CARD_TYPE::HAND);
        card_type = CARD_TYPE::HAND;
    }
    card_list* list = card_type_arr_get(bs, card_type);
    if (!list) return;
    prune(*list);
    // Without a given duration the slide takes 15, 7 or 4 frames, by battle speed.
    if (frames == NONE_VALUE) frames = card_move_frames_get(bs);
    const auto [zx, zy] = zone_centre(card_type);
    const double d = cell_width_get(card_type);
    const int n = int(list->size());
    for (int i = 0; i < n; ++i) {
        obj_card* c = (*list)[size_t(i)].get();
        inst_move(c, c->x, c->y, zx + term_calc(n, d, i), zy, frames);
        // Skill cards keep their index; in the other lists it follows the slot the card is sliding
        // to.
        if (card_type != CARD_TYPE::SKILL) c->arr_index = i;
    }
    // A new hand layout also means the piles may have changed, so the badges and the hand-size
    // achievements are brought up to date here.
    if (card_type == CARD_TYPE::HAND) {
        card_list_cnt_update(bs);
        card_hand_achievement_check(*list);
    }
}

void card_hand_achievement_check(const card_list& hand) {
    if (hand.empty()) plat::achievement_set("HAND_ZERO_CARDS");
    if (hand.size() >= 7) plat::achievement_set("HAND_FULL_CARDS");
}

std::pair<double, double> card_arr_xy_get(int card_type, int slot, int extra) {
    card_list* list = card_type_arr_get(card_type);
    int n = list ? int(list->size()) : 0;
    // Only the player's line makes room for cards that are not in it yet, so a slot can be worked
    // out before the card is placed.
    if (card_type == CARD_TYPE::CHARA) n += extra;
    const auto [zx, zy] = zone_centre(card_type);
    const double d = cell_width_get(card_type);
    // A negative slot means the place one cell to the left of the first card.
    if (slot < 0) return {zx + term_calc(n, d, 0) - d, zy};
    return {zx + term_calc(n, d, slot), zy};
}

int card_field_cc_cnt_get(battle_state& bs, bool isEnemy, int cc_type) {
    int n = 0;
    // Counts cards, not statuses: a card holding the status twice counts once. Dead cards still in
    // the line count too, unlike in the full check below.
    for (const card_ref& h : bs.line_get(isEnemy))
        if (obj_card* c = h.get(); c && std::find(c->cc_arr.begin(), c->cc_arr.end(), cc_type) != c->cc_arr.end())
            ++n;
    return n;
}

bool card_field_full_check(battle_state& bs, bool isEnemy, int extra) {
    // A side holds 7 living units; dead ones take no place. An extra of 1 raises the limit, so the
    // line is full only at 8.
    return card_list_live_cnt(bs.line_get(isEnemy)) >= 7 + extra;
}

