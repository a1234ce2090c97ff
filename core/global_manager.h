#pragma once
// obj_global_manager: the boot object. One instance is placed by the first room, rm_init; its
// creation seeds the generator (from the clock, except in debug builds, which keep the
// platform's fixed start seed) and creates the four persistent service objects in order,
// each fully set up before the next. It lives for the whole program run.

#include <string_view>

#include "platform/engine.h"

class obj_global_manager : public plat::instance {
public:
    std::string_view object_name() const override { return "obj_global_manager"; }
    void on_create() override;
    void on_step() override;
    void on_draw() override {}
    void on_key_release(int key) override;
};

constexpr const char* BOOT_ROOM = "rm_init";
// Registers rm_init, whose creation places the boot object once per program run.
void boot_room_register();
