#pragma once
// Language files: the built-in Korean table, loading it back and overlaying a language.
//
// At every start `lang_json_create` builds the Korean table (the literal sections here and
// the catalogues' names through their providers) and writes it, indented and followed by one
// 0 byte, to lang/lang_kr.json in the data dir; `lang_load` makes that file the text table;
// `lang_switch` rebuilds the built-in table and overlays the chosen language's file key by
// key, so a switch leaves exactly the texts a fresh start in that language shows, nothing of
// the language before. A language file is read from the data dir when one is there (debug
// builds rewrite them there), else from the shipped dir; a data dir copy that cannot be used
// is set aside and the shipped file read instead. A missing or broken file logs one line and
// leaves the built-in Korean texts, as a start in that language would.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// "lang/lang_en.json" and friends; a code the game does not know gives the English file.
std::string lang_file_name(int lang_type);

// The built-in table alone, without writing it: sections "1" to "11". The catalogue lookups
// made while it is built answer their built-in texts (no table is visible meanwhile).
nlohmann::json lang_builtin_table();
// The literal sections (1, 5, 8, 9, 10), added to the table.
void lang_builtin_core_sections(nlohmann::json& table);

// Builds the built-in table, writes lang/lang_kr.json into the data dir and returns it.
// `written` (when given) tells whether the file was written.
nlohmann::json lang_json_create(bool* written = nullptr);

// Makes the file's content the text table; when it cannot be read or is no JSON object, the
// fallback becomes the table instead.
void lang_load(std::string_view name, const nlohmann::json& fallback);

// The start-up's table: lang_json_create, then the Korean file read back; when the file could
// not be written the built-in table itself is used, never an older file left in its place.
void lang_start_table(const nlohmann::json& builtin, bool written);

// Makes the code the current language (user data key lang_type, global.lang_type), makes the
// table the built-in one with its file laid over it and refreshes global.iq_text. In debug
// builds a file that was read is rewritten into the data dir with the merged table.
void lang_switch(int lang_type);
void lang_switch_ext(int lang_type, bool rewrite_file);

// Copies every text of the file's sections over the table's sections of the same name;
// sections the table lacks and values that are no text are skipped.
void lang_overlay(nlohmann::json& table, const nlohmann::json& file);
