#pragma once
// Room changes and fades.
//
// obj_fade is a full-room rectangle of one colour whose alpha glides toward `dest_alpha` by
// `add_alpha` a frame; it may leave a rectangular hole (the tutorial's spotlight). It carries
// an input layer so that closing the layer fades it out; once its target is 0 and its alpha
// has reached 0 (or below: a hidden fade that is then closed) it removes itself. It is drawn
// with its alpha clamped to 0..1. It takes no clicks.
//
// `rm_go` switches input off, plays a beep, fades to black over 20 frames and changes the room
// then; input stays off until the next room's screen switches it on.

#include <string>
#include <string_view>

#include "core/ui_kinds.h"

class obj_fade : public ui_layered {
public:
    std::string_view object_name() const override { return "obj_fade"; }
    void on_create() override;
    void on_step() override;
    void on_draw() override;
    close_rank close_order() const override { return close_rank::fade; }
    plat::rect bbox() const override { return {0, 0, -1, -1}; }   // takes no clicks
    double* var_ref(std::string_view name) override;   // the hole's corners can be eased

    plat::color color = plat::c_black;
    double dest_alpha = 1;
    double add_alpha = 0.04;
    bool isOpen = false;
    double open_x1 = 300, open_y1 = 300, open_x2 = 400, open_y2 = 500;
};

constexpr int RM_GO_FRAMES = 20;

void rm_go(std::string_view room);
// The same as a button callback: the parameter is the room's name.
void rm_go_script(const nlohmann::json& room);
