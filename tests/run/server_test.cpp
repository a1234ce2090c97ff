// The menu rooms against a game server of our own on the loopback interface: the ranking
// upload, the ranking overlay from good and bad replies, and servers that refuse, stall,
// answer garbage or cannot be reached.
#include <chrono>
#include <mutex>
#include <thread>

#include <httplib.h>

#include "core/network.h"
#include "run/rank.h"
#include "run/result.h"
#include "run_support.h"
#include "support/loopback_server.h"

using nlohmann::json;

namespace {

struct server_fixture : run_test::game_fixture {
    void serve() { ASSERT_TRUE(server.start(test_support::patient_timeouts)); }
    void TearDown() override {
        net_server_override_set("");
        game_fixture::TearDown();
        server.stop();
    }
    void reply_with(test_support::loopback_server::handler_fn h) { server.reply_with(std::move(h)); }
    std::vector<json> requests(const std::string& op) const { return server.requests(op); }
    // Runs frames (in real time, for the server's thread) until the condition holds.
    bool until(const std::function<bool()>& done, int limit_ms = test_support::HANG_GUARD_MS) {
        return test_support::frames_until([this] { frames(1); }, done, limit_ms);
    }
    // Presses the widget until the room changes: presses are held back while a request waits.
    bool press_until_room(const std::function<plat::instance*()>& widget, const std::string& room) {
        return until([&] {
            if (plat::room_current() == room) return true;
            if (plat::instance* w = widget()) plat::harness::click(w->x, w->y);
            return plat::room_current() == room;
        }) || until_room(room, 60);
    }

    test_support::loopback_server server;
};

TEST_F(server_fixture, the_upload_carries_the_finished_run_field_by_field) {
    boot(json{{"nickname", "[c_red]라온"}, {"clear_diff_st", {{"2:36", 4}}}});
    serve();
    vars()->isTest = false;
    enter(RM_GAME, 5);
    obj_game_manager* gm = game_manager();
    ASSERT_NE(gm, nullptr);
    gm->run.isGameover = false;
    gm->run.now_stage = 30;
    gm->run.diff_type = 3;
    gm->run.start_skill_index = 32;
    gm->run.skill_index = 35;
    game_ui_result_create();
    ASSERT_TRUE(until([&] { return !requests("rank_upload").empty(); }));
    const json up = requests("rank_upload").front();
    EXPECT_EQ(up["nickname"], "[c_red]라온");
    EXPECT_EQ(up["skill_index"], 35);
    EXPECT_EQ(up["isWin"], true);
    EXPECT_EQ(up["version"], 225);
    EXPECT_EQ(up["total_dia"], 4);   // before this run's clear of difficulty 3 was counted
    EXPECT_EQ(user_dia_get(), 7);
    EXPECT_TRUE(up["score"].is_number());
    const json saved = json::parse(up["save"].get<std::string>(), nullptr, false);
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["stage"], 30);
    EXPECT_EQ(saved["diff_type"], 3);
    EXPECT_EQ(up.size(), 8u);
}

TEST(rank_rows, every_field_is_checked_and_bad_ones_are_left_out) {
    const std::string good_save = json{{"stage", 9}, {"hp", 1}, {"max_hp", 1}, {"mana", 3}, {"game_seed", 1},
                                       {"reroll_cnt", 0}, {"shop_mana_cnt", 0}, {"shop_reward_up_cnt", 0},
                       {"enemy_dup_arr_arr", json::parse("[[],[],[],[],[],[]]")}, {"resource_power", 0},
                       {"resource_heart", 0}, {"resource_gold", 0}, {"resource_faith", 0}, {"resource_book", 0},
                       {"resource_skull", 0}, {"resource_score", 0}, {"resource_soul", 0}, {"resource_tarvish", 0},
                       {"diff_type", 4}, {"deck_arr", json::array()}, {"skill_arr", json::array()}}
                                      .dump();
    const json reply = {{"rank_list", json::array({
        {{"rank", "1"}, {"nickname", "[c_red]a"}, {"char_index", 2}, {"skill_index", 36}, {"total_dia", 7},
         {"stage", 30}, {"score", "12345"}, {"version", 225}, {"save", good_save}},
        {{"rank", "x1"}, {"nickname", 5}, {"char_index", 99}, {"skill_index", 1007}, {"total_dia", -3},
         {"stage", {{"a", 1}}}, {"score", 1e300}, {"version", "new"}, {"save", "{not json"}},
        {{"rank", 2.5}, {"save", std::string(RANK_SAVE_MAX + 1, ' ')}, {"nickname", std::string(200, 'n')}},
        "not a row",
        nullptr,
    })}};
    const auto rows = rank_rows_get(reply);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].rank, 1);
    EXPECT_EQ(rows[0].nickname, "[c_red]a");
    EXPECT_EQ(rows[0].char_index, 2);
    EXPECT_EQ(rows[0].skill_index, 36);
    EXPECT_EQ(rows[0].score, 12345);
    EXPECT_EQ(rows[0].diff_type, 4);
    for (size_t i : {size_t(1), size_t(2)}) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(rows[i].rank);
        EXPECT_FALSE(rows[i].nickname);
        EXPECT_FALSE(rows[i].char_index);
        EXPECT_FALSE(rows[i].skill_index);
        EXPECT_FALSE(rows[i].total_dia);
        EXPECT_FALSE(rows[i].stage);
        EXPECT_FALSE(rows[i].score);
        EXPECT_FALSE(rows[i].version);
        EXPECT_FALSE(rows[i].save);
    }
    // More rows than the board lays out, and replies without a list.
    json many = {{"rank_list", json::array()}};
    for (int i = 0; i < 40; ++i) many["rank_list"].push_back({{"rank", i + 1}});
    EXPECT_EQ(rank_rows_get(many).size(), RANK_ROW_MAX);
    EXPECT_TRUE(rank_rows_get(json::object()).empty());
    EXPECT_TRUE(rank_rows_get({{"rank_list", "rows"}}).empty());
}

TEST_F(server_fixture, the_ranking_overlay_shows_the_rows_it_can_and_opens_their_decks) {
    boot(json{{"nickname", "me"}}, true);
    serve();
    const std::string save = json{{"stage", 9}, {"hp", 1}, {"max_hp", 1}, {"mana", 3}, {"game_seed", 1},
                                  {"reroll_cnt", 0}, {"shop_mana_cnt", 0}, {"shop_reward_up_cnt", 0},
                                  {"enemy_dup_arr_arr", json::parse("[[],[],[],[],[],[]]")}, {"resource_power", 0},
                                  {"resource_heart", 0}, {"resource_faith", 0}, {"resource_book", 0},
                                  {"resource_skull", 0}, {"resource_score", 0}, {"resource_soul", 0}, {"resource_tarvish", 0},
                                  {"diff_type", 4}, {"deck_arr", {{{"card_type", 16}, {"card_index", 1007}}, {{"card_type", 13}, {"card_index", 99999}}}},
                                  {"skill_arr", json::array()}, {"resource_gold", 3}}
                                 .dump();
    const json reply = {{"ret_code", 0}, {"rank_list", json::array({
        {{"rank", 1}, {"nickname", "[c_red]red"}, {"char_index", 1}, {"skill_index", 32}, {"total_dia", 7},
         {"stage", 30}, {"score", 999}, {"version", 225}, {"save", save}},
        {{"rank", "2"}, {"nickname", "me"}, {"char_index", 7}, {"stage", "a lot"}, {"save", "{"}},
        {{"rank", 4}, {"nickname", "me"}},
    })}};
    reply_with([&](const json& req, httplib::Response& res) {
        res.set_content(req.value("php_func_name", "") == "rank_list_get" ? reply.dump() : R"({"ret_code":0})",
                        "application/json");
    });
    enter(RM_TITLE);
    ASSERT_TRUE(until([] { return !net_request_pending(); }));
    press(button_sprite("spr_but_rank"));
    ASSERT_TRUE(until([] { return focus_type_get() == FOCUS_TYPE::MENU; }));
    EXPECT_EQ(requests("rank_list_get").front()["nickname"], "me");
    frames(20);

    std::vector<obj_ui_but*> rows;
    for (obj_ui_but* b : plat::all<obj_ui_but>())
        if (b->focus_type == FOCUS_TYPE::MENU && b->text.empty() && inst_width(*b) == 740) rows.push_back(b);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->image_blend, plat::make_color_rgb(255, 230, 94));
    EXPECT_EQ(rows[1]->image_blend, plat::make_color_rgb(224, 221, 235));   // rank 2 wins over the name
    EXPECT_EQ(rows[2]->image_blend, plat::make_color_rgb(157, 220, 251));
    bool escaped = false, dashed = false;
    for (obj_ui_label* l : plat::all<obj_ui_label>()) {
        escaped |= l->text == " Rank.1\n[[c_red]red";
        dashed |= l->text == "Stage - [-][Ver -]";
    }
    EXPECT_TRUE(escaped);
    EXPECT_TRUE(dashed);
    shot("run_kr_ranking");

    // A row whose save cannot be read opens nothing; a good one opens its deck.
    press(rows[1]);
    EXPECT_EQ(focus_type_get(), FOCUS_TYPE::MENU);
    press(rows[0]);
    EXPECT_EQ(focus_type_get(), FOCUS_TYPE::CARD_LIST);
    int cards = 0;
    for (obj_card* c : plat::all<obj_card>()) cards += c->focus_type == FOCUS_TYPE::CARD_LIST;
    EXPECT_EQ(cards, 1);   // the unknown tool is left out
    frames(20);
    shot("run_kr_ranking_deck");
    press_text("Back");
    EXPECT_EQ(focus_type_get(), FOCUS_TYPE::MENU);
    press_text("Back");
    EXPECT_EQ(focus_type_get(), FOCUS_TYPE::BASE);

    // A reply without a list shows the empty board.
    rank_ui_list_create(json{{"ret_code", 0}});
    int after = 0;
    for (obj_ui_but* b : plat::all<obj_ui_but>())
        after += b->focus_type == FOCUS_TYPE::MENU && b->text.empty() && inst_width(*b) == 740;
    EXPECT_EQ(after, 0);
    EXPECT_EQ(focus_type_get(), FOCUS_TYPE::MENU);
}

enum class fault { garbage, error_status, stalls, drips, refuses };

struct faulty_server : server_fixture, ::testing::WithParamInterface<fault> {};

TEST_P(faulty_server, never_holds_the_menus) {
    boot();
    serve();
    switch (GetParam()) {
    case fault::garbage:
        reply_with([](const json&, httplib::Response& res) { res.set_content("<html>oops", "text/html"); });
        break;
    case fault::error_status: reply_with([](const json&, httplib::Response& res) { res.status = 500; }); break;
    case fault::stalls: server.stall(); break;   // presses are let go all the same
    case fault::drips: server.drip(100); break;
    case fault::refuses:   // nothing listens any more
        server.stop();
        break;
    }
    enter(RM_TITLE);
    // The ranking icon, then start: the title goes on to character select.
    if (obj_ui_but* rank = button_sprite("spr_but_rank")) press(rank);
    EXPECT_TRUE(press_until_room([] { return button("게임시작"); }, RM_CHARA_SELECT));
    EXPECT_NE(focus_type_get(), FOCUS_TYPE::MENU);   // a late ranking reply opens nothing here

    // The result screen records the run and leads back to the title all the same. A first
    // run would start the tour 60 frames in, over the result, and the press could only land
    // if the requests ended sooner: how many frames a request's wait takes varies by build.
    vars()->isTest = false;
    user_var_set("isTuto", false);
    enter(RM_GAME, 5);
    ASSERT_NE(game_manager(), nullptr);
    game_manager()->run.isGameover = true;
    game_manager()->run.now_stage = 5;
    game_ui_result_create();
    EXPECT_EQ(user_var_get("top_stage_st", json())["1"][std::to_string(game_manager()->run.start_skill_index)], 4);
    EXPECT_TRUE(press_until_room([] { return button(text_get(TEXT_SECTION::UI, "return_main", "메인으로")); },
                                 RM_TITLE));
}

std::string fault_name(const ::testing::TestParamInfo<fault>& info) {
    static const char* names[] = {"garbage", "error_status", "stalls", "drips", "refuses"};
    return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(servers, faulty_server,
                         ::testing::Values(fault::garbage, fault::error_status, fault::stalls, fault::drips,
                                           fault::refuses),
                         fault_name);

TEST_F(server_fixture, an_unreachable_host_and_no_host_leave_everything_usable) {
    boot();
    // A port nothing listens on at an address that drops nothing: refused at once.
    net_server_override_set("http://127.0.0.1:9/vrok.php", test_support::patient_timeouts);
    enter(RM_TITLE);
    if (obj_ui_but* rank = button_sprite("spr_but_rank")) press(rank);
    EXPECT_TRUE(press_until_room([] { return button("백과사전"); }, RM_DICT));

    // No host at all: the ranking says so and nothing is sent.
    net_server_override_set("");
    if (net_server_available()) GTEST_SKIP() << "built with a server host";
    enter(RM_TITLE);
    press(button_sprite("spr_but_rank"));
    EXPECT_EQ(toasts(), std::vector<std::string>{"Server Unavailable"});
    EXPECT_EQ(focus_type_get(), FOCUS_TYPE::BASE);
    EXPECT_FALSE(net_request_pending());
}

}  // namespace
