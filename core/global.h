#pragma once
// The program-wide constants, code tables and the `global` record.
//
// `global` holds the game's few global values: the current language and its word for IQ, the
// text colours, the per-frame card sway and the current room's manager. It is written at
// start-up by obj_global_vars, by `lang_switch` and by the game room's manager, and read
// everywhere; it lives for the whole program run. The settings that belong to the settings
// object itself (build kind, version, hand-over of a run) are fields of obj_global_vars
// (core/global_vars.h), reached through `global.vars`.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/draw.h"
#include "platform/engine.h"

// The program-wide "none": an empty slot, no callback or parameter, no target, an endless
// lifetime. The engine's "nothing found" is plat::NOONE (-4), a different value.
constexpr int NONE_VALUE = -5;

namespace VERSION_TYPE {
constexpr int DESKTOP = 1, MOBILE = 2;
}

namespace LANG_TYPE {
constexpr int KR = 1, EN = 2, JP = 3, CNS = 4, CNT = 5, TR = 6;
}

namespace FOCUS_TYPE {
constexpr int BASE = 1, EVENT_CHOICE = 2, RESULT = 5, CARD_LIST = 6, SKILL_EDIT = 8, MENU = 9,
              POPUP = 10, TUTORIAL = 11, HOUSE_AD = 13, CARD_PACK = 14;
}

// A callback takes exactly one parameter; an instance travels as its id, several values as
// an array. An empty function is "no callback" (NONE_VALUE in the game's tables).
using callback = std::function<void(const nlohmann::json& param)>;

struct global_st {
    int lang_type = LANG_TYPE::KR;
    std::string iq_text = "지능";

    plat::color text_color_brown = plat::make_color_rgb(102, 82, 88);
    plat::color text_color_rare_blue = plat::make_color_rgb(43, 159, 255);
    plat::color text_color_rare_purple = plat::make_color_rgb(189, 117, 198);
    plat::color text_color_rare_gold = plat::make_color_rgb(255, 222, 71);
    plat::color text_color_red = plat::make_color_rgb(234, 89, 102);

    // Card sway, recomputed every frame by obj_global_vars; the card face reads them.
    double card_d = 0;
    double card_chara_d = 0;
    double card_scale_factor = 0;

    // The current room's manager; the game room's manager sets it to itself.
    plat::handle_base manager;
    // The settings object (obj_global_vars), set when it is created.
    plat::handle_base vars;
};

inline global_st global;
