#pragma once
// The card tables as rows of text, one row per card, the columns in the order the game's
// card sheets use. Read only by the interpreter in card.cpp.
//
// Columns hold member names, "atk/hp", status lists joined by ", ", effects in the notation
// of effect.h, and "-" for none. In an enemy column "as player" repeats the player column.
// Unit notes: "isBoss" (the enemy variant is a boss), "player only", "enemy only",
// "enemy class NAME" (the enemy variant's class differs), joined by "; ".

#include <span>

struct unit_row {
    int card_index;
    const char* tier;
    const char* class_type;
    const char* player_stats;
    const char* player_cc;
    const char* player_effect;
    const char* enemy_stats;
    const char* enemy_cc;
    const char* enemy_effect;
    const char* notes;
    const char* name;
};

// Notes: the picture where it departs from spr_card_tool_NNNN.
struct tool_row {
    int card_index;
    const char* tier;
    const char* use_effect;
    const char* cc;
    const char* notes;
    const char* name;
};

// Level: "start" or "+1 of N" / "+2 of N"; a level takes its start skill's name and picture.
struct skill_row {
    int card_index;
    int char_index;
    const char* level;
    const char* passive_effect;
    const char* unlock;
    const char* next_level;
    const char* name;
};

std::span<const unit_row> unit_rows_get();
std::span<const tool_row> tool_rows_get();
std::span<const skill_row> skill_rows_get();
