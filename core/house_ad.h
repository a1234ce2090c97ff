#pragma once
// The house-ad overlay of the mobile build: a light-blue screen on which pictures of the
// game's unit cards scroll by, with a countdown of the seconds left. It cannot be closed:
// input is held off while it shows (whatever else switches it on) and comes back when it ends
// by itself, 70 + 60 x seconds frames after it began. The room goes on running beneath it.
// Shown only while obj_global_vars::isMobileAD is set; ending it clears isTitleAD.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"

constexpr int AD_SHOW_DEFAULT_SECONDS = 15;
constexpr double AD_DEPTH = -452;
constexpr int AD_PICTURES = 16;

class obj_ad : public plat::instance {
public:
    std::string_view object_name() const override { return "obj_ad"; }
    void on_create() override;
    void on_alarm(int index) override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;
    plat::rect bbox() const override { return {0, 0, -1, -1}; }

    int second = AD_SHOW_DEFAULT_SECONDS;
    double margin = 32;
    std::vector<std::string> spr_arr;
    double xoff = 0;
};

void ad_show(int seconds = AD_SHOW_DEFAULT_SECONDS);
