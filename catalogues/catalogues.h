#pragma once
// The game catalogues: cards, effects, statuses, characters, difficulties, packs and pools.
//
// Every catalogue is a set of functions from a code to a newly built record; none keeps
// state beyond its fixed tables, and any integer is a safe argument (see each header).
// `catalogues_register` hands the catalogue's names to the built-in text table and its
// picture names to the art painter; the program calls it once at start, before the text
// table is built. Calling it again does nothing.

#include <nlohmann/json.hpp>

#include "catalogues/card.h"
#include "catalogues/cc.h"
#include "catalogues/chars.h"
#include "catalogues/codes.h"
#include "catalogues/effect.h"
#include "catalogues/effect_values.h"
#include "catalogues/pools.h"

void catalogues_register();
// What the interface kit asks of the catalogues (the house ad's card pictures), installed as
// the kit's kit_catalogue; catalogues_register does it, and so may whoever resets the kit.
void catalogues_hooks_set();

// The Korean names the catalogues add to the built-in text table: sections 2, 3, 4 (cards),
// 6, 7 (statuses) and 11 (packs), keyed by the decimal code.
void catalogues_text_fill(nlohmann::json& table);
