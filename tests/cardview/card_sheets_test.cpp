// Screens written for looking at: every unit card face on one sheet, every tool and skill
// face on another, and tooltips over a battle line and a hand (a unit's and a tool's).
#include <cmath>

#include "catalogues/pools.h"
#include "cardview_support.h"

using namespace cardview_test;

namespace {

using sheets = screen;

class hover_host : public face_host {
public:
    void on_mouse_enter() override { isMouseOver = true; }
    void on_mouse_leave() override { isMouseOver = false; }
};

class topmost_tooltip : public plat::instance {
public:
    void on_draw() override { draw_card_desc_topmost(); }
};

// Lays the cards out in a grid that fills the room; answers how many were placed.
int sheet_lay(const std::vector<std::pair<int, int>>& cards) {   // card type, card index
    const int n = int(cards.size());
    const int cols = int(std::ceil(std::sqrt(n * 1920.0 / 1080.0 * 382.0 / 282.0)));
    const int rows = (n + cols - 1) / cols;
    const double cw = 1920.0 / cols, ch = 1080.0 / rows;
    const double scale = std::min(cw / 282.0, ch / 382.0) * 0.96;
    for (int i = 0; i < n; ++i) {
        const auto [type, index] = cards[i];
        const bool enemy = type == CARD_TYPE::ENEMY;
        face_make(cw * (i % cols + 0.5), ch * (i / cols + 0.5), type, index, enemy, scale);
    }
    return n;
}

TEST_F(sheets, every_unit_card) {
    std::vector<std::pair<int, int>> cards;
    for (int index : card_index_list_get(card_family::unit)) {
        // A token met only in enemy formations shows its enemy face.
        const meta_card player = meta_card_get(CARD_TYPE::DECK_CHARA, index);
        cards.push_back({player.atk == 0 && player.hp == 0 ? CARD_TYPE::ENEMY : CARD_TYPE::DECK_CHARA, index});
    }
    EXPECT_GE(sheet_lay(cards), 120);
    frames(2);
    EXPECT_NE(plat::harness::save_screen("cardview_units"), "");
}

TEST_F(sheets, every_tool_and_skill_card) {
    std::vector<std::pair<int, int>> cards;
    for (int index : card_index_list_get(card_family::tool)) cards.push_back({CARD_TYPE::VIEW_TOOL, index});
    for (int index : card_index_list_get(card_family::skill)) cards.push_back({CARD_TYPE::VIEW_SKILL, index});
    EXPECT_GE(sheet_lay(cards), 58);
    frames(2);
    EXPECT_NE(plat::harness::save_screen("cardview_tools_skills"), "");
}

// The unit whose description and hint are the longest: the hardest tooltip to fit.
int longest_text_unit() {
    int best = 0;
    size_t best_len = 0;
    for (int index : tier_arr_sum_get(0, 3)) {
        card_inst_st c;
        card_dress(c, CARD_TYPE::DECK_CHARA, index);
        const size_t len = c.desc_text.size() + c.hint_text.size();
        if (len > best_len) best = index, best_len = len;
    }
    return best;
}

TEST_F(sheets, tooltip_over_a_row_of_cards) {
    live_room room;
    room.resources = {{RESOURCE_TYPE::BOOK, 3}, {RESOURCE_TYPE::TARVISH, 2}};
    room.enter();
    const std::vector<int> units = tier_arr_get(TIER::COMMON);
    const int longest = longest_text_unit();
    for (int i = 0; i < 7; ++i) {
        auto* c = plat::create<hover_host>(420 + 180 * i, 480, -100);
        card_dress(*c, CARD_TYPE::CHARA, i == 3 ? longest : units[i % units.size()]);
        c->card_scale = 0.6;
    }
    const std::vector<int> tools = tool_tier_arr_get(TIER::BLUE);
    for (int i = 0; i < 5; ++i) {
        auto* c = plat::create<hover_host>(600 + 180 * i, 900, -110 - i);
        card_dress(*c, i % 2 ? CARD_TYPE::TOOL : CARD_TYPE::DECK_CHARA, i % 2 ? tools[i % tools.size()] : units[(i + 5) % units.size()]);
        c->card_scale = 0.6;
    }
    plat::create<topmost_tooltip>(0, 0, -300);
    plat::harness::mouse_move(420 + 180 * 3, 480);
    frames(2);
    EXPECT_NE(plat::harness::save_screen("cardview_tooltip"), "");
    // A hovered hand tool: its kind in the title, its status names and use text, its hint.
    plat::harness::mouse_move(600 + 180 * 3, 900);
    frames(2);
    EXPECT_NE(plat::harness::save_screen("cardview_tooltip_tool"), "");
    room.leave();
}

}  // namespace
