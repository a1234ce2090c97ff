#pragma once
// The menu rooms and what other rooms open of them.
//
// Room entry builds the whole screen; overlays (options, credits, ranking, unlock conditions,
// the difficulty picker, the deck viewer) sit on their own input layer and give the previous
// layer back when closed. Player text (nicknames) and server text are shown escaped, so no
// typed bracket turns into markup.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalogues/card.h"

constexpr const char* RM_TITLE = "rm_title";
constexpr const char* RM_CHARA_SELECT = "rm_chara_select_new";
constexpr const char* RM_CHARA_SETTING = "rm_chara_setting";
constexpr const char* RM_DICT = "rm_dict";

void menus_register();

// ---- unlock conditions ------------------------------------------------------------------------

bool unlock_check(const unlock_st& cond);
bool unlock_arr_check(const std::vector<unlock_st>& list);
std::string unlock_text_get(const unlock_st& cond);
void unlock_ui_create(const std::vector<unlock_st>& list);

// ---- title and options ------------------------------------------------------------------------

void title_ui_create();
void option_ui_create();
void option_ui_create_game();
void credit_ui_create();
// Writes the user data, then ends the application.
void game_quit();

// ---- character select and setting ------------------------------------------------------------

void chara_select_ui_create();
// The difficulty the picker starts at for a character and skill: the remembered one, or NORMAL,
// brought down to the highest unlocked one when it is locked or out of range.
int cs_diff_start_get(int char_index, int skill_index);
// The listed difficulties and whether each is unlocked.
struct cs_diff_entry { int diff_type; bool isUnlock; };
std::vector<cs_diff_entry> cs_diff_list_get(int char_index, int skill_index);
// The modifier lines shown for a difficulty, top to bottom.
std::vector<std::string> cs_diff_desc_get(int diff_type);

// ---- dictionary -------------------------------------------------------------------------------

// Gains of a deck card recorded by the reward actions ("{card type}:{card index}"); 0 when none.
int record_card_gain_get(int card_type, int card_index);

// ---- run end ------------------------------------------------------------------------------------

void game_ui_result_create();
void game_result_record();
void rank_ui_list_create(const nlohmann::json& reply);
void save_ui_create(const nlohmann::json& record, double depth = -380);
// The request of the ranking icon; with no server host the "unavailable" toast instead.
void rank_list_request();
// The Korean particle after a name ("는" / "은"), "" in other languages.
std::string josa_get(std::string_view name, int lang_type);
