// Whole runs played by a machine from the title with random legal plays, and a continued
// run's stage.

#include "room_support.h"
#include "run_support.h"
#include "support/run_player.h"
#include "battle/battle_end.h"
#include "battle/hand.h"
#include "battle/stage.h"
#include "core/click_manager.h"
#include "core/scroll.h"
#include "core/text.h"
#include "core/widgets.h"
#include "run/event_choice.h"

namespace run_test {
namespace {

using run_player::run_end_st;

// The whole program, its rooms entered by presses, with a player of its own generator.
struct WholeGameRun : game_fixture {
    // Characters 2 and 3 and the difficulties up to 4 of each first skill are open; the
    // fastest battles, and no music or sounds (their synthesis would be most of the time).
    static nlohmann::json unlocked_user() {
        nlohmann::json clear = nlohmann::json::object();
        for (int c = 1; c <= 3; ++c) clear[std::to_string(c) + ":" + std::to_string(meta_char_get(c).skill_index_arr.front())] = 3;
        return {{"isTuto", false}, {"nickname", "라온"}, {"battle_speed", 3},
                {"isBgm", false}, {"isSfx", false},
                {"top_stage_st", {{"2", {{"35", 30}}}}}, {"clear_diff_st", clear}};
    }
    void SetUp() override {
        boot(unlocked_user());
        program_enter();
    }
    // What the program does after its boot room; the save recorder wraps the run flow.
    void program_enter() {
        rec.install();
        rec.on_stage_start = [this](int stage) { me.stage_start(stage); };
        plat::room_goto(RM_TITLE);
    }
    // The program closed and started again on the files it left.
    void program_restart() {
        plat::harness::stop();
        started = false;
        start_program();
        program_enter();
    }

    struct case_st {
        int chara, diff;
        uint64_t seed;
        bool greedy = false;
    };
    // One run from the title to its result screen, then back to the title; `quit` as
    // run_player::play_to_result takes it.
    run_end_st whole_run(const case_st& c, std::map<int, std::string>& saves,
                         const std::function<bool(const obj_game_manager&, const run_player::player&)>& quit = {}) {
        rec.saves.clear();
        me.seed = c.seed;
        me.greedy = c.greedy;
        me.stage_start(0);
        EXPECT_TRUE(run_player::title_to_run(c.chara, c.diff, int64_t(c.seed)));
        const run_end_st end = run_player::play_to_result(me, 400000, 3, quit);
        saves = rec.saves;
        if (end.isResult) {
            run_player::steps(40);
            run_player::tap(run_player::button_on(FOCUS_TYPE::RESULT, run_player::ui("return_main", "메인으로")));
            EXPECT_TRUE(run_player::until_room(RM_TITLE));
            // A finished run leaves nothing to continue.
            EXPECT_FALSE(plat::file_exists(plat::data_path(SAVE_FILE)));
        }
        return end;
    }

    run_player::recording_flow rec;
    run_player::player me;
};

std::string end_text(const run_end_st& e) {
    return std::string(e.isCleared ? "cleared" : e.isGameover ? "lost" : "unfinished") + " at stage " +
           std::to_string(e.stage) + ", IQ " + std::to_string(int64_t(e.hp)) + ", score " + std::to_string(int64_t(e.score));
}

// Random plays lose within a few stages; greedy ones go further, through more of the
// reward screen's offers.
constexpr WholeGameRun::case_st RUN_CASES[] = {{1, 2, 1001}, {2, 1, 2002}, {3, 3, 3003}, {1, 4, 4004},
                                               {1, 1, 11, true}, {3, 4, 14, true}};

TEST_F(WholeGameRun, each_character_plays_runs_to_their_end_and_the_same_plays_repeat_them_exactly) {
    int gains = 0, deletions = 0, rerolls = 0;
    for (const auto& c : RUN_CASES) {
        SCOPED_TRACE(testing::Message() << "character " << c.chara << " difficulty " << c.diff << " seed " << c.seed);
        std::map<int, std::string> first, again;
        const run_end_st a = whole_run(c, first);
        std::printf("character %d difficulty %d: %s, %lld frames, %d cards gained, %d deleted, %d rerolls\n", c.chara,
                    c.diff, end_text(a).c_str(), (long long)a.frames, a.gains, a.deletions, a.rerolls);
        ASSERT_TRUE(a.isResult) << end_text(a);
        EXPECT_TRUE(a.isCleared != a.isGameover);
        // Every stage started was saved at its start, each save a whole file.
        ASSERT_EQ(int(first.size()), a.stage);
        for (const auto& [stage, bytes] : first) {
            SCOPED_TRACE(stage);
            EXPECT_TRUE(game_data_read(std::string_view(bytes).substr(0, bytes.find('\0'))).has_value());
        }
        gains += a.gains;
        deletions += a.deletions;
        rerolls += a.rerolls;
        const run_end_st b = whole_run(c, again);
        EXPECT_EQ(end_text(b), end_text(a));
        EXPECT_TRUE(b == a);
        for (const auto& [stage, bytes] : first) {
            SCOPED_TRACE(stage);
            EXPECT_EQ(again[stage], bytes);
        }
    }
    // The plays reached every part of the reward screen.
    EXPECT_GT(gains, 0);
    EXPECT_GT(deletions, 0);
    EXPECT_GT(rerolls, 0);
}

// How a run is left in the middle of a stage.
enum class leave { options_to_title, program_closed };

TEST_F(WholeGameRun, a_run_left_and_continued_at_a_random_stage_ends_as_one_played_through) {
    struct quit_case {
        WholeGameRun::case_st run;
        leave how;
    };
    const quit_case cases[] = {{{2, 2, 5005, true}, leave::options_to_title}, {{3, 1, 6006, true}, leave::program_closed},
                              {{1, 3, 7007}, leave::options_to_title}};
    for (const auto& q : cases) {
        SCOPED_TRACE(testing::Message() << "character " << q.run.chara << " seed " << q.run.seed
                                        << (q.how == leave::options_to_title ? " left to the title" : " closed"));
        std::map<int, std::string> through, continued;
        const run_end_st a = whole_run(q.run, through);
        ASSERT_TRUE(a.isResult) << end_text(a);
        // The stage and the point in it where the player leaves.
        plat::rng where(q.run.seed);
        // A battle may start at the stage's first play: at the last stage the player leaves
        // before it, elsewhere at the next stage when the plays run out first.
        const int stage = int(where.irandom_range(1, a.stage));
        const int after = stage == a.stage ? 0 : int(where.irandom_range(0, 4));
        bool left = false;
        const run_end_st b = whole_run(q.run, continued, [&](const obj_game_manager& gm, const run_player::player& p) {
            if (left || gm.run.now_stage < stage || (gm.run.now_stage == stage && p.decisions < after)) return false;
            left = true;
            if (q.how == leave::options_to_title) {
                EXPECT_TRUE(run_player::game_quit_to_title());
            } else {
                program_restart();
                EXPECT_TRUE(run_player::until_room(RM_TITLE));
            }
            EXPECT_TRUE(run_player::title_continue());
            return true;
        });
        EXPECT_TRUE(left) << "left at stage " << stage;
        EXPECT_EQ(end_text(b), end_text(a)) << "left at stage " << stage << " after " << after << " plays";
        EXPECT_TRUE(b == a);
        for (const auto& [s, bytes] : through) {
            SCOPED_TRACE(s);
            EXPECT_EQ(continued[s], bytes);
        }
    }
}

// The game room alone, with the run flow's hooks and the hand-over of a run.
struct WholeRunTest : run_fixture {
    void SetUp() override {
        run_fixture::SetUp();
        user_var_set("battle_speed", 3);
        // Sounds would be synthesised on first use: most of the time of these tests.
        user_var_set("isBgm", false);
        user_var_set("isSfx", false);
    }
};

TEST_F(WholeRunTest, AContinuedRunReplaysItsStageWithTheSameFormation) {
    auto enemies = [] {
        std::vector<int> out;
        for (const card_ref& h : game_manager()->battle.enemy_arr)
            if (const obj_card* c = h.get()) out.push_back(c->card_index);
        return out;
    };
    auto* v = plat::create<handover_vars>(0, 0, 0);
    v->main_char_index = 2;
    v->skill_index = meta_char_get(2).skill_index_arr.front();
    v->start_seed = 77;
    plat::room_restart();
    frames(80);
    obj_game_manager* gm = game_manager();
    ASSERT_FALSE(gm->battle.enemy_arr.empty());
    const std::vector<int> first = enemies();
    std::vector<int> hand;
    for (const card_ref& h : gm->battle.hand_arr) hand.push_back(h.get()->card_index);
    ASSERT_TRUE(plat::file_exists(save_path()));

    // Quit mid-stage and start again: the stage starts over as it was.
    v->isLoad = true;
    plat::room_restart();
    frames(80);
    gm = game_manager();
    EXPECT_EQ(gm->run.now_stage, 1);
    EXPECT_EQ(enemies(), first);
    std::vector<int> hand_again;
    for (const card_ref& h : gm->battle.hand_arr) hand_again.push_back(h.get()->card_index);
    EXPECT_EQ(hand_again, hand);
    v->destroy();
    global.vars = plat::handle_base();
}

// The first stage starts as the game room opens, its input already on for the options: no
// play may come before the first hand is dealt, or a continued run plays otherwise.
TEST_F(WholeRunTest, TheFirstStageOfARoomTakesNoPlayBeforeItsHandIsDealt) {
    for (const bool isLoad : {false, true}) {
        SCOPED_TRACE(isLoad ? "continued" : "new run");
        auto* v = plat::create<handover_vars>(0, 0, 0);
        v->main_char_index = 1;
        v->skill_index = meta_char_get(1).skill_index_arr.front();
        v->start_seed = 31;
        v->isLoad = isLoad;
        plat::room_restart();
        int early = 0, playable = 0;
        for (int i = 0; i < 200; ++i) {
            plat::frame_step_only();
            const obj_game_manager* gm = game_manager();
            if (!gm || !gm->ui_but_battle_start.get() || !game_click_ok()) continue;
            ++playable;
            if (gm->battle.hand_arr.empty()) ++early;
        }
        EXPECT_GT(playable, 0);
        EXPECT_EQ(early, 0) << "frames open to a play with an empty hand";
        v->destroy();
        global.vars = plat::handle_base();
    }
}

TEST_F(WholeRunTest, ADeckEmptiedByDeletionsStillPlaysItsStage) {
    obj_game_manager* gm = game_manager();
    for (const card_ref& h : std::vector<card_ref>(gm->battle.deck_arr)) {
        deck_card_delete(h.get());
        card_destroy(h.get());
    }
    ASSERT_TRUE(gm->battle.deck_arr.empty());
    game_room_flow_get().phase_init(1);
    // Input comes back when the turn's (empty) hand has been dealt.
    for (int i = 0; i < 200 && !game_click_ok(); ++i) plat::frame_step_only();
    ASSERT_TRUE(game_click_ok());
    EXPECT_TRUE(gm->battle.hand_arr.empty());
    battle_start();
    for (int i = 0; i < 3000 && !gm->run.isGameover && plat::all<obj_event_choice>().empty(); ++i)
        plat::frame_step_only();
    // The empty line loses its battle, and the run goes on to its reward or its end.
    EXPECT_EQ(gm->battle.battle_result, BATTLE_RESULT::LOSE);
}

}  // namespace
}  // namespace run_test
