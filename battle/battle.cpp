#include "battle/battle.h"

#include "battle/card.h"
#include "battle/drop.h"
#include "battle/game_manager.h"
#include "battle/resource.h"
#include "battle/tuto.h"
#include "cardview/card_live.h"
#include "cardview/cardview.h"
#include "core/kit_hooks.h"
#include "platform/engine.h"

namespace {

// What the kit reads of the game room and where its drops go, and the tour that takes its
// clicks first.
class game_room_for_kit : public kit_game_room {
public:
    std::optional<game_manager_view> game_manager() const override {
        const obj_game_manager* gm = ::game_manager();
        if (!gm) return std::nullopt;
        return game_manager_view{gm->run.hp, gm->run.max_hp, gm->battle.battle_speed};
    }
    // The battle half plays itself: no card may be taken up while it runs.
    bool card_press_ok() const override {
        const obj_game_manager* gm = ::game_manager();
        return !gm || !gm->battle.isStart;
    }
    std::vector<plat::handle_base> card_list_get(int list_type) const override {
        std::vector<plat::handle_base> out;
        if (const card_list* list = card_list_type_get(list_type))
            for (const card_ref& h : *list)
                if (h.get()) out.emplace_back(h.get());
        return out;
    }
    ui_card_view_kind* card_view_create(double x, double y, double depth,
                                        const plat::handle_base& card) override {
        return ::card_view_create(x, y, depth, card);
    }
    void card_view_desc_draw(ui_card_view_kind& v) override {
        if (const auto* view = dynamic_cast<const obj_ui_card*>(&v)) ::card_view_desc_draw(*view);
    }
    bool tuto_func_next(bool isPress) override {
        obj_game_tuto_manager* t = tuto_manager();
        return t && t->func_next(isPress);
    }
    void card_drag_drop(card_kind& card) override { ::card_drag_drop(dynamic_cast<obj_card*>(&card)); }
    void card_interact_check(card_kind& card, card_kind& target) override {
        ::card_interact_check(dynamic_cast<obj_card*>(&card), dynamic_cast<obj_card*>(&target));
    }
};

// Live values: the numbers a text shows are read from the run as the battle reads them.
class game_room_for_texts : public card_live_source {
public:
    bool in_game_room() const override { return game_room_check(); }
    int resource_cnt_get(int resource_type) const override { return ::resource_cnt_get(resource_type); }
    int buff_get(int buff_type) const override { return int(::buff_get(buff_type)); }
    int iq_calc(int amount) const override { return int(::iq_calc(amount)); }
    int line_tarvish_get(bool isEnemy) const override {
        int sum = 0;
        if (const card_list* line = card_type_arr_get(isEnemy ? CARD_TYPE::ENEMY : CARD_TYPE::CHARA))
            for (const card_ref& h : *line)
                if (const obj_card* c = h.get()) sum += c->tarvish;
        return sum;
    }
};

}  // namespace

void battle_register() {
    plat::room_add({RM_GAME, 0x000000, [] { plat::create<obj_game_manager>(0, 0, -151); }});
    battle_hooks_set();
}

void battle_hooks_set() {
    static game_room_for_kit kit_link;
    static game_room_for_texts texts_link;
    kit_game_room_set(&kit_link);
    card_live_source_set(&texts_link);

    // A skill view of the card factory is a list card view that shows itself.
    card_maker_set(CARD_TYPE::VIEW_SKILL, [](double x, double y, double depth) -> card_inst_st* {
        auto* view = plat::create<obj_ui_card>(x, y, depth);
        view->inst_card = plat::handle<plat::instance>(view->id());
        return view;
    });
}
