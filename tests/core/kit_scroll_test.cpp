// Scrollers and the card-list overlay: the bounds they keep, when a drag starts and what a
// release clicks, and closing the overlay.

#include <vector>

#include "core/fade.h"
#include "core/scroll.h"
#include "core/widgets.h"
#include "kit_support.h"

namespace kit_test {
namespace {

struct card_list : kit_fixture {
    // A pile of `count` stand-in cards behind list type 3, shown as test views.
    void pile(int count) {
        cards.clear();
        for (int i = 0; i < count; ++i) cards.emplace_back(card(-400, -400));
        room.on_card_list_get = [this](int list_type) {
            return list_type == 3 ? cards : std::vector<plat::handle_base>{};
        };
        room.on_card_view_create = [](double x, double y, double depth, const plat::handle_base&) {
            return plat::create<test_view>(x, y, depth);
        };
    }
    std::vector<test_view*> views() { return plat::all<test_view>(); }
    double first_view_x() {
        double best = 1e9;
        for (test_view* v : views()) best = std::min(best, v->x);
        return best;
    }

    std::vector<plat::handle_base> cards;
};

TEST_F(card_list, views_stand_in_two_rows_and_scroll_only_past_ten) {
    struct limit_case {
        int count;
        double limit_left;
    };
    const limit_case cases[] = {{0, 0}, {10, 0}, {11, -160}, {12, -460}, {13, -460}, {14, -760}, {15, -760}};
    for (const limit_case& c : cases) {
        SCOPED_TRACE(c.count);
        pile(c.count);
        obj_card_list_manager* m = ui_card_list_create(3);
        ASSERT_NE(m, nullptr);
        EXPECT_DOUBLE_EQ(m->limit_left, c.limit_left);
        EXPECT_DOUBLE_EQ(m->limit_right, 0);
        EXPECT_EQ(int(views().size()), c.count);
        for (test_view* v : views()) {
            EXPECT_EQ(v->focus_type, FOCUS_TYPE::CARD_LIST);
            EXPECT_DOUBLE_EQ(v->depth, -220);
        }
        if (c.count == 15) {
            const std::vector<test_view*> vs = views();
            EXPECT_DOUBLE_EQ(vs[13]->x, 300 + 300 * 6);
            EXPECT_DOUBLE_EQ(vs[13]->y, 600);
            EXPECT_DOUBLE_EQ(vs[14]->x, 300 + 300 * 7);
            EXPECT_DOUBLE_EQ(vs[14]->y, 300);
        }
        card_list_close();
        frames(1);
        for (plat::handle_base& h : cards) h.destroy();
    }
}

TEST_F(card_list, a_short_press_clicks_the_view_and_moves_nothing) {
    pile(12);
    std::vector<int> clicked;
    ui_card_list_create(3, [&](const nlohmann::json& p) { clicked.push_back(p.get<int>()); }, 7);
    frames(1);
    press(300, 300);
    move(312, 310);
    frames(2);
    release(312, 310);
    frames(1);
    EXPECT_EQ(clicked, std::vector<int>{7});
    EXPECT_DOUBLE_EQ(first_view_x(), 300);
}

TEST_F(card_list, a_drag_stops_at_the_bound_and_its_release_clicks_nothing) {
    pile(11);   // may move 160 px to the left
    int clicked = 0;
    ui_card_list_create(3, [&](const nlohmann::json&) { ++clicked; });
    frames(1);
    press(600, 300);
    move(570, 300);
    frames(1);                          // 30 px of travel: the drag starts, nothing moves
    EXPECT_DOUBLE_EQ(first_view_x(), 300);
    move(100, 300);
    frames(1);                          // wants 0.6 x 470 px, gets the bound
    EXPECT_DOUBLE_EQ(first_view_x(), 140);
    move(-300, 300);
    frames(3);
    release(-300, 300);
    frames(30);
    EXPECT_DOUBLE_EQ(first_view_x(), 140);
    // Back the other way: never beyond where the views were made.
    press(600, 450);
    move(640, 450);
    frames(1);
    move(1900, 450);
    frames(1);
    EXPECT_DOUBLE_EQ(first_view_x(), 300);
    release(1900, 450);
    EXPECT_EQ(clicked, 0);
}

TEST_F(card_list, a_released_drag_glides_and_slows_to_a_stop) {
    pile(15);
    int clicked = 0;
    ui_card_list_create(3, [&](const nlohmann::json&) { ++clicked; });
    frames(1);
    press(900, 300);
    move(870, 300);
    frames(1);
    move(820, 300);
    frames(1);                          // 0.6 x 50 = 30 px
    const double at_release = first_view_x();
    EXPECT_NEAR(at_release, 270, 1);   // the pointer lands on whole window pixels
    release(820, 300);                  // over a view: the glide swallows the click
    const double after_one = first_view_x();
    frames(120);
    const double stopped = first_view_x();
    frames(10);
    EXPECT_LT(after_one, at_release);
    EXPECT_LT(stopped, after_one);
    EXPECT_DOUBLE_EQ(first_view_x(), stopped);
    EXPECT_EQ(clicked, 0);
}

TEST_F(card_list, closing_removes_the_overlay_at_once_and_restores_the_layer) {
    pile(4);
    cm->focus_type = FOCUS_TYPE::EVENT_CHOICE;
    auto* other = plat::create<obj_fade>(0, 0, -100);   // dimming of the layer below stays
    ui_card_list_create(3);
    EXPECT_EQ(cm->focus_type, FOCUS_TYPE::CARD_LIST);
    EXPECT_EQ(cm->bef_focus_type, FOCUS_TYPE::EVENT_CHOICE);
    frames(10);
    plat::harness::click(plat::ROOM_WIDTH / 2.0, plat::ROOM_HEIGHT - 128);
    frames(1);
    EXPECT_EQ(cm->focus_type, FOCUS_TYPE::EVENT_CHOICE);
    EXPECT_EQ(cm->bef_focus_type, NONE_VALUE);
    EXPECT_TRUE(views().empty());
    EXPECT_EQ(plat::count<obj_card_list_manager>(), 0);
    int list_buttons = 0;
    for (auto* b : plat::all<ui_button_kind>()) list_buttons += b->focus_type == FOCUS_TYPE::CARD_LIST;
    EXPECT_EQ(list_buttons, 0);
    ASSERT_EQ(plat::count<obj_fade>(), 1);
    EXPECT_EQ(plat::first<obj_fade>(), other);
    // The cards themselves are not the overlay's.
    for (const plat::handle_base& h : cards) EXPECT_TRUE(h.alive());
}

using scroller = kit_fixture;

TEST_F(scroller, bounds_come_from_the_children_sticking_out) {
    auto* s = plat::create<obj_scroll>(0, 0, -100);
    s->func_limit_set();
    EXPECT_DOUBLE_EQ(s->limit_left, 0);
    EXPECT_DOUBLE_EQ(s->limit_right, 0);

    // Across: children from x 100 to 2400 stick out 530 px past the right edge.
    for (double x : {100.0, 1200.0, 2400.0}) s->scroll_child_arr.emplace_back(card(x, 500));
    s->func_limit_set();
    EXPECT_DOUBLE_EQ(s->limit_left, -530 - 128);
    EXPECT_DOUBLE_EQ(s->limit_right, 0);
    s->func_limit_set(40);
    EXPECT_DOUBLE_EQ(s->limit_left, -530 - 40);

    // Up and down: a list that fits still moves by the margin both ways.
    auto* v = plat::create<obj_scroll>(0, 0, -100);
    v->isHori = false;
    v->scroll_child_arr.emplace_back(card(500, 500));
    v->func_limit_set();
    EXPECT_DOUBLE_EQ(v->limit_top, -128);
    EXPECT_DOUBLE_EQ(v->limit_bottom, 128);
}

TEST_F(scroller, moves_its_children_within_bounds_and_ends_them_with_it) {
    auto* s = plat::create<obj_scroll>(0, 0, -100);
    test_card* a = card(100, 500);
    test_card* b = card(2400, 500);
    s->scroll_child_arr = {plat::handle_base(a), plat::handle_base(b)};
    s->func_limit_set(0);    // may move 530 px left
    frames(1);
    press(1000, 300);
    move(1030, 300);
    frames(1);
    move(-2000, 300);
    frames(1);
    EXPECT_DOUBLE_EQ(a->x, 100 - 530);
    EXPECT_DOUBLE_EQ(b->x, 2400 - 530);
    EXPECT_DOUBLE_EQ(s->scroll_x, -530);
    release(-2000, 300);

    // A slow drag: under 1.8 px a frame stops after its first step.
    press(1000, 300);
    move(1025, 300);
    frames(1);
    move(1026.5, 300);
    frames(1);
    const double moved_once = a->x;
    EXPECT_GT(moved_once, 100 - 530);
    move(1028, 300);
    frames(1);
    EXPECT_DOUBLE_EQ(a->x, moved_once);   // needs 20 px of travel again
    release(1028, 300);

    const plat::handle_base ha(a), hb(b);
    s->destroy();
    frames(1);
    EXPECT_FALSE(ha.alive());
    EXPECT_FALSE(hb.alive());
}

}  // namespace
}  // namespace kit_test
