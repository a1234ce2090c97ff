// Combat on small formations: single hits and the statuses acting on them, the melee exchange
// with its over-damage, splash and deaths, summons into a full line and refused revives.

#include "battle/economy.h"
#include "battle/status.h"
#include "core/msg.h"
#include "fight_support.h"

namespace battle_test {
namespace {

using CombatTest = fight_fixture;

// Runs the melee attack of `a` on `t` to its end, as the attack entry starts it.
void attack(fight_fixture& f, obj_card* a, obj_card* t) {
    // The hold is set before the call, so the loop below sees a running delay and steps until it
    // has counted down to 0. The limit of 200 steps ends the loop even if the delay never clears.
    f.gm->battle.delay = ATTACK_HOLD;
    card_attack(f.gm->battle, a, t);
    for (int i = 0; i < 200 && f.gm->battle.delay > 0; ++i) f.step();
}

TEST_F(CombatTest, ProtectPoisonAndTheHpDropActOnOneHit) {
    // `dealt` is what card_hit answers and `hp_after` what it leaves; they are listed apart from
    // `live_after` because a card can lose its life with HP left. The poison case deals 1 to a
    // card with 50 HP: 49 remain, yet it is no longer live.
    struct hit_case {
        const char* name;
        std::vector<int> striker_cc, struck_cc;
        bool boss, skill;
        int damage, hp;
        int dealt, hp_after;
        bool live_after;
        bool protect_left, poison_left;
    };
    const hit_case cases[] = {
        {"protect struck for 0 keeps it", {}, {CC_TYPE::PROTECT}, false, false, 0, 5, 0, 5, true, true, false},
        {"protect takes a real hit", {}, {CC_TYPE::PROTECT, CC_TYPE::PROTECT}, false, false, 4, 5, 0, 5, true, true, false},
        {"a hit above the HP drops once", {}, {}, false, false, 10, 3, 10, -7, false, false, false},
        {"poison kills outright and is spent", {CC_TYPE::POISON}, {}, false, false, 1, 50, 1, 49, false, false, false},
        {"poison spares a boss", {CC_TYPE::POISON}, {}, true, false, 1, 50, 1, 49, true, false, true},
        {"poison does not act on skills", {CC_TYPE::POISON}, {}, false, true, 1, 50, 1, 49, true, false, true},
        {"poison needs damage", {CC_TYPE::POISON}, {CC_TYPE::PROTECT}, false, false, 3, 50, 0, 50, true, false, true},
    };
    // Each case gets a fresh pair, destroyed at the end, so a PROTECT or POISON spent in one case
    // can't reach the next. card_hit is called directly, without the melee exchange, so nothing
    // strikes back.
    for (const hit_case& c : cases) {
        SCOPED_TRACE(c.name);
        obj_card* s = mk(false, 1, 10, c.striker_cc);
        obj_card* t = mk(true, 1, c.hp, c.struck_cc);
        t->isBoss = c.boss;
        // The answer is the damage that got through, neither the amount asked for nor the HP
        // available: 4 into PROTECT answers 0, and 10 into 3 HP answers 10 and leaves -7, since HP
        // isn't clamped at zero.
        EXPECT_EQ(card_hit(gm->battle, s, t, c.damage, c.skill), c.dealt);
        EXPECT_EQ(t->total_hp, c.hp_after);
        EXPECT_EQ(t->isLive, c.live_after);
        EXPECT_EQ(t->isCcProtect, c.protect_left);
        EXPECT_EQ(cc_has(*s, CC_TYPE::POISON), c.poison_left);
        s->destroy();
        t->destroy();
    }
}

TEST_F(CombatTest, OverDamageBecomesIqOnlyForTheSurvivingSide) {
    // Over-damage is the attack minus the HP it meets. A player's 50 into 10 HP leaves 40 over,
    // cut to 9, so 50 becomes 59; an enemy's 40 is taken whole, so 50 becomes 10. In the last case
    // the target's 13 into 3 HP leaves 10 over, again cut to 9.
    struct iq_case {
        const char* name;
        bool attacker_enemy;
        int atk, hp, target_atk, target_hp;
        double iq_after, lose_after;
    };
    // Difficulty 2, no BOOK: over-damage gains are capped at 9; losses are not.
    const iq_case cases[] = {
        {"a player kill with 40 over gains 9", false, 50, 100, 1, 10, 59, 0},
        {"an enemy kill with 40 over takes 40", true, 50, 100, 1, 10, 10, 40},
        {"a player killer that dies to the strike-back gains nothing", false, 50, 5, 10, 10, 50, 0},
        {"the target's over-damage on a dying attacker counts", true, 1, 3, 13, 50, 59, 0},
    };
    for (const iq_case& c : cases) {
        SCOPED_TRACE(c.name);
        gm->run.hp = 50;
        gm->run.total_iq_lose = 0;
        obj_card* a = mk(c.attacker_enemy, c.atk, c.hp);
        obj_card* t = mk(!c.attacker_enemy, c.target_atk, c.target_hp);
        attack(*this, a, t);
        EXPECT_DOUBLE_EQ(gm->run.hp, c.iq_after);
        EXPECT_DOUBLE_EQ(gm->run.total_iq_lose, c.lose_after);
        // A death leaves an entry in turn_arr that refers to the card, so the queue is emptied
        // before the cards are destroyed. The two steps then let the board settle before the next
        // pair is made.
        gm->battle.turn_arr.clear();
        a->destroy();
        t->destroy();
        step(2);
    }
}

TEST_F(CombatTest, WhenBothDieTheTargetsDeathComesFirstAndNeighboursNeverStrikeBack) {
    obj_card* a = mk(false, 10, 10);
    obj_card* t = mk(true, 10, 10);
    attack(*this, a, t);
    // Both cards have already left their lines here, while their deaths still wait in the queue.
    // The target's entry stands first, so its death effects would run before the attacker's.
    ASSERT_EQ(gm->battle.turn_arr.size(), 2u);
    EXPECT_EQ(gm->battle.turn_arr[0].inst.get(), t);
    EXPECT_EQ(gm->battle.turn_arr[1].inst.get(), a);
    EXPECT_TRUE(gm->battle.chara_arr.empty());
    EXPECT_TRUE(gm->battle.enemy_arr.empty());
    gm->battle.turn_arr.clear();

    // A smash on the leftmost enemy strikes it and its right neighbour only.
    obj_card* s = mk(false, 3, 30, {CC_TYPE::SMASH});
    // Creation order is line order, so e0 is leftmost and e1 its right neighbour. Splash carries
    // the full 3 damage, 10 to 7 on both. The attacker falls from 30 to 25, one strike-back of 5;
    // an answer from e1 too would leave 20.
    obj_card* e0 = mk(true, 5, 10);
    obj_card* e1 = mk(true, 5, 10);
    obj_card* e2 = mk(true, 5, 10);
    attack(*this, s, e0);
    EXPECT_EQ(e0->total_hp, 7);
    EXPECT_EQ(e1->total_hp, 7);
    EXPECT_EQ(e2->total_hp, 10);
    EXPECT_EQ(s->total_hp, 25);
}

TEST_F(CombatTest, IronWallHalvesMeleeAndBulletproofHalvesSkillsRoundedUp) {
    obj_card* a = mk(false, 7, 30, {CC_TYPE::IRON_WALL});
    obj_card* t = mk(true, 5, 30, {CC_TYPE::IRON_WALL, CC_TYPE::BULLETPROOF});
    // Each status covers one kind of damage and they don't stack. The target has both, yet melee 7
    // is halved once to 4 (30 to 26), and the skill's 5 is halved once to 3 (26 to 23).
    attack(*this, a, t);
    EXPECT_EQ(t->total_hp, 26);   // 7 halved up
    EXPECT_EQ(a->total_hp, 27);   // 5 halved up
    card_attack_skill(gm->battle, a, {card_ref(t)}, 5);
    step(30);
    EXPECT_EQ(t->total_hp, 23);
}

TEST_F(CombatTest, AFullLineRefusesSummonsAndRevivesWithAToast) {
    obj_card* src = nullptr;
    // Six cards leave one free slot in a line of seven, so of three summons one succeeds and two
    // are refused with a toast each. Only the card that was really made is returned and recorded
    // in chara_summon_arr.
    for (int i = 0; i < 6; ++i) src = mk(false, 1, 5);
    const int toasts_before = plat::count<obj_msg>();
    const card_list made = card_summon(gm->battle, gm->run, src, 1007, 3);
    EXPECT_EQ(made.size(), 1u);
    EXPECT_EQ(gm->battle.chara_arr.size(), 7u);
    EXPECT_EQ(plat::count<obj_msg>() - toasts_before, 2);
    EXPECT_EQ(gm->battle.chara_summon_arr.size(), 1u);

    // A dead card with REVIVE stays dead while its line is full.
    obj_card* dead = mk(false, 1, 5, {CC_TYPE::REVIVE});
    // The death is staged by hand in the state combat leaves behind: out of the line, not live,
    // and with a CARD_DESTROY turn queued. Taking it out also brings the line back to its seven
    // cards, so the revive finds no slot.
    card_list_delete(dead, false);
    dead->isLive = false;
    turn_st t;
    t.turn_type = TURN_TYPE::CARD_DESTROY;
    t.inst = card_ref(dead);
    turn_push_front(gm->battle.turn_arr, t);
    step(40);
    EXPECT_TRUE(dead->isDead);
    EXPECT_FALSE(card_list_contains(gm->battle.chara_arr, dead));
    EXPECT_EQ(gm->battle.chara_arr.size(), 7u);
}

TEST_F(CombatTest, ARevivedCardComesBackAtItsSlotWithItsOriginAndOneReviveLess) {
    mk(false, 1, 5);
    obj_card* r = mk(false, 4, 6, {CC_TYPE::REVIVE, CC_TYPE::REVIVE});
    mk(false, 1, 5);
    // The bonus is there to be lost: the card returns with its own 4/6, not with 9 attack. It
    // stood between two others, so index 1 shows that it gets its old slot back instead of joining
    // the end.
    r->atk_bonus = 5;
    card_stat_update(*r);
    r->isLive = false;
    card_list_delete(r, false);
    turn_st t;
    t.turn_type = TURN_TYPE::CARD_DESTROY;
    t.inst = card_ref(r);
    turn_push_front(gm->battle.turn_arr, t);
    step(40);
    ASSERT_TRUE(r->isLive);
    EXPECT_EQ(r->arr_index, 1);
    EXPECT_EQ(r->total_atk, 4);
    EXPECT_EQ(r->total_hp, 6);
    EXPECT_EQ(r->cc_arr, std::vector<int>{CC_TYPE::REVIVE});
    EXPECT_EQ(gm->battle.chara_revive_arr.size(), 1u);
}

TEST_F(CombatTest, EffectDrawsGrowWithDrawPlusAndAFullHandRefusesThem) {
    mk(false, 1, 5, {CC_TYPE::DRAW_PLUS});
    for (int i = 0; i < 9; ++i)
        card_list_push(gm->battle.draw_arr, card_create_obj(CARD_PARK_X, CARD_PARK_Y, CARD_TYPE::DECK_CHARA, 1007));
    // Five of the nine cards move to the hand, leaving four in the pile. back() is read before
    // pop_back() because the pile's last entry is the one being moved.
    for (int i = 0; i < 5; ++i) {
        card_list_push(gm->battle.hand_arr, gm->battle.draw_arr.back().get());
        gm->battle.draw_arr.pop_back();
    }
    card_draw(gm->battle, 2, true);
    // DRAW_PLUS adds one to the two draws asked for, and each draw is a turn of its own. The hand
    // of five takes two and is full at seven; the third draw is refused and its card stays in the
    // pile, so 4 becomes 2.
    EXPECT_EQ(gm->battle.turn_arr.size(), 3u);
    step(80);
    EXPECT_EQ(gm->battle.hand_arr.size(), 7u);
    EXPECT_EQ(gm->battle.draw_arr.size(), 2u);
}

}  // namespace
}  // namespace battle_test
