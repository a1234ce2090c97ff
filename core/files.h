#pragma once
// JSON files and the debug log.
//
// Every JSON file of the game (user.dat, save.dat, the language files) is a JSON text followed
// by exactly one 0 byte. `json_save` writes that layout through the platform's temp-file and
// rename, so a failed write leaves the old file whole; `json_load` answers the text up to the
// first 0 byte (or the end), or nothing when the file cannot be read. Names are relative to
// the per-user data dir; the `_path` forms take a full path (the shipped language files).
// Parsing is the caller's: `json_parse_object` answers an object or nothing, never throws.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/files.h"

// The largest file each kind may be; a larger one (or anything but a regular file) is
// unusable. user.dat and save.dat of the longest runs are tens of kilobytes; a language file
// is some; net_pending.dat holds up to 20 ranking uploads, each carrying a save's text.
constexpr size_t JSON_FILE_MAX = size_t(4) << 20;        // user.dat, save.dat
constexpr size_t LANG_FILE_MAX = size_t(4) << 20;        // lang/*.json
constexpr size_t NET_PENDING_FILE_MAX = size_t(16) << 20;

std::optional<std::string> json_load(std::string_view name, size_t max_bytes = JSON_FILE_MAX);
std::optional<std::string> json_load_path(const std::string& path, size_t max_bytes = JSON_FILE_MAX);
// As json_load_path, but silent: `why` is "" when there is no such file, else why it could
// not be read; the caller says in one line what it does about it.
std::optional<std::string> json_try_load_path(const std::string& path, std::string& why,
                                              size_t max_bytes = JSON_FILE_MAX);
// In the game the write goes behind: the answer says landed only once the file is in place.
plat::write_answer json_save(std::string_view name, const nlohmann::json& value, bool pretty = false);
plat::write_answer json_save_path(const std::string& path, const nlohmann::json& value, bool pretty = false);

// The JSON text as the game writes it: compact, or indented with pretty. Text that is not
// valid UTF-8 is written with replacement characters rather than failing.
std::string json_text(const nlohmann::json& value, bool pretty = false);
// The parsed text when it is a JSON object; nothing for anything else (garbage, an array,
// truncated text).
std::optional<nlohmann::json> json_parse_object(std::string_view text);

// In debug builds one line "[<ms since start>]<value>" on the debug console; nothing
// otherwise. Always true, so it can stand inside a condition.
bool debug_log(const nlohmann::json& value);
