/*
 * Moves entries into and out of the battle's turn queue and describes an entry as JSON. The front
 * of the queue is what turn_take_front hands out next, so the choice of push function decides when
 * an entry runs. The JSON half only reads the entry and leaves out most fields still at their
 * defaults.
 */
#include "battle/turn.h"

#include <iterator>

#include "battle/card.h"

void turn_push_front(turn_queue& q, turn_st t) { q.push_front(std::move(t)); }

void turn_push_front_block(turn_queue& q, std::vector<turn_st> block) {
    // The range goes in as a whole, so block A, B before X gives A, B, X; pushing A and then B to
    // the front would give B, A, X.
    q.insert(q.begin(), std::make_move_iterator(block.begin()), std::make_move_iterator(block.end()));
}

void turn_push_back(turn_queue& q, turn_st t) { q.push_back(std::move(t)); }

std::optional<turn_st> turn_take_front(turn_queue& q) {
    if (q.empty()) return std::nullopt;
    // The entry is moved out before the pop destroys its slot, so the caller owns it and can push
    // follow-ups while handling it.
    turn_st t = std::move(q.front());
    q.pop_front();
    return t;
}

namespace {

nlohmann::json card_json(const card_ref& h) {
    const obj_card* c = h.get();
    if (!c) return nlohmann::json{{"id", plat::NOONE}};
    return nlohmann::json{{"id", c->id()}, {"name", c->name}, {"isEnemy", c->isEnemy}};
}

nlohmann::json list_json(const card_list& list) {
    nlohmann::json arr = nlohmann::json::array();
    for (const card_ref& h : list) arr.push_back(card_json(h));
    return arr;
}

}  // namespace

std::string turn_type_name_get(int turn_type) {
    const std::string_view n = code_name_get(TURN_TYPE::names, turn_type);
    return n.empty() ? std::string() : "TURN_TYPE." + std::string(n);
}

nlohmann::json turn_to_json(const turn_st& t) {
    // A default entry to compare with, so fields that were never set stay out of the listing.
    const turn_st d;
    nlohmann::json j{{"turn_type", t.turn_type}};
    auto card = [&](const char* key, const card_ref& h) {
        // Tests the handle's id, not the card, so an unset handle is left out.
        if (h.id() != plat::NOONE) j[key] = card_json(h);
    };
    card("inst", t.inst);
    if (t.card_trigger_type != d.card_trigger_type) j["card_trigger_type"] = t.card_trigger_type;
    card("inst_summon", t.inst_summon);
    card("inst_target", t.inst_target);
    card("inst_dead", t.inst_dead);
    card("inst_hit", t.inst_hit);
    card("target", t.target);
    if (!t.target_arr.empty()) j["target_arr"] = list_json(t.target_arr);
    // The two coordinates are written together when either one differs, so a place with x 0 is
    // still complete.
    if (t.xx != d.xx || t.yy != d.yy) {
        j["xx"] = t.xx;
        j["yy"] = t.yy;
    }
    card("inst_feed", t.inst_feed);
    if (t.summon_arr_index != d.summon_arr_index) j["summon_arr_index"] = t.summon_arr_index;
    if (t.effect) j["effect"] = effect_notation_get(*t.effect);
    // Written by kind rather than by comparison, since false is a meaningful answer here and would
    // otherwise be dropped as a default.
    if (t.turn_type == TURN_TYPE::TURN_START) j["isEnemy"] = t.isEnemy;
    if (t.turn_type == TURN_TYPE::CARD_DRAW) j["isEffect"] = t.isEffect;
    if (!t.inst_arr.empty()) j["inst_arr"] = list_json(t.inst_arr);
    if (t.card_cnt != d.card_cnt) j["card_cnt"] = t.card_cnt;
    return j;
}
