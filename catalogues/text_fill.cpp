/*
 * Writes the built-in names and descriptions of cards, statuses and packs into a JSON text table,
 * keyed by section and then by code, both as decimal strings. An entry with an empty name is left
 * out.
 */
#include "catalogues/catalogues.h"
#include "core/text.h"

namespace {

void section_put(nlohmann::json& table, int section, int key, const std::string& text) {
    // Indexing creates a missing section and overwrites an existing key.
    table[std::to_string(section)][std::to_string(key)] = text;
}

}  // namespace

void catalogues_text_fill(nlohmann::json& table) {
    // The index ranges are wider than the catalogue so that a row added later is picked up.
    auto cards = [&table](int card_type, int section, int first, int end) {
        // `end` is exclusive: 1 to 150 tries indexes 1 to 149.
        for (int index = first; index < end; ++index) {
            const meta_card card = meta_card_create(card_type, index, false, false);
            if (!card.name.empty()) section_put(table, section, index, card.name);
        }
    };
    cards(CARD_TYPE::CHARA, TEXT_SECTION::CHARA_NAME, 1, 150);
    cards(CARD_TYPE::CHARA, TEXT_SECTION::CHARA_NAME, 1000, 1040);
    cards(CARD_TYPE::TOOL, TEXT_SECTION::TOOL_NAME, 1, 100);
    cards(CARD_TYPE::SKILL, TEXT_SECTION::SKILL_NAME, 32, 70);
    for (int code = 1; code < 50; ++code) {
        const meta_cc cc = meta_cc_create(code);
        if (cc.name.empty()) continue;
        section_put(table, TEXT_SECTION::CC_NAME, code, cc.name);
        section_put(table, TEXT_SECTION::CC_DESC, code, cc.desc);
    }
    for (int code = 0; code < 20; ++code) {
        // With no class given, the class pack's name is stored with its {class_name} placeholder
        // intact.
        const meta_pack pack = meta_pack_create_ext(code, {});
        if (!pack.name.empty()) section_put(table, TEXT_SECTION::PACK_NAME, code, pack.name);
    }
}

