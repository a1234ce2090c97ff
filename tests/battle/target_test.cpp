// Effect targeting: every target code against one fixture of lines, hand and last-summoned
// lists, the edge cases of taunts, neighbours and random picks, and that a query changes
// nothing.

#include <algorithm>
#include <string>

#include "battle/status.h"
#include "battle/target.h"
#include "battle_support.h"
#include "platform/random.h"

namespace battle_test {
namespace {

using TargetTest = room_fixture;

// A unit with exactly these figures.
obj_card* unit_as(int type, int atk, int hp, int tier, int class_type, std::vector<int> cc = {}) {
    obj_card* c = card_create_obj(0, 0, type, 1007);
    c->atk = atk;
    c->hp = hp;
    c->atk_bonus = c->hp_bonus = 0;
    c->tier = tier;
    c->class_type = class_type;
    c->cc_arr = std::move(cc);
    card_stat_update(*c);
    cc_update(*c);
    return c;
}

// Player line P0 P1 P2, enemy line E0 E1(taunt) E2 E3, hand H0 (unit), H1 (tool), H2 (unit),
// last summoned: player P2, enemy E3; last revived: player P1.
struct lines_fixture {
    obj_card *p0, *p1, *p2, *e0, *e1, *e2, *e3, *h0, *h1, *h2;

    explicit lines_fixture(obj_game_manager& gm) {
        using namespace CLASS_TYPE;
        p0 = unit_as(CARD_TYPE::CHARA, 2, 5, 1, COMBAT);
        p1 = unit_as(CARD_TYPE::CHARA, 4, 5, 2, RESEARCH);
        p2 = unit_as(CARD_TYPE::CHARA, 4, 3, 1, COMBAT, {CC_TYPE::PROTECT});
        e0 = unit_as(CARD_TYPE::ENEMY, 1, 1, 1, DEATH);
        e1 = unit_as(CARD_TYPE::ENEMY, 1, 1, 1, DEATH, {CC_TYPE::TAUNT});
        e2 = unit_as(CARD_TYPE::ENEMY, 1, 1, 1, DEATH);
        e3 = unit_as(CARD_TYPE::ENEMY, 1, 1, 1, DEATH);
        h0 = card_create_obj(0, 0, CARD_TYPE::DECK_CHARA, 1007);
        h1 = card_create_obj(0, 0, CARD_TYPE::TOOL, 1);
        h2 = card_create_obj(0, 0, CARD_TYPE::DECK_CHARA, 1008);
        h0->class_type = COMBAT;
        h2->class_type = SUPPORTER;
        gm.battle.hand_arr = {card_ref(h0), card_ref(h1), card_ref(h2)};
        gm.battle.chara_summon_arr = {card_ref(p2)};
        gm.battle.enemy_summon_arr = {card_ref(e3)};
        gm.battle.chara_revive_arr = {card_ref(p1)};
    }
};

std::vector<int> ids(const card_list& list) {
    std::vector<int> out;
    for (const card_ref& h : list) out.push_back(h.id());
    return out;
}
std::vector<int> ids(std::initializer_list<const obj_card*> cards) {
    std::vector<int> out;
    for (const obj_card* c : cards) out.push_back(c->id());
    return out;
}
bool all_in(const card_list& got, std::initializer_list<const obj_card*> pool) {
    const std::vector<int> p = ids(pool);
    return std::all_of(got.begin(), got.end(), [&](const card_ref& h) {
        return std::find(p.begin(), p.end(), h.id()) != p.end();
    });
}
bool distinct(const card_list& got) {
    std::vector<int> v = ids(got);
    std::sort(v.begin(), v.end());
    return std::adjacent_find(v.begin(), v.end()) == v.end();
}

TEST_F(TargetTest, EveryCodeSelectsItsCardsForAPlayerCard) {
    clear_cards();
    frames(1);
    const lines_fixture f(*gm);
    using namespace TARGET_TYPE;

    // Codes whose answer is fixed.
    struct exact_case {
        int code;
        target_opt_st opt;
        std::vector<int> want;
    };
    target_opt_st protect, combat, research_hand, tier1, tier2, supporter;
    protect.cc_type = CC_TYPE::PROTECT;
    combat.class_type = CLASS_TYPE::COMBAT;
    supporter.class_type = CLASS_TYPE::SUPPORTER;
    tier1.tier = 1;
    tier2.tier = 2;
    const exact_case exact[] = {
        {PLAYER, {}, ids({f.p1})},
        {PLAYER_ALL, {}, ids({f.p0, f.p1, f.p2})},
        {PLAYER_REMAIN, {}, ids({f.p0, f.p1, f.p2})},
        {PLAYER_SUMMON, {}, ids({f.p2})},
        {HAND_CHARA_ALL, {}, ids({f.h0, f.h2})},
        {ENEMY_RANDOM, {}, ids({f.e1})},           // the only taunting card
        {PLAYER_NEAR, {}, ids({f.p0, f.p2})},
        {ENEMY_ALL, {}, ids({f.e0, f.e1, f.e2, f.e3})},
        {PLAYER_CC, protect, ids({f.p2})},
        {PLAYER_CC, {}, {}},                       // no status asked: nobody
        {PLAYER_TARGET, {}, ids({f.p1})},
        {PLAYER_CLASS, combat, ids({f.p0, f.p2})},
        {ALL, {}, ids({f.e0, f.e1, f.e2, f.e3, f.p0, f.p1, f.p2})},
        {HAND_CHARA_CLASS, supporter, ids({f.h2})},
        {HAND_TOOL_RANDOM, {}, ids({f.h1})},
        {PLAYER_HP_MAX, {}, ids({f.p0})},          // P0 and P1 tie on 5: the leftmost
        {PLAYER_ATK_MAX, {}, ids({f.p1})},         // P1 and P2 tie on 4
        {PLAYER_HP_MIN, {}, ids({f.p2})},
        {PLAYER_ATK_MIN, {}, ids({f.p0})},
        {PLAYER_TIER_RANDOM, tier2, ids({f.p1})},
        {PLAYER_TIER_RANDOM, {}, {}},              // no tier asked: nobody
        {HAND_TOOL_ALL, {}, ids({f.h1})},
        {PLAYER_TIER, tier1, ids({f.p0, f.p2})},
        {ENEMY_FIRST, {}, ids({f.e1})},
        {PLAYER_LEFT, {}, ids({f.p0})},
        {PLAYER_RIGHT, {}, ids({f.p2})},
        {PLAYER_REVIVE, {}, ids({f.p1})},
        {ENEMY, {}, ids({f.p1})},
        {PLAYER_LAST, {}, ids({f.p2})},
        {PLAYER_SUMMON_RIGHT, {}, {}},
        {ENEMY_LAST, {}, ids({f.e1})},
        {PLAYER_SUMMON_NEAR, {}, {}},
        {PLAYER_TARGET_RIGHT, {}, {}},
        {99, {}, {}},
    };
    for (const exact_case& c : exact) {
        SCOPED_TRACE(std::string(code_name_get(TARGET_TYPE::names, c.code)) + " " + std::to_string(c.code));
        EXPECT_EQ(ids(target_type_get_ext(gm->battle, f.p1, c.code, c.opt)), c.want);
    }

    // Codes that pick at random: what they may pick and how many.
    {
        SCOPED_TRACE("HAND_CHARA_RANDOM");
        const card_list got = target_type_get(gm->battle, f.p1, HAND_CHARA_RANDOM);
        EXPECT_EQ(got.size(), 1u);
        EXPECT_TRUE(all_in(got, {f.h0, f.h2}));
    }
    {
        SCOPED_TRACE("PLAYER_RANDOM leaves the source out");
        for (int i = 0; i < 20; ++i) {
            const card_list got = target_type_get(gm->battle, f.p1, PLAYER_RANDOM);
            ASSERT_EQ(got.size(), 1u);
            EXPECT_TRUE(all_in(got, {f.p0, f.p2}));
        }
    }
    {
        SCOPED_TRACE("ENEMY_CNT takes the taunt card first, then draws from the whole line");
        target_opt_st three;
        three.target_cnt = 3;
        const card_list got = target_type_get_ext(gm->battle, f.p1, ENEMY_CNT, three);
        ASSERT_EQ(got.size(), 3u);
        EXPECT_EQ(got[0].id(), f.e1->id());
        EXPECT_TRUE(all_in(got, {f.e0, f.e1, f.e2, f.e3}));
        target_opt_st nine;
        nine.target_cnt = 9;
        EXPECT_EQ(target_type_get_ext(gm->battle, f.p1, ENEMY_CNT, nine).size(), 4u);
    }
    {
        SCOPED_TRACE("PLAYER_RANDOM_CNT picks distinct cards of the own line");
        target_opt_st two;
        two.target_cnt = 2;
        const card_list got = target_type_get_ext(gm->battle, f.p1, PLAYER_RANDOM_CNT, two);
        EXPECT_EQ(got.size(), 2u);
        EXPECT_TRUE(distinct(got));
        EXPECT_TRUE(all_in(got, {f.p0, f.p1, f.p2}));
    }
    {
        SCOPED_TRACE("PLAYER_TIER_EACH keeps one card of each tier");
        const card_list got = target_type_get(gm->battle, f.p1, PLAYER_TIER_EACH);
        ASSERT_EQ(got.size(), 2u);
        std::vector<int> tiers;
        for (const card_ref& h : got) tiers.push_back(h.get()->tier);
        std::sort(tiers.begin(), tiers.end());
        EXPECT_EQ(tiers, (std::vector<int>{1, 2}));
    }
}

TEST_F(TargetTest, CodesAreRelativeToTheSourceSide) {
    clear_cards();
    frames(1);
    const lines_fixture f(*gm);
    using namespace TARGET_TYPE;
    EXPECT_EQ(ids(target_type_get(gm->battle, f.e2, PLAYER_ALL)), ids({f.e0, f.e1, f.e2, f.e3}));
    EXPECT_EQ(ids(target_type_get(gm->battle, f.e2, ENEMY_FIRST)), ids({f.p0}));
    EXPECT_EQ(ids(target_type_get(gm->battle, f.e2, ENEMY_LAST)), ids({f.p2}));
    EXPECT_EQ(ids(target_type_get(gm->battle, f.e2, PLAYER_SUMMON)), ids({f.e3}));
    EXPECT_TRUE(target_type_get(gm->battle, f.e2, PLAYER_REVIVE).empty());
    // A bare side: the player's line, and no card of its own.
    EXPECT_EQ(ids(target_type_get(gm->battle, target_src_st::side(false), PLAYER_ALL)), ids({f.p0, f.p1, f.p2}));
    EXPECT_TRUE(target_type_get(gm->battle, target_src_st::side(false), PLAYER).empty());
    // Hand codes do not depend on the source.
    EXPECT_EQ(ids(target_type_get(gm->battle, f.e2, HAND_CHARA_ALL)), ids({f.h0, f.h2}));
}

TEST_F(TargetTest, ASummonContextNamesTheCardThatEntered) {
    clear_cards();
    frames(1);
    const lines_fixture f(*gm);
    // The enemy card that entered, even for a player holder's PLAYER_SUMMON: the context wins
    // over the side's list.
    target_opt_st ctx;
    ctx.has_inst_summon = true;
    ctx.inst_summon = card_ref(f.e0);
    EXPECT_EQ(ids(target_type_get_ext(gm->battle, f.p1, TARGET_TYPE::PLAYER_SUMMON, ctx)), ids({f.e0}));
    // A card that has gone since gives nobody, not the list.
    f.e0->destroy();
    EXPECT_TRUE(target_type_get_ext(gm->battle, f.p1, TARGET_TYPE::PLAYER_SUMMON, ctx).empty());
}

TEST_F(TargetTest, EdgesOfTauntsNeighboursAndLoneCards) {
    clear_cards();
    frames(1);
    using namespace TARGET_TYPE;
    obj_card* p0 = unit_as(CARD_TYPE::CHARA, 0, 1, 1, 1);
    obj_card* p1 = unit_as(CARD_TYPE::CHARA, 0, 2, 1, 1);
    obj_card* e0 = unit_as(CARD_TYPE::ENEMY, 1, 1, 1, 1);
    obj_card* e1 = unit_as(CARD_TYPE::ENEMY, 1, 1, 1, 1);
    obj_card* e2 = unit_as(CARD_TYPE::ENEMY, 1, 1, 1, 1);

    // Without taunt: the leftmost and the rightmost.
    EXPECT_EQ(ids(target_type_get(gm->battle, p0, ENEMY_FIRST)), ids({e0}));
    EXPECT_EQ(ids(target_type_get(gm->battle, p0, ENEMY_LAST)), ids({e2}));
    // All attacks 0: the leftmost is the maximum.
    EXPECT_EQ(ids(target_type_get(gm->battle, p1, PLAYER_ATK_MAX)), ids({p0}));
    // The leftmost card has only a right neighbour.
    EXPECT_EQ(ids(target_type_get(gm->battle, p0, PLAYER_NEAR)), ids({p1}));
    EXPECT_TRUE(target_type_get(gm->battle, p0, PLAYER_LEFT).empty());

    // A card that has left its line stands before the first slot.
    card_list_delete(e1, false);
    EXPECT_EQ(ids(target_type_get(gm->battle, e1, PLAYER_RIGHT)), ids({e0}));
    EXPECT_EQ(ids(target_type_get(gm->battle, e1, PLAYER_NEAR)), ids({e0}));
    EXPECT_TRUE(target_type_get(gm->battle, e1, PLAYER_LEFT).empty());

    // Alone on its line: a player card picks itself, an enemy card nobody.
    card_list_delete(p1, false);
    card_list_delete(e2, false);
    EXPECT_EQ(ids(target_type_get(gm->battle, p0, PLAYER_RANDOM)), ids({p0}));
    EXPECT_TRUE(target_type_get(gm->battle, e0, PLAYER_RANDOM).empty());
    // ... and a player card that has left its line, nobody.
    card_list_delete(p0, false);
    EXPECT_TRUE(target_type_get(gm->battle, p0, PLAYER_RANDOM).empty());

    // With a taunt card on a line of four and a count of 2, the taunt card comes first and the
    // second is drawn from all four: over many draws it is sometimes the taunt card again.
    clear_cards();
    frames(1);
    obj_card* src = unit_as(CARD_TYPE::CHARA, 1, 1, 1, 1);
    obj_card* t = unit_as(CARD_TYPE::ENEMY, 1, 1, 1, 1, {CC_TYPE::TAUNT});
    for (int i = 0; i < 3; ++i) unit_as(CARD_TYPE::ENEMY, 1, 1, 1, 1);
    target_opt_st two;
    two.target_cnt = 2;
    bool twice = false;
    for (int i = 0; i < 64; ++i) {
        const card_list got = target_type_get_ext(gm->battle, src, ENEMY_CNT, two);
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0].id(), t->id());
        twice = twice || got[1].id() == t->id();
    }
    EXPECT_TRUE(twice);

    // Empty lists give nothing for every code.
    clear_cards();
    frames(1);
    obj_card* lone_hand = card_create_obj(0, 0, CARD_TYPE::TOOL, 1);
    gm->battle.hand_arr = {card_ref(lone_hand)};
    target_opt_st opt;
    opt.target_cnt = 3;
    opt.tier = 1;
    for (int code = 1; code <= 36; ++code) {
        SCOPED_TRACE(code);
        if (code == PLAYER || code == PLAYER_TARGET || code == ENEMY || code == HAND_TOOL_RANDOM ||
            code == HAND_TOOL_ALL)
            continue;
        EXPECT_TRUE(target_type_get_ext(gm->battle, target_src_st::side(false), code, opt).empty());
    }
}

TEST_F(TargetTest, AQueryChangesNothingAndRepeatsForASeed) {
    clear_cards();
    frames(1);
    const lines_fixture f(*gm);
    const std::vector<int> line = ids(gm->battle.chara_arr), enemy = ids(gm->battle.enemy_arr), hand = ids(gm->battle.hand_arr),
                           taunt = ids(gm->battle.enemy_taunt_arr);
    auto draw_all = [&] {
        std::vector<int> out;
        target_opt_st opt;
        opt.target_cnt = 2;
        opt.tier = 1;
        for (int code = 1; code <= 36; ++code)
            for (const card_ref& h : target_type_get_ext(gm->battle, f.p1, code, opt)) out.push_back(h.id());
        return out;
    };
    gm->battle.rng.set_seed(77);
    const std::vector<int> first = draw_all();
    gm->battle.rng.set_seed(77);
    EXPECT_EQ(draw_all(), first);
    EXPECT_EQ(ids(gm->battle.chara_arr), line);
    EXPECT_EQ(ids(gm->battle.enemy_arr), enemy);
    EXPECT_EQ(ids(gm->battle.hand_arr), hand);
    EXPECT_EQ(ids(gm->battle.enemy_taunt_arr), taunt);
}

TEST_F(TargetTest, ALineOfSevenRefusesAnEighth) {
    clear_cards();
    frames(1);
    for (int i = 0; i < 6; ++i) unit_as(CARD_TYPE::ENEMY, 1, 1, 1, 1);
    EXPECT_FALSE(card_field_full_refuse(gm->battle, true));
    obj_card* dying = unit_as(CARD_TYPE::ENEMY, 1, 1, 1, 1);
    dying->isLive = false;   // still standing in the line: it counts
    EXPECT_TRUE(card_field_full_refuse(gm->battle, true));
    EXPECT_FALSE(card_field_full_refuse(gm->battle, true, 1));   // a sacrifice frees a slot
    EXPECT_FALSE(card_field_full_refuse(gm->battle, false));
    int toasts = 0;
    for (plat::instance* m : plat::all<plat::instance>())
        if (m->object_name() == "obj_msg") ++toasts;
    EXPECT_EQ(toasts, 1);
}

}  // namespace
}  // namespace battle_test
