#pragma once
// Buttons, labels, panels and their placement.
//
// A widget is an instance centred on its position whose box is its sprite times its scale;
// it records the input layer current when it was made (ui_layered), so clicks and the
// closing of a layer find it. Buttons (obj_ui_but) call their callback on a release over them
// (core/click_manager.h); labels and panels take no clicks. Screens keep their widgets under
// named slots of an owner with `ui_set` / `ui_set_arr`, so rebuilding a part of a screen
// replaces its old widgets; a slot holding a widget that is already gone is no error.
//
// Widgets are created with plat::create and live until their creator, `ui_set`, the closing
// of their layer, their scroller or the room change ends them.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/inst.h"
#include "core/ui_kinds.h"
#include "platform/text.h"

class obj_ui_but : public ui_button_kind {
public:
    std::string_view object_name() const override { return "obj_ui_but"; }
    void on_create() override;
    void on_draw() override;
    double* var_ref(std::string_view name) override;

    std::string text;
    plat::color text_color = global.text_color_brown;
    double text_scale = 1;
    double text_xoffset = 0, text_yoffset = -2;
    double line_size = 0;
    plat::color line_color = plat::c_white;
    bool isControllable = false;             // buttons are never dragged, whatever this says
};

class obj_ui_label : public ui_layered {
public:
    std::string_view object_name() const override { return "obj_ui_label"; }
    void on_create() override;
    void on_draw() override;
    close_rank close_order() const override { return close_rank::label; }
    plat::rect bbox() const override { return {0, 0, -1, -1}; }   // takes no clicks
    double* var_ref(std::string_view name) override;

    std::string text = "여기에 텍스트를 입력";
    plat::color text_color = plat::c_black;
    plat::font_id text_font = plat::NO_FONT;     // NO_FONT: the game font
    int text_halign = 1;                          // 0 left, 1 centre, 2 right edge of the box
    int text_valign = 1;                          // 0 top, 1 centre, 2 bottom edge
    double text_scale = 1;
    double text_alpha = 1;
    double text_sep = -1;                         // line spacing in pixels; -1: the font's
    double line_size = 0;
    plat::color line_color = plat::c_black;

    double box_width() const;
    double box_height() const;
    // The point the text is aligned to.
    double anchor_x() const;
    double anchor_y() const;
    plat::halign halign_get() const;
    plat::valign valign_get() const;

protected:
    // The laid-out element, kept while nothing it depends on changes.
    const plat::rich_text& element(const std::string& shown, bool wrapped);

private:
    struct cache_key {
        std::string text;
        double scale = 0, wrap = 0, sep = 0, line = 0;
        plat::color line_color = 0;
        plat::font_id font = plat::NO_FONT;
        int h = 0, v = 0;
        bool operator==(const cache_key&) const = default;
    };
    std::optional<cache_key> key_;
    std::unique_ptr<plat::rich_text> cached_;
};

// The IQ counter: "{iq}" is the word for IQ, "{value}" the whole part of `value`.
class obj_ui_label_iq : public obj_ui_label {
public:
    std::string_view object_name() const override { return "obj_ui_label_iq"; }
    void on_create() override;
    void on_draw() override;
    double* var_ref(std::string_view name) override;
    std::string shown_text() const;

    double value = 0;
    double text_scale_start = 1;
};

// A label that draws an element its creator prepared.
class obj_ui_label_runel : public obj_ui_label {
public:
    std::string_view object_name() const override { return "obj_ui_label_runel"; }
    void on_draw() override;

    std::unique_ptr<plat::rich_text> stext;       // none: NONE_VALUE
};

class obj_ui_panel : public ui_layered {
public:
    std::string_view object_name() const override { return "obj_ui_panel"; }
    void on_create() override;
    void on_draw() override;
    close_rank close_order() const override { return close_rank::panel; }
    plat::rect bbox() const override { return {0, 0, -1, -1}; }   // takes no clicks
};

// A background picture: its sprite, drawn as is; it takes no clicks.
class obj_background : public plat::instance {
public:
    std::string_view object_name() const override { return "obj_background"; }
    plat::rect bbox() const override { return {0, 0, -1, -1}; }
};

// A widget's size on screen: its sprite's size times its scale.
double inst_width(const plat::instance& inst);
double inst_height(const plat::instance& inst);

obj_ui_panel* ui_panel_create(double x, double y, double w, double h, std::string_view sprite,
                              double depth);
// Anchor 1: the child's top-left corner at the parent's top-left corner moved by (dx, dy).
void ui_pos_set(const plat::instance& parent, plat::instance& child, double dx, double dy,
                int anchor = 1);

// Keeps widgets under a named slot of an owner, destroying what the slot held before.
void ui_set(plat::instance* widget, const plat::instance& owner, std::string_view name);
void ui_set_arr(const std::vector<plat::instance*>& widgets, const plat::instance& owner,
                std::string_view name);
// What the slot holds now (live widgets only).
plat::instance* ui_get(const plat::instance& owner, std::string_view name);
std::vector<plat::instance*> ui_get_arr(const plat::instance& owner, std::string_view name);
