/*
 * Forwards the battle's requests for card texts, faces and tooltips to the card view code, and
 * hands battle numbers back the other way. hooks_set fills kit_hooks and card_live_hooks and
 * registers the maker for VIEW_SKILL cards, so it has to run before anything that goes through
 * them. The hook functions capture nothing and look their values up at each call.
 */
#include "battle/card_texts.h"

#include "battle/card.h"
#include "battle/game_manager.h"
#include "battle/resource.h"
#include "cardview/card_live.h"
#include "cardview/cardview.h"
#include "core/draw_kit.h"
#include "core/kit_hooks.h"

namespace card_texts {

std::string effect(const card_inst_st& card, const std::optional<effect_st>& effect) {
    return passive_effect_text_get(card, effect);
}

std::string desc(const card_inst_st& card) { return card_desc_text_get(card); }

std::string hint(const card_inst_st& card) { return card_hint_text_get(card); }

void face_draw(card_inst_st& card, double x, double y, double scale, double angle) {
    // The point (125, 175) of the card's own drawing lands on (x, y), and the card turns and
    // scales about it.
    draw_transformed_begin(x, y, 125, 175, angle, scale, scale);
    draw_card(card);
    draw_transformed_end();
}

void desc_holders_show(card_inst_st& card, int focus_type) {
    // A record without an instance behind it yields nullptr, and then no holder changes.
    if (const plat::instance* inst = card_instance_get(&card)) card_desc_holders_show(*inst, focus_type);
}

void tooltip_draw(double x, double y, const card_inst_st& card) { draw_card_desc(x, y, card); }

void hooks_set() {
    kit_hooks.card_view_create = [](double x, double y, double depth,
                                    const plat::handle_base& card) -> ui_card_view_kind* {
        return card_view_create(x, y, depth, card);
    };
    kit_hooks.card_view_desc_draw = [](ui_card_view_kind& v) {
        if (const auto* view = dynamic_cast<const obj_ui_card*>(&v)) card_view_desc_draw(*view);
    };

    // Live values: the numbers a text shows are read from the run as the battle reads them.
    card_live_hooks.in_game_room = [] { return game_room_check(); };
    card_live_hooks.resource_cnt_get = [](int resource_type) { return resource_cnt_get(resource_type); };
    card_live_hooks.buff_get = [](int buff_type) { return int(buff_get(buff_type)); };
    card_live_hooks.iq_calc = [](int amount) { return int(iq_calc(amount)); };
    card_live_hooks.line_tarvish_get = [](bool isEnemy) {
        // Dead handles are skipped and a null line gives 0; units with 2 and 3 give 5.
        int sum = 0;
        if (const card_list* line = card_type_arr_get(isEnemy ? CARD_TYPE::ENEMY : CARD_TYPE::CHARA))
            for (const card_ref& h : *line)
                if (const obj_card* c = h.get()) sum += c->tarvish;
        return sum;
    };

    // A skill view of the card factory is a list card view that shows itself.
    card_maker_set(CARD_TYPE::VIEW_SKILL, [](double x, double y, double depth) -> card_inst_st* {
        auto* view = plat::create<obj_ui_card>(x, y, depth);
        view->inst_card = plat::handle<plat::instance>(view->id());
        return view;
    });
}

}  // namespace card_texts
