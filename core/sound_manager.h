#pragma once
// obj_sound_manager: the persistent owner of music and of the sounds started in a frame.
// Created once by the boot object, last, and kept for the whole program run.

#include <string_view>

#include "platform/engine.h"

class obj_sound_manager : public plat::instance {
public:
    std::string_view object_name() const override { return "obj_sound_manager"; }
    void on_create() override;

    bool isBgm = true;    // mirrors the user setting "isBgm"
};
