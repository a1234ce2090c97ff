#pragma once
// What a card on screen is made of, below the engine's instance: the catalogue fields and
// live stats (`card_st`) plus everything the card face, the card texts and the tooltip read.
//
// The battle engine's `obj_card` derives from `plat::instance` and from `card_inst_st`, so
// the presentation code paints and describes a card without knowing the battle engine. Any
// object that shows a card (a reward tile, a dictionary view) may do the same. Values are
// those a card has when the factory has made it; the factory and the battle change them.

#include <string>
#include <vector>

#include "catalogues/card.h"
#include "core/global.h"
#include "platform/draw.h"

struct card_inst_st : card_st {
    virtual ~card_inst_st() = default;

    // Looks.
    std::string card_sprite;                 // the face background (the instance's own sprite)
    plat::color border_color = plat::c_white;
    plat::color card_blend = plat::c_white;  // tint of the whole face
    double card_alpha = 1;
    double card_scale = 0.6;
    double scroll_y = 0;
    double yoff = 0;
    bool isRoomOut = false;

    // Place in the battle. Being dragged (isPicked), the input layer of its creation
    // (focus_type) and its click action (onClickScript, onClickParam) belong to the
    // instance's input side (core/ui_kinds.h card_kind).
    int arr_index = NONE_VALUE;              // slot in its line
    bool isMouseOver = false;

    // Statuses: the live list, what a revived card returns to, and one flag per status the
    // engine tests often (set by cc_update from cc_arr).
    std::vector<int> cc_arr_origin;
    bool isCcProtect = false, isCcTaunt = false, isCcRevive = false, isCcWind = false,
         isCcPoison = false, isCcSacrifice = false, isCcIce = false, isCcRecycle = false,
         isCcDecompo = false;

    // Resource shown in the texts: the changed resource type, and the one the effect uses.
    int rt_change_type = NONE_VALUE;
    int meta_resource_type = NONE_VALUE;

    // Texts, rebuilt when the pointer enters the card and when its statuses change.
    std::string desc_text;
    std::string hint_text;
    std::string use_text;
    std::string card_type_name;
};
