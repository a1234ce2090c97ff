// The texts a card stores for its tooltip: description, hint and the debug label.
#include <string>

#include "cardview/cardview.h"
#include "cardview/text_kit.h"
#include "catalogues/codes.h"
#include "core/text.h"

namespace {

// Kinds whose description comes from statuses and the passive effect. Tools are left out: the
// tooltip builds their body from use_text instead.
bool desc_kind(int t) {
    using namespace CARD_TYPE;
    return t == CHARA || t == ENEMY || t == DECK_CHARA || t == EVENT_CHARA || t == VIEW_CHARA || t == SKILL ||
           t == VIEW_SKILL || t == EVENT_SKILL;
}

bool tool_kind(int t) { return t == CARD_TYPE::TOOL || t == CARD_TYPE::EVENT_TOOL || t == CARD_TYPE::VIEW_TOOL; }

// The resource the hint explains: the player-side unit and skill kinds read their passive
// effect, tools their use effect; enemies, reward units and silhouettes explain none.
int hint_resource_type(const meta_card& card) {
    using namespace CARD_TYPE;
    const int t = card.card_type;
    const std::optional<effect_st>* effect = nullptr;
    if (t == CHARA || t == DECK_CHARA || t == VIEW_CHARA || t == SKILL || t == EVENT_SKILL || t == VIEW_SKILL)
        effect = &card.passive_effect;
    else if (tool_kind(t))
        effect = &card.use_effect;
    if (!effect || !*effect) return NONE_VALUE;  // no effect: no resource line, never "missing"
    const int r = (*effect)->resource_type;
    // Codes outside 1 to 9 have an icon name of "", so they count as no resource and no icon tag
    // with an empty sprite name is built.
    return resource_icon_name_get(r).empty() ? NONE_VALUE : r;
}

// The line break goes in front of a piece and only when text already stands there, so empty pieces
// leave no blank line at the start, middle or end.
void add_piece(std::string& out, const std::string& piece) {
    if (piece.empty()) return;
    if (!out.empty()) out += "\n";
    out += piece;
}

}  // namespace

std::string card_desc_text_get(const meta_card& card) {
    if (!desc_kind(card.card_type)) return "";
    const std::string names = cc_arr_name_get(card.cc_arr);
    const std::string effect = passive_effect_text_get(card, card.passive_effect);
    // The separator is needed only between two non-empty halves. With one half empty, the plain
    // joining below returns the other alone.
    if (!names.empty() && !effect.empty()) return names + ",\n" + effect;
    return names + effect;
}

std::string card_hint_text_get(const meta_card& card, int rt_change_type, int meta_resource_type) {
    std::string out = cc_arr_text_get(card.cc_arr);
    // A tool hands its status to another card, so the status is not in its own cc_arr and
    // cc_arr_text_get adds no summoned-card line for it. The same card, 1001, is therefore
    // described here; the three codes must match those tested in cc_arr_text_get.
    if (tool_kind(card.card_type) && card.use_effect) {
        const int cc = card.use_effect->cc_type;
        if (cc == CC_TYPE::DEATH_SUMMON || cc == CC_TYPE::DEATH_SUMMON_PLUS1 || cc == CC_TYPE::DEATH_SUMMON_PLUS2)
            add_piece(out, cardview_detail::summoned_card_line(meta_card_get(CARD_TYPE::CHARA, 1001)));
    }
    // The resource line follows the status lines, and the line for a changed resource comes last.
    if (const int r = hint_resource_type(card); r != NONE_VALUE)
        add_piece(out, cardview_detail::icon_tag(r) + " " + resource_desc_get(r));
    if (rt_change_type != NONE_VALUE)
        add_piece(out, text_get(1, "rt_change_type", "속성변경") + " " + cardview_detail::icon_tag(meta_resource_type) +
                           " -> " + cardview_detail::icon_tag(rt_change_type));
    return out;
}

std::string card_hint_text_get(const card_inst_st& card) {
    // Three arguments fit only the meta_card overload, so this forwards to it and does not call
    // itself.
    return card_hint_text_get(card, card.rt_change_type, card.meta_resource_type);
}

std::string card_debug_name_get(const card_inst_st& card) {
    // The card record does not derive from the engine's instance, so the id is reached by a cast
    // across the whole object. A record that is no instance prints NONE_VALUE as its id.
    const auto* inst = dynamic_cast<const plat::instance*>(&card);
    return text_value_create("[{0}][{1}]{2}({3})", {"0", card.isEnemy ? "적" : "아군", "1", card.arr_index, "2",
                                                    card.name, "3", inst ? inst->id() : NONE_VALUE});
}
