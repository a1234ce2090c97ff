// Whole battles of catalogue cards on the real battle screen, at each battle speed, and the
// screens of a battle in motion written as screenshots to look at.

#include "battle/economy.h"
#include "battle/resource_hud.h"
#include "core/float_text.h"
#include "fight_support.h"

namespace battle_test {
namespace {

using FightScreenTest = fight_fixture;

void formation(fight_fixture& f) {
    for (int index : {1, 5, 24, 27}) card_create_obj(0, 0, CARD_TYPE::CHARA, index);
    for (int index : {2, 10, 23, 25}) card_create_obj(0, 0, CARD_TYPE::ENEMY, index);
    f.frames(20);
}

TEST_F(FightScreenTest, ABattleRunsToItsEndAtEverySpeedFasterAtEachStep) {
    long taken[4] = {0, 0, 0, 0};
    int result[4] = {0, 0, 0, 0};
    for (int speed = 1; speed <= 3; ++speed) {
        SCOPED_TRACE(speed);
        clear_cards();
        frames(2);
        gm->battle = battle_state{};
        gm->battle.battle_speed = speed;
        gm->battle.rng_reseed(77);
        gm->run.hp = 50;
        formation(*this);
        battle_go();
        const long start = frame_no;
        ASSERT_TRUE(run_to_end(40000, 6));
        taken[speed] = frame_no - start;
        result[speed] = gm->battle.battle_result;
        EXPECT_TRUE(gm->battle.chara_arr.empty());
        EXPECT_TRUE(gm->battle.enemy_arr.empty());
        EXPECT_FALSE(gm->run.isGameover);
        step(3);
        EXPECT_FALSE(gm->battle.isTurnProd);
    }
    EXPECT_GT(taken[1], taken[2]);
    EXPECT_GT(taken[2], taken[3]);
    // The looks never decide: the same seed gives the same outcome at every speed.
    EXPECT_EQ(result[1], result[2]);
    EXPECT_EQ(result[2], result[3]);
}

TEST_F(FightScreenTest, AnAttackLandsWithItsNumbersAndAStatusGainedAtBattleStart) {
    gm->battle.battle_speed = 1;
    formation(*this);
    battle_go();
    bool seen = false;
    for (int i = 0; i < 600 && !seen; ++i) {
        step();
        seen = plat::count<obj_damage_new>() > 0 && gm->battle.delay > 0 && gm->battle.delay < ATTACK_HOLD / 2;
    }
    ASSERT_TRUE(seen);
    step(14);   // the numbers have shrunk to their reading size
    // Card 1 shields its neighbours when the battle starts.
    EXPECT_TRUE(gm->battle.chara_arr[1].get()->isCcProtect || gm->battle.chara_arr[0].get()->isCcProtect);
    EXPECT_FALSE(plat::harness::save_screen("battle_fight_attack").empty());
}

TEST_F(FightScreenTest, ASkillVolleyFliesToItsTargets) {
    gm->battle.battle_speed = 1;
    card_create_obj(0, 0, CARD_TYPE::CHARA, 5);
    card_create_obj(0, 0, CARD_TYPE::CHARA, 24);
    // Enemy card 2 fires at the player's first unit on every turn start.
    for (int index : {2, 10, 2}) card_create_obj(0, 0, CARD_TYPE::ENEMY, index);
    frames(20);
    battle_go();
    bool seen = false;
    for (int i = 0; i < 1500 && !seen; ++i) {
        step();
        seen = plat::count<obj_skill_attack>() > 0;
    }
    ASSERT_TRUE(seen);
    step(12);
    EXPECT_GT(plat::count<obj_skill_attack>(), 0);
    EXPECT_FALSE(plat::harness::save_screen("battle_fight_skill_volley").empty());
}

TEST_F(FightScreenTest, TheResourceRowsShowTheirTooltip) {
    formation(*this);
    resource_gain(RESOURCE_TYPE::POWER, 3);
    resource_gain(RESOURCE_TYPE::BOOK, 2);
    frames(100);
    obj_resource* row = nullptr;
    for (obj_resource* r : plat::all<obj_resource>())
        if (r->resource_type == RESOURCE_TYPE::POWER) row = r;
    ASSERT_NE(row, nullptr);
    const plat::rect b = row->bbox();
    plat::harness::mouse_move((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
    frames(3);
    EXPECT_TRUE(row->isMouseOver);
    EXPECT_FALSE(plat::harness::save_screen("battle_fight_resource_tooltip").empty());
}

}  // namespace
}  // namespace battle_test
