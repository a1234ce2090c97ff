// The card dictionary: every collectible unit or tool card on a dragged strip, found cards
// with their gain counts and the rest as silhouettes.
#include <algorithm>
#include <cmath>

#include "battle/card.h"
#include "cardview/cardview.h"
#include "catalogues/catalogues.h"
#include "core/helpers.h"
#include "core/scroll.h"
#include "core/sound_manager.h"
#include "core/text.h"
#include "core/user_data.h"
#include "run/menu_kit.h"
#include "run/menus.h"

using nlohmann::json;

namespace {

// Shows one of two tabs, units or tools, and rebuilds the strip at each change. Its step marks the
// cards far off the screen, and its draw shows the description of a card under the pointer.
class obj_dict_manager : public plat::instance {
public:
    std::string_view object_name() const override { return "obj_dict_manager"; }
    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void dict_ui_create();
    void dict_ui_list_create();

    int dict_tab_type = 1;
    plat::handle<obj_scroll> ui_scroll;
    int cull_frame = 0;
};

obj_dict_manager* dict_manager() { return dynamic_cast<obj_dict_manager*>(global.manager.get()); }

void obj_dict_manager::on_create() {
    depth = -250;
    // Only 1 (units) and 3 (tools) exist; any other stored value falls to 1. The tab button relies
    // on this when it flips between the two.
    dict_tab_type = user_var_int("dict_tab_type", 1) == 3 ? 3 : 1;
    dict_ui_create();
    menu::input_on_after(50);
}

void obj_dict_manager::dict_ui_create() {
    using namespace menu;
    auto* bg = plat::create<obj_background>(CX, CY, D_BG);
    bg->sprite_index = "spr_bg00";
    const double bw = plat::sprite_get_width("spr_bg00"), bh = plat::sprite_get_height("spr_bg00");
    // Each axis is scaled by itself to fill the screen; the test avoids a division by zero when
    // the sprite has no size.
    if (bw > 0 && bh > 0) {
        bg->image_xscale = W / bw;
        bg->image_yscale = H / bh;
    }
    back(128, 48, 240, 80, [](const json&) { rm_go(RM_TITLE); });
    global.manager = plat::handle_base(this);
    fade_in();
    dict_ui_list_create();
}

void obj_dict_manager::dict_ui_list_create() {
    using namespace menu;
    // The cards are not filed under a name like the labels, scroll and buttons, so the previous
    // tab's cards are removed by hand before new ones are made.
    for (obj_card* c : plat::all<obj_card>()) c->destroy();
    const bool unit = dict_tab_type == 1;
    const std::vector<int> set = unit ? tier_arr_sum_get(0, 3) : tool_tier_arr_sum_get(0, 3);
    const json found_arr = user_var_get(unit ? "chara_find_arr" : "tool_find_arr", json::array());
    const json found = found_arr.is_array() ? found_arr : json::array();
    const bool show_all = vars_get() && vars_get()->isTest;

    auto* scroll = plat::create<obj_scroll>(0, 100, D_BASE + 5);
    inst_set_sprite_nine(*scroll, "spr_ui_dot", W, 800);
    scroll->image_blend = plat::c_black;
    scroll->image_alpha = 0.6;
    scroll->isHori = true;
    ui_set(scroll, *this, "ui_scroll");
    ui_scroll = plat::handle<obj_scroll>(scroll);

    std::vector<plat::instance*> labels;
    for (size_t i = 0; i < set.size(); ++i) {
        const int index = set[i];
        // Kept apart from show_all: the test flag uncovers the card faces, but the gain label
        // still needs a card that was really found.
        const bool really = array_contains(found, index);
        const int type = really || show_all ? (unit ? CARD_TYPE::VIEW_CHARA : CARD_TYPE::VIEW_TOOL)
                                            : (unit ? CARD_TYPE::LOCK_CHARA : CARD_TYPE::LOCK_TOOL);
        // Fills columns of two from left to right: i = 5 gives column 2, lower row, so x = 128 +
        // 500 = 628 and y = 700.
        const double x = 128 + 250.0 * double(i / 2), y = 350 + 350.0 * double(i % 2);
        card_inst_st* card = card_create(x, y, type, index);
        card->card_scale = 0.6;
        // The factory wrote the texts; only the status flags are brought up to date here.
        cc_flags_update(*card, nullptr);
        if (plat::instance* inst = card_instance_get(card)) {
            inst->depth = D_BASE;
            scroll->scroll_child_arr.emplace_back(inst);
        }
        if (really) {
            // Gains are looked up under the deck and tool types, not under the view type the card
            // was created with.
            const int cnt = record_card_gain_get(unit ? CARD_TYPE::DECK_CHARA : CARD_TYPE::TOOL, index);
            auto* l = label(x, y + 140, 220, 40, text_value_create(text_get(TEXT_SECTION::UI, "times_get", "{times}회 획득"),
                                                                  {{"times", cnt}}),
                            plat::c_white, 1.2, D_BASE - 1);
            l->line_size = 1;
            scroll->scroll_child_arr.emplace_back(l);
            labels.push_back(l);
        }
    }
    ui_set_arr(labels, *this, "ui_dict_ui_arr");
    // Fourteen cards make seven columns, the last centred at 1628; the limits are set only for
    // longer sets, after all the children have been added.
    if (set.size() > 14) scroll->func_limit_set(64);

    size_t f = 0;
    // Counts only integers that belong to this tab's set, and tests the type before get<int>,
    // which throws on a string.
    for (const json& e : found)
        if (e.is_number_integer() && std::find(set.begin(), set.end(), e.get<int>()) != set.end()) ++f;
    auto* count = label(900, H - 80, 400, 80, std::to_string(f) + "/" + std::to_string(set.size()), plat::c_white, 2);
    count->line_size = 2;
    ui_set(count, *this, "ui_label_count");

    auto* tab = but(282, H - 80, 500, 96, unit ? text_get(TEXT_SECTION::UI, "chara", "캐릭터") : text_get(TEXT_SECTION::UI, "tools", "도구"),
                    1.5, [](const json&) {
                        auto* m = dict_manager();
                        if (!m) return;
                        m->dict_tab_type = m->dict_tab_type == 1 ? 3 : 1;
                        m->dict_ui_list_create();
                        sfx_play("snd_but");
                    });
    ui_set(tab, *this, "ui_but_change");
    // At 0 the next step does its check, so the new cards have their isRoomOut flag at once and
    // not some steps later.
    cull_frame = 0;
    on_step();
}

void obj_dict_manager::on_step() {
    // Does the work on every seventh call: counts 0, 7, 14 and so on.
    if (cull_frame++ % 7 != 0) return;
    // Half the screen plus 400, measured from the card's centre; the margin keeps a card in while
    // part of it still shows, and allows for movement between two checks.
    const double reach = menu::W / 2 + 400;
    for (obj_card* c : plat::all<obj_card>()) c->isRoomOut = std::abs(c->x - menu::CX) > reach;
}

void obj_dict_manager::on_draw() {
    if (focus_type_get() != FOCUS_TYPE::BASE) return;
    for (obj_card* c : plat::all<obj_card>())
        if (c->isMouseOver && !c->isRoomOut) {
            draw_card_desc(c->x, c->y, *c);
            return;
        }
}

}  // namespace

// The reward actions record the gains; the weak definition gives way to theirs when linked.
__attribute__((weak)) int record_card_gain_get(int card_type, int card_index) {
    const json st = user_var_get("total_card_gain_st", NONE_VALUE);
    if (!st.is_object()) return 0;
    // A missing or unreadable entry counts as 0, and a negative one is raised to 0.
    return std::max(0, user_number_int(struct_get_default(st, key_two(card_type, card_index), 0), 0));
}

void dict_room_add() {
    plat::room_add({RM_DICT, 0x000000, [] { plat::create<obj_dict_manager>(0, 0, -250); }});
}
