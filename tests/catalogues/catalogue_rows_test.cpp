// Every catalogue row, printed from the lookups, against the game's card sheets transcribed
// into fixtures/catalogue_rows.txt. Both sides write one line per row in the same compact
// form: an "as player" column appears there already resolved, so the variant logic, the
// notation reader and printer, the pictures, the pools and the packs are all held against
// text that no catalogue code produced.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogues/catalogues.h"
#include "core/text.h"

namespace {

// Rebuilds the fixture's text from live lookups and compares the two as ordered lists of lines.
// Small formatters give lists, codes and cards one fixed spelling, catalogue_lines calls them
// section by section, and the test walks both lists side by side. Section order, separators and
// spacing are therefore part of the format: changing any of them here fails against the fixture
// even when the data is right. The text table must be empty before the lines are built, because a
// non-empty name is what decides whether an index has a row.
std::string join(const std::vector<int>& v, const char* empty = "-") {
    if (v.empty()) return empty;
    std::string out;
    for (int x : v) out += (out.empty() ? "" : " ") + std::to_string(x);
    return out;
}

std::string name_of(std::span<const code_name> table, int code) {
    std::string_view n = code_name_get(table, code);
    // A code missing from its table prints as a question mark and the number, such as ?42, so it
    // stays visible in the line instead of leaving a blank.
    return n.empty() ? "?" + std::to_string(code) : std::string(n);
}

std::string cards(const std::vector<pack_card>& v) {
    if (v.empty()) return "-";
    std::string out;
    // The separator is added only once something has been written, so there is no leading space.
    // Each card prints as type:index, because a pack may mix card types.
    for (const auto& c : v) out += (out.empty() ? "" : " ") + std::to_string(c.card_type) + ":" + std::to_string(c.card_index);
    return out;
}

// Writes number and name together, which pins the numeric value behind each constant: renumbering
// one fails even if all code uses the name.
void code_lines(std::vector<std::string>& out, const char* table_name, std::span<const code_name> table) {
    for (const auto& row : table) out.push_back("code " + std::string(table_name) + " " + std::to_string(row.code) + " " + std::string(row.name));
}

std::string unit_line(int index, bool isEnemy) {
    // The type stays CHARA for both sides, since the flag alone selects the variant.
    const meta_card c = meta_card_get(CARD_TYPE::CHARA, index, false, isEnemy);
    std::ostringstream s;
    s << "unit " << index << (isEnemy ? " enemy" : " player") << ": tier " << name_of(TIER::names, c.tier) << ", class "
      << name_of(CLASS_TYPE::names, c.class_type) << ", ";
    // Both figures must be 0 to print a dash, as they are for a side without a variant. A unit
    // with 0 attack and 5 health still prints 0/5.
    if (c.hp == 0 && c.atk == 0) s << "-";
    else s << c.atk << "/" << c.hp;
    s << ", cc " << cc_arr_notation_get(c.cc_arr) << ", effect " << effect_notation_get(c.passive_effect) << ", boss "
      << (c.isBoss ? "yes" : "no") << ", spr " << c.spr_card;
    return s.str();
}

std::vector<std::string> catalogue_lines() {
    std::vector<std::string> out;
    code_lines(out, "CARD_TRIGGER_TYPE", CARD_TRIGGER_TYPE::names);
    code_lines(out, "CARD_FUNC_TYPE", CARD_FUNC_TYPE::names);
    code_lines(out, "TARGET_TYPE", TARGET_TYPE::names);
    code_lines(out, "STAT_TYPE", STAT_TYPE::names);
    code_lines(out, "RESOURCE_TYPE", RESOURCE_TYPE::names);
    code_lines(out, "CC_TYPE", CC_TYPE::names);
    code_lines(out, "CLASS_TYPE", CLASS_TYPE::names);
    code_lines(out, "TIER", TIER::names);
    code_lines(out, "CARD_TYPE", CARD_TYPE::names);
    code_lines(out, "PACK_TYPE", PACK_TYPE::names);
    code_lines(out, "DIFF_TYPE", DIFF_TYPE::names);
    code_lines(out, "UNLOCK_TYPE", UNLOCK_TYPE::names);
    code_lines(out, "CARD_LIST_TYPE", CARD_LIST_TYPE::names);

    // Wider ranges than the tables, so a stray row shows as an extra line.
    for (int index = -2; index < 1100; ++index) {
        // The empty name stands in for a missing row. This holds only with built-in names, as a
        // loaded text table can name an index that has no row.
        if (meta_card_get(CARD_TYPE::CHARA, index).name.empty()) continue;
        // Both sides are printed even if one has no variant, so a variant that appears or
        // disappears changes a line.
        out.push_back(unit_line(index, false));
        out.push_back(unit_line(index, true));
    }
    for (int index = -2; index < 120; ++index) {
        const meta_card c = meta_card_get(CARD_TYPE::TOOL, index);
        if (c.name.empty()) continue;
        out.push_back("tool " + std::to_string(index) + ": tier " + name_of(TIER::names, c.tier) + ", use " +
                      effect_notation_get(c.use_effect) + ", cc " + cc_arr_notation_get(c.cc_arr) + ", spr " + c.spr_card);
    }
    for (int index = -2; index < 120; ++index) {
        const meta_card c = meta_card_get(CARD_TYPE::SKILL, index);
        if (c.name.empty()) continue;
        std::string unlock;
        // Several conditions are joined with a semicolon; a skill with none prints a dash further
        // down.
        for (const auto& u : c.unlock_arr) unlock += (unlock.empty() ? "" : "; ") + unlock_notation_get(u);
        out.push_back("skill " + std::to_string(index) + ": tier " + name_of(TIER::names, c.tier) + ", effect " +
                      effect_notation_get(c.passive_effect) + ", unlock " + (unlock.empty() ? "-" : unlock) + ", next " +
                      std::to_string(skill_upgrade_get(index)) + ", spr " + c.spr_card);
    }
    // Only the code and its constant are printed, not the status text, so rewording a description
    // does not touch the fixture.
    for (int code = -2; code < 60; ++code)
        if (!meta_cc_get(code).name.empty()) out.push_back("cc " + std::to_string(code) + ": " + name_of(CC_TYPE::names, code));

    for (int char_index = -1; char_index < 6; ++char_index) {
        const meta_char ch = meta_char_get(char_index);
        if (ch.name.empty()) continue;
        std::string deck, unlock;
        // Deck entries print as type:index followed by x and the count, so two copies of unit 18
        // under type 1 would read 1:18x2.
        for (const auto& e : ch.deck_arr)
            deck += (deck.empty() ? "" : " ") + std::to_string(e.card_type) + ":" + std::to_string(e.card_index) + "x" + std::to_string(e.count);
        for (const auto& u : ch.unlock_arr) unlock += (unlock.empty() ? "" : "; ") + unlock_notation_get(u);
        out.push_back("char " + std::to_string(char_index) + ": name card " + std::to_string(char_card_index_get(char_index)) +
                      ", skills " + join(ch.skill_index_arr) + ", deck " + deck + ", unlock " + (unlock.empty() ? "-" : unlock) +
                      ", sprite " + ch.sprite + ", border " + ch.sprite_border);
    }
    // Difficulty lines can contain this card's name. It is fetched once and swapped for a marker
    // below, which keeps the card name out of the fixture.
    const std::string brand_name = meta_card_get(CARD_TYPE::CHARA, 1018).name;
    for (int diff = -1; diff < 12; ++diff) {
        const meta_diff d = meta_diff_get(diff);
        if (d.text.empty()) continue;
        std::string lines;
        // The line is taken by value because the replacement edits it and the record is const.
        for (std::string line : d.diff_desc_arr) {
            if (auto at = line.find(brand_name); at != std::string::npos) line.replace(at, brand_name.size(), "<1018>");
            lines += (lines.empty() ? "" : " | ") + line;
        }
        out.push_back("diff " + std::to_string(diff) + ": " + d.text + ", color " + std::to_string(d.line_color) + ", lines " +
                      (lines.empty() ? "-" : lines));
    }
    // The pools are printed in stored order, so reordering a pool counts as a change although its
    // members stay the same.
    for (int t = 0; t < 4; ++t) out.push_back("tier_arr " + std::to_string(t) + ": " + join(tier_arr_get(t)));
    for (int t = 0; t < 4; ++t) out.push_back("tool_tier_arr " + std::to_string(t) + ": " + join(tool_tier_arr_get(t)));
    for (int t = 0; t < 4; ++t) out.push_back("pack_tier_arr " + std::to_string(t) + ": " + join(pack_tier_arr_get(t)));
    out.push_back("tier_arr_sum 0..3: " + join(tier_arr_sum_get(0, 3)));
    out.push_back("tool_tier_arr_sum 0..3: " + join(tool_tier_arr_sum_get(0, 3)));
    // Runs past both ends of the pack types, so a pack that gains a name where none is expected
    // adds a line.
    for (int pack = -1; pack < 20; ++pack) {
        const meta_pack p = meta_pack_get(pack);
        if (p.name.empty()) continue;
        out.push_back("pack " + std::to_string(pack) + ": " + name_of(PACK_TYPE::names, pack) + ", name " + p.name + ", tier " +
                      std::to_string(p.tier) + ", cards " + cards(p.card_arr));
        // Only the class pack depends on a class. Its plain line above shows no cards, and the
        // lines below repeat the lookup for each class.
        if (pack != PACK_TYPE::CHARA_CLASS) continue;
        for (const auto& cls : CLASS_TYPE::names) {
            const meta_pack c = meta_pack_get_ext(pack, {cls.code});
            // The sizes of the three tier lists are printed beside the full card list, so a card
            // moved between tiers is noticed even if the full list stays the same.
            out.push_back("pack 7 class " + std::string(cls.name) + ": sizes " + std::to_string(c.card_arr_tier1.size()) + "+" +
                          std::to_string(c.card_arr_tier2.size()) + "+" + std::to_string(c.card_arr_tier3.size()) + ", cards " +
                          cards(c.card_arr));
        }
    }
    return out;
}

std::vector<std::string> fixture_lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    // Blank lines are dropped, so the fixture may be spaced into sections. If the file cannot be
    // opened, the first getline fails and the result is an empty list.
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

}  // namespace

TEST(CatalogueRows, EveryRowMatchesTheTranscribedTables) {
    text_st_clear();  // built-in names; the fixture holds no names but the pack names
    const auto expected = fixture_lines(SEVENLINE_SOURCE_DIR "/tests/catalogues/fixtures/catalogue_rows.txt");
    // Stops here when the fixture is unreadable or cut short; otherwise each catalogue line would
    // be reported as a mismatch against nothing.
    ASSERT_GT(expected.size(), 600u) << "fixture missing or truncated";
    const auto actual = catalogue_lines();

    // Report by line so that one wrong cell names its row.
    size_t i = 0, j = 0, reported = 0;
    // Both positions advance together in either branch, so lines are matched by position. One
    // extra or missing row shifts the rest and makes later pairs differ too, so the first report
    // is the one to read; the limit of 25 keeps the output short.
    while ((i < expected.size() || j < actual.size()) && reported < 25) {
        if (i < expected.size() && j < actual.size() && expected[i] == actual[j]) {
            ++i, ++j;
            continue;
        }
        // When one list runs out first, its side prints as (end) while the other keeps showing its
        // remaining lines.
        ADD_FAILURE() << "expected: " << (i < expected.size() ? expected[i] : "(end)") << "\n  actual: "
                      << (j < actual.size() ? actual[j] : "(end)");
        ++reported, ++i, ++j;
    }
    // Checked apart from the loop, so a difference in length is reported even when the limit ended
    // the walk early.
    EXPECT_EQ(expected.size(), actual.size());
}
