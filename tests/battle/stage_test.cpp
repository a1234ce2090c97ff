// Stage start: the formation pick, the scaling of enemies, the piles and the per-stage resets.

#include <algorithm>
#include <set>

#include "battle/battle_end.h"
#include "battle/hand.h"
#include "battle/stage.h"
#include "battle_support.h"
#include "core/widgets.h"

namespace battle_test {
namespace {

using StageTest = room_fixture;

// Keeps line order, so a comparison with row() also checks which slot each enemy stands in. Each
// reference is dereferenced without a null check, so call this only while the battle's cards still
// exist.
std::vector<int> enemy_indices(const obj_game_manager& gm) {
    std::vector<int> out;
    for (const card_ref& h : gm.battle.enemy_arr) out.push_back(h.get()->card_index);
    return out;
}

std::vector<int> row(const formation& f) { return {f.begin(), f.end()}; }

// The rule's examples, checked against the catalogue's own enemy rows.
TEST(StageScaling, EnemiesFightWithTheStageBonusAndTheDifficultyFactors) {
    // One row is a catalogue card with its stage and difficulty, the raw figures its catalogue row
    // should hold, and the scaled pair expected from them.
    struct scale_case {
        int card_index, stage, diff;
        int catalogue_atk, catalogue_hp;
        enemy_stat_st expected;
    };
    // In the last row the shares are added first and the sums rounded after: 3 + 1.5 = 4.5 gives
    // 5, and 1 + 0.5 = 1.5 gives 2. Cards 7 and 50 have equal raw figures and differ only by the
    // boss mark, which shows at difficulty 9 as 494 against 378 HP.
    const scale_case cases[] = {
        {8, 2, 2, 3, 4, {4, 5}},
        {8, 2, 3, 3, 4, {5, 6}},
        {1028, 5, 2, 2, 18, {3, 25}},
        {1028, 5, 3, 2, 18, {3, 32}},
        {1028, 5, 5, 2, 18, {3, 42}},
        {1028, 5, 9, 2, 18, {4, 42}},
        {7, 30, 2, 20, 200, {29, 291}},
        {7, 30, 9, 20, 200, {46, 494}},
        {50, 30, 2, 20, 200, {29, 291}},
        {50, 30, 9, 20, 200, {46, 378}},   // no boss mark: the ordinary HP factor
        {16, 2, 2, 3, 1, {5, 2}},          // shares 1.5 and 0.5: halves round up
    };
    catalogues_register();
    for (const scale_case& c : cases) {
        SCOPED_TRACE(testing::Message() << "card " << c.card_index << " stage " << c.stage << " diff " << c.diff);
        const meta_card m = meta_card_get(CARD_TYPE::ENEMY, c.card_index, false, true);
        // The raw figures are checked first, so an edited catalogue row shows up here and is not
        // mistaken for a scaling error.
        EXPECT_EQ(m.atk, c.catalogue_atk);
        EXPECT_EQ(m.hp, c.catalogue_hp);
        EXPECT_EQ(enemy_stat_scale(m.atk, m.hp, c.stage, c.diff, m.isBoss), c.expected);
    }
    // B skips 9; at stage 1 nothing is added and a 1 / 1 enemy stays 1 / 1 at difficulty 3.
    const std::pair<int, int> bonus[] = {{1, 0}, {9, 8}, {10, 10}, {20, 20}, {21, 22}, {25, 30}, {26, 34}, {30, 50}};
    // The samples sit on both sides of each change of slope: from 21 to 25 the bonus rises by 2 a
    // stage (22 to 30), from 26 to 30 by 4 a stage (34 to 50).
    for (auto [stage, b] : bonus) EXPECT_EQ(stage_bonus_get(stage), b) << "stage " << stage;
    EXPECT_EQ(enemy_stat_scale(1, 1, 1, 3, false), (enemy_stat_st{1, 1}));
}

TEST(StageScaling, BossMarksStandOnlyInSlotSixOfBossFormations) {
    catalogues_register();
    for (int stage = 1; stage <= 30; ++stage)
        for (const formation& f : stage_formation_arr_get(stage))
            for (int slot = 0; slot < 7; ++slot) {
                const bool boss = meta_card_get(CARD_TYPE::ENEMY, f[size_t(slot)], false, true).isBoss;
                // Slots count from 0, so slot 6 is the last of seven. Card 50 may stand there in a
                // boss stage without the mark, hence the exception.
                EXPECT_EQ(boss, stage % 5 == 0 && slot == 6 && f[6] != 50) << "stage " << stage << " slot " << slot;
            }
}

TEST_F(StageTest, TheFirstFourStagesFightFourDifferentFormationsAndTheBossStageItsOwn) {
    gm->run.game_seed = 1234;
    for (int stage = 1; stage <= 5; ++stage) {
        SCOPED_TRACE(stage);
        gm->run.now_stage = stage;
        phase_init(1);
        ASSERT_EQ(gm->battle.enemy_arr.size(), 7u);
        // Taken again after each phase_init, because a stage start can resize the outer list and
        // leave an older reference dangling.
        const std::vector<int>& used = gm->run.enemy_dup_arr_arr[0];
        // Each start appends the position it picked, so the list is as long as the number of
        // stages played and back() is the current pick.
        ASSERT_EQ(int(used.size()), stage);
        std::vector<int> got = enemy_indices(*gm), want = row(stage_formation_arr_get(stage)[size_t(used.back())]);
        if (stage == 5) {
            EXPECT_EQ(got, want);   // a boss formation keeps its order
            EXPECT_TRUE(gm->battle.isBoss);
        } else {
            // An ordinary formation may have been shuffled, so only its set of cards is compared,
            // not the order.
            std::sort(got.begin(), got.end());
            std::sort(want.begin(), want.end());
            EXPECT_EQ(got, want);
        }
        battle_end();
    }
    const std::vector<int>& used = gm->run.enemy_dup_arr_arr[0];
    // Only the first four entries must differ. The fifth is a position among stage 5's own
    // formations, so it may repeat an earlier number without repeating a formation.
    EXPECT_EQ(std::set<int>(used.begin(), used.begin() + 4).size(), 4u);
}

TEST_F(StageTest, ContinuingAtStageSevenSetsUpWhatTheFirstAttemptDid) {
    gm->run.game_seed = 99;
    gm->run.now_stage = 7;
    gm->run.enemy_dup_arr_arr[1] = {3};
    // Copied before the start because phase_init appends to the list. Without restoring it, the
    // second attempt would find its own first pick marked as used.
    const auto saved = gm->run.enemy_dup_arr_arr;
    phase_init(1);
    const std::vector<int> first = enemy_indices(*gm);
    std::vector<int> first_draw;
    // Ids identify the card objects themselves, so the second attempt must draw the same cards in
    // the same order, not just equal ones.
    for (const card_ref& h : gm->battle.draw_arr) first_draw.push_back(h.id());
    battle_end();

    gm->run.enemy_dup_arr_arr = saved;
    phase_init(1);
    EXPECT_EQ(enemy_indices(*gm), first);
    std::vector<int> again_draw;
    for (const card_ref& h : gm->battle.draw_arr) again_draw.push_back(h.id());
    EXPECT_EQ(again_draw, first_draw);
    EXPECT_NE(gm->run.enemy_dup_arr_arr[1].back(), 3);
}

TEST_F(StageTest, FourStageFormationsAreShuffledAboutOnceInFive) {
    int shuffled = 0;
    const int runs = 150;
    for (int seed = 0; seed < runs; ++seed) {
        gm->run.game_seed = seed;
        gm->run.now_stage = 2;
        // Emptied for each seed, so that picks from earlier runs neither narrow the choice nor
        // start the group over.
        gm->run.enemy_dup_arr_arr[0].clear();
        gm->battle.rng_reseed(seed);
        battle_init(gm->battle, gm->run);
        const int pos = gm->run.enemy_dup_arr_arr[0].back();
        if (enemy_indices(*gm) != row(stage_formation_arr_get(2)[size_t(pos)])) ++shuffled;
        battle_end();
    }
    // With 150 runs, one in five is about 30; the bounds accept 16 to 44. A shuffle that happens
    // to restore the order counts as unshuffled.
    EXPECT_GT(shuffled, runs / 10);
    EXPECT_LT(shuffled, runs * 3 / 10);
}

// A damaged save: every formation of the group marked used, and positions past the table.
TEST_F(StageTest, AUsedListHoldingEveryFormationStartsItsGroupOver) {
    gm->run.now_stage = 3;
    // The first group holds 0 to 6 plus two positions outside the table, and only two groups
    // exist. After the start there must be six groups, the first holding just the new pick and the
    // second without its 9.
    gm->run.enemy_dup_arr_arr = {{0, 1, 2, 3, 4, 5, 6, 42, -1}, {9}};
    battle_init(gm->battle, gm->run);
    ASSERT_EQ(gm->battle.enemy_arr.size(), 7u);
    ASSERT_EQ(gm->run.enemy_dup_arr_arr.size(), 6u);
    EXPECT_EQ(gm->run.enemy_dup_arr_arr[0].size(), 1u);
    EXPECT_TRUE(gm->run.enemy_dup_arr_arr[1].empty());
}

TEST_F(StageTest, AStageStartRebuildsThePilesAndResetsTheStage) {
    clear_cards();
    frames(1);
    battle_state& b = gm->battle;
    // One card is parked, one exhausted and one in hand. These three make up the draw pile
    // expected below; the skill card stays out of it.
    obj_card* recycled = card_create_obj(CARD_PARK_X, CARD_PARK_Y, CARD_TYPE::DECK_CHARA, 6);
    recycled->cc_arr.push_back(CC_TYPE::ICE);   // frozen by a recycle
    obj_card* exhausted = card_create_obj(CARD_PARK_X, CARD_PARK_Y, CARD_TYPE::TOOL, 1);
    obj_card* in_hand = card_create_obj(500, 900, CARD_TYPE::DECK_CHARA, 12);
    card_list_push(b.exhaust_arr, exhausted);
    card_list_push(b.hand_arr, in_hand);
    obj_card* skill = card_create_obj(0, 0, CARD_TYPE::SKILL, 32);
    if (skill->passive_effect) skill->passive_effect->trigger_times = 3;
    // These fields are moved away from their starting values first, so a reset that was skipped
    // would be noticed.
    b.left_turn = 1;
    b.mana = 0;
    b.isEnd = b.isStart = true;

    phase_init(1);
    EXPECT_EQ(b.draw_arr.size(), 3u);
    EXPECT_TRUE(b.hand_arr.empty());
    EXPECT_TRUE(b.exhaust_arr.empty());
    EXPECT_EQ(in_hand->x, CARD_PARK_X);
    EXPECT_FALSE(std::count(recycled->cc_arr.begin(), recycled->cc_arr.end(), CC_TYPE::ICE));
    EXPECT_FALSE(recycled->isCcIce);
    if (skill->passive_effect) {
        EXPECT_EQ(skill->passive_effect->trigger_times, 0);
    }
    EXPECT_EQ(b.left_turn, 4);
    EXPECT_EQ(b.mana, gm->run.max_mana);
    EXPECT_FALSE(b.isEnd || b.isStart || b.isBattleStart);

    // Both buttons slide in from the right; the turn-end label shows all four turn ends left.
    auto* end = dynamic_cast<obj_ui_but*>(gm->ui_but_turn_end.get());
    ASSERT_NE(end, nullptr);
    ASSERT_NE(gm->ui_but_battle_start.get(), nullptr);
    EXPECT_NE(end->text.find("[4/4]"), std::string::npos);
    EXPECT_GT(end->x, plat::ROOM_WIDTH);
    frames(31);
    EXPECT_DOUBLE_EQ(end->x, plat::ROOM_WIDTH - 600);
    EXPECT_DOUBLE_EQ(gm->ui_but_battle_start.get()->x, plat::ROOM_WIDTH - 200);
}

TEST_F(StageTest, ACatalogueFreezeOutlastsTheStageStart) {
    clear_cards();
    frames(1);
    // Unit card 10 is frozen by its catalogue row.
    obj_card* c = card_create_obj(CARD_PARK_X, CARD_PARK_Y, CARD_TYPE::DECK_CHARA, 10);
    // Confirms the freeze exists before the stage start. Together with the test above, it
    // separates a freeze gained in play, which is cleared, from one in the catalogue row, which
    // stays.
    ASSERT_TRUE(c->isCcIce);
    phase_init(1);
    EXPECT_TRUE(c->isCcIce);
}

}  // namespace
}  // namespace battle_test
