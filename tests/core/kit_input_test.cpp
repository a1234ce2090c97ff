// Pointer input through the layers: presses and releases, buttons, card taps and drags, and
// the hand-offs to the game room, the reward screen and the tutorial.
#include <gtest/gtest.h>

#include "core/click_manager.h"
#include "core/fade.h"
#include "core/widgets.h"
#include "kit_support.h"

using namespace kit_test;
using nlohmann::json;

namespace {

struct input : kit_fixture {
    obj_ui_but* button(double x, double y, int layer, std::vector<int>* log, int tag,
                       double depth = -150) {
        auto* b = plat::create<obj_ui_but>(x, y, depth);
        b->focus_type = layer;
        b->onClickScript = [log](const json& p) { log->push_back(p.get<int>()); };
        b->onClickParam = tag;
        return b;
    }
    // Press on the card, hold for `steps` steps counting the press frame, release there.
    void hold(double x, double y, int steps) {
        press(x, y);
        frames(steps - 1);
    }
    std::vector<int> clicks;
    std::vector<int> drops;                   // ids of cards handed to card_drag_drop
    std::vector<std::pair<int, int>> interacts;
    void route_drops() {
        room.on_card_drag_drop = [this](card_kind& c) { drops.push_back(c.id()); };
        room.on_card_interact_check = [this](card_kind& c, card_kind& t) {
            interacts.emplace_back(c.id(), t.id());
        };
    }
};

TEST_F(input, a_release_reaches_only_buttons_of_the_current_layer) {
    struct row { int current; int button_layer; bool called; };
    const row rows[] = {
        {FOCUS_TYPE::BASE, FOCUS_TYPE::BASE, true},
        {FOCUS_TYPE::MENU, FOCUS_TYPE::BASE, false},
        {FOCUS_TYPE::MENU, FOCUS_TYPE::MENU, true},
        {FOCUS_TYPE::POPUP, FOCUS_TYPE::CARD_PACK, false},
        {FOCUS_TYPE::RESULT, FOCUS_TYPE::RESULT, true},
        {FOCUS_TYPE::CARD_LIST, FOCUS_TYPE::CARD_LIST, true},
        {FOCUS_TYPE::EVENT_CHOICE, FOCUS_TYPE::EVENT_CHOICE, true},
        {FOCUS_TYPE::EVENT_CHOICE, FOCUS_TYPE::BASE, false},
        {FOCUS_TYPE::TUTORIAL, FOCUS_TYPE::TUTORIAL, true},
        {FOCUS_TYPE::CARD_PACK, FOCUS_TYPE::CARD_PACK, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "current " << r.current << " button " << r.button_layer);
        clicks.clear();
        cm->focus_type = r.current;
        auto* b = button(500, 500, r.button_layer, &clicks, 7);
        press(500, 500);
        EXPECT_TRUE(cm->isPressed);   // a press takes a button of any layer
        release(500, 500);
        EXPECT_FALSE(cm->isPressed);
        EXPECT_EQ(clicks.size(), r.called ? 1u : 0u);
        b->destroy();
    }
}

TEST_F(input, press_here_release_there) {
    button(300, 300, FOCUS_TYPE::BASE, &clicks, 1);
    button(900, 300, FOCUS_TYPE::BASE, &clicks, 2);
    // Pressed over nothing: the release over a button does nothing.
    press(600, 800);
    EXPECT_FALSE(cm->isPressed);
    release(300, 300);
    EXPECT_TRUE(clicks.empty());
    // Pressed on one button, released over the other: the other one is clicked.
    press(300, 300);
    release(900, 300);
    EXPECT_EQ(clicks, std::vector<int>{2});
    // Another object clearing isPressed cancels the click.
    press(300, 300);
    cm->isPressed = false;
    release(300, 300);
    EXPECT_EQ(clicks, std::vector<int>{2});
}

TEST_F(input, overlapping_buttons_lower_depth_then_nearer_wins) {
    button(500, 500, FOCUS_TYPE::BASE, &clicks, 1, -150);
    button(520, 500, FOCUS_TYPE::BASE, &clicks, 2, -160);
    plat::harness::click(505, 500);
    EXPECT_EQ(clicks, std::vector<int>{2});
    clicks.clear();
    button(540, 500, FOCUS_TYPE::BASE, &clicks, 3, -160);
    plat::harness::click(535, 500);   // 2 and 3 at equal depth; 3 is nearer
    EXPECT_EQ(clicks, std::vector<int>{3});
    // A button of another layer at a lower depth does not shadow the layer's own.
    clicks.clear();
    button(535, 500, FOCUS_TYPE::MENU, &clicks, 4, -300);
    plat::harness::click(535, 500);
    EXPECT_EQ(clicks, std::vector<int>{3});
}

TEST_F(input, a_callback_learns_the_widget_it_was_called_for) {
    auto* b = plat::create<obj_ui_but>(400, 400, -150);
    int seen = NONE_VALUE;
    b->onClickScript = [&seen](const json&) { seen = click_invoker().id(); };
    plat::harness::click(400, 400);
    EXPECT_EQ(seen, b->id());
    EXPECT_EQ(click_invoker().id(), plat::NOONE);
}

TEST_F(input, tap_or_drag_by_the_steps_held) {
    route_drops();
    struct row { int steps; bool drag; };
    for (const row& r : {row{2, false}, row{7, false}, row{8, true}, row{20, true}}) {
        SCOPED_TRACE(r.steps);
        drops.clear();
        audio().plays.clear();
        auto* c = card(800, 600);
        auto* other = card(300, 600);
        other->depth = -90;
        hold(800, 600, r.steps);
        EXPECT_EQ(cm->isDrag, r.drag);
        EXPECT_EQ(c->isPicked, r.drag);
        if (r.drag) {
            EXPECT_EQ(c->depth, -110);
            EXPECT_EQ(other->depth, -100);   // the same card type rises to -100
        }
        release(800, 600);
        EXPECT_FALSE(cm->isDrag);
        EXPECT_FALSE(c->isPicked);
        EXPECT_EQ(cm->inst_drag.id(), plat::NOONE);
        EXPECT_EQ(drops.size(), r.drag ? 1u : 0u);
        // A tap flips at the press and again at the release; a drag only at the press.
        EXPECT_EQ(audio().count("snd_card_flip"), r.drag ? 1 : 2);
        c->destroy();
        other->destroy();
    }
}

TEST_F(input, a_button_or_an_uncontrollable_card_never_becomes_a_drag) {
    auto* b = button(500, 500, FOCUS_TYPE::BASE, &clicks, 1);
    b->isControllable = true;   // even a controllable button is no card
    hold(500, 500, 12);
    EXPECT_FALSE(cm->isDrag);
    release(500, 500);
    EXPECT_EQ(clicks.size(), 1u);

    auto* c = card(1200, 500);
    c->isControllable = false;
    hold(1200, 500, 12);
    EXPECT_FALSE(cm->isDrag);
    release(1200, 500);
}

TEST_F(input, a_dragged_card_follows_the_pointer_and_is_routed_on_release) {
    route_drops();
    auto* c = card(800, 600);
    hold(800, 600, 8);
    ASSERT_TRUE(cm->isDrag);
    move(900, 700);
    frames(1);
    // A fifth of the way at speed 1 (the pointer lands on the window's pixel grid).
    const double mx = plat::mouse_x(), my = plat::mouse_y();
    ASSERT_NEAR(mx, 900, 1.2);
    EXPECT_NEAR(c->x, 800 + (mx - 800) * 0.2, 1e-9);
    EXPECT_NEAR(c->y, 600 + (my - 600) * 0.2, 1e-9);
    cm->drag_speed_factor = drag_speed_factor_battle(3);
    const double x1 = c->x;
    frames(1);
    EXPECT_NEAR(c->x, x1 + (mx - x1) * 0.4, 1e-9);

    // Over another card: the interaction with that card.
    auto* target = card(1500, 300, 1, -50);
    c->x = 1500;
    c->y = 300;
    release(1510, 300);
    ASSERT_EQ(interacts.size(), 1u);
    EXPECT_EQ(interacts[0], std::make_pair(c->id(), target->id()));
    EXPECT_TRUE(drops.empty());

    // Over nothing else: the drop.
    hold(1500, 300, 8);
    ASSERT_TRUE(cm->isDrag);
    c->x = 200;
    c->y = 900;
    release(200, 900);
    EXPECT_EQ(drops, std::vector<int>{c->id()});
}

TEST_F(input, the_two_cards_nearest_the_pointer_turn_green_while_dragging) {
    auto* c = card(800, 600);
    auto* under = card(820, 610, 1, -50);
    auto* far = card(1500, 200, 1, -50);
    hold(800, 600, 8);
    ASSERT_TRUE(cm->isDrag);
    frames(14);
    const plat::color green = plat::make_color_rgb(0, 255, 0);
    EXPECT_EQ(c->image_blend, green);
    EXPECT_EQ(under->image_blend, green);
    EXPECT_EQ(far->image_blend, plat::c_white);
    release(800, 600);
    EXPECT_EQ(under->image_blend, plat::c_white);
}

TEST_F(input, battle_half_pending_requests_and_input_off_silence_presses) {
    route_drops();
    card(800, 600);
    button(300, 300, FOCUS_TYPE::BASE, &clicks, 1);
    bool battle_runs = true;
    room.on_card_press_ok = [&battle_runs] { return !battle_runs; };
    press(800, 600);
    EXPECT_FALSE(cm->isPressed);   // no card press while the battle runs
    release(800, 600);
    plat::harness::click(300, 300);
    EXPECT_EQ(clicks.size(), 1u);  // buttons still work

    bool pending = true;
    screens.on_request_pending = [&pending] { return pending; };
    plat::harness::click(300, 300);
    EXPECT_EQ(clicks.size(), 1u);
    pending = false;

    click_set_active(false);
    plat::harness::click(300, 300);
    EXPECT_EQ(clicks.size(), 1u);
    click_set_active(true);
    plat::harness::click(300, 300);
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(input, a_release_while_input_is_off_leaves_the_drag_running) {
    route_drops();
    auto* c = card(800, 600);
    auto* second = card(300, 300);
    hold(800, 600, 8);
    ASSERT_TRUE(cm->isDrag);
    click_set_active(false);
    release(1000, 600);
    EXPECT_TRUE(cm->isDrag);
    frames(3);
    EXPECT_GT(c->x, 850);            // still following
    click_set_active(true);
    // A press over another card does not swap the dragged one.
    second->x = c->x;
    second->y = c->y;
    press(c->x, c->y);
    EXPECT_EQ(cm->inst_drag.id(), c->id());
    second->x = 300;
    second->y = 300;
    c->x = 1000;
    c->y = 600;
    release(1000, 600);
    EXPECT_FALSE(cm->isDrag);
    EXPECT_EQ(drops, std::vector<int>{c->id()});

    // The same while the battle half runs: its presses are otherwise ignored.
    bool battle_runs = true;
    room.on_card_press_ok = [&battle_runs] { return !battle_runs; };
    hold(1000, 600, 8);
    ASSERT_FALSE(cm->isDrag);  // no card press while the battle runs
    release(1000, 600);
    battle_runs = false;
    hold(1000, 600, 8);
    ASSERT_TRUE(cm->isDrag);
    battle_runs = true;
    click_set_active(false);
    release(1000, 600);
    click_set_active(true);
    plat::harness::click(1000, 600);
    EXPECT_FALSE(cm->isDrag);
    EXPECT_EQ(drops.size(), 2u);
}

TEST_F(input, a_card_destroyed_while_held_or_dragged_ends_quietly) {
    route_drops();
    auto* c = card(800, 600);
    hold(800, 600, 4);
    c->destroy();
    frames(10);
    EXPECT_FALSE(cm->isDrag);
    release(800, 600);

    auto* d = card(800, 600);
    hold(800, 600, 8);
    ASSERT_TRUE(cm->isDrag);
    d->destroy();
    frames(1);
    EXPECT_FALSE(cm->isDrag);
    release(800, 600);
    EXPECT_TRUE(drops.empty());
    EXPECT_TRUE(interacts.empty());
}

TEST_F(input, the_tutorial_takes_clicks_first_and_still_lets_cards_be_dragged) {
    route_drops();
    cm->focus_type = FOCUS_TYPE::TUTORIAL;
    bool takes = true;
    std::vector<bool> asked;
    room.on_tuto_func_next = [&](bool isPress) {
        asked.push_back(isPress);
        return takes;
    };
    std::vector<int> described;
    room.on_card_desc_create = [&](card_kind& c) { described.push_back(c.id()); };
    auto* c = card(800, 600);
    button(300, 300, FOCUS_TYPE::TUTORIAL, &clicks, 1);

    plat::harness::click(300, 300);
    EXPECT_EQ(asked, (std::vector<bool>{true, false}));
    EXPECT_TRUE(clicks.empty());

    takes = false;
    hold(800, 600, 8);
    EXPECT_TRUE(cm->isDrag);
    // Released over one of the tutorial's buttons: the button is clicked and the card is not
    // left stuck to the pointer.
    release(300, 300);
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_FALSE(cm->isDrag);
    EXPECT_FALSE(c->isPicked);
    EXPECT_EQ(drops.size(), 1u);

    // A tap describes the card.
    c->x = 800;
    c->y = 600;
    plat::harness::click(800, 600);
    EXPECT_EQ(described, std::vector<int>{c->id()});

    // A release the tutorial takes still ends a drag.
    c->x = 800;
    c->y = 600;
    hold(800, 600, 8);
    ASSERT_TRUE(cm->isDrag);
    takes = true;
    release(800, 600);
    EXPECT_FALSE(cm->isDrag);
    EXPECT_FALSE(c->isPicked);
    EXPECT_EQ(drops.size(), 2u);
}

TEST_F(input, card_list_layers_ask_views_then_cards_then_buttons) {
    cm->focus_type = FOCUS_TYPE::CARD_LIST;
    std::vector<std::string> log;
    auto* view = plat::create<test_view>(600, 500, -220);
    view->focus_type = FOCUS_TYPE::CARD_LIST;
    auto* c = card(600, 500, 21, -230);
    auto* b = plat::create<obj_ui_but>(600, 500, -250);
    b->focus_type = FOCUS_TYPE::CARD_LIST;
    b->onClickScript = [&log](const json&) { log.push_back("button"); };

    // A view without a callback lets the release fall through to the card's callback...
    c->onClickScript = [&log](const json&) { log.push_back("card"); };
    plat::harness::click(600, 500);
    EXPECT_EQ(log, std::vector<std::string>{"card"});
    // ...and without that, to the layer's buttons.
    c->onClickScript = nullptr;
    log.clear();
    plat::harness::click(600, 500);
    EXPECT_EQ(log, std::vector<std::string>{"button"});
    // A view with a callback comes first.
    view->onClickScript = [&log](const json&) { log.push_back("view"); };
    log.clear();
    plat::harness::click(600, 500);
    EXPECT_EQ(log, std::vector<std::string>{"view"});
}

TEST_F(input, reward_tiles_take_the_release_on_the_reward_layer) {
    cm->focus_type = FOCUS_TYPE::EVENT_CHOICE;
    std::vector<int> executed;
    screens.on_event_choice_execute = [&](event_tile_kind& t) { executed.push_back(t.id()); };
    auto* tile = plat::create<test_tile>(700, 500, -150);
    // A reward card lying on its tile: the tile's routine runs, not the card's button.
    auto* on_tile = button(700, 500, FOCUS_TYPE::EVENT_CHOICE, &clicks, 1, -160);
    plat::harness::click(700, 500);
    EXPECT_EQ(executed, std::vector<int>{tile->id()});
    EXPECT_TRUE(clicks.empty());
    // Outside the tile the layer's buttons work; over nothing a press is not taken.
    on_tile->x = 1500;
    plat::harness::click(1500, 500);
    EXPECT_EQ(clicks.size(), 1u);
    press(1500, 950);
    EXPECT_FALSE(cm->isPressed);
    release(1500, 950);
}

TEST_F(input, closing_a_layer_removes_its_widgets_and_fades_out_its_dimming) {
    auto* keep = plat::create<obj_ui_but>(100, 100, -150);
    cm->focus_type = FOCUS_TYPE::MENU;
    auto* fade = plat::create<obj_fade>(0, 0, -170);
    fade->dest_alpha = 0.8;
    frames(30);
    auto* b = plat::create<obj_ui_but>(500, 500, -180);
    auto* l = plat::create<obj_ui_label>(500, 600, -180);
    auto* p = plat::create<obj_ui_panel>(500, 700, -175);
    auto* c = card(800, 600);
    c->focus_type = FOCUS_TYPE::MENU;
    const plat::handle_base hb(b), hl(l), hp(p), hc(c), hk(keep), hf(fade);

    focus_destroy(FOCUS_TYPE::MENU);
    EXPECT_FALSE(hb.alive());
    EXPECT_FALSE(hl.alive());
    EXPECT_FALSE(hp.alive());
    EXPECT_TRUE(hc.alive());         // cards are never closed with a layer
    EXPECT_TRUE(hk.alive());
    EXPECT_EQ(cm->focus_type, FOCUS_TYPE::MENU);   // the caller sets the next layer
    ASSERT_TRUE(hf.alive());
    EXPECT_EQ(fade->dest_alpha, 0);
    EXPECT_EQ(fade->add_alpha, -0.04);
    frames(21);
    EXPECT_FALSE(hf.alive());        // 0.8 at 0.04 a frame
}

TEST_F(input, drag_speed_factors_by_battle_speed) {
    struct row { int speed; double start; double battle; };
    for (const row& r : {row{1, 0.2, 0.2}, row{2, 0.3, 0.3}, row{3, 0.5, 0.4}}) {
        EXPECT_EQ(drag_speed_factor_start(r.speed), r.start);
        EXPECT_EQ(drag_speed_factor_battle(r.speed), r.battle);
    }
    user_var_set("battle_speed", 3);
    auto* fresh = plat::create<obj_click_manager>(0, 0, 0);
    EXPECT_EQ(fresh->drag_speed_factor, 0.5);
    fresh->destroy();
}

}  // namespace
