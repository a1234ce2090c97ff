#pragma once
// The base kinds that input routing and layer closing know about.
//
// Every widget, overlay and card records the input layer that was current when it was made
// (`focus_type`); the click manager routes a release only to things of the current layer,
// and `focus_destroy` closes a layer by the `close_rank` of its members. Object kinds of the
// later layers derive from these: the game's card from `card_kind`, the list card view from
// `ui_card_view_kind`, the reward card from `ui_button_kind`, the reward tile from
// `event_tile_kind`, scrollers and tooltip holders from `ui_layered` with their rank. The
// core itself never includes those layers.
//
// Instances live in the engine (plat::create); keep them as plat::handle.

#include "core/global.h"
#include "platform/engine.h"

// The input layer that is current now: the click manager's, BASE before it exists.
int focus_type_get();

// What `focus_destroy` does with a layer's members, in this order; `never` is left alone.
enum class close_rank { fade = 0, scroll = 1, button = 2, label = 3, panel = 4, reward_card = 5,
                        tooltip = 6, never = 100 };

class ui_layered : public plat::instance {
public:
    ui_layered() : focus_type(focus_type_get()) {}
    virtual close_rank close_order() const { return close_rank::never; }
    int focus_type;
};

// Something a click can reach: a callback of one parameter.
class ui_clickable : public ui_layered {
public:
    callback onClickScript;                      // empty: none (NONE_VALUE)
    nlohmann::json onClickParam = NONE_VALUE;
};

// Every kind that counts as a button in lookups of buttons (obj_ui_but, the list card view,
// the reward card).
class ui_button_kind : public ui_clickable {
public:
    close_rank close_order() const override { return close_rank::button; }
};

// The list card view: a button that the card-list layers ask first.
class ui_card_view_kind : public ui_button_kind {};

// A card on screen: pressed, held and dragged as a card, never closed with its layer. The
// card's type and whether the player may drag it are the card's own fields (the battle
// engine's card record); the kit reads them through these two.
class card_kind : public ui_clickable {
public:
    virtual int kind_card_type() const = 0;
    virtual bool kind_controllable() const = 0;
    bool isPicked = false;
};

// A reward tile of the reward screen, handed to the reward routine on release.
class event_tile_kind : public plat::instance {};
