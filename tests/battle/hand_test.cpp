// Turns, draws with the grave reshuffle, hand summons with their refusals, and sacrifices.

#include <algorithm>

#include "battle/hand.h"
#include "battle/stage.h"
#include "battle_support.h"
#include "core/msg.h"
#include "core/widgets.h"

namespace battle_test {
namespace {

// Starts each test with no cards at all, so pile and hand sizes depend only on what the test adds.
// Tests that loop over cases repeat the same clearing, since cards of one case would otherwise
// count in the next.
struct HandTest : room_fixture {
    void SetUp() override {
        room_fixture::SetUp();
        clear_cards();
        frames(1);
    }
    // The given statuses replace those the card was created with, so the default leaves it without
    // any. cc_update must follow a change of cc_arr, as flags such as isCcIce are separate fields.
    obj_card* hand_card(int type, int index, std::vector<int> cc = {}) {
        obj_card* c = card_create_obj(CARD_DECK_X, CARD_DECK_Y, type, index);
        c->cc_arr = std::move(cc);
        cc_update(*c);
        card_list_push(gm->battle.hand_arr, c);
        return c;
    }
    // The card enters only the given pile. A test that needs it in both the deck and the draw pile
    // has to arrange that itself, for instance through phase_init.
    obj_card* pile_card(card_list& pile, int index = 6) {
        obj_card* c = card_create_obj(CARD_PARK_X, CARD_PARK_Y, CARD_TYPE::DECK_CHARA, index);
        card_list_push(pile, c);
        return c;
    }
    // Frames until the queue is idle and input is on (at most n).
    void settle(int n = 400) {
        // The gate is asked before each frame, so an idle queue costs none. Running out of frames
        // is not reported; a caller that depends on the result has to check game_click_ok itself.
        for (int i = 0; i < n && !game_click_ok(); ++i) frames(1);
    }
    std::string last_toast() const {
        const auto toasts = plat::all<obj_msg>();
        return toasts.empty() ? "" : toasts.back()->text;
    }
    bool sounded(std::string_view snd) const {
        const auto& played = sound_manager()->snd_index_dup_arr;
        return std::find(played.begin(), played.end(), snd) != played.end();
    }
};

TEST_F(HandTest, TurnEndsCountDownAndTheFifthIsRefused) {
    // Six cards against a hand of five force a reshuffle on each later turn: one card is left to
    // draw, then the five discarded ones return and four of them fill the hand.
    for (int i = 0; i < 6; ++i) pile_card(gm->battle.deck_arr);
    gm->battle.battle_speed = 3;
    phase_init(1);
    frames(60);   // the draws, then input on
    settle();
    ASSERT_TRUE(game_click_ok());
    EXPECT_EQ(gm->battle.hand_arr.size(), 5u);
    auto* but = dynamic_cast<obj_ui_but*>(gm->ui_but_turn_end.get());
    ASSERT_NE(but, nullptr);
    // A stage allows four turn ends, and the button text follows the counter from [3/4] down to
    // [0/4].
    for (int left = 3; left >= 0; --left) {
        SCOPED_TRACE(left);
        // Emptying the dia makes the refill visible; otherwise an untouched value could already
        // equal the maximum.
        gm->battle.mana = 0;
        turn_end();
        EXPECT_EQ(gm->battle.left_turn, left);
        EXPECT_NE(but->text.find("[" + std::to_string(left) + "/4]"), std::string::npos);
        frames(60);
        settle();
        EXPECT_EQ(gm->battle.mana, gm->run.max_mana);
        EXPECT_EQ(gm->battle.hand_arr.size(), 5u);   // the grave came back into the draw pile
    }
    EXPECT_EQ(gm->run.total_turn_end_cnt, 4);
    // With no turns left the call must only show the toast: neither the counter below zero nor a
    // fifth turn end in the run's total.
    turn_end();
    EXPECT_EQ(last_toast(), text_get(TEXT_SECTION::UI, "not_enough_turn"));
    EXPECT_EQ(gm->battle.left_turn, 0);
    EXPECT_EQ(gm->run.total_turn_end_cnt, 4);
}

// With no cards to discard, there is nothing to wait for. The checks follow turn_end without a
// frame between, so the refill and the countdown must happen inside the call.
TEST_F(HandTest, ATurnEndWithAnEmptyHandStartsTheNextTurnAtOnce) {
    phase_init(1);
    settle();
    gm->battle.mana = 0;
    turn_end();
    EXPECT_EQ(gm->battle.mana, gm->run.max_mana);
    EXPECT_EQ(gm->battle.left_turn, 3);
}

TEST_F(HandTest, AnEmptyDrawPileTakesTheWholeGraveWithOneFlyingCardPerFour) {
    struct draw_case {
        int grave;
        int flying;
    };
    // The flying cards are the grave divided by four, rounded up: 9 gives 3, 5 gives 2, 4 gives 1
    // and 0 gives none.
    for (const draw_case& c : {draw_case{9, 3}, draw_case{4, 1}, draw_case{5, 2}, draw_case{0, 0}}) {
        SCOPED_TRACE(c.grave);
        clear_cards();
        frames(1);
        battle_state& b = gm->battle;
        for (int i = 0; i < c.grave; ++i) pile_card(b.discard_arr);
        // Exhausted cards must stay out of the reshuffle; this one would make the draw pile one
        // too large if it came back.
        obj_card* exhausted = pile_card(b.exhaust_arr);
        obj_card* held = hand_card(CARD_TYPE::DECK_CHARA, 12);
        // Starting from zero shows whether the draw itself set the delay: 8 after a drawn card,
        // still 0 when there was nothing to draw.
        b.delay = 0;
        turn_st t;
        t.turn_type = TURN_TYPE::CARD_DRAW;
        // The handler is called directly, not through the queue, so the piles can be read before
        // any frame moves them on.
        turn_card_draw(t);
        EXPECT_EQ(plat::count<obj_card_prod_move>(), c.flying);
        EXPECT_TRUE(b.discard_arr.empty());
        EXPECT_TRUE(card_list_contains(b.exhaust_arr, exhausted));
        if (c.grave == 0) {
            EXPECT_EQ(b.hand_arr.size(), 1u);
            EXPECT_EQ(b.delay, 0);
        } else {
            ASSERT_EQ(b.hand_arr.size(), 2u);
            EXPECT_EQ(b.hand_arr[1].get(), held);   // the drawn card enters at the left end
            // The whole grave moves over and one card is drawn at once, so a grave of 9 leaves 8.
            EXPECT_EQ(int(b.draw_arr.size()), c.grave - 1);
            EXPECT_EQ(b.delay, 8);
        }
        // The flying cards remove themselves when they arrive; waiting for that keeps them out of
        // the next case's count.
        frames(60);
        EXPECT_EQ(plat::count<obj_card_prod_move>(), 0);
    }
}

TEST_F(HandTest, EveryRefusedSummonShowsItsToastAndChangesNothing) {
    struct refusal_case {
        const char* name;
        std::vector<int> cc;
        int line_units;
        int mana;
        bool other_hand_card;
        const char* toast;
        bool uung;
    };
    // Each case breaks one condition and satisfies the others, so the toast names the rule that
    // refused. The sacrifice case has a unit on the line but passes no victim, and it is the one
    // refusal without the voice.
    const refusal_case cases[] = {
        {"sacrifice without victim", {CC_TYPE::SACRIFICE}, 1, 3, true, "need_victim", false},
        {"line full", {}, 7, 3, true, "full_field", true},
        {"poverty alone", {CC_TYPE::POVERTY}, 1, 3, false, "not_enough_discard", true},
        {"no dia", {}, 1, 0, true, "not_enough_dia", true},
    };
    for (const refusal_case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_cards();
        frames(1);
        // Seven units fill the line; a single one leaves room.
        for (int i = 0; i < c.line_units; ++i) card_create_obj(0, 0, CARD_TYPE::CHARA, 6);
        obj_card* card = hand_card(CARD_TYPE::DECK_CHARA, 6, c.cc);
        // A poverty card is paid for with another hand card, so leaving this one out is what makes
        // that case fail.
        if (c.other_hand_card) hand_card(CARD_TYPE::DECK_CHARA, 12);
        card->cost = 0;   // a lowered cost does not waive the one dia a play needs
        gm->battle.mana = c.mana;
        // Taken after the hand is built, because its size differs between the cases.
        const size_t hand = gm->battle.hand_arr.size();
        EXPECT_FALSE(hand_card_summon(card));
        EXPECT_EQ(last_toast(), text_get(TEXT_SECTION::UI, c.toast));
        EXPECT_EQ(sounded("snd_orlip_say_uung"), c.uung);
        EXPECT_EQ(gm->battle.mana, c.mana);
        EXPECT_EQ(gm->battle.hand_arr.size(), hand);
        EXPECT_EQ(int(gm->battle.chara_arr.size()), c.line_units);
        EXPECT_TRUE(gm->battle.turn_arr.empty());
        frames(1);
    }
}

TEST_F(HandTest, ThePointerPicksTheSlotNextToTheNearestUnit) {
    EXPECT_EQ(hand_summon_slot_get(760, 530), 0);   // an empty line
    for (int i = 0; i < 3; ++i) card_create_obj(0, 0, CARD_TYPE::CHARA, 6);
    // New units need some frames to slide to their places, and the slot is worked out from where
    // they stand.
    frames(20);   // at 580, 760, 940
    // The nearest unit decides: left of its x means the slot before it, at or right of it the slot
    // after. So 700 is nearest to the unit at 760 and gives 1, while 760 itself gives 2.
    const std::pair<double, int> cases[] = {
        {400, 0}, {579, 0}, {580, 1}, {670, 1},   // equal distance: the leftmost unit counts
        {700, 1}, {760, 2}, {1500, 3},
    };
    for (auto [x, slot] : cases) EXPECT_EQ(hand_summon_slot_get(x, 530), slot) << "x " << x;
}

TEST_F(HandTest, ASummonPaysLeavesItsCardInThePileAndFightsWithTheHandCardsFigures) {
    struct play_case {
        const char* name;
        std::vector<int> cc;
        bool gold;
        int mana_after;
        int pile;
    };
    // A play costs one dia, 3 to 2, except for the frozen card, which is free. Only the exhaust
    // status changes the pile the card ends in.
    const play_case cases[] = {
        {"plain", {}, false, 2, CARD_LIST_TYPE::DISCARD},
        {"frozen", {CC_TYPE::ICE}, false, 3, CARD_LIST_TYPE::DISCARD},
        {"exhaust", {CC_TYPE::EXHAUST}, false, 2, CARD_LIST_TYPE::EXHAUST},
        {"gold", {}, true, 2, CARD_LIST_TYPE::DISCARD},
    };
    for (const play_case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_cards();
        frames(1);
        obj_card* card = card_create_obj(CARD_DECK_X, CARD_DECK_Y, CARD_TYPE::DECK_CHARA, 6, {NONE_VALUE, c.gold});
        card->cc_arr = c.cc;
        cc_update(*card);
        card_list_push(gm->battle.hand_arr, card);
        // A bonus on the hand card has to reach the unit's total while its base attack stays equal
        // to the card's.
        card->atk_bonus = 2;
        gm->battle.mana = 3;
        // Without a victim the pointer chooses the slot, so it has to be over the line before the
        // summon.
        plat::harness::mouse_move(760, 530);
        ASSERT_TRUE(hand_card_summon(card));
        ASSERT_EQ(gm->battle.chara_arr.size(), 1u);
        const obj_card* unit = gm->battle.chara_arr[0].get();
        EXPECT_EQ(unit->isGold, c.gold);
        EXPECT_EQ(unit->atk, card->atk);
        EXPECT_EQ(unit->hp, card->hp);
        EXPECT_EQ(unit->total_atk, card->atk + 2);
        EXPECT_EQ(gm->battle.mana, c.mana_after);
        // The hand card itself goes to the pile; the unit on the line is a separate object that
        // took over its figures.
        EXPECT_TRUE(card_list_contains(*gm->battle.pile_get(c.pile), card));
        EXPECT_TRUE(gm->battle.hand_arr.empty());
        EXPECT_EQ(gm->run.total_card_use_cnt_st["1:6"], 1);
        // The use counter belongs to the run and survives clear_cards, so it is emptied for the
        // next case to count from zero again.
        gm->run.total_card_use_cnt_st.clear();
        frames(25);
    }
}

TEST_F(HandTest, ASacrificeHandsTheVictimsTotalsOnOnlyWithOffering) {
    for (bool offering : {true, false}) {
        SCOPED_TRACE(offering);
        clear_cards();
        frames(1);
        obj_card* left = card_create_obj(0, 0, CARD_TYPE::CHARA, 6);
        // The victim stands second, so the checks can tell that the new unit takes over its place,
        // index 1, and not the front of the line.
        obj_card* victim = card_create_obj(0, 0, CARD_TYPE::CHARA, 6);
        victim->atk = 3;
        victim->hp = 5;
        victim->cc_arr = offering ? std::vector<int>{CC_TYPE::OFFERING} : std::vector<int>{};
        // The totals and flags are derived from the fields set above. Without both updates the
        // sacrifice would work with the old figures, and the expected bonuses of 3 and 5 rest on
        // them.
        card_stat_update(*victim);
        cc_update(*victim);
        obj_card* card = hand_card(CARD_TYPE::DECK_CHARA, 18, {CC_TYPE::SACRIFICE});
        gm->battle.mana = 3;
        frames(20);
        ASSERT_TRUE(hand_card_summon(card, victim));
        EXPECT_EQ(gm->battle.mana, 2);
        EXPECT_TRUE(card_list_contains(gm->battle.discard_arr, card));
        // Payment and discard happen inside the summon call, but the new unit comes through the
        // queue, so the line is read only after it has run.
        settle();
        frames(40);
        ASSERT_EQ(gm->battle.chara_arr.size(), 2u);
        EXPECT_EQ(gm->battle.chara_arr[0].get(), left);
        const obj_card* n = gm->battle.chara_arr[1].get();
        EXPECT_EQ(n->card_index, 18);
        EXPECT_EQ(n->atk_bonus, offering ? 3 : 0);
        EXPECT_EQ(n->hp_bonus, offering ? 5 : 0);
    }
}

TEST_F(HandTest, APovertyCardPaysWithAnotherCardAndARecycledOneComesBackIced) {
    for (bool recycle : {false, true}) {
        SCOPED_TRACE(recycle);
        clear_cards();
        frames(1);
        obj_card* card = hand_card(CARD_TYPE::DECK_CHARA, 6, {CC_TYPE::POVERTY});
        obj_card* other = hand_card(CARD_TYPE::DECK_CHARA, 12, recycle ? std::vector<int>{CC_TYPE::RECYCLE} : std::vector<int>{});
        // With no dia at all, a successful play proves that the other card was the payment.
        gm->battle.mana = 0;
        plat::harness::mouse_move(760, 530);
        ASSERT_TRUE(hand_card_summon(card));
        EXPECT_EQ(gm->battle.mana, 0);
        frames(40);
        // The paying card ends in exactly one of two places: the discard pile normally, or back in
        // the hand, frozen, when it carries the recycle status.
        EXPECT_EQ(card_list_contains(gm->battle.hand_arr, other), recycle);
        EXPECT_EQ(card_list_contains(gm->battle.discard_arr, other), !recycle);
        EXPECT_EQ(other->isCcIce, recycle);
    }
}

}  // namespace
}  // namespace battle_test
