#pragma once
// The places and sizes of the battle screen's lines, hand, skill slot and side panel, in room
// pixels: where the room builds its zones and where cards are laid out before the zones exist.

#include "platform/engine.h"

// Geometry of the battle screen.
namespace battle_layout {
constexpr double ENEMY_X = 760, ENEMY_Y = 256;
constexpr double CHARA_X = 760, CHARA_Y = 530;
constexpr double LINE_W = 1248, LINE_H = 242;
constexpr double HAND_X = 760, HAND_Y = 940, HAND_W = 1120, HAND_H = 200;
constexpr double SIDE_X = plat::ROOM_WIDTH - 200;       // centre of the side panel
constexpr double SIDE_W = 400;
constexpr double SKILL_X = SIDE_X, SKILL_Y = 1000, SKILL_W = 400, SKILL_H = 160;
// The side panel's column between the battle-start button and the skill slot. The mascot's
// face covers its left part from y 630 down (the lower places) and from 210 to 450 (the upper
// one), so the IQ and its maximum sit in the band between, and the portrait above them.
constexpr double DIFF_Y = 252, PORTRAIT_Y = 420, IQ_Y = 566, IQ_MAX_Y = 606;
constexpr double SKILL_LABEL_Y = SKILL_Y - SKILL_H / 2 + 18;
constexpr double DIA_X = 760, DIA_Y = 760;
}
