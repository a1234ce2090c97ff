#pragma once
// The user data record and its file user.dat.
//
// `user_data_st` is one JSON object kept for the whole program run: settings, lifetime
// records and the server's user id. It is read with `user_var_get`, changed in memory with
// `user_var_set` and written whole by `user_save` to user.dat in the data dir (compact JSON
// and one 0 byte). A value whose type does not match the reader's default reads as absent, so
// a hand-edited or damaged key never reaches game code with a surprising type; a default of
// NONE_VALUE accepts any stored value (callers use it for "no record" and check the type).
//
// At start `user_data_start` loads the file; when it is missing, unreadable, a folder or not
// a JSON object the game starts a new record (language from the OS), first setting whatever
// stood there aside under a new name so nothing is lost, with one log line that says which
// it was. A failed write is logged and keeps the record.
// On the mobile build, while the backup key is set, `user_save` also sends the backup.
//
// The dia sums need each character's starting skills, which the character catalogue knows:
// the catalogue sets `user_chara_skill_list_set` at start; without it a character has none.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/files.h"

nlohmann::json& user_data_st();
void user_data_st_set(nlohmann::json record);

nlohmann::json user_var_get(std::string_view key, const nlohmann::json& def);
// The stored member itself (maps and lists are changed in place); when absent or of another
// type than the default, the default is stored first.
nlohmann::json& user_var_ref(std::string_view key, const nlohmann::json& def);
// A stored number as an int; the default for anything else or a number out of int range.
int user_number_int(const nlohmann::json& value, int def);
// A stored member read as an int or a flag; the default when absent or of another kind.
int user_var_int(std::string_view key, int def);
bool user_var_bool(std::string_view key, bool def);
void user_var_set(std::string_view key, const nlohmann::json& value, bool save = false);
// The answer says landed only once user.dat is in place (in the game it is written behind).
plat::write_answer user_save();

int user_clear_diff_get(int char_index, int skill_index);
int user_clear_diff_set(int char_index, int skill_index, int diff_type);
int user_dia_char_skill_get(int char_index, int skill_index);
int user_dia_char_get(int char_index);
int user_dia_get();

using user_chara_skill_list = std::function<std::vector<int>(int char_index)>;
void user_chara_skill_list_set(user_chara_skill_list list);

// The LANG_TYPE a new record starts with: "ko" 1, "ja" 3, "zh" 4, "tr" 6, anything else 2.
int lang_type_from_os(std::string_view code);

constexpr int NICKNAME_MAX = 11;   // code points
// The name, when it may be the nickname: 1 to 11 code points, valid UTF-8, no control
// characters. nullopt: refused (a typed name is then "wrong_format").
std::optional<std::string> nickname_check(std::string_view name);

// Loads user.dat into user_data_st, or starts a new record; then gives a missing nickname, or
// one that nickname_check refuses (one log line), its default "Pelk<10000..60000>" (in
// memory), as for a new user. Answers true when the record is new.
bool user_data_start(std::string_view os_language);

// Where user_save learns the build kind and the backup key; the settings object sets it at
// start. Without it a save is a desktop save (no backup).
struct user_backup_settings {
    int version_type = 1;
    std::string order_id;
};
using user_backup_source = std::function<user_backup_settings()>;
void user_backup_source_set(user_backup_source source);

// The backup request of a save, or nothing when none is to be sent (desktop build, or no
// backup key). file_text is user.dat's text as just written.
std::optional<nlohmann::json> user_backup_request(int version_type, const std::string& order_id,
                                                  const std::string& file_text);
