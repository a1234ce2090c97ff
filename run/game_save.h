#pragma once
// A run from its start to its end: the starting deck, the save file, the stage advance, the
// game over and the score.
//
// save.dat holds `game_data_st`, the run as it stood at the start of its current stage: one
// compact JSON object, keys in a fixed order, and one 0 byte, written whole through the
// platform's temp file and rename (a crash or a full disk leaves the old file). Reading is
// strict: a key of the wrong type counts as missing, and a file without a required key,
// naming a card that no catalogue knows, or holding a deck, skill list or formation list
// longer than any run makes (a hand-edited or damaged file, which would take seconds to load
// and slow every frame) is no save at all. Such a file is never deleted silently: it is set
// aside as save.dat.bad-N, as user.dat is, before anything replaces it.
// Numbers read back are clamped to their ranges, so a hand-edited file cannot put a stage 31
// or a difficulty 0 into the game. The keys, their members, ranges and defaults are one field
// table in game_save.cpp that both the writer and the reader walk: a run_state field that the
// file should hold needs one row there.
//
// The routines that act on the run (`game_save_json`, `game_load`, `stage_next`, `game_over`)
// work on the game-room manager and do nothing without one.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/battle_state.h"
#include "core/global.h"
#include "platform/files.h"

class obj_game_manager;

constexpr const char* SAVE_FILE = "save.dat";

// ---- the record -------------------------------------------------------------------------------

struct save_card_st {
    int card_type = NONE_VALUE;         // DECK_CHARA or TOOL in the deck, SKILL in the skill slot
    int card_index = NONE_VALUE;
    int rt_change_type = NONE_VALUE;    // a deck unit whose resource type was changed
    bool operator==(const save_card_st&) const = default;
};

// The run as the file holds it: the run's own state and the deck and skill cards by entry.
struct game_data_st {
    run_state run;
    std::vector<save_card_st> deck_arr;
    std::vector<save_card_st> skill_arr;
};

// The file's text: compact JSON with the keys in the file's order (without the 0 byte).
std::string game_data_text(const game_data_st& rec);
nlohmann::ordered_json game_data_json(const game_data_st& rec);

// Reads a save's text. Nothing when it is not a JSON object, lacks a required key or holds
// one of the wrong type, or names an unknown card; `why` then says what was wrong. With
// drop_unknown a card no catalogue knows is left out instead.
std::optional<game_data_st> game_data_read(std::string_view text, std::string* why = nullptr,
                                           bool drop_unknown = false);
// The same for a record that comes as text from elsewhere (a ranking row's save: a card of
// a newer version is left out of what it shows), as the JSON object the file holds; at most
// max_bytes of text are read at all.
std::optional<nlohmann::json> game_data_parse(std::string_view text, size_t max_bytes = 64 * 1024);

// The run of the manager as the file holds it.
game_data_st game_data_get(const obj_game_manager& gm);
// Puts a record into the manager: its values, the deck and the skill card.
void game_data_apply(obj_game_manager& gm, const game_data_st& rec);

// ---- the file -----------------------------------------------------------------------------------

// A save: the record written and the writer's answer, which says the save is done only once
// save.dat is renamed into place (in the game it is written behind; a failed write keeps the
// old file, logs one line, and the next save point writes the whole run again).
struct game_save_st {
    game_data_st record;
    plat::write_answer answer;
    explicit operator bool() const { return answer.landed(); }   // waits for the answer
};
// Writes the manager's run to save.dat (and the user data, with "dict_tab_type" 1); without
// a manager nothing is written and the answer is a failure.
game_save_st game_save_write();
// The same as the JSON object written (empty without a manager), for the screens that show it.
nlohmann::json game_save_json();
// The saved run when save.dat holds a usable one. A file that exists but cannot be used is
// set aside (save.dat.bad-N) and answers nothing, so the title offers no continue.
std::optional<game_data_st> game_load_record();
std::optional<nlohmann::json> game_load_json();
// Whether "continue" may be offered.
bool game_save_exists();
// Loads save.dat into the manager (continue); false, with the file set aside when it was
// unusable, when there is no usable save.
bool game_load(obj_game_manager& gm);
void game_save_delete();

// ---- a new run ------------------------------------------------------------------------------------

// The starting deck of a character at a difficulty, in the order made (debug adds ten of 109).
struct deck_card_st {
    int card_type = 0;
    int card_index = 0;
    bool operator==(const deck_card_st&) const = default;
};
std::vector<deck_card_st> start_deck_get(int main_char_index, int diff_type, bool isTest);
// Makes the starting deck in the manager's deck list.
void deck_create();
// The rest of a new run's set-up: hand-over fields, deck, skill card, maximum IQ.
void game_new_run(obj_game_manager& gm);

// ---- stage advance, game over, score ------------------------------------------------------------

// The reward screen is left: the game over when IQ is gone, else the next stage.
void stage_next();
// Ends the run lost, once.
void game_over();
// The causes a lost run names, from the tiers of its deck cards.
std::vector<int> death_cause_arr_get(const std::vector<int>& deck_tiers);

int diff_weight_get(int diff_type);
double game_score_calc(double total_iq_gain, int total_delete_card_cnt, double max_hp, int diff_type);
double game_total_score_get();

// The game-over sequence belongs to the result screens, which set it when they register.
// Unset, the game over only marks the run.
struct run_hooks_st {
    std::function<void()> game_over_create;
};
inline run_hooks_st run_hooks;
