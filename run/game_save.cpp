#include "run/game_save.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <variant>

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

// One key of the file: absent and of the wrong type read alike.
const json* key_get(const json& obj, const std::string& key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

std::optional<int64_t> int_get(const json& obj, const std::string& key) {
    const json* v = key_get(obj, key);
    if (!v || !v->is_number_integer()) return std::nullopt;
    if (v->is_number_unsigned() && v->get<uint64_t>() > uint64_t(INT64_MAX)) return std::nullopt;
    return v->get<int64_t>();
}

// ---- the field table ----------------------------------------------------------------------------
//
// One row per key of save.dat, in the file's order: key, member, range, and what a load takes
// when the key is missing. The writer walks it to make the file and the reader walks it to
// fill a record, so each key is spelled once and a run_state field with a row is both written
// and read. A longer list than its range allows makes the file unusable.

// The deck or the skill slot of the record; skill entries are skill cards and keep no
// resource change.
struct card_entries {
    std::vector<save_card_st> game_data_st::*list;
    bool skill;
};
// A resource counter, by its code.
struct resource_slot {
    int resource_type;
};

using save_member = std::variant<int run_state::*, int64_t run_state::*, double run_state::*, bool run_state::*,
                                 resource_slot, std::vector<std::vector<int>> run_state::*,
                                 std::map<std::string, int> run_state::*, std::map<int, int> run_state::*,
                                 card_entries>;

// A bound or a default taken from fields read before it: such a row is read after the others.
struct follows {
    int64_t (*of)(const run_state&);
};

struct upper {
    int64_t value;
    int64_t (*of)(const run_state&) = nullptr;
    upper(int64_t v) : value(v) {}
    upper(follows f) : value(INT64_MAX), of(f.of) {}
};

struct required_t {};
constexpr required_t REQUIRED;

struct when_missing {
    bool required = false;
    int64_t value = 0;
    int64_t (*of)(const run_state&) = nullptr;
    when_missing(required_t) : required(true) {}
    when_missing(int64_t v) : value(v) {}
    when_missing(follows f) : of(f.of) {}
};

// The range: a number is clamped into lo..hi; a map's values outside it are left out; a list
// holds at most hi entries. A list or map that may be missing (EMPTY) starts empty.
struct save_field {
    std::string key;
    save_member member;
    int64_t lo;
    upper hi;
    when_missing missing;
    bool deferred() const { return hi.of || missing.of; }
};

constexpr int64_t COUNT_MAX = 1'000'000'000;
constexpr int64_t I32_MIN = INT32_MIN, I32_MAX = INT32_MAX;
constexpr int64_t I64_MIN = INT64_MIN, I64_MAX = INT64_MAX;
constexpr int64_t EMPTY = 0;   // a list or map: none
const int64_t STAGE_LAST = run_state{}.max_stage;

// The lists' bounds, well past the most any run makes. A stage start adds one formation to
// the list of its group of five stages, so a list holds at most 5; 30 is one per stage of a
// run. A run holds one skill card (the upgrade replaces it); 10 leaves room. The deck starts
// with at most 25 cards (14, the difficulty's card and the debug ten) and grows only by
// rewards: a boss screen gives one card, and a normal screen fewer than 50 even with every
// tile taken at the cheapest price (7 IQ), every reroll paid and the largest maximum IQ a run
// can have at that stage, so no run makes 900; 2,000 is more than twice that.
constexpr int64_t FORMATION_LIST_MAX = 30;
constexpr int64_t SKILL_LIST_MAX = 10;
constexpr int64_t DECK_LIST_MAX = 2000;
// The formation lists: one per group of five stages, each a position in the group's table.
constexpr size_t FORMATION_GROUPS = 6;
constexpr int64_t FORMATION_POS_END = 100;

int64_t hp_max_of(const run_state& r) { return int64_t(r.max_hp); }

// Without its own key the current skill is the one the run started with, else the
// character's first: no skill card has the index 1.
int64_t skill_index_of(const run_state& r) {
    if (r.start_skill_index != NONE_VALUE && card_known(CARD_TYPE::SKILL, r.start_skill_index))
        return r.start_skill_index;
    const meta_char chara = meta_char_get(r.main_char_index);
    return chara.skill_index_arr.empty() ? NONE_VALUE : chara.skill_index_arr.front();
}

save_field resource_row(int resource_type) {
    return {resource_key_get(resource_type), resource_slot{resource_type}, 0, COUNT_MAX, REQUIRED};
}

const std::vector<save_field>& save_fields() {
    using r = run_state;
    // clang-format off
    static const std::vector<save_field> rows = {
        // key                       member                                  range                         when missing
        {"stage",                    &r::now_stage,                          1, STAGE_LAST,                REQUIRED},
        {"hp",                       &r::hp,                                 0, follows{hp_max_of},        REQUIRED},
        {"max_hp",                   &r::max_hp,                             1, COUNT_MAX,                 REQUIRED},
        {"mana",                     &r::max_mana,                           0, 99,                        REQUIRED},
        {"game_seed",                &r::game_seed,                          I64_MIN, I64_MAX,             REQUIRED},
        {"reroll_cnt",               &r::reroll_cnt,                         0, COUNT_MAX,                 REQUIRED},
        {"shop_mana_cnt",            &r::shop_mana_cnt,                      0, COUNT_MAX,                 REQUIRED},
        {"shop_reward_up_cnt",       &r::shop_reward_up_cnt,                 0, 2,                         REQUIRED},
        {"shop_card_draw_up_cnt",    &r::shop_card_draw_up_cnt,              0, 2,                         0},
        {"shop_skill_upgrade_cnt",   &r::shop_skill_upgrade_cnt,             0, COUNT_MAX,                 0},
        {"main_char_index",          &r::main_char_index,                    1, 3,                         1},
        {"skill_index",              &r::skill_index,                        I32_MIN, I32_MAX,             follows{skill_index_of}},
        {"enemy_dup_arr_arr",        &r::enemy_dup_arr_arr,                  0, FORMATION_LIST_MAX,        REQUIRED},
        resource_row(RESOURCE_TYPE::POWER),
        resource_row(RESOURCE_TYPE::HEART),
        resource_row(RESOURCE_TYPE::GOLD),
        resource_row(RESOURCE_TYPE::FAITH),
        resource_row(RESOURCE_TYPE::BOOK),
        resource_row(RESOURCE_TYPE::SKULL),
        resource_row(RESOURCE_TYPE::SCORE),
        resource_row(RESOURCE_TYPE::SOUL),
        resource_row(RESOURCE_TYPE::TARVISH),
        {"total_iq_gain",            &r::total_iq_gain,                      0, I64_MAX,                   0},
        {"total_iq_use",             &r::total_iq_use,                       0, I64_MAX,                   0},
        {"total_iq_lose",            &r::total_iq_lose,                      0, I64_MAX,                   0},
        {"total_gain_card_cnt",      &r::total_gain_card_cnt,                0, COUNT_MAX,                 0},
        {"total_delete_card_cnt",    &r::total_delete_card_cnt,              0, COUNT_MAX,                 0},
        {"total_reroll_cnt",         &r::total_reroll_cnt,                   0, COUNT_MAX,                 0},
        {"total_turn_end_cnt",       &r::total_turn_end_cnt,                 0, COUNT_MAX,                 0},
        {"total_resource_score",     &r::total_resource_score,               0, COUNT_MAX,                 0},
        {"best_atk_card_index",      &r::best_atk_card_index,                I32_MIN, I32_MAX,             NONE_VALUE},
        {"best_atk_atk",             &r::best_atk_atk,                       I32_MIN, I32_MAX,             0},
        {"best_atk_hp",              &r::best_atk_hp,                        I32_MIN, I32_MAX,             0},
        {"best_hp_card_index",       &r::best_hp_card_index,                 I32_MIN, I32_MAX,             NONE_VALUE},
        {"best_hp_atk",              &r::best_hp_atk,                        I32_MIN, I32_MAX,             0},
        {"best_hp_hp",               &r::best_hp_hp,                         I32_MIN, I32_MAX,             0},
        {"best_total_card_index",    &r::best_total_card_index,              I32_MIN, I32_MAX,             NONE_VALUE},
        {"best_total_atk",           &r::best_total_atk,                     I32_MIN, I32_MAX,             0},
        {"best_total_hp",            &r::best_total_hp,                      I32_MIN, I32_MAX,             0},
        {"total_card_use_cnt_st",    &r::total_card_use_cnt_st,              I32_MIN, I32_MAX,             EMPTY},
        {"delete_cost_dc_stack",     &r::delete_cost_dc_stack,               0, COUNT_MAX,                 0},
        {"buff_st",                  &r::buff_st,                            I32_MIN, I32_MAX,             EMPTY},
        {"diff_type",                &r::diff_type,                          DIFF_TYPE::EASY, DIFF_TYPE::VELMARK_PLUS_5, DIFF_TYPE::NORMAL},
        {"start_skill_index",        &r::start_skill_index,                  I32_MIN, I32_MAX,             NONE_VALUE},
        {"isOptionCardpack",         &r::isOptionCardpack,                   0, 1,                         true},
        {"deck_arr",                 card_entries{&game_data_st::deck_arr, false},  0, DECK_LIST_MAX,      REQUIRED},
        {"skill_arr",                card_entries{&game_data_st::skill_arr, true},  0, SKILL_LIST_MAX,     REQUIRED},
    };
    // clang-format on
    return rows;
}

// The keys of a card entry.
constexpr const char* ENTRY_TYPE = "card_type";
constexpr const char* ENTRY_INDEX = "card_index";
constexpr const char* ENTRY_RT = "rt_change_type";

template <class... F>
struct overloaded : F... {
    using F::operator()...;
};
template <class... F>
overloaded(F...) -> overloaded<F...>;

// ---- writing ----

ordered_json field_json(const save_field& f, const game_data_st& rec) {
    const run_state& run = rec.run;
    return std::visit(
        overloaded{
            [&](int run_state::*m) { return ordered_json(run.*m); },
            [&](int64_t run_state::*m) { return ordered_json(run.*m); },
            [&](double run_state::*m) { return ordered_json(whole(run.*m)); },
            [&](bool run_state::*m) { return ordered_json(run.*m); },
            [&](resource_slot s) { return ordered_json(run.resource_get(s.resource_type)); },
            [&](std::vector<std::vector<int>> run_state::*m) {
                const auto& lists = run.*m;
                ordered_json out = ordered_json::array();
                for (size_t i = 0; i < FORMATION_GROUPS; ++i)
                    out.push_back(i < lists.size() ? ordered_json(lists[i]) : ordered_json::array());
                return out;
            },
            [&](std::map<std::string, int> run_state::*m) {
                ordered_json out = ordered_json::object();
                for (const auto& [k, n] : run.*m) out[k] = n;
                return out;
            },
            [&](std::map<int, int> run_state::*m) {
                ordered_json out = ordered_json::object();
                for (const auto& [k, n] : run.*m) out[std::to_string(k)] = n;
                return out;
            },
            [&](card_entries c) {
                ordered_json out = ordered_json::array();
                for (const save_card_st& e : rec.*c.list) {
                    ordered_json entry{{ENTRY_TYPE, e.card_type}, {ENTRY_INDEX, e.card_index}};
                    if (!c.skill && e.rt_change_type != NONE_VALUE) entry[ENTRY_RT] = e.rt_change_type;
                    out.push_back(std::move(entry));
                }
                return out;
            },
        },
        f.member);
}

// ---- reading ----

// A map key as the record holds it; nothing for a key it cannot hold.
std::optional<std::string> map_key(const std::string& k, const std::string*) { return k; }
std::optional<int> map_key(const std::string& k, const int*) {
    try {
        size_t used = 0;
        const int n = std::stoi(k, &used);
        if (used == k.size()) return n;
    } catch (...) {
    }
    return std::nullopt;
}

// Fills a record from the file's object, row by row. Reading is strict: a value of the wrong
// type counts as missing. The first faulty row in the file's order says why the file is
// unusable, whatever order the rows were read in.
class field_reader {
public:
    field_reader(const json& obj, game_data_st& rec, bool drop_unknown)
        : obj_(obj), rec_(rec), drop_unknown_(drop_unknown) {}

    void read(size_t row, const save_field& f) {
        row_ = row;
        std::visit(overloaded{
                       [&](int run_state::*m) { number(f, [&](int64_t v) { rec_.run.*m = int(v); }); },
                       [&](int64_t run_state::*m) { number(f, [&](int64_t v) { rec_.run.*m = v; }); },
                       [&](double run_state::*m) { number(f, [&](int64_t v) { rec_.run.*m = double(v); }); },
                       [&](resource_slot s) {
                           number(f, [&](int64_t v) { *rec_.run.resource_ref(s.resource_type) = int(v); });
                       },
                       [&](bool run_state::*m) { flag(f, rec_.run.*m); },
                       [&](std::vector<std::vector<int>> run_state::*m) { formations(f, rec_.run.*m); },
                       [&](std::map<std::string, int> run_state::*m) { int_map(f, rec_.run.*m); },
                       [&](std::map<int, int> run_state::*m) { int_map(f, rec_.run.*m); },
                       [&](card_entries c) { cards(f, c.skill, rec_.*c.list); },
                   },
                   f.member);
    }

    bool ok() const { return fault_row_ == SIZE_MAX; }
    const std::string& why() const { return why_; }

private:
    void fail(std::string what) {
        if (row_ >= fault_row_) return;
        fault_row_ = row_;
        why_ = std::move(what);
    }
    void fail_missing(const save_field& f, const char* what) {
        fail("required key \"" + f.key + "\" is missing or " + what);
    }
    void fail_long(const save_field& f, size_t n, const char* what) {
        fail("\"" + f.key + "\" holds " + std::to_string(n) + " " + what + ", more than any run makes (at most " +
             std::to_string(f.hi.value) + ")");
    }

    template <class Set>
    void number(const save_field& f, Set set) {
        std::optional<int64_t> v = int_get(obj_, f.key);
        if (!v) {
            if (f.missing.required) return fail_missing(f, "not an integer");
            v = f.missing.of ? f.missing.of(rec_.run) : f.missing.value;
        }
        const int64_t hi = f.hi.of ? std::max(f.lo, std::min(f.hi.value, f.hi.of(rec_.run))) : f.hi.value;
        set(std::clamp(*v, f.lo, hi));
    }

    void flag(const save_field& f, bool& out) {
        const json* v = key_get(obj_, f.key);
        if (v && v->is_boolean()) out = v->get<bool>();
        else if (f.missing.required) fail_missing(f, "not true or false");
        else out = f.missing.value != 0;
    }

    void formations(const save_field& f, std::vector<std::vector<int>>& out) {
        const json* v = key_get(obj_, f.key);
        auto is_pos = [](const json& n) {
            return n.is_number_integer() && n.get<int64_t>() >= 0 && n.get<int64_t>() < FORMATION_POS_END;
        };
        const bool shape = v && v->is_array() && v->size() == FORMATION_GROUPS &&
                           std::all_of(v->begin(), v->end(), [&](const json& a) {
                               return a.is_array() && std::all_of(a.begin(), a.end(), is_pos);
                           });
        if (!shape) {
            if (f.missing.required) fail_missing(f, "not six lists of formation positions");
            return;
        }
        for (const json& a : *v)
            if (int64_t(a.size()) > f.hi.value) return fail_long(f, a.size(), "formations in one list");
        out.assign(FORMATION_GROUPS, {});
        for (size_t i = 0; i < FORMATION_GROUPS; ++i) out[i] = (*v)[i].get<std::vector<int>>();
    }

    // An object of whole numbers by key; entries of another type or outside the range are
    // left out.
    template <class K>
    void int_map(const save_field& f, std::map<K, int>& out) {
        const json* v = key_get(obj_, f.key);
        if (!v || !v->is_object()) {
            if (f.missing.required) fail_missing(f, "not an object");
            return;
        }
        for (auto it = v->begin(); it != v->end(); ++it) {
            if (!it->is_number_integer()) continue;
            const int64_t n = it->get<int64_t>();
            if (n < f.lo || n > f.hi.value) continue;
            if (auto k = map_key(it.key(), static_cast<const K*>(nullptr))) out[*k] = int(n);
        }
    }

    void cards(const save_field& f, bool skill, std::vector<save_card_st>& out) {
        const json* v = key_get(obj_, f.key);
        if (!v || !v->is_array()) {
            if (f.missing.required) fail("\"" + f.key + "\" is missing or not a list");
            return;
        }
        if (int64_t(v->size()) > f.hi.value) return fail_long(f, v->size(), "cards");
        for (const json& e : *v) {
            if (!e.is_object()) return fail("an entry of \"" + f.key + "\" is not an object");
            const auto type = int_get(e, ENTRY_TYPE);
            const auto index = int_get(e, ENTRY_INDEX);
            const bool type_ok = type && (skill ? *type == CARD_TYPE::SKILL
                                                : (*type == CARD_TYPE::DECK_CHARA || *type == CARD_TYPE::TOOL));
            if (!type_ok || !index || *index < INT32_MIN || *index > INT32_MAX ||
                !card_known(int(*type), int(*index))) {
                if (drop_unknown_) continue;
                return fail("\"" + f.key + "\" names a card that no catalogue knows: " + e.dump());
            }
            save_card_st c;
            c.card_type = int(*type);
            c.card_index = int(*index);
            if (const auto rt = int_get(e, ENTRY_RT); !skill && rt && *rt >= 1 && *rt <= RESOURCE_TYPE_CNT)
                c.rt_change_type = int(*rt);
            out.push_back(c);
        }
    }

    const json& obj_;
    game_data_st& rec_;
    bool drop_unknown_;
    size_t row_ = 0, fault_row_ = SIZE_MAX;
    std::string why_;
};

}  // namespace

// ---- the record ---------------------------------------------------------------------------------

ordered_json game_data_json(const game_data_st& rec) {
    ordered_json o = ordered_json::object();
    for (const save_field& f : save_fields()) o[f.key] = field_json(f, rec);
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
    game_data_st rec;
    field_reader reader(*parsed, rec, drop_unknown);
    const std::vector<save_field>& rows = save_fields();
    for (const bool later : {false, true})
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].deferred() == later) reader.read(i, rows[i]);
    if (!reader.ok()) {
        if (why) *why = reader.why();
        return std::nullopt;
    }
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

game_save_st game_save_write() {
    const obj_game_manager* gm = game_manager();
    if (!gm) return {};
    game_save_st save{game_data_get(*gm), {}};
    user_var_set("dict_tab_type", 1);
    std::string bytes = game_data_text(save.record);
    bytes.push_back('\0');
    // Not waited for here: the frame goes on, and the answer comes once the file is in place
    // (a failure is logged by the writer, with the old file kept).
    save.answer = plat::file_write_behind(plat::data_path(SAVE_FILE), std::move(bytes));
    user_save();
    return save;
}

json game_save_json() {
    if (!game_manager()) return json::object();
    return json::parse(game_data_text(game_save_write().record));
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
