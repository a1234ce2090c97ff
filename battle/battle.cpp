#include "battle/battle.h"

#include "battle/card.h"
#include "battle/card_texts.h"
#include "battle/drop.h"
#include "battle/game_manager.h"
#include "battle/stage.h"
#include "core/kit_hooks.h"
#include "platform/engine.h"

void battle_register() {
    plat::room_add({RM_GAME, 0x000000, [] { plat::create<obj_game_manager>(0, 0, -151); }});
    battle_hooks_set();
}

void battle_hooks_set() {
    kit_hooks.game_manager = []() -> std::optional<game_manager_view> {
        const obj_game_manager* gm = game_manager();
        if (!gm) return std::nullopt;
        return game_manager_view{gm->run.hp, gm->run.max_hp, gm->battle.isStart, gm->battle.battle_speed};
    };
    kit_hooks.card_list_get = [](int list_type) {
        std::vector<plat::handle_base> out;
        if (const card_list* list = card_list_type_get(list_type))
            for (const card_ref& h : *list)
                if (h.get()) out.emplace_back(h.get());
        return out;
    };
    card_texts::hooks_set();
    drop_hooks_set();
    battle_flow_hooks.phase_init = phase_init;
}
