// The guided tour of the first game room, played through the whole program: the lock after
// each line, accept and decline, the stage that starts beneath it, and the flag that keeps it
// from coming back.
#include "run_support.h"

#include "battle/tuto.h"
#include "core/orlip_say.h"
#include "platform/draw.h"
#include "platform/text.h"
#include "run/game_save.h"

using nlohmann::json;

namespace {

struct tuto_fixture : run_test::game_fixture {
    // A new player (no "isTuto" stored: the tour is due) enters the game room.
    void enter_game(bool full_window = false, const json& user = json{{"nickname", "라온"}}) {
        boot(user, full_window);
        plat::room_goto(RM_GAME);
        frames(1);
        gm = game_manager();
        ASSERT_NE(gm, nullptr);
    }
    static int step() {
        const obj_game_tuto_manager* t = tuto_manager();
        return t ? t->tuto_step : -1;
    }
    // Frames until the tour reaches the step (at most n).
    static bool until_step(int s, int n = 300) {
        for (int i = 0; i < n && step() != s; ++i) frames(1);
        return step() == s;
    }
    // A click on an empty spot between the lines, and the frame the next step runs in.
    static void click_empty() {
        plat::harness::click(700, 400);
        frames(2);
    }
    // Clicks made while a line appears are lost; the first one after the lock moves one step.
    void click_through(int from) {
        SCOPED_TRACE(from);
        ASSERT_EQ(step(), from);
        frames(26);
        click_empty();
        EXPECT_EQ(step(), from) << "a click during the lock moved the tour";
        frames(32);
        click_empty();
        EXPECT_EQ(step(), from == 12 ? -1 : from + 1);
        EXPECT_FALSE(click_manager()->isClickActive);
    }
    static obj_ui_but* choice(const plat::handle_base& h) { return dynamic_cast<obj_ui_but*>(h.get()); }

    obj_game_manager* gm = nullptr;
};

TEST_F(tuto_fixture, accepting_walks_every_step_and_the_flag_survives_a_quit) {
    enter_game();
    frames(58);
    EXPECT_EQ(tuto_manager(), nullptr);
    frames(2);
    ASSERT_NE(tuto_manager(), nullptr);
    EXPECT_EQ(focus_type_get(), FOCUS_TYPE::TUTORIAL);
    EXPECT_FALSE(gm->ui_but_battle_start.alive()) << "the stage waits for the tour";

    ASSERT_TRUE(until_step(2));
    frames(20);
    obj_game_tuto_manager* t = tuto_manager();
    plat::harness::click(choice(t->ui_but_ok)->x, choice(t->ui_but_ok)->y);
    frames(1);
    EXPECT_EQ(step(), 2) << "the buttons answered during the lock";
    frames(40);
    press(choice(t->ui_but_ok));
    EXPECT_EQ(step(), 3);
    EXPECT_FALSE(t->ui_but_no.alive());

    click_through(3);
    click_through(4);
    ASSERT_EQ(step(), 5);
    frames(1);
    EXPECT_TRUE(gm->ui_but_battle_start.alive()) << "the stage starts beneath the tour";
    ASSERT_TRUE(until_step(6, 160));

    click_through(6);
    click_through(7);
    // Steps 8 to 11 wait for a click the same way (the screens test shows them); the last
    // one ends the tour.
    tuto_manager()->func_step(12);
    click_through(12);
    EXPECT_EQ(tuto_manager(), nullptr);
    EXPECT_EQ(focus_type_get(), FOCUS_TYPE::BASE);
    EXPECT_EQ(user_var_get("isTuto", true), false);
    frames(30);
    EXPECT_TRUE(click_manager()->isClickActive);

    // Leaving the game writes what changed, the finished tour included.
    game_quit();
    EXPECT_EQ(user_file().value("isTuto", true), false);
}

// The choice, the hand, the turn-end button and the IQ under the spotlight, once it settled.
TEST_F(tuto_fixture, screens_of_the_tour) {
    enter_game(true);
    ASSERT_TRUE(until_step(2));
    frames(20);
    shot("tuto_step02_choice");
    obj_game_tuto_manager* t = tuto_manager();
    t->func_step(3);
    t->func_step(5);
    ASSERT_TRUE(until_step(6, 160));
    for (int s : {6, 8, 9, 11}) {
        if (s != 6) t->func_step(s);
        frames(50);
        shot("tuto_step" + std::string(s < 10 ? "0" : "") + std::to_string(s));
    }
}

// The spotlight on a button is centred on it and stays in the room: near an edge each axis
// grows only as far as that edge allows.
TEST(tuto_spot, grows_around_the_button_as_far_as_the_room_allows) {
    struct row { const char* name; plat::rect button; double grow; plat::rect want; };
    const row rows[] = {
        {"in the middle", {800, 500, 1000, 600}, 32, {768, 468, 1032, 632}},
        {"near the top right", {1600, 130, 1840, 222}, 200, {1520, 0, 1920, 352}},
        {"near the bottom left", {50, 1000, 250, 1060}, 200, {0, 980, 300, 1080}},
        {"touching an edge", {1720, 0, 1920, 80}, 40, {1720, 0, 1920, 80}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        const plat::rect s = tuto_spot_rect(r.button, r.grow);
        EXPECT_DOUBLE_EQ(s.x1, r.want.x1);
        EXPECT_DOUBLE_EQ(s.y1, r.want.y1);
        EXPECT_DOUBLE_EQ(s.x2, r.want.x2);
        EXPECT_DOUBLE_EQ(s.y2, r.want.y2);
    }
}

// On the screen: the holes of the turn-end and battle-start steps hold their button, centred.
TEST_F(tuto_fixture, the_spotlight_sits_on_the_button_the_line_is_about) {
    enter_game();
    ASSERT_TRUE(until_step(2));
    obj_game_tuto_manager* t = tuto_manager();
    t->func_step(3);
    t->func_step(5);
    ASSERT_TRUE(until_step(6, 160));
    struct row { int step; const plat::handle_base* button; };
    for (const row r : {row{8, &gm->ui_but_turn_end}, row{9, &gm->ui_but_battle_start}}) {
        SCOPED_TRACE(r.step);
        t->func_step(r.step);
        frames(30);
        const obj_fade* f = t->inst_fade.get();
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->isOpen);
        const plat::instance* b = r.button->get();
        ASSERT_NE(b, nullptr);
        const plat::rect btn = b->bbox();
        EXPECT_LE(f->open_x1, btn.x1);
        EXPECT_LE(f->open_y1, btn.y1);
        EXPECT_GE(f->open_x2, btn.x2);
        EXPECT_GE(f->open_y2, btn.y2);
        EXPECT_NEAR((f->open_x1 + f->open_x2) / 2, (btn.x1 + btn.x2) / 2, 0.5);
        EXPECT_NEAR((f->open_y1 + f->open_y2) / 2, (btn.y1 + btn.y2) / 2, 0.5);
        EXPECT_GE(f->open_x1, 0);
        EXPECT_GE(f->open_y1, 0);
        EXPECT_LE(f->open_x2, plat::ROOM_WIDTH);
        EXPECT_LE(f->open_y2, plat::ROOM_HEIGHT);
        EXPECT_GT(f->open_x2 - f->open_x1, btn.x2 - btn.x1);   // a hole, not the button alone
    }
}

// The mascot's face, at each of its places, leaves the IQ, its maximum and the skill slot's
// label in sight.
TEST_F(tuto_fixture, the_mascot_leaves_the_iq_in_sight) {
    enter_game();
    frames(5);
    const auto* iq = dynamic_cast<const obj_ui_label_iq*>(gm->ui_label_iq.get());
    ASSERT_NE(iq, nullptr);
    const auto text_box = [](double x, double y, const std::string& text, double scale) {
        const double w = plat::text_width(text, scale), h = plat::text_height(text, scale);
        return plat::rect{x - w / 2, y - h / 2, x + w / 2, y + h / 2};
    };
    const std::string max_text = text_value_create("(MAX {0}%)", {{"0", gm->run.max_hp}});
    const plat::rect shown[] = {text_box(iq->x, iq->y, iq->shown_text(), iq->text_scale_start),
                                text_box(battle_layout::SIDE_X, battle_layout::IQ_MAX_Y, max_text, 1.2),
                                text_box(battle_layout::SKILL_X, battle_layout::SKILL_LABEL_Y, "[SKILL]", 1)};
    const double fw = plat::sprite_get_width("spr_orlip_say_normal"), fh = plat::sprite_get_height("spr_orlip_say_normal");
    ASSERT_GT(fw, 0);
    for (const int pos : {SAY_POS::LOWER, SAY_POS::UPPER_STAY, SAY_POS::LOWER_STAY}) {
        SCOPED_TRACE(pos);
        double x = 0, y = 0;
        orlip_say_point(pos, x, y);
        const plat::rect face{x - fw / 2, y - fh / 2, x + fw / 2, y + fh / 2};
        for (const plat::rect& r : shown)
            EXPECT_FALSE(r.x1 < face.x2 && face.x1 < r.x2 && r.y1 < face.y2 && face.y1 < r.y2)
                << r.x1 << "," << r.y1 << " " << r.x2 << "," << r.y2;
    }
}

TEST_F(tuto_fixture, declining_saves_and_restarts_the_room_without_the_tour) {
    enter_game();
    ASSERT_TRUE(until_step(2));
    frames(60);
    press(choice(tuto_manager()->ui_but_no));
    EXPECT_EQ(user_file().value("isTuto", true), false);
    const auto save = json_load(SAVE_FILE);
    ASSERT_TRUE(save.has_value());
    EXPECT_TRUE(json::parse(*save, nullptr, false).is_object());

    const int first_manager = gm->id();
    bool restarted = false;
    for (int i = 0; i < 260 && !restarted; ++i) {
        frames(1);
        restarted = game_manager() && game_manager()->id() != first_manager;
    }
    ASSERT_TRUE(restarted);
    gm = game_manager();
    for (int i = 0; i < 120; ++i) {
        ASSERT_EQ(tuto_manager(), nullptr);
        frames(1);
    }
    EXPECT_EQ(focus_type_get(), FOCUS_TYPE::BASE);
    EXPECT_TRUE(gm->ui_but_battle_start.alive());
}

TEST_F(tuto_fixture, a_player_who_has_seen_it_goes_straight_to_the_stage) {
    enter_game(false, json{{"nickname", "라온"}, {"isTuto", false}});
    for (int i = 0; i < 120; ++i) {
        ASSERT_EQ(tuto_manager(), nullptr);
        frames(1);
    }
    EXPECT_TRUE(gm->ui_but_battle_start.alive());
    EXPECT_EQ(focus_type_get(), FOCUS_TYPE::BASE);
}

TEST_F(tuto_fixture, a_hand_card_can_be_played_while_the_stage_starts_beneath_it) {
    enter_game();
    ASSERT_TRUE(until_step(2));
    frames(60);
    press(choice(tuto_manager()->ui_but_ok));
    for (int s = 3; s <= 4; ++s) {
        frames(60);
        click_empty();
    }
    ASSERT_EQ(step(), 5);
    obj_card* card = nullptr;
    for (int i = 0; i < 140 && !card; ++i) {
        frames(1);
        if (!click_manager()->isClickActive) continue;
        for (const card_ref& h : gm->battle.hand_arr)
            if (obj_card* c = h.get(); c && c->card_type == CARD_TYPE::DECK_CHARA && c->cost <= gm->battle.mana)
                card = c;
    }
    ASSERT_NE(card, nullptr) << "no playable unit card in the first hand";
    ASSERT_EQ(step(), 5);
    const double fx = card->x, fy = card->y;
    const double tx = battle_layout::CHARA_X, ty = battle_layout::CHARA_Y;
    plat::harness::mouse_move(fx, fy);
    plat::harness::mouse_press(fx, fy);
    frames(10);
    for (int i = 1; i <= 8; ++i) {
        plat::harness::mouse_move(fx + (tx - fx) * i / 8, fy + (ty - fy) * i / 8);
        frames(1);
    }
    plat::harness::mouse_release(tx, ty);
    frames(2);
    EXPECT_EQ(gm->battle.chara_arr.size(), 1u);
    EXPECT_EQ(step(), 5);
}

}  // namespace
