#pragma once
// What the interface kit asks of the game room and the reward screen.
//
// The core may not include battle/ or run/, so the few routines and fields of those layers
// that input and the portrait need are reached through these hooks. The layer that owns a
// routine sets its hook when it registers at program start; an unset hook answers as if the
// routine did nothing (no manager, no tutorial step taken, no request pending).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ui_kinds.h"

// The fields of the game-room manager that the kit reads.
struct game_manager_view {
    double hp = 0;          // the run's IQ
    double max_hp = 0;      // its maximum
    bool isStart = false;   // the battle half of a stage runs
    int battle_speed = 1;   // 1 normal, 2 fast, 3 fastest
};

struct kit_hooks_st {
    // card_drag_drop (dragged card): a dragged card released over at most one card.
    std::function<void(card_kind& card)> card_drag_drop;
    // card_interact_check (dragged card, target card): released over two or more cards.
    std::function<void(card_kind& card, card_kind& target)> card_interact_check;
    // event_choice_execute (tile): a release over a reward tile.
    std::function<void(event_tile_kind& tile)> event_choice_execute;
    // obj_game_tuto_manager.func_next (isPress): true when the tutorial took the click.
    std::function<bool(bool isPress)> tuto_func_next;
    // card_desc_create (card): a tap on a card while the tutorial runs.
    std::function<void(card_kind& card)> card_desc_create;
    // The game-room manager's fields; nullopt while no game-room manager exists.
    std::function<std::optional<game_manager_view>()> game_manager;
    // True while anything else than the server client's own requests should hold presses
    // off (the server client's call ids are always asked as well).
    std::function<bool()> request_pending;
    // rank_ui_list_create (reply): opens the ranking overlay from a "rank_list_get" reply.
    std::function<void(const nlohmann::json& reply)> rank_ui_list_create;
    // The pictures (spr_card) of the collectible unit cards, tiers 0 to 3 in pool order, as
    // player cards: what the house ad shows. Unset: the ad shows blank cards.
    std::function<std::vector<std::string>()> ad_card_pictures;
    // card_list_type_get (list type): the cards of one pile of the game room, in pile order.
    std::function<std::vector<plat::handle_base>(int list_type)> card_list_get;
    // A list card view showing the card, made on the current layer; nullptr when it cannot.
    std::function<ui_card_view_kind*(double x, double y, double depth, const plat::handle_base& card)>
        card_view_create;
    // Draws the tooltip of the card a list card view shows while the pointer is over the view.
    std::function<void(ui_card_view_kind& view)> card_view_desc_draw;
};

inline kit_hooks_st kit_hooks;

// Convenience readers with the unset answers.
std::optional<game_manager_view> game_manager_get();
bool request_pending_get();
