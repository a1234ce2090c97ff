// Drop routing and tool use: every effect kind a tool carries, the refusals, and what a
// release outside the hand or after the room changed leaves alone.

#include <algorithm>
#include <functional>

#include "battle/drop.h"
#include "battle/hand.h"
#include "core/msg.h"
#include "fight_support.h"

namespace battle_test {
namespace {

// The pointers name the cards of the current board. Each call of board() replaces them all, so a
// pointer kept from an earlier board must not be used again.
struct DropTest : fight_fixture {
    obj_card *p0 = nullptr, *p1 = nullptr, *e0 = nullptr, *e1 = nullptr, *tool = nullptr, *unit_card = nullptr;

    // Two units a side (a 2/5 and a 3/6), a tool and a unit card in the hand, three cards to draw.
    void board(const std::string& use, std::vector<int> tool_cc = {}) {
        // A loop calls board() once per case, so the old cards go first, with a frame to let them
        // leave, and the fixture's names and counters start again. Every case then sees the same
        // starting position.
        clear_cards();
        frames(1);
        names.clear();
        n_player = n_enemy = 0;
        p0 = mk(false, 2, 5);
        p1 = mk(false, 3, 6);
        e0 = mk(true, 2, 5);
        e1 = mk(true, 3, 6);
        tool = card_create_obj(CARD_DECK_X, CARD_DECK_Y, CARD_TYPE::TOOL, 1);
        std::string err;
        tool->use_effect = effect_parse(use, true, &err);
        // A fatal assertion only returns from this function, not from the test that called it.
        // Callers in a loop therefore wrap board() in ASSERT_NO_FATAL_FAILURE, or they would go on
        // with a half-built board.
        ASSERT_TRUE(tool->use_effect.has_value()) << use << ": " << err;
        tool->cc_arr = std::move(tool_cc);
        // The status flags are derived from cc_arr, so they are refreshed after the list has been
        // replaced.
        cc_update(*tool);
        unit_card = card_create_obj(CARD_DECK_X, CARD_DECK_Y, CARD_TYPE::DECK_CHARA, 1007);
        // The tool goes in last, and the refusal test relies on that when it looks for it at the
        // back of the hand. The unit card is the one other card there: it can be discarded for
        // POVERTY or have its cost lowered.
        card_list_push(gm->battle.hand_arr, unit_card);
        card_list_push(gm->battle.hand_arr, tool);
        for (int i = 0; i < 3; ++i)
            card_list_push(gm->battle.draw_arr, card_create_obj(CARD_PARK_X, CARD_PARK_Y, CARD_TYPE::DECK_CHARA, 1008));
        gm->battle.mana = 3;
        frames(10);
    }
    tool_target_st on(obj_card* c) const {
        tool_target_st t;
        t.card = c;
        return t;
    }
    // Only the point is set, and the card stays as constructed, which stands for a release over
    // the line but on no card.
    tool_target_st line_point() const {
        tool_target_st t;
        t.point.x = 1300;
        t.point.y = 530;
        return t;
    }
    void drain() {
        // The battle is at rest only when no turn is queued, none is in progress and the delay has
        // run out; an empty queue alone isn't enough, as the last turn may still be running. The
        // loop gives up after 300 steps, and 40 more follow in either case.
        for (int i = 0; i < 300 && !(gm->battle.turn_arr.empty() && !gm->battle.isTurnProd && gm->battle.delay == 0); ++i)
            step();
        step(40);
    }
    std::string last_toast() const {
        const auto toasts = plat::all<obj_msg>();
        return toasts.empty() ? "" : toasts.back()->text;
    }
    // Being in the player's line is what counts as alive; the card's own flags aren't read here.
    bool alive(const obj_card* c) const { return card_list_contains(gm->battle.chara_arr, c); }
};

TEST_F(DropTest, EachToolEffectKindDoesWhatItSays) {
    // The checks take the fixture as a parameter because the table is built before any board
    // exists. They read p0, e0 and the others only when called, after board() has set them for
    // that case.
    struct tool_case {
        const char* use;
        char target;   // 'p' p0, 'q' p1, 'e' e0, 'l' the line with no card
        std::function<void(DropTest&)> check;
    };
    // Each case starts with 50 IQ, 3 dia and 2 BOOK. PLUS_RESOURCE adds the count (1 + 2 = 3),
    // PER_RESOURCE multiplies it and adds the base (2 x 2 + 1 = 5). The first case sums three
    // bonuses: 4 means that two cards gained 2, where all three would give 6.
    const tool_case cases[] = {
        {"STAT_UP -> PLAYER_ALL (stat_type ATK, value 2)", 'e',
         [](DropTest& t) { EXPECT_EQ(t.e0->atk_bonus + t.e1->atk_bonus + t.p0->atk_bonus, 4); }},
        {"STAT_UP_PLUS_RESOURCE -> PLAYER_TARGET (stat_type ATK, value 1, resource_type BOOK)", 'p',
         [](DropTest& t) { EXPECT_EQ(t.p0->atk_bonus, 3); }},
        {"STAT_UP_PER_RESOURCE -> PLAYER (stat_type HP, value 2, base_value 1, resource_type BOOK)", 'p',
         [](DropTest& t) { EXPECT_EQ(t.p0->hp_bonus, 5); }},
        {"STAT_DOWN_PLUS_RESOURCE -> ENEMY (stat_type HP, value 1, resource_type BOOK)", 'e',
         [](DropTest& t) { EXPECT_EQ(t.e0->total_hp, 2); }},
        {"CC_ADD -> PLAYER_TARGET (cc_type TAUNT)", 'p',
         [](DropTest& t) {
             EXPECT_TRUE(t.p0->isCcTaunt);
             // The status must also enter the origin list, and exactly once, so an effect applied
             // twice would fail here although the flag looks the same.
             EXPECT_EQ(std::count(t.p0->cc_arr_origin.begin(), t.p0->cc_arr_origin.end(), CC_TYPE::TAUNT), 1);
         }},
        {"COST_DOWN -> HAND_CHARA_CLASS (target_class_type SUMMON, value 1)", 'l',
         [](DropTest& t) { EXPECT_EQ(t.unit_card->cost, 0); }},
        {"IQ_GAIN (value 10)", 'l', [](DropTest& t) { EXPECT_DOUBLE_EQ(t.gm->run.hp, 60); }},
        {"IQ_PLUS_ONE", 'l', [](DropTest& t) { EXPECT_DOUBLE_EQ(t.gm->run.hp, 51); }},
        {"CARD_DRAW (value 2)", 'l', [](DropTest& t) { EXPECT_EQ(t.gm->battle.hand_arr.size(), 3u); }},
        {"RESOURCE_GAIN (value 2, resource_type GOLD)", 'l',
         [](DropTest& t) { EXPECT_EQ(t.gm->run.resource_get(RESOURCE_TYPE::GOLD), 2); }},
        {"CARD_COPY -> PLAYER_TARGET", 'q',
         [](DropTest& t) { EXPECT_EQ(t.gm->battle.chara_arr.size(), 3u); }},
        {"KILL_IQ_GAIN -> PLAYER_TARGET (value 10)", 'p',
         [](DropTest& t) {
             EXPECT_FALSE(t.alive(t.p0));
             EXPECT_DOUBLE_EQ(t.gm->run.hp, 60);
         }},
        {"KILL_CARD_DRAW -> PLAYER_TARGET (value 2)", 'p',
         [](DropTest& t) {
             EXPECT_FALSE(t.alive(t.p0));
             // The hand starts with two cards, loses the tool and draws two, which makes three.
             EXPECT_EQ(t.gm->battle.hand_arr.size(), 3u);
         }},
        {"KILL_STAT_UP -> PLAYER_TARGET (stat_type ATK, value 2)", 'p',
         [](DropTest& t) {
             EXPECT_FALSE(t.alive(t.p0));
             EXPECT_EQ(t.p1->atk_bonus, 0);   // no record says whom it strengthens
         }},
        {"SACRIFICE_STAT_UP_PLUS_RESOURCE -> PLAYER_ALL (stat_type ATK, value 1, resource_type BOOK)", 'p',
         [](DropTest& t) {
             EXPECT_FALSE(t.alive(t.p0));
             EXPECT_EQ(t.p1->atk_bonus, 3);   // 1 + the book count, after the sacrifice
         }},
        {"SACRIFICE_STAT_UP_PER_RESOURCE -> PLAYER_ALL (stat_type HP, value 1, base_value 1, resource_type BOOK)", 'p',
         [](DropTest& t) {
             EXPECT_FALSE(t.alive(t.p0));
             EXPECT_EQ(t.p1->hp_bonus, 3);   // 1 x the book count + 1
         }},
        {"SACRIFICE_RESOURCE_GAIN (value 2, resource_type SKULL)", 'p',
         [](DropTest& t) {
             EXPECT_FALSE(t.alive(t.p0));
             EXPECT_EQ(t.gm->run.resource_get(RESOURCE_TYPE::SKULL), 2);
         }},
        {"SUMMON (card_index 1001, count 2)", 'l',
         [](DropTest& t) { EXPECT_EQ(t.gm->battle.chara_arr.size(), 4u); }},
        {"SACRIFICE_SUMMON (card_index 1001, count 1)", 'p',
         [](DropTest& t) {
             // One victim leaves and one summon arrives, so the size stays at two. It is asserted
             // first because the next line indexes the line, and slot 0 is where p0 stood.
             ASSERT_EQ(t.gm->battle.chara_arr.size(), 2u);
             EXPECT_EQ(t.gm->battle.chara_arr[0].get()->card_index, 1001);   // where the victim stood
         }},
        {"SACRIFICE_CLASS_GIVE_STAT -> PLAYER_ALL (stat_type ATK_HP, class_type SUMMON)", 'p',
         [](DropTest& t) {
             EXPECT_FALSE(t.alive(t.p0));
             // The survivor gains the victim's own stats: p0 was a 2/5, so p1 gets 2 attack and 5
             // HP.
             EXPECT_EQ(t.p1->atk_bonus, 2);
             EXPECT_EQ(t.p1->hp_bonus, 5);
         }},
        {"SACRIFICE_CC_GIVE_STAT -> PLAYER_ALL (stat_type ATK, cc_type NO_ABILITY)", 'q',
         [](DropTest& t) {
             EXPECT_FALSE(t.alive(t.p1));
             EXPECT_EQ(t.p0->atk_bonus, 3);
         }},
        {"SACRIFICE_CLASS_ALL_CARD_DRAW (class_type SUMMON)", 'p',
         [](DropTest& t) {
             // The whole class is sacrificed, not just the card pointed at. Two units go and two
             // cards come, and with the unit card left in the hand that makes three.
             EXPECT_TRUE(t.gm->battle.chara_arr.empty());
             EXPECT_EQ(t.gm->battle.hand_arr.size(), 3u);
         }},
    };
    for (const tool_case& c : cases) {
        SCOPED_TRACE(c.use);
        ASSERT_NO_FATAL_FAILURE(board(c.use));
        gm->run.hp = 50;
        *gm->run.resource_ref(RESOURCE_TYPE::BOOK) = 2;
        // This effect needs a victim carrying NO_ABILITY, which the standard board doesn't have,
        // so p1 is given it for that case alone. The next board() makes a new p1 without it.
        if (std::string(c.use).find("NO_ABILITY") != std::string::npos) {
            p1->cc_arr = {CC_TYPE::NO_ABILITY};
            cc_update(*p1);
        }
        const tool_target_st target = c.target == 'p' ? on(p0) : c.target == 'q' ? on(p1) : c.target == 'e' ? on(e0) : line_point();
        ASSERT_TRUE(card_spell_consume(target, tool));
        // Payment, discard and use count are finished when the call returns, so they are checked
        // before drain(). The effect itself may still be waiting in the turn queue, so its check
        // comes after.
        EXPECT_EQ(gm->battle.mana, 2);
        EXPECT_TRUE(card_list_contains(gm->battle.discard_arr, tool));
        // A key that was never written reads as 0 through operator[], so a use that isn't recorded
        // fails here instead of going unnoticed.
        EXPECT_EQ(gm->run.total_card_use_cnt_st["13:1"], 1);
        drain();
        c.check(*this);
        // board() resets neither the use counts nor the resources, so they are cleared here.
        // Otherwise the second case would count 2 uses, and gained GOLD or SKULL would carry over.
        gm->run.total_card_use_cnt_st.clear();
        *gm->run.resource_ref(RESOURCE_TYPE::GOLD) = *gm->run.resource_ref(RESOURCE_TYPE::SKULL) = 0;
    }
}

TEST_F(DropTest, ARefusedToolNamesTheFirstReasonAndStaysInTheHand) {
    struct refusal_case {
        const char* use;
        std::vector<int> cc;
        char target;
        int mana;
        bool alone;
        const char* toast;
    };
    // The order of the reasons matters where two apply: with 0 dia and a wrong target, the dia is
    // named. POVERTY has its own reason only when the target is right and the dia suffices but no
    // other card is in the hand.
    const refusal_case cases[] = {
        {"STAT_UP -> PLAYER (stat_type ATK, value 1)", {}, 'l', 3, false, "not_correct_target"},
        {"KILL_IQ_GAIN -> PLAYER_TARGET (value 1)", {}, 'e', 3, false, "not_correct_target"},
        {"SACRIFICE_CLASS_GIVE_STAT -> PLAYER_ALL (stat_type ATK, class_type COMBAT)", {}, 'p', 3, false, "not_correct_target"},
        {"STAT_UP -> PLAYER (stat_type ATK, value 1)", {}, 'l', 0, false, "not_enough_dia"},   // wrong target too
        {"STAT_UP -> PLAYER (stat_type ATK, value 1)", {CC_TYPE::POVERTY}, 'p', 3, true, "not_enough_discard"},
        {"STAT_UP -> PLAYER (stat_type ATK, value 1)", {CC_TYPE::POVERTY}, 'l', 3, false, "not_correct_target"},
        // Nothing in the hand to lower: refused before anything is paid.
        {"COST_DOWN -> HAND_CHARA_CLASS (target_class_type DEATH, value 1)", {}, 'l', 3, false, "not_correct_target"},
    };
    for (const refusal_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.use << " " << c.toast);
        ASSERT_NO_FATAL_FAILURE(board(c.use, c.cc));
        // Without the unit card the tool is alone in the hand, so POVERTY has nothing to discard.
        // This and the dia come after board(), which would set both again.
        if (c.alone) card_list_remove(gm->battle.hand_arr, unit_card);
        gm->battle.mana = c.mana;
        tool->x = 1200;   // released at the right end of the hand
        const tool_target_st target = c.target == 'p' ? on(p0) : c.target == 'e' ? on(e0) : line_point();
        EXPECT_FALSE(card_spell_consume(target, tool));
        // Toasts of earlier cases may still be on the screen, so only the newest is compared, and
        // through its text key, so that a change of wording doesn't break the test.
        EXPECT_EQ(last_toast(), text_get(TEXT_SECTION::UI, c.toast));
        // A refusal must come before any payment or effect: the dia is unchanged, the tool is
        // still last in the hand, no turn is queued and p0 has gained nothing.
        EXPECT_EQ(gm->battle.mana, c.mana);
        EXPECT_EQ(gm->battle.hand_arr.back().get(), tool);
        EXPECT_TRUE(gm->battle.turn_arr.empty());
        EXPECT_EQ(p0->atk_bonus, 0);
    }
}

TEST_F(DropTest, AFrozenToolIsUsedWithNoDia) {
    board("STAT_UP -> PLAYER (stat_type ATK, value 1)", {CC_TYPE::ICE});
    // The same tool without ICE is refused at 0 dia in the test above, so its success here comes
    // from the status. The bonus is checked without drain(), as this effect is in place when the
    // call returns.
    gm->battle.mana = 0;
    EXPECT_TRUE(card_spell_consume(on(p0), tool));
    EXPECT_EQ(gm->battle.mana, 0);
    EXPECT_EQ(p0->atk_bonus, 1);
}

// A release that arrives for a card no longer in the hand, or once the room has gone, is let go.
TEST_F(DropTest, AStaleReleaseDoesNothing) {
    board("STAT_UP -> PLAYER (stat_type ATK, value 1)");
    card_list_remove(gm->battle.hand_arr, tool);
    // The pointer rests on p0, a valid target, and the dia would suffice, so the only thing that
    // can stop the use is that the tool has left the hand.
    plat::harness::mouse_move(p0->x, p0->y);
    // Both ways in are tried: one is handed the target card, the other gets only the released
    // card.
    card_interact_check(tool, p0);
    card_drag_drop(tool);
    EXPECT_EQ(p0->atk_bonus, 0);
    EXPECT_EQ(gm->battle.mana, 3);
    // Unlike a refused tool, a stale release is dropped silently, with no toast to explain it.
    EXPECT_TRUE(plat::all<obj_msg>().empty());
}

}  // namespace
}  // namespace battle_test
