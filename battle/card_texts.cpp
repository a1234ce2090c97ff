#include "battle/card_texts.h"

namespace card_texts {
std::string effect(const card_inst_st&, const std::optional<effect_st>&) { return ""; }
std::string desc(const card_inst_st&) { return ""; }
std::string hint(const card_inst_st&) { return ""; }
void face_draw(const card_inst_st&, double, double, double, double) {}
void desc_holders_show(card_inst_st&, int) {}
void tooltip_draw(double, double, const card_inst_st&) {}
void hooks_set() {}
}  // namespace card_texts
