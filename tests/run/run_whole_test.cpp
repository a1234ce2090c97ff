// Whole runs played by a machine with random legal plays, and a continued run's stage.

#include "room_support.h"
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

// The real run flow, with the result screen (which the menu rooms build) only noted.
struct whole_flow : run_flow {
    void game_ui_result_create() override { isCleared = true; }
    bool isCleared = false;
};

struct run_end_st {
    bool isCleared = false, isGameover = false;
    int stage = 0;
    double hp = 0, score = 0;
    size_t deck = 0;
    bool operator==(const run_end_st&) const = default;
};

struct WholeRunTest : run_fixture {
    void SetUp() override {
        run_fixture::SetUp();
        user_var_set("battle_speed", 3);
        game_room_flow_set(&flow);
    }

    obj_ui_but* button_on(int layer, const std::string& text) const {
        for (obj_ui_but* b : plat::all<obj_ui_but>())
            if (b->is_alive() && b->focus_type == layer && b->text.rfind(text, 0) == 0 && b->onClickScript) return b;
        return nullptr;
    }

    // One decision of the player, when the screen takes one; false when nothing was done.
    bool play(plat::rng& rng) {
        obj_game_manager* gm = game_manager();
        obj_click_manager* cm = click_manager();
        if (!gm || !cm || !cm->isClickActive) return false;
        const int layer = cm->focus_type;
        auto pick = [&](int n) { return int(rng.irandom_range(0, n - 1)); };
        if (layer == FOCUS_TYPE::BASE) {
            if (!game_click_ok() || gm->battle.isBattle || !gm->ui_but_battle_start.get()) return false;
            const int r = pick(100);
            std::vector<obj_card*> units;
            for (const card_ref& h : gm->battle.hand_arr)
                if (obj_card* c = h.get(); c && c->card_type == CARD_TYPE::DECK_CHARA) units.push_back(c);
            if (r < 70 && !units.empty() && gm->battle.mana > 0) return hand_card_summon(units[size_t(pick(int(units.size())))]);
            if (r < 80 && gm->battle.left_turn > 0) {
                turn_end();
                return true;
            }
            battle_start();
            return true;
        }
        if (layer == FOCUS_TYPE::EVENT_CHOICE) {
            if (obj_ui_but* next = button_on(layer, text_get(TEXT_SECTION::UI, "next", "다음"));
                next && plat::all<obj_event_choice>().empty()) {
                click_invoke(*next);
                return true;
            }
            auto tiles = plat::all<obj_event_choice>();
            if (tiles.empty()) return false;
            if (pick(100) < 60) {
                obj_event_choice* t = tiles[size_t(pick(int(tiles.size())))];
                if (t->cost < gm->run.hp) {
                    event_choice_execute(*t);
                    return true;
                }
            }
            event_choice_next();
            return true;
        }
        if (layer == FOCUS_TYPE::CARD_PACK) {
            if (obj_ui_but* open = button_on(layer, text_get(TEXT_SECTION::UI, "pack_open", "개봉"))) {
                click_invoke(*open);
                return true;
            }
            for (obj_card* c : plat::all<obj_card>())
                if (c->focus_type == FOCUS_TYPE::CARD_PACK && c->onClickScript) {
                    click_invoke(*c);
                    return true;
                }
            return false;
        }
        if (layer == FOCUS_TYPE::SKILL_EDIT) {
            if (obj_ui_but* up = button_on(layer, text_get(TEXT_SECTION::UI, "upgrade", "강화"))) {
                click_invoke(*up);
                return true;
            }
            return false;
        }
        if (layer == FOCUS_TYPE::CARD_LIST) {
            card_list_close();
            return true;
        }
        return false;
    }

    run_end_st whole_run(int chara, uint64_t seed) {
        flow.isCleared = false;
        auto* v = plat::create<handover_vars>(0, 0, 0);
        v->main_char_index = chara;
        v->skill_index = meta_char_get(chara).skill_index_arr.front();
        v->diff_type = 2;
        v->start_seed = int64_t(seed);
        plat::room_restart();
        plat::harness::run_frames(1);
        plat::rng plays(seed * 7 + 1);
        for (int frame = 0; frame < 200000; ++frame) {
            plat::frame_step_only();
            const obj_game_manager* gm = game_manager();
            if (!gm || gm->run.isGameover || flow.isCleared) break;
            if (frame % 3 == 0) play(plays);
        }
        const obj_game_manager* gm = game_manager();
        run_end_st end;
        end.isCleared = flow.isCleared;
        end.isGameover = gm->run.isGameover;
        end.stage = gm->run.now_stage;
        end.hp = gm->run.hp;
        end.score = game_total_score_get();
        end.deck = gm->battle.deck_arr.size();
        v->destroy();
        global.vars = plat::handle_base();
        return end;
    }

    whole_flow flow;
};

TEST_F(WholeRunTest, EachCharacterPlaysARunToItsEndAndTheSamePlaysGiveTheSameEnd) {
    for (int chara = 1; chara <= 3; ++chara) {
        SCOPED_TRACE(chara);
        const run_end_st a = whole_run(chara, 1000 + chara);
        EXPECT_TRUE(a.isCleared != a.isGameover) << "stage " << a.stage << " IQ " << a.hp;
        EXPECT_GT(a.stage, 1);
        EXPECT_TRUE(plat::file_exists(save_path()));
        std::printf("character %d: %s at stage %d, IQ %.0f, deck %zu\n", chara, a.isCleared ? "cleared" : "lost", a.stage, a.hp, a.deck);
        const run_end_st b = whole_run(chara, 1000 + chara);
        EXPECT_EQ(a, b);
    }
}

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

TEST_F(WholeRunTest, ADeckEmptiedByDeletionsStillPlaysItsStage) {
    obj_game_manager* gm = game_manager();
    for (const card_ref& h : std::vector<card_ref>(gm->battle.deck_arr)) {
        deck_card_delete(h.get());
        card_destroy(h.get());
    }
    ASSERT_TRUE(gm->battle.deck_arr.empty());
    game_room_flow_get().phase_init(1);
    frames(30);
    EXPECT_TRUE(gm->battle.hand_arr.empty());
    battle_start();
    for (int i = 0; i < 3000 && !gm->run.isGameover && plat::all<obj_event_choice>().empty(); ++i)
        plat::frame_step_only();
    // The empty line loses its battle, and the run goes on to its reward or its end.
    EXPECT_EQ(gm->battle.battle_result, BATTLE_RESULT::LOSE);
}

}  // namespace
}  // namespace run_test
