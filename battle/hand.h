#pragma once
// The preparation half of a stage: turns, draws and hand play.
//
// Each turn refills the dia, resets the deck cards' costs and queues the turn's draws; the
// turn-end button throws the hand into the grave and starts the next turn, at most
// `max_turn` times a stage. Drawing takes the first card of the draw pile into the left end
// of the hand and, when the pile is empty, first reshuffles the grave into it (the exhaust
// pile is never reshuffled). A unit card of the hand is summoned onto the player line next
// to the unit nearest the pointer, or, with a victim, queued as a sacrifice that the turn
// queue resolves after the victim's death reactions.
//
// Deck cards live as long as the game room and only move between piles; a played unit card
// stays a deck card in the grave or exhaust pile and fights as a separate line unit. Every
// refusal shows its toast, plays its sound and changes nothing: the card goes back to its
// hand slot.

#include <string>
#include <string_view>
#include <utility>

#include "battle/battle_state.h"
#include "battle/card.h"
#include "battle/turn.h"
#include "platform/engine.h"

// A card that flies from the grave button to the draw-pile button while the grave is
// reshuffled; only a show, it touches no pile.
class obj_card_prod_move : public plat::instance {
public:
    std::string_view object_name() const override { return "obj_card_prod_move"; }
    void on_create() override;
    void on_step() override;
    void on_draw() override;
    plat::rect bbox() const override { return {0, 0, -1, -1}; }

    int height = 100;
    int total_time = 35;
    int now_time = 0;
    double start_x = 0, start_y = 0;
    double dest_x = 0, dest_y = 0;
};

// Each takes the battle and run it changes; the forms without a state act on the game room's
// (battle/room.cpp). What a routine does after its first frame (the turn's draws, a discarded
// card landing) acts on the battle on screen then (battle/battle_view.h).
//
// Starts a turn: banner, dia, costs, the turn's draws later, input on later; the stage's
// first turn also raises the stage-start reactions.
void turn_start(battle_state& bs, const run_state& run);
// Ends the turn: false, with its toast, when the stage has no turn end left.
bool turn_end(battle_state& bs, run_state& run);
// The turn-end button's action: the above behind the play-input gate, and the button's label.
void turn_end();
// The turn-end button's label: the word and the turn ends left of the stage's allowance.
std::string turn_end_text_get(const battle_state& bs);
std::string turn_end_text_get();
// Draws one card for a CARD_DRAW entry of the queue (isEffect: drawn by an effect).
void turn_card_draw(battle_state& bs, run_state& run, const turn_st& entry);
void turn_card_draw(const turn_st& entry);

// Summons a unit card of the hand, onto the victim when one is given. False when refused.
bool hand_card_summon(battle_state& bs, run_state& run, obj_card* card, obj_card* victim = nullptr);
bool hand_card_summon(obj_card* card, obj_card* victim = nullptr);
// Makes the player-line unit of a summon at slot S (with the victim: the queued sacrifice).
obj_card* hand_card_summon_sub(battle_state& bs, run_state& run, obj_card* card, obj_card* victim, int slot);
// The slot next to the player-line unit nearest the point (0 on an empty line).
int hand_summon_slot_get(const battle_state& bs, double px, double py);
int hand_summon_slot_get(double px, double py);

// A played card leaves the hand for the grave (3) or the exhaust pile (4).
void hand_card_move(battle_state& bs, obj_card* card, int list_type);
// The whole hand to the grave.
void hand_discard_all(battle_state& bs);
// One card discarded by an effect (it rises, then goes to the grave or comes back iced).
void hand_discard(battle_state& bs, obj_card* card);

// Where the pile buttons stand (their widgets, or their places before the screen exists);
// the screen's answer (battle/room.cpp).
std::pair<double, double> draw_button_xy_get();
std::pair<double, double> grave_button_xy_get();
