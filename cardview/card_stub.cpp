/*
 * Satisfies callers of the card presentation with functions that give empty text, paint nothing
 * and report no shown card, so such callers can run without text tables, fonts or drawing. The
 * same signatures have working bodies in card_texts.cpp, card_words.cpp, card_tooltip.cpp and
 * effect_text.cpp, so one program can link only one of the two sets. The tooltip place is the
 * exception that still computes a result.
 */
#include "cardview/cardview.h"
std::string cc_name_get(int) { return ""; }
std::string cc_text_get(int) { return ""; }
std::string cc_arr_name_get(const std::vector<int>&) { return ""; }
std::string cc_arr_text_get(const std::vector<int>&) { return ""; }
std::string class_name_get(int) { return ""; }
std::string stat_name_get(int) { return ""; }
std::string target_type_name_get_ext(int, const target_param_st&) { return ""; }
std::string target_type_name_get(int) { return ""; }
std::string resource_icon_name_get(int) { return ""; }
std::string resource_desc_get(int) { return ""; }
std::string card_func_type_text_get(int, const effect_st&, const meta_card*) { return ""; }
std::string passive_effect_text_get(const meta_card&, const std::optional<effect_st>&) { return ""; }
std::string card_desc_text_get(const meta_card&) { return ""; }
std::string card_hint_text_get(const card_inst_st&) { return ""; }
std::string card_hint_text_get(const meta_card&, int, int) { return ""; }
std::string card_debug_name_get(const card_inst_st&) { return ""; }
void draw_card(card_inst_st&) {}
// Keeps the offset of 400 above the card but ignores the room size: y = 100 gives -300.
card_desc_place_st card_desc_place_get(double x, double y, double, double) { return {x, y - 400}; }
void draw_card_desc(double, double, const card_inst_st&) {}
void obj_ui_card::on_mouse_enter() {}
void obj_ui_card::on_mouse_leave() {}
void obj_ui_card::on_draw() {}
plat::rect obj_ui_card::bbox() const { return {}; }
card_inst_st* obj_ui_card::shown_card() const { return nullptr; }
void obj_ui_card_desc::on_draw() {}
