#pragma once
// What the interface kit asks of the layers above it.
//
// The core may not include catalogues/, battle/ or run/, so the few routines of those layers
// that input, the portrait, the card-list overlay and the house ad need are reached through
// one small interface per layer above, which that layer implements and installs when it
// registers at program start:
//   kit_game_room   the game room (battle/): drops, the tutorial, the manager's IQ and speed,
//                   which presses the battle allows, the piles and their card views;
//   kit_run_screens the run's screens (run/): reward tiles, the ranking overlay, requests of
//                   their own that hold presses off;
//   kit_catalogue   the catalogues: the card pictures the house ad shows.
// The base classes answer as if the layer did nothing (no manager, no tutorial step taken,
// no request pending), and that is what the getters hand out while none is installed.
// Installing keeps a pointer: the implementer outlives its installation or uninstalls with
// nullptr.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ui_kinds.h"

// The fields of the game-room manager that the kit reads.
struct game_manager_view {
    double hp = 0;          // the run's IQ
    double max_hp = 0;      // its maximum
    int battle_speed = 1;   // 1 normal, 2 fast, 3 fastest
};

class kit_game_room {
public:
    virtual ~kit_game_room() = default;
    // The game-room manager's fields; nullopt while no game-room manager exists.
    virtual std::optional<game_manager_view> game_manager() const { return std::nullopt; }
    // False while the room takes no press on a card (a running drag still ends on release).
    virtual bool card_press_ok() const { return true; }
    // card_drag_drop (dragged card): a dragged card released over at most one card.
    virtual void card_drag_drop(card_kind& card) {}
    // card_interact_check (dragged card, target card): released over two or more cards.
    virtual void card_interact_check(card_kind& card, card_kind& target) {}
    // obj_game_tuto_manager.func_next (isPress): true when the tutorial took the click.
    virtual bool tuto_func_next(bool isPress) { return false; }
    // card_desc_create (card): a tap on a card while the tutorial runs.
    virtual void card_desc_create(card_kind& card) {}
    // card_list_type_get (list type): the cards of one pile, in pile order.
    virtual std::vector<plat::handle_base> card_list_get(int list_type) const { return {}; }
    // A list card view showing the card, made on the current layer; nullptr when it cannot.
    virtual ui_card_view_kind* card_view_create(double x, double y, double depth,
                                                const plat::handle_base& card) {
        return nullptr;
    }
    // Draws the tooltip of the card a list card view shows while the pointer is over it.
    virtual void card_view_desc_draw(ui_card_view_kind& view) {}
};

class kit_run_screens {
public:
    virtual ~kit_run_screens() = default;
    // event_choice_execute (tile): a release over a reward tile.
    virtual void event_choice_execute(event_tile_kind& tile) {}
    // rank_ui_list_create (reply): opens the ranking overlay from a "rank_list_get" reply.
    virtual void rank_ui_list_create(const nlohmann::json& reply) {}
    // True while a request of these screens should hold presses off (the server client's
    // own call ids are always asked as well).
    virtual bool request_pending() const { return false; }
};

class kit_catalogue {
public:
    virtual ~kit_catalogue() = default;
    // The pictures (spr_card) of the collectible unit cards, tiers 0 to 3 in pool order, as
    // player cards. None: the ad shows blank cards.
    virtual std::vector<std::string> ad_card_pictures() const { return {}; }
};

void kit_game_room_set(kit_game_room* room);
void kit_run_screens_set(kit_run_screens* screens);
void kit_catalogue_set(kit_catalogue* catalogue);
kit_game_room& kit_game_room_get();
kit_run_screens& kit_run_screens_get();
kit_catalogue& kit_catalogue_get();
// Uninstalls all three (tests start and end with none).
void kit_links_reset();

// Convenience readers.
std::optional<game_manager_view> game_manager_get();
bool request_pending_get();
