#pragma once
// obj_click_manager: the persistent owner of all pointer input and of the current input
// layer. Created once by the boot object, after the settings object, and kept for the whole
// program run.

#include <string_view>

#include "core/global.h"
#include "platform/engine.h"

class obj_click_manager : public plat::instance {
public:
    std::string_view object_name() const override { return "obj_click_manager"; }
    void on_create() override;

    int focus_type = FOCUS_TYPE::BASE;
    int bef_focus_type = NONE_VALUE;
    bool isClickActive = true;
};
