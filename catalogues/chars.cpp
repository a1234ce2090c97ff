/*
 * Builds character and difficulty records from two fixed tables, each created on first use and
 * only read afterwards. A character record combines its row with the name of its unit card, a
 * picture name made from the index and the parsed unlock notation. A difficulty record is
 * localised while it is built, with each line's template translated first and its placeholders
 * filled after.
 */
#include "catalogues/chars.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "core/text.h"

namespace {

struct char_row {
    int char_index;
    int card_index;  // the character's own unit card, whose name it carries
    std::vector<int> skill_index_arr;
    std::vector<deck_entry> deck_arr;
    const char* unlock;  // "-" or unlock entries in notation, joined by "; "
};

// The rows hold vectors, so they live in a function-local static built on the first call. The
// table is const and is never rebuilt, which keeps the row pointers handed out by char_row_find
// valid.
const std::vector<char_row>& char_rows() {
    using CARD_TYPE::DECK_CHARA, CARD_TYPE::TOOL;
    static const std::vector<char_row> rows = {
        // index  card  start skills      starting deck                                                          unlock
        {1, 18, {32, 33, 34}, {{DECK_CHARA, 1007, 5}, {DECK_CHARA, 1008, 5}, {DECK_CHARA, 18, 2}, {TOOL, 15, 2}}, "-"},
        {2, 84, {35, 36, 37}, {{DECK_CHARA, 1007, 5}, {DECK_CHARA, 1008, 5}, {DECK_CHARA, 84, 2}, {TOOL, 35, 2}}, "STAGE_ANY (stage 15)"},
        {3, 12, {38, 39, 40, 59}, {{DECK_CHARA, 1007, 5}, {DECK_CHARA, 1008, 5}, {DECK_CHARA, 12, 2}, {TOOL, 50, 2}}, "STAGE_CHAR (char_index 2, stage 30)"},
    };
    return rows;
}

// Returns null for an index without a row, so callers must test the result before reading it.
const char_row* char_row_find(int char_index) {
    for (const auto& row : char_rows())
        if (row.char_index == char_index) return &row;
    return nullptr;
}

// Pads to four digits, so index 2 gives "spr_main_char_0002". The buffer has room for the
// 14-character prefix and any int.
std::string picture_name(int char_index) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "spr_main_char_%04d", char_index);
    return buf;
}

struct diff_line {
    const char* key;    // text section 1
    const char* text;   // built-in Korean text
    int value;          // NONE_VALUE: the line names unit card 1018 instead
};

struct diff_row {
    int diff_type;
    const char* text;
    int r, g, b;
    std::vector<diff_line> lines;
};

// Each row lists just its own line and none from the difficulties before it. In this code the
// numbers only fill the placeholders of the displayed text.
const std::vector<diff_row>& diff_rows() {
    static const std::vector<diff_row> rows = {
        {1, "EASY", 0, 128, 0, {{"diff_effect_max_iq_up", "최대 지능 +{value}", 100}, {"diff_effect_iq_gain_bonus", "지능 획득량 +{value}%", 50}}},
        {2, "NORMAL", 228, 194, 37, {}},
        {3, "HARD", 128, 0, 128, {{"diff_effect_enemy_atk_hp_up", "적 공격력,체력 +{value}%", 30}}},
        {4, "VELMARK", 255, 0, 0, {{"diff_effect_iq_gain_down", "지능 획득량 -{value}%", 30}}},
        {5, "VELMARK+1", 255, 0, 0, {{"diff_effect_boss_hp_up", "보스 체력 +{value}%", 40}}},
        {6, "VELMARK+2", 255, 0, 0, {{"diff_effect_max_iq_down", "최대 지능 -{value}", 20}}},
        {7, "VELMARK+3", 255, 0, 0, {{"diff_effect_shop_cost_up", "상점 가격 +{value}%", 10}}},
        {8, "VELMARK+4", 255, 0, 0, {{"diff_effect_deck_card_add", "덱에 [{card_name}] {card_cnt}장 추가", NONE_VALUE}}},
        {9, "VELMARK+5", 255, 0, 0, {{"diff_effect_enemy_atk_up", "적 공격력 +{value}%", 30}}},
    };
    return rows;
}

// The card that difficulty 8 adds to the starting deck.
constexpr int brand_card_index = 1018;

}  // namespace

int char_card_index_get(int char_index) {
    const char_row* row = char_row_find(char_index);
    return row ? row->card_index : 0;
}

meta_char meta_char_create(int char_index) {
    meta_char r;
    r.char_index = char_index;
    const char_row* row = char_row_find(char_index);
    if (!row) return r;
    r.name = meta_card_create(CARD_TYPE::CHARA, row->card_index, false, false).name;
    r.sprite = picture_name(char_index);
    r.sprite_border = r.sprite + "_border";
    r.skill_index_arr = row->skill_index_arr;
    r.deck_arr = row->deck_arr;
    // Cuts the unlock text at each semicolon. Without one, `semi` is npos, so the whole text is a
    // single entry and the loop ends. An entry that unlock_parse cannot read is skipped, and a
    // character left with no entries counts as open from the start.
    for (std::string_view text = row->unlock; text != "-" && !text.empty();) {
        size_t semi = text.find(';');
        if (auto u = unlock_parse(text.substr(0, semi))) r.unlock_arr.push_back(*u);
        text = semi == std::string_view::npos ? std::string_view{} : text.substr(semi + 1);
    }
    return r;
}

meta_char meta_char_get(int char_index) {
    meta_char r = meta_char_create(char_index);
    // The key is the card index, not the character index: character 2 is looked up under "84".
    if (const char_row* row = char_row_find(char_index))
        r.name = text_get(TEXT_SECTION::CHARA_NAME, std::to_string(row->card_index), r.name);
    return r;
}

meta_diff meta_diff_create(int diff_type) {
    meta_diff r;
    r.diff_type = diff_type;
    for (const auto& row : diff_rows()) {
        if (row.diff_type != diff_type) continue;
        r.text = row.text;
        // Red goes in the low byte: NORMAL with 228, 194, 37 becomes 0x25C2E4.
        r.line_color = row.r | (row.g << 8) | (row.b << 16);
        for (const auto& line : row.lines) {
            nlohmann::json values = nlohmann::json::object();
            if (line.value == NONE_VALUE) {
                // Uses the localised getter, so the card name inside the sentence matches the
                // language of the template around it.
                values["card_name"] = meta_card_get(CARD_TYPE::CHARA, brand_card_index).name;
                values["card_cnt"] = 1;
            } else {
                values["value"] = line.value;
            }
            r.diff_desc_arr.push_back(text_value_create(text_get(TEXT_SECTION::UI, line.key, line.text), values));
        }
        break;
    }
    return r;
}

// Nothing is left to localise here, because meta_diff_create already reads the text table.
meta_diff meta_diff_get(int diff_type) { return meta_diff_create(diff_type); }
