// Raising triggers and executing effects: who answers a raise, how often, the use limit, and
// the frames the queue spends on entries that find their card gone.

#include "fight_support.h"

namespace battle_test {
namespace {

using PassiveTest = fight_fixture;

// Counts waiting entries and not executed ones, so it must be asked before a frame lets the queue
// consume them. Each matching entry adds the comparison's true as 1.
int queued_triggers(const battle_state& bs, const obj_card* holder) {
    int n = 0;
    for (const turn_st& t : bs.turn_arr) n += t.turn_type == TURN_TYPE::TRIGGER && t.inst.get() == holder;
    return n;
}

TEST_F(PassiveTest, BattleStartFiresOnceMoreForChargeAndForEachTeamPlusCard) {
    obj_card* h = mk(false, 1, 5, {CC_TYPE::CHARGE}, "BATTLE_START: STAT_UP -> PLAYER (stat_type ATK, value 1)");
    mk(false, 1, 5, {CC_TYPE::TEAM_BATTLE_START_PLUS});
    mk(false, 1, 5, {CC_TYPE::TEAM_BATTLE_START_PLUS});
    // The other side's plus cards do not count.
    mk(true, 1, 5, {CC_TYPE::TEAM_BATTLE_START_PLUS});
    // One firing of its own, one for charge and one for each of the two friendly plus cards make
    // 4. The return value is the number of entries queued, and as no other unit has an effect, all
    // of them belong to h.
    EXPECT_EQ(passive_trigger(nullptr, CARD_TRIGGER_TYPE::BATTLE_START), 4);
    EXPECT_EQ(queued_triggers(gm->battle, h), 4);
}

TEST_F(PassiveTest, WhoAnswersATurnStart) {
    struct who_case {
        const char* effect;
        int trigger;
        bool attacker_answers, mate_answers;
    };
    const who_case cases[] = {
        {"TURN_START_TEAM: STAT_UP -> PLAYER (stat_type ATK, value 1)", CARD_TRIGGER_TYPE::TURN_START_TEAM, true, true},
        {"TURN_START_TEAM_CLASS: STAT_UP -> PLAYER (trigger_class_type SUMMON, stat_type ATK, value 1)",
         CARD_TRIGGER_TYPE::TURN_START_TEAM_CLASS, false, true},
        {"TURN_START: STAT_UP -> PLAYER (stat_type ATK, value 1)", CARD_TRIGGER_TYPE::TURN_START, true, false},
    };
    for (const who_case& c : cases) {
        SCOPED_TRACE(c.effect);
        // Attacker, mate and enemy carry the same effect, so only their relation to the attacker
        // decides who answers. The team trigger includes the attacker, the class trigger leaves it
        // out, and the plain one reaches nobody else. Units from mk share one card index, so the
        // mate matches the attacker's class.
        obj_card* a = mk(false, 1, 5, {}, c.effect);
        obj_card* m = mk(false, 1, 5, {}, c.effect);
        obj_card* e = mk(true, 1, 5, {}, c.effect);
        if (c.trigger == CARD_TRIGGER_TYPE::TURN_START_TEAM_CLASS)
            passive_trigger_type(a, c.trigger, a->class_type);
        else
            passive_trigger(a, c.trigger);
        EXPECT_EQ(queued_triggers(gm->battle, a), c.attacker_answers ? 1 : 0);
        EXPECT_EQ(queued_triggers(gm->battle, m), c.mate_answers ? 1 : 0);
        EXPECT_EQ(queued_triggers(gm->battle, e), 0);
        // Neither the queue nor the units may carry over: old entries would be counted again, and
        // old effects would still answer the next raise.
        gm->battle.turn_arr.clear();
        for (obj_card* x : {a, m, e}) x->destroy();
    }
}

TEST_F(PassiveTest, AUseLimitStopsTheEffectUntilTheCounterIsReset) {
    obj_card* h = mk(false, 1, 5, {}, "HIT: STAT_UP -> PLAYER (trigger_limit 10, stat_type ATK, value 1)");
    // No frame runs here, so the queue only grows. Of eleven executions ten queue an entry, and
    // the last meets the limit of 10.
    for (int i = 0; i < 11; ++i) passive_execute(h);
    EXPECT_EQ(gm->battle.turn_arr.size(), 10u);
    h->passive_effect->trigger_times = 0;   // a new stage
    passive_execute(h);
    EXPECT_EQ(gm->battle.turn_arr.size(), 11u);
}

TEST_F(PassiveTest, SkillDamageAgainstAnEmptyLineQueuesNothing) {
    // The two hits become two separate entries, but only when there is a target at the moment of
    // execution.
    obj_card* h = mk(false, 1, 5, {}, "HIT: DAMAGE_TIMES -> ENEMY_ALL (value 3, times 2)");
    passive_execute(h);
    EXPECT_TRUE(gm->battle.turn_arr.empty());
    mk(true, 1, 5);
    passive_execute(h);
    EXPECT_EQ(gm->battle.turn_arr.size(), 2u);
}

TEST_F(PassiveTest, AnAttackByAGoneAttackerCostsNoFrameForThePlayerAndOneForTheEnemy) {
    for (int kind : {TURN_TYPE::PLAYER_TURN, TURN_TYPE::ENEMY_TURN}) {
        SCOPED_TRACE(kind);
        trace.clear();
        obj_card* a = mk(kind == TURN_TYPE::ENEMY_TURN, 1, 5);
        // The unit still exists but no longer counts as living, so its queued attack finds nobody
        // to carry it out.
        a->isLive = false;
        turn_st t;
        t.turn_type = kind;
        t.inst = card_ref(a);
        turn_push_back(gm->battle.turn_arr, t);
        turn_st next;
        // The second entry only marks the moment at which the queue moves on; the gap between the
        // two trace rows is the cost being measured.
        next.turn_type = TURN_TYPE::DECOMPO;
        turn_push_back(gm->battle.turn_arr, next);
        step(5);
        ASSERT_EQ(trace.size(), 2u);
        // A gap of 1 means consecutive frames with nothing lost. The enemy's attack spends one
        // frame more, giving 2.
        EXPECT_EQ(trace[1].frame - trace[0].frame, kind == TURN_TYPE::ENEMY_TURN ? 2 : 1);
    }
}

TEST_F(PassiveTest, AtTheFastestSpeedAChainOfReactionsRunsInConsecutiveFrames) {
    mk(false, 1, 5, {}, "HIT_TEAM: STAT_UP -> PLAYER (stat_type ATK, value 1)");
    mk(false, 1, 5, {}, "HIT_TEAM: STAT_UP -> PLAYER (stat_type HP, value 1)");
    obj_card* hit = mk(false, 1, 5);
    passive_trigger(hit, CARD_TRIGGER_TYPE::HIT_TEAM);
    step(8);
    // Both effect holders answer the hit, and each answer queues its own stat change: two triggers
    // and two effects make four rows. The unit that was hit has no effect and adds none.
    ASSERT_EQ(trace.size(), 4u);
    for (size_t i = 1; i < trace.size(); ++i) EXPECT_EQ(trace[i].frame - trace[i - 1].frame, 1);
}

}  // namespace
}  // namespace battle_test
