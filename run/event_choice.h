#pragma once
// The reward screen between two stages and what the player does on it: taking a tile, the
// reroll, the next-stage button, deleting a deck card, previewing and opening a card pack,
// upgrading the skill card, and the lifetime record of gained cards.
//
// The offer itself is computed by run/event_offer.h; this screen shows it as tiles
// (`obj_event_choice`) on input layer EVENT_CHOICE and keeps its widgets under named slots
// of the game-room manager (core/widgets.h ui_set), so a widget replaced or gone is never
// reached through a stale pointer. Tiles own their reward card and the mobile build's confirm
// button; destroying a tile destroys both. IQ is paid through the economy; a payment that
// takes the last IQ ends the run, and the screen is then not built again.

#include <memory>
#include <string>
#include <vector>

#include "battle/card.h"
#include "cardview/card_inst.h"
#include "core/ui_kinds.h"
#include "platform/text.h"
#include "run/event_offer.h"

// A reward tile: one choice of the offer at its price.
class obj_event_choice : public event_tile_kind {
public:
    obj_event_choice() { image_alpha = 0.8; }
    std::string_view object_name() const override { return "obj_event_choice"; }
    void on_draw() override;
    void on_destroy() override;
    void on_mouse_enter() override { isEnter = true; }
    void on_mouse_leave() override { isEnter = false; }
    plat::rect bbox() const override;

    event_st event;
    int tier = NONE_VALUE;
    int cost = 0;
    bool isDc = false;
    int dc_per = 0;
    std::string text = "이름";
    plat::color text_color = plat::c_white;
    std::string text_cost, text_dc;
    std::string event_text;
    std::unique_ptr<plat::rich_text> s_text, s_hint_text;
    std::vector<plat::handle_base> child_arr;
    bool isEnter = false;
};

// The card shown on a tile, on the skill-upgrade screen and wherever a reward card is made:
// the card factory makes it for EVENT_CHARA, EVENT_TOOL and EVENT_SKILL.
class obj_event_choice_card : public ui_button_kind, public card_inst_st, public obj_card_parent {
public:
    obj_event_choice_card() { card_scale = 0.7; }
    std::string_view object_name() const override { return "obj_event_choice_card"; }
    close_rank close_order() const override { return close_rank::reward_card; }
    void on_draw() override;
    void on_mouse_enter() override;
    void on_mouse_leave() override;
    plat::rect bbox() const override;
    double* var_ref(std::string_view name) override;
};

// ---- the screen ------------------------------------------------------------------------------

void event_choice_create();
void event_choice_destroy();
// A tap on a tile: the mobile build's first tap raises the confirm button; otherwise the
// tile is taken (price check, payment, effect).
void event_choice_execute(obj_event_choice& tile, bool confirm = true);
// The reroll button's and the next-stage button's actions.
void event_choice_reroll();
void event_choice_next();

// ---- deck deletion ---------------------------------------------------------------------------

// 100 + 50 x deletions - 75 x discount stacks, never below 0; 0 outside the game room.
int deck_delete_cost_calc(int total_delete_card_cnt, int delete_cost_dc_stack);
int deck_delete_cost_get();
void event_choice_deck_delete_create();
void event_choice_deck_delete_stack_up(bool rebuild = true);
void event_deck_delete_create();
void deck_card_delete(obj_card* card);

// ---- packs and the skill upgrade ---------------------------------------------------------------

void event_pack_list_create(obj_event_choice& tile);
void event_pack_open_create(obj_event_choice& tile);
void event_skill_upgrade_create(obj_event_choice& tile);

// ---- the lifetime gain record ----------------------------------------------------------------

void record_card_gain_add(int card_type, int card_index);
int record_card_gain_get(int card_type, int card_index);

// Registers the reward card makers.
void event_choice_hooks_set();
