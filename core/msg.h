#pragma once
// Toasts, system messages and popups: three ways of telling the player something.
//
// A toast (obj_msg) rises from the centre of the room and is gone after 140 frames; a system
// message (obj_msg_sys) slides in at the bottom left, stays 300 frames and fades over the last
// 20. Both stack (a new one pushes the older ones of its kind up), take no clicks and are
// drawn above everything, the room-change fade included. A popup is a modal panel with a long
// text on the POPUP layer that any click closes, giving the previous layer back.

#include <string>
#include <string_view>

#include "platform/engine.h"

constexpr double MSG_DEPTH = -451;
constexpr int MSG_LIFETIME = 140;
constexpr int MSG_SYS_LIFETIME = 300;

class obj_msg : public plat::instance {
public:
    std::string_view object_name() const override { return "obj_msg"; }
    void on_step() override;
    void on_draw() override;
    plat::rect bbox() const override { return {0, 0, -1, -1}; }

    std::string text;
    int _lifetime = MSG_LIFETIME;
};

class obj_msg_sys : public plat::instance {
public:
    std::string_view object_name() const override { return "obj_msg_sys"; }
    void on_step() override;
    void on_draw() override;
    plat::rect bbox() const override { return {0, 0, -1, -1}; }

    std::string text;
    int _lifetime = MSG_SYS_LIFETIME;
    double margin = 48;
};

obj_msg* msg_create(const std::string& text);
obj_msg_sys* msg_sys_create(const std::string& text);
void popup_alert_create(const std::string& text);
