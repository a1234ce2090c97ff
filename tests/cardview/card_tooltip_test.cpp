// The hover tooltip: where its box stands and how it is kept inside the room, what it draws,
// that text stays inside its boxes, one tooltip at a time, the tooltip holder of an overlay
// layer and the list card view.
#include "catalogues/pools.h"
#include "cardview_support.h"

using namespace cardview_test;

namespace {

TEST(tooltip_place, kept_32_pixels_inside_the_room) {
    struct row {
        double x, y, room_w, room_h, cx, cy;
    };
    const row rows[] = {
        {960, 700, 1920, 1080, 960, 300},     // free: 400 above the card
        {960, 300, 1920, 1080, 960, 142},     // near the top: moved down, may cover the card
        {100, 700, 1920, 1080, 382, 300},     // left edge
        {1900, 700, 1920, 1080, 1538, 300},   // right edge
        {960, 1600, 1920, 1080, 960, 938},    // below the room
        {382, 542, 1920, 1080, 382, 142},     // exactly at the margins: unchanged
        {300, 500, 600, 200, 218, 58},        // a room too small: right and bottom win
    };
    for (const row& r : rows) {
        const card_desc_place_st p = card_desc_place_get(r.x, r.y, r.room_w, r.room_h);
        EXPECT_DOUBLE_EQ(p.cx, r.cx) << r.x << "," << r.y;
        EXPECT_DOUBLE_EQ(p.cy, r.cy) << r.x << "," << r.y;
    }
}

// Draws one card's tooltip, or the tooltip of the topmost hovered card.
class tooltip_drawer : public plat::instance {
public:
    const card_inst_st* card = nullptr;
    double ax = 0, ay = 0;
    bool topmost = false;
    void on_draw() override {
        if (topmost) draw_card_desc_topmost();
        else if (card) draw_card_desc(ax, ay, *card);
    }
};

using tooltip = screen;

constexpr int BG = 0x30;

bool background(const plat::rgba& p) { return p.r == BG && p.g == BG && p.b == BG; }
bool white(const plat::rgba& p) { return p.r > 235 && p.g > 235 && p.b > 235; }

TEST_F(tooltip, boxes_divider_and_hint_box) {
    card_inst_st card;
    card_dress(card, CARD_TYPE::DECK_CHARA, tier_arr_get(TIER::COMMON).front());
    card.hint_text = "한 줄\n두 줄";
    auto* d = plat::create<tooltip_drawer>(0, 0, -300);
    d->card = &card, d->ax = 960, d->ay = 700;
    frames(1);
    plat::image shot = plat::harness::screenshot();
    // Main box from (610, 190) to (1310, 410); hint box from y 422 down.
    EXPECT_TRUE(white(px(shot, 614, 194)));
    EXPECT_TRUE(white(px(shot, 1306, 406)));
    EXPECT_TRUE(background(px(shot, 604, 300)));
    EXPECT_TRUE(background(px(shot, 960, 184)));
    int darkest = 765;                                    // the divider, 48 to 50 below the top
    for (double y = 236; y <= 242; y += 0.5) {
        const plat::rgba bar = px(shot, 700, y);
        darkest = std::min(darkest, bar.r + bar.g + bar.b);
    }
    EXPECT_LT(darkest, 100);
    EXPECT_TRUE(white(px(shot, 614, 230)));               // left of the divider's end
    EXPECT_TRUE(background(px(shot, 960, 416)));          // the gap between the boxes
    EXPECT_TRUE(white(px(shot, 614, 428)));               // the hint box
    card.hint_text = "";
    frames(1);
    shot = plat::harness::screenshot();
    EXPECT_TRUE(background(px(shot, 614, 428)));          // no hint, no second box
    // Silhouettes get nothing.
    card.card_type = CARD_TYPE::LOCK_CHARA;
    frames(1);
    shot = plat::harness::screenshot();
    EXPECT_TRUE(background(px(shot, 614, 194)));
}

TEST_F(tooltip, moved_inside_the_room_near_its_edges) {
    card_inst_st card;
    card_dress(card, CARD_TYPE::TOOL, tool_tier_arr_get(TIER::COMMON).front());
    auto* d = plat::create<tooltip_drawer>(0, 0, -300);
    d->card = &card, d->ax = 60, d->ay = 200;
    frames(1);
    const plat::image shot = plat::harness::screenshot();
    EXPECT_TRUE(white(px(shot, 36, 36)));
    EXPECT_TRUE(background(px(shot, 26, 36)));
    EXPECT_TRUE(background(px(shot, 36, 26)));
    EXPECT_TRUE(white(px(shot, 728, 248)));
    EXPECT_TRUE(background(px(shot, 738, 200)));
}

// Long texts shrink into their boxes: nothing is drawn in the gap between the main box and
// the hint box, nor left or right of the boxes.
TEST_F(tooltip, long_texts_stay_inside_their_boxes) {
    card_inst_st card;
    card_dress(card, CARD_TYPE::DECK_CHARA, tier_arr_get(TIER::COMMON).front());
    std::string longer;
    for (int i = 0; i < 40; ++i) longer += "[c_red]전투 시작 시[/c] 모든 적에게 피해 3, ";
    card.name = "아주아주아주 긴 이름 " + longer.substr(0, 200);
    card.desc_text = longer;
    card.hint_text = "[[보호] 피해를 한 번 막는다\n[[도발] 적이 먼저 공격한다";
    auto* d = plat::create<tooltip_drawer>(0, 0, -300);
    d->card = &card, d->ax = 960, d->ay = 700;
    frames(1);
    EXPECT_NE(plat::harness::save_screen("cardview_tooltip_long"), "");
    const plat::image shot = plat::harness::screenshot();
    for (double x = 560; x <= 1360; x += 2) {
        EXPECT_TRUE(background(px(shot, x, 414))) << x;   // between the boxes
        EXPECT_TRUE(background(px(shot, x, 418))) << x;
    }
    for (double y = 190; y <= 480; y += 2) {
        EXPECT_TRUE(background(px(shot, 600, y))) << y;
        EXPECT_TRUE(background(px(shot, 1320, y))) << y;
    }
}

TEST_F(tooltip, one_tooltip_the_topmost_hovered_card) {
    const int index = tier_arr_get(TIER::COMMON).front();
    face_host* back = face_make(900, 700, CARD_TYPE::DECK_CHARA, index, false, 0.6, -100);
    face_host* front = face_make(960, 700, CARD_TYPE::DECK_CHARA, index, false, 0.6, -110);
    face_host* later_same_depth = face_make(1020, 700, CARD_TYPE::DECK_CHARA, index, false, 0.6, -100);
    EXPECT_EQ(card_hover_topmost_get(), nullptr);
    back->isMouseOver = later_same_depth->isMouseOver = true;
    EXPECT_EQ(card_hover_topmost_get(), later_same_depth);
    front->isMouseOver = true;
    EXPECT_EQ(card_hover_topmost_get(), front);
    front->isRoomOut = true;
    EXPECT_EQ(card_hover_topmost_get(), later_same_depth);
    later_same_depth->focus_type = FOCUS_TYPE::CARD_PACK;
    EXPECT_EQ(card_hover_topmost_get(FOCUS_TYPE::BASE), back);
    EXPECT_EQ(card_hover_topmost_get(FOCUS_TYPE::CARD_PACK), later_same_depth);
    later_same_depth->destroy();
    EXPECT_EQ(card_hover_topmost_get(), back);

    // Drawn: one main box, over the topmost card only (anchored at 900: box from 550 to 1250).
    plat::create<tooltip_drawer>(0, 0, -300)->topmost = true;
    frames(1);
    const plat::image shot = plat::harness::screenshot();
    EXPECT_TRUE(white(px(shot, 554, 194)));
    EXPECT_TRUE(background(px(shot, 1290, 194)));
}

// The pointer over a card: its hover flag follows, as the card kinds of the game set it.
class hover_host : public face_host {
public:
    void on_mouse_enter() override { isMouseOver = true; }
    void on_mouse_leave() override { isMouseOver = false; }
};

TEST_F(tooltip, holder_draws_for_its_layer_and_a_living_hovered_card) {
    auto* card = plat::create<hover_host>(960, 700, -100);
    card_dress(*card, CARD_TYPE::VIEW_CHARA, tier_arr_get(TIER::COMMON).front());
    card->card_scale = 0.6;
    auto* holder = plat::create<obj_ui_card_desc>(0, 0, -202);
    auto* other_layer = plat::create<obj_ui_card_desc>(0, 0, -202);
    other_layer->focus_type = FOCUS_TYPE::CARD_PACK;
    card_desc_holders_show(*card, FOCUS_TYPE::BASE);
    EXPECT_EQ(holder->inst_card.get(), card);
    EXPECT_EQ(other_layer->inst_card.get(), nullptr);

    const auto box_shown = [&] {
        frames(1);
        return white(px(plat::harness::screenshot(), 614, 194));
    };
    EXPECT_FALSE(box_shown());                 // not hovered
    plat::harness::mouse_move(960, 700);
    EXPECT_TRUE(box_shown());
    holder->focus_type = FOCUS_TYPE::CARD_PACK;  // another layer is current
    EXPECT_FALSE(box_shown());
    holder->focus_type = FOCUS_TYPE::BASE;
    card->destroy();
    EXPECT_FALSE(box_shown());
}

TEST_F(tooltip, card_view_paints_its_card_and_shows_its_tooltip) {
    face_host* card = face_make(300, 300, CARD_TYPE::DECK_CHARA, tier_arr_get(TIER::BLUE).front(), false, 0.6);
    card->desc_text = "원래 카드의 설명";
    obj_ui_card* view = card_view_create(1000, 700, -150, plat::handle_base(card));
    EXPECT_EQ(view->shown_card(), card);
    EXPECT_DOUBLE_EQ(view->card_scale, 0.6);
    const plat::rect box = view->bbox();
    EXPECT_DOUBLE_EQ(box.x2 - box.x1, 150);
    EXPECT_DOUBLE_EQ(box.y2 - box.y1, 210);

    plat::create<tooltip_drawer>(0, 0, -300)->topmost = true;
    frames(1);
    plat::image shot = plat::harness::screenshot();
    // The view paints the blue frame at its own place, 0.6 times as large; the card stays put.
    EXPECT_TRUE(near(px(shot, 1000 - 0.6 * 133, 700), 43, 159, 255, 20));
    EXPECT_TRUE(near(px(shot, 300 - 0.6 * 133, 300), 43, 159, 255, 20));
    EXPECT_DOUBLE_EQ(card->x, 300);

    // Hovering a view of another card rebuilds nothing and shows that card's texts, at the view.
    plat::harness::mouse_move(1000, 700);
    frames(1);
    EXPECT_TRUE(view->isMouseOver);
    EXPECT_EQ(view->desc_text, "");
    EXPECT_EQ(card_hover_topmost_get(), view);
    shot = plat::harness::screenshot();
    EXPECT_TRUE(white(px(shot, 654, 194)));   // box of the view at (1000, 300)
    plat::harness::mouse_move(1800, 100);
    frames(1);
    EXPECT_FALSE(view->isMouseOver);

    // A view that shows itself (a skill view) rebuilds its own texts when the pointer enters.
    obj_ui_card* skill = plat::create<obj_ui_card>(500, 800, -150);
    card_dress(*skill, CARD_TYPE::VIEW_SKILL, card_index_list_get(card_family::skill).front());
    skill->inst_card = plat::handle<plat::instance>(skill);
    skill->desc_text = skill->hint_text = "stale";
    plat::harness::mouse_move(500, 800);
    frames(1);
    EXPECT_EQ(skill->desc_text, card_desc_text_get(*skill));
    EXPECT_EQ(skill->hint_text, card_hint_text_get(static_cast<const card_inst_st&>(*skill)));
    EXPECT_NE(skill->desc_text, "stale");
}

}  // namespace
