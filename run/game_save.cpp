#include "run/game_save.h"

#include <algorithm>
#include <cmath>

#include "battle/card.h"
#include "battle/economy.h"
#include "battle/resource_hud.h"
#include "battle/game_manager.h"
#include "catalogues/card.h"
#include "catalogues/chars.h"
#include "catalogues/codes.h"
#include "core/click_manager.h"
#include "core/files.h"
#include "core/global_vars.h"
#include "core/tween.h"
#include "core/user_data.h"
#include "platform/files.h"
#include "platform/system.h"

using nlohmann::json;
using nlohmann::ordered_json;

namespace {


// A card a save may name: one the catalogue has a row for.
bool card_known(int card_type, int card_index) {
    const meta_card m = meta_card_get(card_type, card_index);
    return m.tier != NONE_VALUE || !m.spr_card.empty();
}

int64_t whole(double v) { return int64_t(std::llround(v)); }

// ---- strict reading ----

// One key of the file: absent and of the wrong type read alike.
const json* key_get(const json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

std::optional<int64_t> int_get(const json& obj, const char* key) {
    const json* v = key_get(obj, key);
    if (!v || !v->is_number_integer()) return std::nullopt;
    if (v->is_number_unsigned() && v->get<uint64_t>() > uint64_t(INT64_MAX)) return std::nullopt;
    return v->get<int64_t>();
}

int clamp_int(int64_t v, int64_t lo, int64_t hi) { return int(std::clamp(v, lo, hi)); }

constexpr int64_t COUNT_MAX = 1'000'000'000;

std::optional<std::vector<save_card_st>> card_arr_get(const json& obj, const char* key, bool skill,
                                                      std::string* why, bool drop_unknown) {
    const json* v = key_get(obj, key);
    if (!v || !v->is_array()) {
        if (why) *why = std::string("\"") + key + "\" is missing or not a list";
        return std::nullopt;
    }
    std::vector<save_card_st> out;
    for (const json& e : *v) {
        if (!e.is_object()) {
            if (why) *why = std::string("an entry of \"") + key + "\" is not an object";
            return std::nullopt;
        }
        save_card_st c;
        const auto type = int_get(e, "card_type");
        const auto index = int_get(e, "card_index");
        const bool type_ok = type && (skill ? *type == CARD_TYPE::SKILL
                                            : (*type == CARD_TYPE::DECK_CHARA || *type == CARD_TYPE::TOOL));
        if (!type_ok || !index || *index < INT32_MIN || *index > INT32_MAX ||
            !card_known(int(*type), int(*index))) {
            if (drop_unknown) continue;
            if (why) *why = std::string("\"") + key + "\" names a card that no catalogue knows: " + e.dump();
            return std::nullopt;
        }
        c.card_type = int(*type);
        c.card_index = int(*index);
        if (const auto rt = int_get(e, "rt_change_type"); rt && *rt >= 1 && *rt <= 9)
            c.rt_change_type = int(*rt);
        out.push_back(c);
    }
    return out;
}

}  // namespace

// ---- the record ---------------------------------------------------------------------------------

namespace {

// The file's order of the resource counters.
constexpr int SAVE_RESOURCE_ORDER[] = {RESOURCE_TYPE::POWER, RESOURCE_TYPE::HEART, RESOURCE_TYPE::GOLD,
                                       RESOURCE_TYPE::FAITH, RESOURCE_TYPE::BOOK,  RESOURCE_TYPE::SKULL,
                                       RESOURCE_TYPE::SCORE, RESOURCE_TYPE::SOUL,  RESOURCE_TYPE::TARVISH};

// An object of whole numbers by key; entries of another type are left out.
template <class Map, class KeyFn>
void int_map_read(const json* v, Map& out, KeyFn key_of) {
    if (!v || !v->is_object()) return;
    for (auto it = v->begin(); it != v->end(); ++it) {
        if (!it->is_number_integer()) continue;
        const int64_t n = it->get<int64_t>();
        if (n < INT32_MIN || n > INT32_MAX) continue;
        if (auto k = key_of(it.key())) out[*k] = int(n);
    }
}

}  // namespace

ordered_json game_data_json(const game_data_st& rec) {
    const run_state& r = rec.run;
    ordered_json o = ordered_json::object();
    o["stage"] = r.now_stage;
    o["hp"] = whole(r.hp);
    o["max_hp"] = whole(r.max_hp);
    o["mana"] = r.max_mana;
    o["game_seed"] = r.game_seed;
    o["reroll_cnt"] = r.reroll_cnt;
    o["shop_mana_cnt"] = r.shop_mana_cnt;
    o["shop_reward_up_cnt"] = r.shop_reward_up_cnt;
    o["shop_card_draw_up_cnt"] = r.shop_card_draw_up_cnt;
    o["shop_skill_upgrade_cnt"] = r.shop_skill_upgrade_cnt;
    o["main_char_index"] = r.main_char_index;
    o["skill_index"] = r.skill_index;
    ordered_json dup = ordered_json::array();
    for (size_t i = 0; i < 6; ++i)
        dup.push_back(i < r.enemy_dup_arr_arr.size() ? ordered_json(r.enemy_dup_arr_arr[i]) : ordered_json::array());
    o["enemy_dup_arr_arr"] = std::move(dup);
    for (int t : SAVE_RESOURCE_ORDER) o[resource_key_get(t)] = r.resource_get(t);
    o["total_iq_gain"] = whole(r.total_iq_gain);
    o["total_iq_use"] = whole(r.total_iq_use);
    o["total_iq_lose"] = whole(r.total_iq_lose);
    o["total_gain_card_cnt"] = r.total_gain_card_cnt;
    o["total_delete_card_cnt"] = r.total_delete_card_cnt;
    o["total_reroll_cnt"] = r.total_reroll_cnt;
    o["total_turn_end_cnt"] = r.total_turn_end_cnt;
    o["total_resource_score"] = r.total_resource_score;
    o["best_atk_card_index"] = r.best_atk_card_index;
    o["best_atk_atk"] = r.best_atk_atk;
    o["best_atk_hp"] = r.best_atk_hp;
    o["best_hp_card_index"] = r.best_hp_card_index;
    o["best_hp_atk"] = r.best_hp_atk;
    o["best_hp_hp"] = r.best_hp_hp;
    o["best_total_card_index"] = r.best_total_card_index;
    o["best_total_atk"] = r.best_total_atk;
    o["best_total_hp"] = r.best_total_hp;
    ordered_json use = ordered_json::object();
    for (const auto& [k, n] : r.total_card_use_cnt_st) use[k] = n;
    o["total_card_use_cnt_st"] = std::move(use);
    o["delete_cost_dc_stack"] = r.delete_cost_dc_stack;
    ordered_json buff = ordered_json::object();
    for (const auto& [k, n] : r.buff_st) buff[std::to_string(k)] = n;
    o["buff_st"] = std::move(buff);
    o["diff_type"] = r.diff_type;
    o["start_skill_index"] = r.start_skill_index;
    o["isOptionCardpack"] = r.isOptionCardpack;
    ordered_json deck = ordered_json::array();
    for (const save_card_st& c : rec.deck_arr) {
        ordered_json e{{"card_type", c.card_type}, {"card_index", c.card_index}};
        if (c.rt_change_type != NONE_VALUE) e["rt_change_type"] = c.rt_change_type;
        deck.push_back(std::move(e));
    }
    o["deck_arr"] = std::move(deck);
    ordered_json skill = ordered_json::array();
    for (const save_card_st& c : rec.skill_arr)
        skill.push_back(ordered_json{{"card_type", c.card_type}, {"card_index", c.card_index}});
    o["skill_arr"] = std::move(skill);
    return o;
}

std::string game_data_text(const game_data_st& rec) {
    return game_data_json(rec).dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

std::optional<game_data_st> game_data_read(std::string_view text, std::string* why, bool drop_unknown) {
    const std::optional<json> parsed = json_parse_object(text);
    if (!parsed) {
        if (why) *why = "not a JSON object";
        return std::nullopt;
    }
    const json& o = *parsed;
    game_data_st rec;
    run_state& r = rec.run;
    bool ok = true;
    auto fail = [&](const std::string& what) {
        if (ok && why) *why = what;
        ok = false;
    };
    auto need = [&](const char* key) -> int64_t {
        const auto v = int_get(o, key);
        if (!v) {
            fail(std::string("required key \"") + key + "\" is missing or not an integer");
            return 0;
        }
        return *v;
    };
    auto opt = [&](const char* key, int64_t def) { return int_get(o, key).value_or(def); };
    auto any_int = [&](const char* key, int def) { return clamp_int(opt(key, def), INT32_MIN, INT32_MAX); };
    auto count = [&](int64_t v) { return clamp_int(v, 0, COUNT_MAX); };

    r.now_stage = clamp_int(need("stage"), 1, r.max_stage);
    const int64_t hp = need("hp");
    r.max_hp = double(std::clamp<int64_t>(need("max_hp"), 1, COUNT_MAX));
    r.hp = double(std::clamp<int64_t>(hp, 0, int64_t(r.max_hp)));
    r.max_mana = clamp_int(need("mana"), 0, 99);
    r.game_seed = need("game_seed");
    r.reroll_cnt = count(need("reroll_cnt"));
    r.shop_mana_cnt = count(need("shop_mana_cnt"));
    r.shop_reward_up_cnt = clamp_int(need("shop_reward_up_cnt"), 0, 2);
    r.shop_card_draw_up_cnt = clamp_int(opt("shop_card_draw_up_cnt", 0), 0, 2);
    r.shop_skill_upgrade_cnt = count(opt("shop_skill_upgrade_cnt", 0));
    r.main_char_index = clamp_int(opt("main_char_index", 1), 1, 3);

    const json* dup = key_get(o, "enemy_dup_arr_arr");
    const bool dup_ok = dup && dup->is_array() && dup->size() == 6 &&
                        std::all_of(dup->begin(), dup->end(), [](const json& a) {
                            return a.is_array() && std::all_of(a.begin(), a.end(), [](const json& n) {
                                       return n.is_number_integer() && n.get<int64_t>() >= 0 &&
                                              n.get<int64_t>() < 100;
                                   });
                        });
    if (dup_ok)
        for (size_t i = 0; i < 6; ++i) r.enemy_dup_arr_arr[i] = (*dup)[i].get<std::vector<int>>();
    else
        fail("required key \"enemy_dup_arr_arr\" is missing or not six lists of formation positions");

    for (int t : SAVE_RESOURCE_ORDER) *r.resource_ref(t) = count(need(resource_key_get(t).c_str()));

    r.total_iq_gain = double(std::max<int64_t>(0, opt("total_iq_gain", 0)));
    r.total_iq_use = double(std::max<int64_t>(0, opt("total_iq_use", 0)));
    r.total_iq_lose = double(std::max<int64_t>(0, opt("total_iq_lose", 0)));
    r.total_gain_card_cnt = count(opt("total_gain_card_cnt", 0));
    r.total_delete_card_cnt = count(opt("total_delete_card_cnt", 0));
    r.total_reroll_cnt = count(opt("total_reroll_cnt", 0));
    r.total_turn_end_cnt = count(opt("total_turn_end_cnt", 0));
    r.total_resource_score = count(opt("total_resource_score", 0));
    r.best_atk_card_index = any_int("best_atk_card_index", NONE_VALUE);
    r.best_atk_atk = any_int("best_atk_atk", 0);
    r.best_atk_hp = any_int("best_atk_hp", 0);
    r.best_hp_card_index = any_int("best_hp_card_index", NONE_VALUE);
    r.best_hp_atk = any_int("best_hp_atk", 0);
    r.best_hp_hp = any_int("best_hp_hp", 0);
    r.best_total_card_index = any_int("best_total_card_index", NONE_VALUE);
    r.best_total_atk = any_int("best_total_atk", 0);
    r.best_total_hp = any_int("best_total_hp", 0);
    int_map_read(key_get(o, "total_card_use_cnt_st"), r.total_card_use_cnt_st,
                 [](const std::string& k) { return std::optional<std::string>(k); });
    r.delete_cost_dc_stack = count(opt("delete_cost_dc_stack", 0));
    int_map_read(key_get(o, "buff_st"), r.buff_st, [](const std::string& k) -> std::optional<int> {
        try {
            size_t used = 0;
            const int n = std::stoi(k, &used);
            if (used == k.size()) return n;
        } catch (...) {
        }
        return std::nullopt;
    });
    r.diff_type = clamp_int(opt("diff_type", 2), 1, 9);
    r.start_skill_index = any_int("start_skill_index", NONE_VALUE);
    if (const json* v = key_get(o, "isOptionCardpack"); v && v->is_boolean()) r.isOptionCardpack = v->get<bool>();

    // Without its own key the current skill is the one the run started with, else the
    // character's first: no skill card has the index 1.
    int skill_def = r.start_skill_index;
    if (skill_def == NONE_VALUE || !card_known(CARD_TYPE::SKILL, skill_def)) {
        const meta_char chara = meta_char_get(r.main_char_index);
        skill_def = chara.skill_index_arr.empty() ? NONE_VALUE : chara.skill_index_arr.front();
    }
    r.skill_index = any_int("skill_index", skill_def);

    if (!ok) return std::nullopt;
    auto deck = card_arr_get(o, "deck_arr", false, why, drop_unknown);
    if (!deck) return std::nullopt;
    auto skill = card_arr_get(o, "skill_arr", true, why, drop_unknown);
    if (!skill) return std::nullopt;
    rec.deck_arr = std::move(*deck);
    rec.skill_arr = std::move(*skill);
    return rec;
}

game_data_st game_data_get(const obj_game_manager& gm) {
    game_data_st rec;
    rec.run = gm.run;
    rec.run.enemy_dup_arr_arr.resize(6);
    for (const card_ref& h : gm.battle.deck_arr)
        if (const obj_card* c = h.get()) rec.deck_arr.push_back({c->card_type, c->card_index, c->rt_change_type});
    for (const card_ref& h : gm.battle.skill_arr)
        if (const obj_card* c = h.get()) rec.skill_arr.push_back({CARD_TYPE::SKILL, c->card_index, NONE_VALUE});
    return rec;
}

void game_data_apply(obj_game_manager& gm, const game_data_st& rec) {
    // What the file does not hold keeps the manager's own value (the tutorial flag, the
    // score, the game-over state of a fresh room).
    const run_state keep = gm.run;
    gm.run = rec.run;
    gm.run.isTuto = keep.isTuto;
    gm.run.isGameover = keep.isGameover;
    gm.run.total_score = keep.total_score;
    gm.run.death_cause_arr = keep.death_cause_arr;
    gm.run.result_top_use_cnt_arr = keep.result_top_use_cnt_arr;
    gm.run.max_stage = keep.max_stage;

    // The piles are rebuilt from the entries; deck cards start from their catalogue values.
    for (const save_card_st& e : rec.deck_arr) {
        card_inst_st* c = card_create(CARD_DECK_X, CARD_DECK_Y, e.card_type, e.card_index);
        if (c && e.rt_change_type != NONE_VALUE) card_resource_type_change(*c, e.rt_change_type);
    }
    for (const save_card_st& e : rec.skill_arr) {
        obj_card* c = card_create_obj(1580, 540, CARD_TYPE::SKILL, e.card_index);
        if (!c) continue;
        c->card_scale = 0.3;
        c->depth = -151;
        c->isControllable = false;
    }
}

// ---- the file -----------------------------------------------------------------------------------

std::optional<game_data_st> game_save_write() {
    const obj_game_manager* gm = game_manager();
    if (!gm) return std::nullopt;
    game_data_st rec = game_data_get(*gm);
    user_var_set("dict_tab_type", 1);
    std::string bytes = game_data_text(rec);
    bytes.push_back('\0');
    const std::string path = plat::data_path(SAVE_FILE);
    const bool written = plat::file_write_behind(path, std::move(bytes));
    if (!written) plat::log_line("run: could not write " + path + "; the last save is kept");
    user_save();
    if (!written) return std::nullopt;
    return rec;
}

json game_save_json() {
    const auto rec = game_save_write();
    if (rec) return json::parse(game_data_text(*rec));
    const obj_game_manager* gm = game_manager();
    return gm ? json::parse(game_data_text(game_data_get(*gm))) : json::object();
}

std::optional<json> game_data_parse(std::string_view text, size_t max_bytes) {
    if (text.size() > max_bytes) return std::nullopt;
    const auto rec = game_data_read(text, nullptr, true);
    if (!rec) return std::nullopt;
    return json::parse(game_data_text(*rec));
}

std::optional<game_data_st> game_load_record() {
    const std::string path = plat::data_path(SAVE_FILE);
    if (!plat::file_exists(path)) return std::nullopt;
    const auto text = json_load_path(path);
    std::string why = "it cannot be read";
    std::optional<game_data_st> rec = text ? game_data_read(*text, &why) : std::nullopt;
    if (!rec) {
        // Keep the bytes: a new run must not write over what may still be recovered.
        const auto aside = plat::file_set_aside(path);
        plat::log_line("run: " + path + " cannot be continued (" + why + "); kept as " +
                       aside.value_or("(nothing: it could not be moved)"));
    }
    return rec;
}

std::optional<json> game_load_json() {
    const auto rec = game_load_record();
    if (!rec) return std::nullopt;
    return json::parse(game_data_text(*rec));
}

bool game_save_exists() { return game_load_record().has_value(); }

bool game_load(obj_game_manager& gm) {
    const std::optional<game_data_st> rec = game_load_record();
    if (!rec) return false;
    game_data_apply(gm, *rec);
    resource_hud_create();
    return true;
}

void game_save_delete() {
    const std::string path = plat::data_path(SAVE_FILE);
    if (plat::file_exists(path)) plat::file_delete(path);
}

// ---- a new run ------------------------------------------------------------------------------------

std::vector<deck_card_st> start_deck_get(int main_char_index, int diff_type, bool isTest) {
    std::vector<deck_card_st> out;
    for (const deck_entry& e : meta_char_get(main_char_index).deck_arr)
        for (int i = 0; i < e.count; ++i) out.push_back({e.card_type, e.card_index});
    if (diff_type >= DIFF_TYPE::VELMARK_PLUS_4) out.push_back({CARD_TYPE::DECK_CHARA, 1018});
    if (isTest)
        for (int i = 0; i < 10; ++i) out.push_back({CARD_TYPE::DECK_CHARA, 109});
    return out;
}

void deck_create() {
    const obj_game_manager* gm = game_manager();
    if (!gm) return;
    const obj_global_vars* v = vars_get();
    for (const deck_card_st& c : start_deck_get(gm->run.main_char_index, gm->run.diff_type, v && v->isTest))
        card_create(CARD_DECK_X, CARD_DECK_Y, c.card_type, c.card_index);
}

void game_new_run(obj_game_manager& gm) {
    new_run_choices_take(gm);
    deck_create();
    if (gm.run.skill_index != NONE_VALUE)
        card_create(1600, 880 + 240, CARD_TYPE::SKILL, gm.run.skill_index);
    gm.run.max_hp = start_max_hp_get(gm.run.diff_type);
}

// ---- stage advance, game over, score ------------------------------------------------------------

void stage_next() {
    obj_game_manager* gm = game_manager();
    if (!gm) return;
    if (gm->run.hp <= 0) {
        game_over();
        return;
    }
    gm->run.now_stage = std::min(gm->run.now_stage + 1, gm->run.max_stage);
    click_set_active(false);
    script_alarm([](const json&) { game_room_flow_get().phase_init(1); }, NONE_VALUE, speed_frames(60, 30, 30));
}

std::vector<int> death_cause_arr_get(const std::vector<int>& deck_tiers) {
    std::vector<int> causes;
    if (std::none_of(deck_tiers.begin(), deck_tiers.end(), [](int t) { return t == TIER::GOLDEN; }))
        causes.push_back(DEATH_CAUSE::NO_GOLDEN_CARD);
    if (deck_tiers.size() >= 30) causes.push_back(DEATH_CAUSE::DECK_TOO_LARGE);
    if (causes.empty()) causes.push_back(DEATH_CAUSE::BASIC_HINT);
    return causes;
}

void game_over() {
    obj_game_manager* gm = game_manager();
    if (!gm || gm->run.isGameover) return;
    gm->run.isGameover = true;
    gm->battle.turn_arr.clear();
    gm->battle.isEnd = true;
    gm->battle.isBattle = true;
    std::vector<int> tiers;
    for (const card_ref& h : gm->battle.deck_arr)
        if (const obj_card* c = h.get()) tiers.push_back(c->tier);
    gm->run.death_cause_arr = death_cause_arr_get(tiers);
    if (run_hooks.game_over_create) run_hooks.game_over_create();
}

int diff_weight_get(int diff_type) { return diff_type <= 3 ? 1 : std::min(diff_type, 9) - 2; }

double game_score_calc(double total_iq_gain, int total_delete_card_cnt, double max_hp, int diff_type) {
    return (total_iq_gain + 150.0 * total_delete_card_cnt + 2.0 * max_hp) * diff_weight_get(diff_type);
}

double game_total_score_get() {
    const obj_game_manager* gm = game_manager();
    if (!gm) return 0;
    return game_score_calc(gm->run.total_iq_gain, gm->run.total_delete_card_cnt, gm->run.max_hp, gm->run.diff_type);
}
