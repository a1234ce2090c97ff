#pragma once
// The card presentation routines the battle engine calls, in one place: the card texts and
// the card face with its tooltip.

#include <optional>
#include <string>

#include "cardview/card_inst.h"

namespace card_texts {
std::string effect(const card_inst_st& card, const std::optional<effect_st>& effect);
std::string desc(const card_inst_st& card);
std::string hint(const card_inst_st& card);
// The face of the card centred on (x, y), scaled and turned.
void face_draw(card_inst_st& card, double x, double y, double scale, double angle);
// A display card becomes the shown card of every tooltip holder of its layer.
void desc_holders_show(card_inst_st& card, int focus_type);
// The hover tooltip anchored at (x, y).
void tooltip_draw(double x, double y, const card_inst_st& card);
// The kit's card-list views and the presentation's live values.
void hooks_set();
}  // namespace card_texts
