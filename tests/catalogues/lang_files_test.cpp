// The language files that ship beside the game: each must hold every text of the built-in
// Korean table, translated, with the placeholders and markup that the code fills and the
// renderer reads, and the game font must be able to draw every character of every language.
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogues/catalogues.h"
#include "core/files.h"
#include "core/global_vars.h"
#include "core/lang.h"
#include "core/text.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/hangul.h"

using nlohmann::json;

namespace {

const char* const shipped_files[] = {"lang/lang_en.json", "lang/lang_jp.json", "lang/lang_cns.json",
                                     "lang/lang_cnt.json", "lang/lang_tr.json"};

// Keys that callers look up with a Korean default of their own although the built-in table
// lacks them; every shipped file translates them too.
const std::map<std::string, std::vector<std::string>> keys_beyond_table = {
    {"1", {"next_stage", "ok", "tutorial"}},
    {"5", {"24"}},  // the first summon of a turn
};

// What of a text the code and the renderer depend on: placeholders, colour tags, literal
// brackets, inline sprites and other bracketed tags, line breaks. Sorted, since a translation
// may reorder them.
std::vector<std::string> markup_tokens(std::string_view text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, 2, "[[") == 0) {
            out.emplace_back("[[");
            i += 2;
        } else if (text[i] == '[' || text[i] == '{') {
            const size_t end = text.find(text[i] == '[' ? ']' : '}', i);
            if (end == std::string_view::npos) {
                out.emplace_back(text.substr(i, 1));
                ++i;
                continue;
            }
            out.emplace_back(text.substr(i, end - i + 1));
            i = end + 1;
        } else if (text[i] == '\n') {
            out.emplace_back("\\n");
            ++i;
        } else {
            ++i;
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Colour tags open and close in turn, so that no colour runs on past its text.
bool colour_tags_paired(std::string_view text) {
    bool open = false;
    for (size_t i = 0; (i = text.find('[', i)) != std::string_view::npos;) {
        if (text.compare(i, 2, "[[") == 0) {
            i += 2;
            continue;
        }
        if (text.compare(i, 3, "[c_") == 0) {
            if (open) return false;
            open = true;
        } else if (text.compare(i, 4, "[/c]") == 0) {
            if (!open) return false;
            open = false;
        }
        ++i;
    }
    return !open;
}

std::string join(const std::vector<std::string>& parts) {
    std::string s;
    for (const auto& p : parts) s += (s.empty() ? "" : " ") + p;
    return s;
}

// Every way a language file falls short of the built-in table, one line each, naming the key.
std::vector<std::string> lang_file_problems(const json& builtin, const json& file) {
    std::vector<std::string> out;
    for (const auto& [section, texts] : builtin.items()) {
        const auto beyond = keys_beyond_table.find(section);
        if (!file.contains(section) || !file[section].is_object()) {
            out.push_back("missing section " + section);
            continue;
        }
        const json& got = file[section];
        for (const auto& [key, korean] : texts.items()) {
            if (!got.contains(key)) {
                out.push_back("missing key " + section + "/" + key);
                continue;
            }
            if (!got[key].is_string()) {
                out.push_back(section + "/" + key + " is not a text");
                continue;
            }
            const std::string text = got[key];
            const std::string ko = korean;
            if (markup_tokens(text) != markup_tokens(ko))
                out.push_back(section + "/" + key + " changes placeholders or markup: [" + join(markup_tokens(ko)) +
                              "] became [" + join(markup_tokens(text)) + "]");
            if (colour_tags_paired(ko) && !colour_tags_paired(text))
                out.push_back(section + "/" + key + " leaves a colour tag open or closes one twice");
            if (has_hangul(text)) out.push_back(section + "/" + key + " is still in Korean");
        }
        if (beyond != keys_beyond_table.end())
            for (const auto& key : beyond->second)
                if (!got.contains(key) || !got[key].is_string()) out.push_back("missing key " + section + "/" + key);
        for (const auto& [key, text] : got.items()) {
            const bool known = texts.contains(key) || (beyond != keys_beyond_table.end() &&
                                                       std::count(beyond->second.begin(), beyond->second.end(), key));
            if (!known) out.push_back("extra key " + section + "/" + key);
            else if (!texts.contains(key) && text.is_string() && has_hangul(text.get<std::string>()))
                out.push_back(section + "/" + key + " is still in Korean");
        }
    }
    for (const auto& [section, texts] : file.items())
        if (!builtin.contains(section)) out.push_back("extra section " + section);
    return out;
}

json builtin_table() {
    catalogues_register();
    return lang_builtin_table();
}

// The file as the game reads it, from the folder beside the executable.
std::optional<json> shipped_file(const char* name) {
    const auto text = json_load_path(plat::shipped_path(name));
    if (!text) return std::nullopt;
    return json_parse_object(*text);
}

}  // namespace

TEST(lang_files, every_shipped_file_matches_the_builtin_table) {
    const json builtin = builtin_table();
    ASSERT_GT(builtin["2"].size(), 100u);  // the catalogue names are in
    for (const char* name : shipped_files) {
        SCOPED_TRACE(name);
        const auto file = shipped_file(name);
        ASSERT_TRUE(file) << plat::shipped_path(name) << " is missing beside the executable or is no JSON object";
        for (const auto& problem : lang_file_problems(builtin, *file)) ADD_FAILURE() << problem;
    }
}

TEST(lang_files, the_check_names_each_fault) {
    const json builtin = {{"1", {{"iq", "지능"}, {"ok_key", "{value}장"}}},
                          {"5", json::object()},
                          {"8", {{"6", "[c_teal][[{card_name}][/c] {count}장 소환"}, {"14", "{iq} +{value}\n"}}}};
    const json good = {{"1", {{"iq", "IQ"}, {"ok_key", "{value} cards"}, {"next_stage", "Next"}, {"ok", "OK"},
                              {"tutorial", "Tutorial"}}},
                       {"5", {{"24", "First summon:"}}},
                       {"8", {{"6", "Summon {count} [c_teal][[{card_name}][/c]"}, {"14", "{iq} +{value}\n"}}}};
    EXPECT_EQ(lang_file_problems(builtin, good), std::vector<std::string>{});

    struct fault {
        const char* section;
        const char* key;
        json text;  // null: the key is removed
        const char* expected;
    };
    const fault faults[] = {
        {"1", "iq", nullptr, "missing key 1/iq"},
        {"5", "24", nullptr, "missing key 5/24"},
        {"1", "stray", "x", "extra key 1/stray"},
        {"1", "ok_key", "cards", "1/ok_key changes placeholders or markup: [{value}] became []"},
        {"8", "6", "Summon {count} [c_teal][{card_name}][/c]", "8/6 changes placeholders or markup"},
        {"8", "6", "Summon {count} [c_teal][[{card_name}] [/c]", ""},  // a moved blank is fine
        {"8", "6", "[/c]Summon {count} [[{card_name}][c_teal]", "8/6 leaves a colour tag open"},
        {"8", "14", "{iq} +{value}", "8/14 changes placeholders or markup: [\\n {iq} {value}]"},
        {"8", "14", "{iq} +{value}[spr_resource_gold24,0,0,2]\n", "8/14 changes placeholders or markup"},
        {"1", "iq", "지능", "1/iq is still in Korean"},
        {"5", "24", "매 턴 처음 소환 시", "5/24 is still in Korean"},
        {"1", "iq", 3, "1/iq is not a text"},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(std::string(f.section) + "/" + f.key);
        json file = good;
        if (f.text.is_null()) file[f.section].erase(f.key);
        else file[f.section][f.key] = f.text;
        const auto problems = lang_file_problems(builtin, file);
        if (*f.expected == 0) {
            EXPECT_EQ(problems, std::vector<std::string>{});
            continue;
        }
        ASSERT_EQ(problems.size(), 1u) << join(problems);
        EXPECT_EQ(problems[0].rfind(f.expected, 0), 0u) << problems[0];
    }
    json no_section = good;
    no_section.erase("8");
    EXPECT_EQ(lang_file_problems(builtin, no_section), std::vector<std::string>{"missing section 8"});
    json extra_section = good;
    extra_section["12"] = json::object();
    EXPECT_EQ(lang_file_problems(builtin, extra_section), std::vector<std::string>{"extra section 12"});
}

TEST(lang_files, the_game_font_draws_every_character_of_every_language) {
    // As the game loads it: the Korean face, with Noto Sans for the Latin letters it lacks.
    ASSERT_TRUE(plat::file_exists(plat::shipped_path(GAME_FONT_LATIN_FILE)));
    const plat::font_id font = game_font_add();
    ASSERT_NE(font, plat::NO_FONT) << "the game font ships beside the test program";
    std::vector<std::pair<std::string, json>> languages = {{"lang/lang_kr.json (built in)", builtin_table()}};
    for (const char* name : shipped_files)
        if (auto file = shipped_file(name)) languages.emplace_back(name, *file);
    ASSERT_EQ(languages.size(), 6u);
    for (const auto& [name, table] : languages) {
        std::u32string missing;
        for (const auto& [section, texts] : table.items())
            for (const auto& [key, text] : texts.items())
                if (text.is_string())
                    for (char32_t cp : plat::font_missing_glyphs(text.get<std::string>(), font))
                        if (missing.find(cp) == std::u32string::npos) missing.push_back(cp);
        std::string unknown;
        for (char32_t cp : missing) {
            char code[16];
            std::snprintf(code, sizeof code, " U+%04X", static_cast<unsigned>(cp));
            unknown += code;
        }
        EXPECT_TRUE(unknown.empty()) << name << " has characters the font cannot draw:" << unknown;
    }
}
