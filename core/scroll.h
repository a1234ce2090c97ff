#pragma once
// Scrollers and the card-list overlay.
//
// obj_scroll moves the instances handed to it along one axis when the player drags anywhere
// inside its area, and owns them: ending the scroller ends them. obj_card_list_manager moves
// every list card view sideways and belongs to a card-list overlay. Both wait for 20 pixels
// of pointer travel before they follow the pointer at 0.6 of its motion, and glide after the
// release with a speed that falls by 0.92 a frame until a step is under 1 pixel; the offset
// never leaves the bounds.
//
// `ui_card_list_create` opens the card-list overlay of one pile of the game room: a dimmed
// layer CARD_LIST with the pile's cards as list card views in two rows and a close button.
// The core knows neither the piles nor the card views: it reaches them through kit_game_room
// (card_list_get, card_view_create, card_view_desc_draw).

#include <functional>
#include <vector>

#include "core/ui_kinds.h"
#include "platform/engine.h"

// One axis of a scroller's movement.
struct scroll_motion {
    bool isPressed = false;
    bool isScroll = false;
    double click_x = 0, click_y = 0;
    double real_dist = 0;

    // Runs one step on the axis; `offset` is kept within [lo, hi] and `shift` is called with
    // the distance the instances move. Answers whether the moving part of the step ran.
    bool step(bool horizontal, double mx, double my, double& offset, double lo, double hi,
              const std::function<void(double)>& shift);
};

class obj_scroll : public ui_layered, public scroll_motion {
public:
    std::string_view object_name() const override { return "obj_scroll"; }
    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;
    void on_mouse_press() override;
    void on_global_release() override;
    close_rank close_order() const override { return close_rank::scroll; }

    // Bounds from the children as they stand now.
    void func_limit_set(double margin = 128);

    bool isHori = true;
    std::vector<plat::handle_base> scroll_child_arr;
    double scroll_x = 0, scroll_y = 0;
    double limit_left = 0, limit_right = 0, limit_top = 0, limit_bottom = 0;
};

class obj_card_list_manager : public ui_layered, public scroll_motion {
public:
    std::string_view object_name() const override { return "obj_card_list_manager"; }
    void on_step() override;
    void on_draw() override;
    void on_mouse_press() override;
    void on_global_release() override;
    plat::rect bbox() const override;

    double area_width = plat::ROOM_WIDTH;
    double area_height = 800;
    double scroll_x = 0;
    double limit_left = 0, limit_right = 0;
    std::function<void()> func_close;
};

constexpr double CARD_LIST_X0 = 300, CARD_LIST_Y0 = 300, CARD_LIST_STEP = 300;

// Opens the overlay; a click on a view calls the callback with the parameter (no callback:
// the views take no clicks). Answers the overlay's scroller.
obj_card_list_manager* ui_card_list_create(int list_type, callback script = {},
                                           nlohmann::json param = NONE_VALUE);
// Closes every card-list overlay at once and gives the previous layer back.
void card_list_close();
