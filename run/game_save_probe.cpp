// Minimal stand-ins for the run lifecycle's save file and score (see game_save_probe.h). They
// read and write just the keys the menu rooms and the result screen use.
#include "run/game_save_probe.h"

#include "battle/card.h"
#include "battle/game_manager.h"
#include "core/files.h"
#include "core/user_data.h"
#include "platform/files.h"

using nlohmann::json;

namespace {
constexpr const char* SAVE_FILE = "save.dat";

bool is_int(const json& r, const char* key) { return r.contains(key) && r[key].is_number_integer(); }
}  // namespace

// The size test comes before the parse, so an oversized text is never parsed. With exceptions
// turned off, malformed JSON comes back as a discarded value, which fails the object test just as
// an array or a number does.
__attribute__((weak)) std::optional<json> game_data_parse(std::string_view text, size_t max_bytes) {
    if (text.size() > max_bytes) return std::nullopt;
    json r = json::parse(text, nullptr, false);
    if (!r.is_object()) return std::nullopt;
    // Only whole numbers pass: 80 is accepted, 80.0 and "80" are not. Other keys go unchecked, so
    // a caller reading diff_type must allow for its absence.
    for (const char* key : {"stage", "hp", "max_hp", "mana", "game_seed"})
        if (!is_int(r, key)) return std::nullopt;
    if (!r.contains("deck_arr") || !r["deck_arr"].is_array()) return std::nullopt;
    if (!r.contains("skill_arr") || !r["skill_arr"].is_array()) return std::nullopt;
    return r;
}

__attribute__((weak)) std::optional<json> game_load_json() {
    const auto text = json_load(SAVE_FILE);
    if (!text) return std::nullopt;
    return game_data_parse(*text, 4 * 1024 * 1024);
}

__attribute__((weak)) json game_save_json() {
    json r = json::object();
    if (obj_game_manager* gm = game_manager()) {
        r["stage"] = gm->run.now_stage;
        // Without the cast, a floating-point hp would be stored as a float, and is_int would
        // reject the whole save on reading.
        r["hp"] = int(gm->run.hp);
        r["max_hp"] = int(gm->run.max_hp);
        r["mana"] = gm->run.max_mana;
        r["game_seed"] = gm->run.game_seed;
        r["main_char_index"] = gm->run.main_char_index;
        r["skill_index"] = gm->run.skill_index;
        for (int t = 1; t <= RESOURCE_TYPE_CNT; ++t) r[resource_key_get(t)] = gm->run.resource_get(t);
        r["diff_type"] = gm->run.diff_type;
        r["start_skill_index"] = gm->run.start_skill_index;
        json deck = json::array();
        // A handle that gives null is left out, so the saved array can be shorter than deck_arr.
        for (const card_ref& h : gm->battle.deck_arr)
            if (const obj_card* c = h.get()) deck.push_back({{"card_type", c->card_type}, {"card_index", c->card_index}});
        r["deck_arr"] = deck;
        json skills = json::array();
        for (const card_ref& h : gm->battle.skill_arr)
            if (const obj_card* c = h.get()) skills.push_back({{"card_type", c->card_type}, {"card_index", c->card_index}});
        r["skill_arr"] = skills;
    }
    // Set before user_save, so that the user data written below includes it.
    user_var_set("dict_tab_type", 1);
    json_save(SAVE_FILE, r);
    user_save();
    return r;
}

__attribute__((weak)) void game_save_delete() { plat::file_delete(plat::data_path(SAVE_FILE)); }

__attribute__((weak)) double game_total_score_get() {
    const obj_game_manager* gm = game_manager();
    if (!gm) return 0;
    static constexpr int weight[] = {1, 1, 1, 1, 2, 3, 4, 5, 6, 7};
    // A difficulty outside 1 to 9 counts as 1, which keeps the index inside the table. At
    // difficulty 5 the weight is 3: an IQ gain of 1000, 4 deleted cards and 80 maximum hp give
    // (1000 + 600 + 160) * 3 = 5280.
    const int d = gm->run.diff_type >= 1 && gm->run.diff_type <= 9 ? gm->run.diff_type : 1;
    return (gm->run.total_iq_gain + 150.0 * gm->run.total_delete_card_cnt + 2 * gm->run.max_hp) * weight[d];
}
