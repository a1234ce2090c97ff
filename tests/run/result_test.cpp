// The end of a run: records written to the user data, the result screen's parts, the
// game-over line.
#include "run_support.h"

#include <cmath>

#include "battle/economy.h"
#include "battle/resource_hud.h"
#include "run/result.h"

using nlohmann::json;

namespace {

using run_test::game_fixture;

struct result_fixture : game_fixture {
    obj_game_manager* game(const json& user = json::object(), bool full_window = false) {
        boot(user.empty() ? json(nullptr) : user, full_window);
        vars()->isTest = true;   // no upload here; the upload has its own test
        if (!user.contains("isTuto")) user_var_set("isTuto", false);   // the tour has its own test
        enter(RM_GAME, 5);
        return game_manager();
    }
    static std::vector<obj_card*> result_cards() {
        std::vector<obj_card*> out;
        for (obj_card* c : plat::all<obj_card>())
            if (c->focus_type == FOCUS_TYPE::RESULT) out.push_back(c);
        return out;
    }
};

TEST_F(result_fixture, a_finished_run_raises_the_lifetime_records_and_nothing_else) {
    struct row { const char* name; bool lost; int stage; int diff; json before; int top_stage; json top_diff; int clear; };
    const std::vector<row> rows = {
        {"lost in stage 1", true, 1, 2, json::object(), 0, nullptr, NONE_VALUE},
        {"lost in stage 7", true, 7, 2, json::object(), 6, nullptr, NONE_VALUE},
        {"won", false, 30, 3, json::object(), 30, 3, 3},
        {"a worse loss keeps the best", true, 4, 2, {{"top_stage_st", {{"1", {{"32", 12}}}}}}, 12, nullptr, NONE_VALUE},
        {"an easier win keeps the best difficulty", false, 30, 1, {{"top_diff", 5}, {"clear_diff_st", {{"1:32", 4}}}}, 30, 5, 4},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        obj_game_manager* gm = game(r.before);
        ASSERT_NE(gm, nullptr);
        gm->run.isGameover = r.lost;
        gm->run.now_stage = r.stage;
        gm->run.diff_type = r.diff;
        gm->run.skill_index = 35;   // upgraded during the run: the records keep the starting skill
        gm->run.start_skill_index = 32;
        game_result_record();
        EXPECT_EQ(user_var_get("top_stage_st", json())["1"]["32"], r.top_stage);
        EXPECT_FALSE(user_var_get("top_stage_st", json())["1"].contains("35"));
        EXPECT_EQ(user_var_get("top_diff", nullptr), r.top_diff);
        EXPECT_EQ(user_clear_diff_get(1, 32), r.clear);
        EXPECT_EQ(user_var_get("top_score", nullptr).is_number(), !r.lost);
        plat::harness::stop();
        started = false;
    }
}

// The score leaves the run as a whole number, also when IQ gains carried fractions, and a
// record kept with a fraction by an older version is read as the number it is.
TEST_F(result_fixture, the_score_is_uploaded_and_kept_as_a_whole_number) {
    struct row { const char* name; json before; double iq_gain; json top_score; };
    // (iq gain + 2 x max IQ 100) x weight 1 on difficulty 2
    const std::vector<row> rows = {
        {"first win", json::object(), 122.6, 323},
        {"rounds down", json::object(), 122.4, 322},
        {"an older record above it stays", {{"top_score", 400.0}}, 122.6, 400.0},
        {"an older record below it is raised", {{"top_score", 300.0}}, 122.6, 323},
        {"an equal older record stays", {{"top_score", 323.0}}, 122.6, 323.0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        obj_game_manager* gm = game(r.before);
        ASSERT_NE(gm, nullptr);
        gm->run.isGameover = false;
        gm->run.now_stage = 30;
        gm->run.diff_type = 2;
        gm->run.max_hp = 100;
        gm->run.total_delete_card_cnt = 0;
        gm->run.total_iq_gain = r.iq_gain;
        const json up = rank_upload_request(*gm, "{}");
        EXPECT_TRUE(up["score"].is_number_integer());
        EXPECT_EQ(up["score"].dump(), std::to_string(std::llround(r.iq_gain + 200)));
        game_result_record();
        const json kept = user_var_get("top_score", nullptr);
        EXPECT_EQ(kept.dump(), r.top_score.dump());
        user_save();
        EXPECT_EQ(user_file()["top_score"].dump(), r.top_score.dump());   // as written in user.dat
        plat::harness::stop();
        started = false;
    }
}

TEST_F(result_fixture, the_result_screen_shows_the_run_and_ends_it) {
    obj_game_manager* gm = game(json::object(), true);
    ASSERT_NE(gm, nullptr);
    gm->run.isGameover = false;
    gm->run.now_stage = 30;
    gm->run.best_total_card_index = 18;
    gm->run.best_total_atk = 41;
    gm->run.best_total_hp = 52;
    gm->run.best_atk_card_index = NONE_VALUE;   // no such card in this run: nothing in its place
    gm->run.best_hp_card_index = 1007;
    gm->run.total_card_use_cnt_st = {{"1:1007", 3}, {"13:15", 9}, {"1:18", 3}, {"1:1008", 1}, {"13:16", 4},
                                 {"1:12", 2}, {"1:13", 8}};
    json_save("save.dat", json::object());
    resource_hud_create();   // the rows the battle screen shows (the score row is always there)
    game_ui_result_create();
    frames(2);

    EXPECT_EQ(focus_type_get(), FOCUS_TYPE::RESULT);
    EXPECT_FALSE(plat::file_exists(plat::data_path("save.dat")));
    EXPECT_TRUE(vars()->isTitleAD);
    EXPECT_EQ(user_file()["top_stage_st"]["1"][std::to_string(gm->run.start_skill_index)], 30);

    // Best cards: two shown, with the values they were recorded with.
    std::vector<obj_card*> best;
    for (obj_card* c : result_cards())
        if (c->x == 128) best.push_back(c);
    ASSERT_EQ(best.size(), 2u);
    EXPECT_EQ(best[0]->card_index, 18);
    EXPECT_EQ(best[0]->atk, 41);
    EXPECT_EQ(best[0]->hp, 52);
    EXPECT_EQ(best[1]->card_index, 1007);
    // The battle screen's resource rows show nothing over them.
    ASSERT_FALSE(plat::all<obj_resource>().empty());
    for (const obj_resource* row : plat::all<obj_resource>()) {
        const plat::rect drawn{row->x, row->y - obj_resource::ROW_H / 2, row->x + obj_resource::ROW_W,
                               row->y + obj_resource::ROW_H / 2};
        for (const obj_card* c : best) {
            const plat::rect card = c->bbox();
            const bool overlap = drawn.x1 < card.x2 && card.x1 < drawn.x2 && drawn.y1 < card.y2 && card.y1 < drawn.y2;
            EXPECT_FALSE(row->visible && overlap) << row->resource_type;
        }
    }

    // TOP 5 USE: most used first; equal counts keep their order.
    const auto top = result_top_use_get(gm->run.total_card_use_cnt_st);
    std::vector<std::string> keys;
    for (const auto& e : top) keys.push_back(std::to_string(e.card_type) + ":" + std::to_string(e.card_index));
    EXPECT_EQ(keys.size(), 5u);
    EXPECT_EQ(keys[0], "13:15");
    EXPECT_EQ(keys[1], "1:13");
    EXPECT_EQ(keys[2], "13:16");
    EXPECT_EQ(gm->run.result_top_use_cnt_arr, (std::vector<json>{9, 8, 4, 3, 3}));
    EXPECT_TRUE(result_top_use_get(json::object()).empty());

    // The labels read the run.
    bool title = false, seed = false;
    for (obj_ui_label* l : plat::all<obj_ui_label>()) {
        title |= l->text.rfind("결과 : 승리 (30/30) [점수 : ", 0) == 0;
        seed |= l->text == "시드 : " + std::to_string(gm->run.game_seed);
    }
    EXPECT_TRUE(title);
    EXPECT_TRUE(seed);
    frames(40);
    shot("run_kr_result");

    // The deck viewer shows the saved deck on its own layer and gives the result back.
    press_text(text_get(TEXT_SECTION::UI, "deck", "덱"));
    frames(20);
    EXPECT_EQ(focus_type_get(), FOCUS_TYPE::CARD_LIST);
    int deck_cards = 0;
    // The viewer's display cards (the room's own stage may have started beneath it).
    for (obj_card* c : plat::all<obj_card>())
        deck_cards += c->focus_type == FOCUS_TYPE::CARD_LIST &&
                      (c->card_type == CARD_TYPE::VIEW_CHARA || c->card_type == CARD_TYPE::VIEW_TOOL);
    int in_deck = 0;
    for (const card_ref& h : gm->battle.deck_arr) in_deck += h.get() != nullptr;
    EXPECT_EQ(deck_cards, in_deck);
    shot("run_kr_deck_viewer");
    press_text("Back");
    EXPECT_EQ(focus_type_get(), FOCUS_TYPE::RESULT);

    press_text(text_get(TEXT_SECTION::UI, "return_main", "메인으로"));
    EXPECT_TRUE(until_room(RM_TITLE));
}

TEST_F(result_fixture, a_lost_run_plays_the_game_over_line_first) {
    obj_game_manager* gm = game(json::object(), true);
    ASSERT_NE(gm, nullptr);
    gm->run.isGameover = true;
    gm->run.now_stage = 3;
    gm->run.death_cause_arr = {4};
    auto* over = plat::create<obj_game_over>(0, 0, -290);
    EXPECT_EQ(over->text, meta_char_get(1).name + josa_get(meta_char_get(1).name, 1) + " 이내 생각을 그만두었다.");
    frames(160);
    EXPECT_EQ(over->now_step, 1);
    EXPECT_TRUE(over->isTextEnd);
    shot("run_kr_game_over");
    frames(90);
    EXPECT_EQ(focus_type_get(), FOCUS_TYPE::RESULT);
    EXPECT_EQ(user_var_get("top_stage_st", json())["1"][std::to_string(gm->run.start_skill_index)], 2);
    frames(60);
    shot("run_kr_result_lost");
}

TEST(josa, follows_the_last_syllable_in_korean_only) {
    struct row { const char* name; int lang; const char* josa; };
    for (const row& r : std::vector<row>{{"엘리", 1, "는"}, {"카론", 1, "은"}, {"루", 1, "는"}, {"곰", 1, "은"},
                                         {"Elly", 1, "은"}, {"엘리", 2, ""}, {"", 1, ""}}) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(josa_get(r.name, r.lang), r.josa);
    }
}

}  // namespace
