#pragma once
// The resource rows of the battle screen's heads-up display, and the IQ labels' easing.
//
// The screen side of the run's counters: the rows show the game room's run, rebuilt whenever a
// resource changes; a hovered row shows the resource's explanation in a tooltip over the rest
// of the display. They read the counters and never change them. The run's deck viewer uses the
// rows too.

#include <string>
#include <vector>

#include "core/global.h"
#include "platform/engine.h"

struct resource_row_st {
    int resource_type;
    int count;
    std::string spr_icon;
};
// The nine resources in the order the display shows them.
std::vector<resource_row_st> resource_arr_get();
// Rebuilds the resource rows of the display.
void resource_hud_create();

// Every IQ label eases from the old IQ to the new one and pops back to its resting size.
void iq_labels_ease(double from, double to);
// The "+n" beside the rows of a resource, sliding off to the right.
void resource_float_show(int resource_type, int amount);

// ---- the display row -------------------------------------------------------------------------------

// One row of the resource display: the icon and count of a resource, with its explanation in a
// tooltip while hovered. The run's deck viewer uses it too.
class obj_resource : public plat::instance {
public:
    std::string_view object_name() const override { return "obj_resource"; }
    void on_create() override;
    void on_draw() override;
    void on_mouse_enter() override;
    void on_mouse_leave() override;
    plat::rect bbox() const override;

    int resource_type = NONE_VALUE;
    int value = 0;
    std::string spr_icon;
    bool isMouseOver = false;
    std::string hint_text;
    int focus_type = NONE_VALUE;
    // While hovered the row is lifted over the display; it goes back to its depth on leaving.
    bool isLifted = false;
    double rest_depth = 0;

    static constexpr double ROW_W = 104, ROW_H = 56;
};

// Where the hovered row's tooltip box stands: [x1, y1, x2, y2] for a text `text_h` high.
plat::rect resource_tooltip_rect_get(double row_x, double row_y, double text_h);
