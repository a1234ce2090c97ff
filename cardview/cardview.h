#pragma once
// Card presentation: the words of card texts, the effect descriptions, the description and
// hint of a card, the painted card face, the hover tooltip, and the two object kinds that
// show cards in overlays (the list card view and the tooltip holder).
//
// Texts are rich-text markup (platform/text.h), built from the text table in the current
// language. Inside the game room they show the run's live values, reached through
// card_live.h; everywhere else the formulas alone. Nothing here is cached: callers build the
// texts on events (creation, status change, pointer enter) and store them on the card.
//
// The face paints in a local space of 250 x 350 pixels whose centre (125, 175) is the card's
// position; hosts place it with draw_transformed_begin / draw_transformed_end (core/draw_kit.h).

#include <optional>
#include <string>
#include <vector>

#include "cardview/card_inst.h"
#include "cardview/card_live.h"
#include "catalogues/effect_values.h"
#include "catalogues/card.h"
#include "catalogues/effect.h"
#include "core/ui_kinds.h"

// ---- words --------------------------------------------------------------------------------

// What a target phrase fills in; a field left alone takes its default.
struct target_param_st {
    int target_cnt = 1;
    int cc_type = 1;
    int class_type = 1;
    int tier = 0;
};

std::string cc_name_get(int cc_type);
std::string cc_text_get(int cc_type);                      // "[[name] description"
std::string cc_arr_name_get(const std::vector<int>& cc_arr);  // names joined by ","
std::string cc_arr_text_get(const std::vector<int>& cc_arr);  // lines joined by "\n"
std::string class_name_get(int class_type);
std::string stat_name_get(int stat_type);
std::string target_type_name_get_ext(int target_type, const target_param_st& param);
std::string target_type_name_get(int target_type);

// ---- resources ----------------------------------------------------------------------------

// The 24-pixel icon of a resource for inline use ("spr_resource_gold24"); "" for other codes.
std::string resource_icon_name_get(int resource_type);
// The resource's explanation line of the hint texts (text section 1).
std::string resource_desc_get(int resource_type);

// The fragment of an effect text that shows how a resource enters an effect, for form 26,
// 28, 31, 32, 33, 35, 38 or 41 ("" for any other). `card` is the described card (its status
// list doubles live damage), nullptr where there is none.
std::string card_func_type_text_get(int form, const effect_st& effect, const meta_card* card = nullptr);

// ---- card texts ---------------------------------------------------------------------------

// The description of one effect record of a card; "" for none.
std::string passive_effect_text_get(const meta_card& card, const std::optional<effect_st>& effect);
// Status names, then the description of the card's passive effect (unit and skill kinds).
std::string card_desc_text_get(const meta_card& card);
// Status lines, the line of the resource the card's effect uses and of a changed resource.
std::string card_hint_text_get(const card_inst_st& card);
// The same for a catalogue record, or a plain record with card_type and passive_effect.
std::string card_hint_text_get(const meta_card& card, int rt_change_type = NONE_VALUE,
                               int meta_resource_type = NONE_VALUE);
// "[적][3]name(id)": the card's label in debug lines.
std::string card_debug_name_get(const card_inst_st& card);

// ---- face and tooltip ---------------------------------------------------------------------

// Paints the card's face in face space; advances the shimmer phase of a changed resource.
void draw_card(card_inst_st& card);

// The face background of a card type (units by class, tools, skills, silhouettes); "" for
// other types. The factory sets it as the card's own sprite.
std::string card_bg_sprite_get(int card_type, int class_type);
// The frame tint: enemies red (purple for a boss), player units and tools by tier.
plat::color card_border_color_get(const meta_card& card);

// Where the tooltip's main box stands for a card at (x, y): its centre.
struct card_desc_place_st {
    double cx = 0, cy = 0;
};
card_desc_place_st card_desc_place_get(double x, double y, double room_w = plat::ROOM_WIDTH,
                                       double room_h = plat::ROOM_HEIGHT);
// The hover tooltip of a card anchored at (x, y); nothing for silhouettes.
void draw_card_desc(double x, double y, const card_inst_st& card);

// Of the hovered cards on screen (every instance carrying a card record whose isMouseOver is
// set and that is not out of the room), the one drawn on top: the lowest depth, at equal depth
// the one made last. Only cards of `focus_type` count unless it is NONE_VALUE. nullptr when
// none is hovered. Screens draw this one tooltip, so two tooltips never overlap.
plat::instance* card_hover_topmost_get(int focus_type = NONE_VALUE);
// The tooltip of card_hover_topmost_get (a list card view shows its card's texts at its own
// place); nothing when no card is hovered.
void draw_card_desc_topmost(int focus_type = NONE_VALUE);

// ---- objects ------------------------------------------------------------------------------

// A list card view: a button that paints the face of `inst_card` at its own place and scale.
// A skill view made by the card factory is its own `inst_card` and carries the skill's fields.
class obj_ui_card : public ui_card_view_kind, public card_inst_st {
public:
    std::string_view object_name() const override { return "obj_ui_card"; }
    void on_mouse_enter() override;
    void on_mouse_leave() override;
    void on_draw() override;
    plat::rect bbox() const override;

    plat::handle<plat::instance> inst_card;
    // The card shown: inst_card's card record, nullptr when it is gone or none.
    card_inst_st* shown_card() const;
};

// Makes a list card view of `card` at (x, y) on the current layer, with the default scale.
obj_ui_card* card_view_create(double x, double y, double depth, const plat::handle_base& card);
// The tooltip of the card a view shows, at the view's place, while the pointer is over it.
void card_view_desc_draw(const obj_ui_card& view);

// A tooltip holder of one input layer: while that layer is current it draws the tooltip of
// `inst_card` when that card is under the pointer.
class obj_ui_card_desc : public ui_layered {
public:
    std::string_view object_name() const override { return "obj_ui_card_desc"; }
    close_rank close_order() const override { return close_rank::tooltip; }
    void on_draw() override;
    plat::rect bbox() const override { return {0, 0, -1, -1}; }

    plat::handle<plat::instance> inst_card;
};

// A display card the pointer entered becomes the shown card of every tooltip holder of its
// layer.
void card_desc_holders_show(const plat::instance& card, int focus_type);
