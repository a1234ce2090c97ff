// The turn queue on small formations: the entries it takes, in the order the battle's rules
// give, and the same battle again from the same seed.

#include "fight_support.h"

namespace battle_test {
namespace {

using TurnQueueTest = fight_fixture;
using S = std::vector<std::string>;

// These short names pick which kinds of row a check looks at. Kinds left out of the list given to
// picked() are dropped from the result, so two neighbours in an expected list may have other
// entries between them in the full trace.
constexpr auto TS = TURN_TYPE::TURN_START, PT = TURN_TYPE::PLAYER_TURN, ET = TURN_TYPE::ENEMY_TURN,
               TR = TURN_TYPE::TRIGGER, SU = TURN_TYPE::STAT_UP, DE = TURN_TYPE::DEAD,
               CD = TURN_TYPE::CARD_DESTROY, RV = TURN_TYPE::REVIVE, SM = TURN_TYPE::SUMMON,
               DCF = TURN_TYPE::DEAD_CC_FUNC, DX = TURN_TYPE::DEAD_EXPLOSION, DRW = TURN_TYPE::CARD_DRAW,
               DDR = TURN_TYPE::DEAD_DRAW;

// The rows from the first one equal to `from`, `n` of them.
S slice(const S& all, const std::string& from, size_t n) {
    // Gives an empty list when `from` never occurs, and a shorter one when fewer than `n` rows
    // remain, so a missing row fails the comparison instead of reading past the end.
    auto it = std::find(all.begin(), all.end(), from);
    if (it == all.end()) return {};
    return S(it, it + long(std::min<size_t>(n, size_t(all.end() - it))));
}

TEST_F(TurnQueueTest, AWindUnitActsTwiceARoundEachActAfterItsTurnStartReactions) {
    mk(false, 5, 20, {CC_TYPE::WIND}, "TURN_START: STAT_UP -> PLAYER (stat_type HP, value 1)");
    // The 25 HP are used up exactly by the last blow of round two: 25 - 10 (two acts) - 5
    // (strike-back) = 10, then 10 - 5 - 5 = 0. The enemy thus gets one ENEMY_TURN, in round one.
    mk(true, 0, 25);   // the strike-backs count too: 10 + 5 in the first round
    battle_go();
    ASSERT_TRUE(run_to_end());
    EXPECT_EQ(gm->battle.battle_result, BATTLE_RESULT::WIN);
    // TURN_START P stands once per round while its reaction runs before each of the two acts. The
    // enemy's TURN_START is still logged after its last card is gone, but no ENEMY_TURN follows.
    EXPECT_EQ(picked({TS, PT, ET, TR, SU, DE, CD}),
              (S{"TURN_START P", "TRIGGER:TURN_START P0", "STAT_UP P0", "PLAYER_TURN P0", "TRIGGER:TURN_START P0",
                 "STAT_UP P0", "PLAYER_TURN P0", "TURN_START E", "ENEMY_TURN E0",
                 "TURN_START P", "TRIGGER:TURN_START P0", "STAT_UP P0", "PLAYER_TURN P0", "TRIGGER:TURN_START P0",
                 "STAT_UP P0", "PLAYER_TURN P0", "DEAD E0", "CARD_DESTROY E0", "TURN_START E"}));
}

TEST_F(TurnQueueTest, AReviveBringsTheCardBackTwentyFramesAfterItsDestroyOnce) {
    const card_ref p(mk(false, 10, 5, {CC_TYPE::REVIVE}));
    // With 10 attack against 5 HP the enemy kills the card in each of its two lives, and 30 HP
    // outlast one blow of 10 per life, so the battle ends as a loss.
    mk(true, 10, 30);
    battle_go();
    ASSERT_TRUE(run_to_end());
    EXPECT_EQ(gm->battle.battle_result, BATTLE_RESULT::LOSE);
    EXPECT_EQ(picked({TS, PT, ET, DE, CD, RV}),
              (S{"TURN_START P", "PLAYER_TURN P0", "DEAD P0", "CARD_DESTROY P0", "REVIVE P0", "TURN_START E",
                 "ENEMY_TURN E0", "DEAD P0", "CARD_DESTROY P0"}));
    // If no REVIVE is logged, revived stays at -1 and the difference below cannot reach 21.
    long destroyed = -1, revived = -1;
    for (const trace_row& r : trace) {
        // The card is destroyed twice, so only the first CARD_DESTROY counts; the second comes
        // after the revival.
        if (r.turn_type == CD && destroyed < 0) destroyed = r.frame;
        if (r.turn_type == RV) revived = r.frame;
    }
    // A difference of 21 leaves twenty whole frames between the two rows: a destroy in frame 100
    // would give a revival in frame 121, with frames 101 to 120 in between.
    EXPECT_EQ(revived - destroyed, 21);
    EXPECT_EQ(p.get(), nullptr);   // the end of the battle removes the fallen too
}

TEST_F(TurnQueueTest, ADeathRunsItsOwnReactionsThenItsSummonThenTheTeamsThenTheDestroy) {
    // One HP is enough for the enemy's strike-back of 5 to kill this card on its own first attack.
    mk(false, 1, 1, {CC_TYPE::DEATH_SUMMON}, "DEAD: STAT_UP -> PLAYER_ALL (stat_type ATK, value 1)");
    mk(false, 1, 50, {}, "DEAD_TEAM: STAT_UP -> PLAYER (stat_type HP, value 1)");
    mk(true, 5, 50);
    battle_go();
    step(200);
    // PLAYER_TURN is in the filter so that an act of P1 slipping in before the destroy would show.
    // The summoned card, logged as #1001, runs its own SUMMON_IN_BATTLE reaction before P1 answers
    // the death.
    EXPECT_EQ(slice(picked({PT, TR, SU, DE, DCF, SM, CD}), "DEAD P0", 10),
              (S{"DEAD P0", "TRIGGER:DEAD P0", "STAT_UP P0", "DEAD_CC_FUNC P0", "SUMMON P0",
                 "TRIGGER:SUMMON_IN_BATTLE #1001", "STAT_UP #1001", "TRIGGER:DEAD_TEAM P1", "STAT_UP P1",
                 "CARD_DESTROY P0"}));
}

TEST_F(TurnQueueTest, ASummonFiresItsOwnReactionOncePerSummonPlusCardBeforeTheTeamsAndTargetsTheCardThatEntered) {
    obj_card* p0 = mk(false, 1, 10, {CC_TYPE::TEAM_SUMMON_PLUS});
    mk(false, 1, 10, {}, "SUMMON_TEAM: STAT_UP -> PLAYER_SUMMON (stat_type ATK, value 1)");
    // An enemy card that reacts to an enemy summon targets the enemy card that entered.
    obj_card* e0 = mk(true, 1, 10, {}, "SUMMON_TEAM: STAT_UP -> PLAYER_SUMMON (stat_type ATK, value 2)");
    // The SUMMON entry goes straight into the queue without battle_go(), so no turn start or
    // attack mixes its rows into the trace.
    turn_st t;
    t.turn_type = SM;
    t.inst = card_ref(p0);
    t.effect = effect_parse("SUMMON (card_index 3, count 1)", true);
    turn_push_front(gm->battle.turn_arr, t);
    step(120);
    EXPECT_EQ(picked({TR, SU, SM}), (S{"SUMMON P0", "TRIGGER:SUMMON #3", "STAT_UP #3", "TRIGGER:SUMMON #3",
                                       "STAT_UP #3", "TRIGGER:SUMMON_TEAM P1", "STAT_UP P1"}));
    // The new card stands in slot 1, directly behind its summoner, while the trace goes on calling
    // the second card made P1.
    obj_card* made = gm->battle.chara_arr[1].get();
    ASSERT_EQ(made->card_index, 3);
    // The 1 comes from P1's reaction alone; the two STAT_UP rows of the card itself add nothing to
    // its atk_bonus.
    EXPECT_EQ(made->atk_bonus, 1);

    trace.clear();
    turn_st e;
    e.turn_type = SM;
    e.inst = card_ref(e0);
    e.effect = effect_parse("SUMMON (card_index 1007, count 1)", true);
    turn_push_front(gm->battle.turn_arr, e);
    step(120);
    ASSERT_EQ(gm->battle.enemy_arr.size(), 2u);
    // 2 and not 3: P1's +1 for its own team's summons must not reach a card that enters on the
    // enemy side.
    EXPECT_EQ(gm->battle.enemy_arr[1].get()->atk_bonus, 2);
    // PLAYER_SUMMON means the card that entered, so the card holding the reaction gains nothing
    // itself.
    EXPECT_EQ(e0->atk_bonus, 0);
}

TEST_F(TurnQueueTest, AnExplosionStrikesTheDeadCardsOwnLineAfterItsDeath) {
    mk(false, 1, 1, {CC_TYPE::EXPLOSION});
    obj_card* p1 = mk(false, 1, 50);
    mk(true, 5, 50);
    battle_go();
    step(200);
    // The blast has its own entry after DEAD_CC_FUNC and before CARD_DESTROY, so the dead card is
    // still there when it strikes.
    EXPECT_EQ(slice(picked({DE, DCF, DX, CD}), "DEAD P0", 4),
              (S{"DEAD P0", "DEAD_CC_FUNC P0", "DEAD_EXPLOSION P0", "CARD_DESTROY P0"}));
    // Only the loss is checked, not its size, so the strength of the blast can change without
    // touching this test.
    EXPECT_LT(p1->total_hp, 50);
}

TEST_F(TurnQueueTest, ADeadDrawDrawsBeforeTheKilledCardsReactAndOneRaiseRunsInBattleOrder) {
    // Three cards in the pile for a draw of one: the hand size checked at the end then shows that
    // card_cnt sets the number drawn, not the size of the pile.
    for (int i = 0; i < 3; ++i)
        card_list_push(gm->battle.draw_arr, card_create_obj(CARD_PARK_X, CARD_PARK_Y, CARD_TYPE::DECK_CHARA, 1007));
    obj_card* victim = mk(false, 1, 10, {}, "DEAD: STAT_UP -> PLAYER_ALL (stat_type ATK, value 1)");
    mk(false, 1, 10, {}, "CARD_DRAW: STAT_UP -> PLAYER (stat_type HP, value 1)");
    for (int i = 0; i < 2; ++i) mk(true, 1, 10, {}, "DEAD_ENEMY: STAT_UP -> PLAYER (stat_type HP, value 1)");
    turn_st t;
    t.turn_type = DDR;
    // The killed card travels in inst_arr while inst stays unset, which is why the row reads
    // "DEAD_DRAW -" with no card name.
    t.inst_arr = {card_ref(victim)};
    t.card_cnt = 1;
    turn_push_front(gm->battle.turn_arr, t);
    step(120);
    // STAT_UP is left out of the filter, so only the order of the triggers is compared: the draw
    // and its reaction, the victim's own, then both enemies from left to right.
    EXPECT_EQ(picked({DDR, DRW, TR, CD}),
              (S{"DEAD_DRAW -", "CARD_DRAW -", "TRIGGER:CARD_DRAW P1", "TRIGGER:DEAD P0", "TRIGGER:DEAD_ENEMY E0",
                 "TRIGGER:DEAD_ENEMY E1", "CARD_DESTROY P0"}));
    EXPECT_EQ(gm->battle.hand_arr.size(), 1u);
    EXPECT_FALSE(gm->battle.isTurnProd);
}

TEST_F(TurnQueueTest, TheSameSeedAndLinesGiveTheSameBattleFrameForFrame) {
    // Each run must start from the same state. The frame after clear_cards() comes before the
    // trace and the frame counter are reset, so nothing it logs or counts gets into the
    // comparison.
    auto play = [this]() {
        clear_cards();
        frames(1);
        trace.clear();
        names.clear();
        // Names such as P0 come from these counters; left running, the second battle would log
        // other names and the traces would differ.
        n_player = n_enemy = 0;
        frame_no = 0;
        gm->battle = battle_state{};
        // Speed and seed are set after the fresh battle_state, which would otherwise overwrite
        // them.
        gm->battle.battle_speed = 3;
        gm->battle.rng_reseed(1234);
        for (int i = 0; i < 3; ++i) {
            mk(false, 3 + i, 12, {}, "TURN_START: DAMAGE -> ENEMY_RANDOM (value 2)");
            mk(true, 2 + i, 14, {}, "HIT: STAT_UP -> PLAYER_RANDOM (stat_type ATK, value 1)");
        }
        battle_go();
        EXPECT_TRUE(run_to_end());
        // Returned by value, so the first trace survives the trace.clear() of the second run.
        return trace;
    };
    const std::vector<trace_row> first = play();
    const std::vector<trace_row> second = play();
    // Guards the comparison below, since two empty traces would be equal too.
    EXPECT_GT(first.size(), 20u);
    EXPECT_EQ(first, second);
}

// Faults the rules guard against: a hold whose release never comes, a battle in which nothing
// can happen, and entries or effects that no table knows.
TEST_F(TurnQueueTest, AHeldAttackThatNeverReleasesLetsTheQueueGoAfterItsLimit) {
    // The hold is set by hand with no attack in the queue, so nothing is there to release it.
    gm->battle.delay = ATTACK_HOLD;
    turn_st t;
    t.turn_type = TURN_TYPE::IQ_GAIN;
    turn_push_back(gm->battle.turn_arr, t);
    // Two frames short of the limit the entry must still wait; four more steps end two past it, so
    // the exact frame of release is left open.
    step(ATTACK_HOLD_LIMIT - 2);
    EXPECT_TRUE(trace.empty());
    step(4);
    EXPECT_EQ(trace.size(), 1u);
}

TEST_F(TurnQueueTest, TwoLinesThatCannotHurtEachOtherEndAsADraw) {
    mk(false, 0, 5);
    mk(true, 0, 5);
    battle_go();
    ASSERT_TRUE(run_to_end(20000, 8));
    EXPECT_EQ(gm->battle.battle_result, BATTLE_RESULT::DRAW);
    int rounds = 0;
    // Each round also logs a TURN_START for the enemy, so only the player's rows are counted, one
    // per round.
    for (const trace_row& r : trace) rounds += r.turn_type == TS && r.card == "P";
    EXPECT_EQ(rounds, BATTLE_QUIET_ROUND_LIMIT);
}

TEST_F(TurnQueueTest, UnknownEntryKindsAndEffectKindsAreSkipped) {
    obj_card* p = mk(false, 1, 5);
    effect_st odd;
    // The trigger is a known one, so the reaction is reached, and only the function number 999 has
    // no meaning.
    odd.card_trigger_type = CARD_TRIGGER_TYPE::HIT;
    odd.card_func_type = 999;
    p->passive_effect = odd;
    turn_st bad;
    bad.turn_type = 77;
    turn_push_back(gm->battle.turn_arr, bad);
    turn_st gold;
    gold.turn_type = TURN_TYPE::GOLD_MERGE;
    turn_push_back(gm->battle.turn_arr, gold);
    turn_st trig;
    trig.turn_type = TR;
    trig.card_trigger_type = CARD_TRIGGER_TYPE::HIT;
    trig.inst = card_ref(p);
    turn_push_back(gm->battle.turn_arr, trig);
    step(10);
    // One row for each of the three entries: an unknown kind is still logged and taken off, and
    // the effect 999 adds no entry of its own.
    EXPECT_EQ(trace.size(), 3u);
    EXPECT_TRUE(gm->battle.turn_arr.empty());
    EXPECT_FALSE(gm->battle.isTurnProd);
}

}  // namespace
}  // namespace battle_test
