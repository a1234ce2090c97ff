#include "core/lang.h"

#include <optional>
#include <utility>

#include "core/files.h"
#include "core/global.h"
#include "core/text.h"
#include "core/user_data.h"
#include "platform/files.h"
#include "platform/system.h"

using nlohmann::json;

namespace {

std::string unusable(bool read, const std::string& why) {
    if (read) return " is not a JSON object";
    return why.empty() ? " is missing" : " cannot be read (" + why + ")";
}

// A language file's table: the data dir copy wins when there is one it can use. Anything
// wrong on the way is gathered in `note`, for one log line.
std::optional<json> lang_file_read(std::string_view name, std::string& note) {
    const std::string data = plat::data_path(name);
    std::string why;
    auto text = json_try_load_path(data, why, LANG_FILE_MAX);
    if (text || !why.empty()) {
        if (auto file = text ? json_parse_object(*text) : std::nullopt) return file;
        // A broken copy must not hide the good shipped file. It is kept under another name,
        // because a debug build writes the merged table in its place.
        std::string aside_why;
        const auto aside = plat::file_set_aside(data, aside_why);
        note = data + unusable(bool(text), why) + "; " +
               (aside ? "kept as " + *aside : "it could not be set aside (" + aside_why + ")") + "; ";
    }
    const std::string shipped = plat::shipped_path(name);
    auto shipped_text = json_try_load_path(shipped, why, LANG_FILE_MAX);
    if (auto file = shipped_text ? json_parse_object(*shipped_text) : std::nullopt) {
        if (!note.empty()) note += "using " + shipped;
        return file;
    }
    note += shipped + unusable(bool(shipped_text), why) + "; the built-in texts are shown";
    return std::nullopt;
}

}  // namespace

std::string lang_file_name(int lang_type) {
    switch (lang_type) {
    case LANG_TYPE::KR: return "lang/lang_kr.json";
    case LANG_TYPE::JP: return "lang/lang_jp.json";
    case LANG_TYPE::CNS: return "lang/lang_cns.json";
    case LANG_TYPE::CNT: return "lang/lang_cnt.json";
    case LANG_TYPE::TR: return "lang/lang_tr.json";
    default: return "lang/lang_en.json";
    }
}

json lang_builtin_table() {
    // Every language switch starts from this table, so it is built once per set of providers.
    static json built;
    static size_t built_with = size_t(-1);
    if (built_with == lang_builtin_providers().size()) return built;
    // Catalogue records made while the table is built must carry their built-in Korean
    // names, never a translation, so no table is visible to their lookups meanwhile.
    std::optional<json> kept;
    if (text_st_exists()) {
        kept = std::move(text_st());
        text_st_clear();
    }
    json table = json::object();
    for (int s = 1; s <= 11; ++s) table[std::to_string(s)] = json::object();
    lang_builtin_core_sections(table);
    for (const auto& provider : lang_builtin_providers()) provider(table);
    if (kept) text_st_set(std::move(*kept));
    built = table;
    built_with = lang_builtin_providers().size();
    return table;
}

json lang_json_create(bool* written) {
    json table = lang_builtin_table();
    const bool ok = json_save(lang_file_name(LANG_TYPE::KR), table, true).landed();
    if (!ok)
        plat::log_line("lang: could not write " + plat::data_path(lang_file_name(LANG_TYPE::KR)) +
                       "; the built-in texts stay in use");
    if (written) *written = ok;
    return table;
}

void lang_start_table(const json& builtin, bool written) {
    if (written) lang_load(lang_file_name(LANG_TYPE::KR), builtin);
    else text_st_set(builtin);
}

void lang_load(std::string_view name, const json& fallback) {
    const std::string path = plat::data_path(name);
    std::string why;
    auto text = json_try_load_path(path, why, LANG_FILE_MAX);
    std::optional<json> parsed = text ? json_parse_object(*text) : std::nullopt;
    if (!parsed) {
        plat::log_line("lang: " + path + unusable(bool(text), why) + "; using the built-in texts");
        text_st_set(fallback);
        return;
    }
    text_st_set(std::move(*parsed));
}

void lang_overlay(json& table, const json& file) {
    if (!table.is_object() || !file.is_object()) return;
    for (auto sec = file.begin(); sec != file.end(); ++sec) {
        auto target = table.find(sec.key());
        if (target == table.end() || !target->is_object() || !sec->is_object()) continue;
        for (auto it = sec->begin(); it != sec->end(); ++it)
            if (it->is_string()) (*target)[it.key()] = *it;
    }
}

void lang_switch_ext(int lang_type, bool rewrite_file) {
    const std::string name = lang_file_name(lang_type);
    user_var_set("lang_type", lang_type);
    global.lang_type = lang_type;

    std::string note;
    std::optional<json> file = lang_file_read(name, note);
    if (!note.empty()) plat::log_line("lang: " + note);
    if (text_st_exists()) {
        // The table starts again from the built-in Korean one, as at a fresh start: laid over
        // the previous language, a key the new file lacks would keep that language's text.
        json table = lang_builtin_table();
        if (file) lang_overlay(table, *file);
        text_st_set(std::move(table));
        // A language file thereby gains every key it lacked, with its built-in text.
        if (file && rewrite_file) json_save(name, text_st(), true);
    }
    global.iq_text = text_get(1, "iq", "지능");
}

void lang_switch(int lang_type) { lang_switch_ext(lang_type, plat::debug_mode()); }
