#pragma once
// IQ, dia and the nine run resources: the operations that change them, and the resource rows
// of the heads-up display.
//
// IQ is the player's life and currency for the whole run (`hp`, never above `max_hp` through a
// gain, never below 0); dia (`mana`) pays for hand play within one turn and never goes below 0;
// the nine resources are lasting counters indexed by RESOURCE_TYPE. Every IQ gain of the
// battle and the reward panel passes through `iq_calc` (the difficulty's factor); spendings and
// losses do not. When a spending leaves no IQ the run ends, once.
//
// Each operation takes the state it changes; the form without a state acts on the game room's
// (battle/room.cpp). The counters change at once; the label easing, sounds, particles, HUD rows
// and floating texts only show what changed, through the battle view (battle/battle_view.h), and
// only for the game room's own state. The HUD rows are battle/resource_hud.h. No operation
// refuses: an unknown resource code reads 0 and gains nothing (logged once).

#include <string>
#include <vector>

#include "battle/card.h"

#include "battle/battle_state.h"
#include "battle/resource.h"

// ---- IQ ----------------------------------------------------------------------------------------

// iq_calc (the difficulty's factor on a gain) is in battle/resource.h with the other readers.
// Adds IQ up to the maximum; the IQ actually added goes into total_iq_gain and is answered.
double iq_gain(run_state& run, double amount);
void iq_gain(double amount);
// An over-damage gain: the amount cut to 9 + BOOK, then gained; returns the cut amount (which
// can be more than the maximum let through).
double iq_gain_over_deal(run_state& run, double amount);
double iq_gain_over_deal(double amount);
// Takes IQ; returns what was actually taken (all that was left when the amount was larger).
// IQ 0 ends the run through `game_over`, once.
double iq_use(run_state& run, battle_state& bs, double amount);
double iq_use(double amount);
// Ends the run lost, once: the run flow's game over for the game room's run; without one the
// run is marked over and its battle stops (queue emptied, ended).
void game_over_request(run_state& run, battle_state& bs);
void game_over_request();

// ---- dia -------------------------------------------------------------------------------------------

// Pays the dia of a hand card: nothing for a frozen card (ICE), else its cost, never leaving
// less than 0.
void mana_use(battle_state& bs, obj_card* card);
void mana_use(obj_card* card);
// Pays a POVERTY card by discarding one uniformly random other card of the hand; with no other
// card nothing is discarded. Returns the discarded card, nullptr for none.
obj_card* mana_poor(battle_state& bs, obj_card* card);
obj_card* mana_poor(obj_card* card);
// The IQ price of a reward tile at a stage: ceil(price x (1 + stage / 60)), in whole numbers,
// so a price that lands on a whole number is not pushed one higher (60 at stage 2 is 62).
int cost_up_calc(int price, int now_stage);
int cost_up_calc(const run_state& run, int price);
int cost_up_calc(int price);

// ---- resources -------------------------------------------------------------------------------------

// Adds to a resource. POWER, HEART and SOUL refresh the unit cards' totals; SCORE grows by the
// player line's GENIUS cards and turns every 10 into one random other resource (drawn from the
// battle's generator). The display follows for the game room's run.
void resource_gain(run_state& run, battle_state& bs, int resource_type, int amount);
void resource_gain(int resource_type, int amount);

// ---- growth counters (buff_get is in battle/resource.h) ---------------------------------------------

// Grows the counter of a kind (the growing effects after each use) of the game room's run; a
// run's own is run_state::buff_add.
void buff_add(int buff_type, int amount);

