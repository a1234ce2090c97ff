#pragma once
// The battle half of a stage: its start button, its outcome and the IQ reward.
//
// The battle-start button discards the hand, freezes both lines' statuses as the ones a
// revive returns to, shows its banner with input off and lets the queue start the fight. The
// queue's end check records the first outcome (`func_player_win` / `_lose` / `_draw`) and,
// once it has drained, calls `func_end`: both lines are removed (after a loss the surviving
// enemies first send their attack to the IQ as flying tokens) and, after a wait, the
// "Get IQ" panel pays the reward on its button and hands over to the reward screen (the run
// flow's hook; unset: the next stage starts). After the last stage the result screen opens
// instead (the run flow's hook).
//
// Input stays off from the battle-start press until the panel is built.

#include <string_view>

#include "battle/battle_state.h"
#include "platform/engine.h"

// A damage token flying from a surviving enemy to the IQ after a lost battle.
class obj_battle_lose_damage : public plat::instance {
public:
    std::string_view object_name() const override { return "obj_battle_lose_damage"; }
    void on_create() override;
    void on_step() override;
    void on_draw() override;
    plat::rect bbox() const override { return {0, 0, -1, -1}; }

    int damage = 1;
    double dest_x = 1700, dest_y = 700;
    double start_x = 0, start_y = 0;
    int height = 50;
    int total_time = 70;
    int now_time = 0;
    double iq_dir = 0;
};

// Each takes the battle it changes; the forms without a state act on the game room's and the
// button, panel and reward routines are the game room's (battle/room.cpp).
//
// The battle-start button's action: the play-input gate, its sounds, the stage buttons gone,
// then the start itself (the hand discarded, the lines' statuses frozen, the banner, the fight
// let go after it).
void battle_start();
void battle_start(battle_state& bs);
// The outcome of the current battle; the first decision stands.
void func_player_win(battle_state& bs);
void func_player_lose(battle_state& bs);
void func_player_draw(battle_state& bs);
void func_player_win();
void func_player_lose();
void func_player_draw();
// The queue has drained after the outcome: remove the lines, then the reward.
void func_end(battle_state& bs);
void func_end();
// Removes both battle lines.
void battle_end(battle_state& bs);
void battle_end();
// One damage token per surviving enemy.
void battle_lose(const battle_state& bs);
// The "Get IQ" panel (or the result screen after the last stage).
void battle_win_gold();

// The IQ a battle's panel pays and the maximum-IQ bonus it grants first.
struct battle_reward_st {
    double iq = 0;
    int max_bonus = 0;
};
battle_reward_st battle_reward_get(int battle_result, int left_turn);
