// Where the lines, the hand and the skill slot put their cards, and how lines take inserts.

#include <vector>

#include "battle_support.h"
#include "core/click_manager.h"

namespace battle_test {
namespace {

using LayoutTest = room_fixture;

// Lists the x positions in list order, so comparing the result checks the order of the cards along
// with their places.
std::vector<double> xs(const card_list& list) {
    std::vector<double> out;
    for (const card_ref& h : list) out.push_back(h.get()->x);
    return out;
}

TEST_F(LayoutTest, LinesCentreTheirUnitsOnTheirZones) {
    struct line_case {
        int count;
        // Distances from the zone centre at x 760, in slot order. Neighbours are 180 apart, so
        // slot i of n lies at (i - (n - 1) / 2) * 180: for eight units slot 0 is at -3.5 * 180 =
        // -630.
        std::vector<double> offsets;
    };
    const line_case cases[] = {
        {1, {0}},
        {2, {-90, 90}},
        {3, {-180, 0, 180}},
        {7, {-540, -360, -180, 0, 180, 360, 540}},
        {8, {-630, -450, -270, -90, 90, 270, 450, 630}},   // an effect may add an eighth
    };
    for (const line_case& c : cases) {
        SCOPED_TRACE(c.count);
        clear_cards();
        frames(1);
        for (int i = 0; i < c.count; ++i) {
            unit(CARD_TYPE::CHARA, 10);
            unit(CARD_TYPE::ENEMY, 10);
        }
        // Units are made at 0, 0 and moved to their slots over several frames. The exact
        // comparisons below hold once those moves are over.
        frames(20);
        // Fatal, because the loop below indexes both lines up to this count.
        ASSERT_EQ(int(gm->battle.chara_arr.size()), c.count);
        for (int i = 0; i < c.count; ++i) {
            const obj_card* p = gm->battle.chara_arr[size_t(i)].get();
            const obj_card* e = gm->battle.enemy_arr[size_t(i)].get();
            EXPECT_DOUBLE_EQ(p->x, 760 + c.offsets[size_t(i)]);
            EXPECT_DOUBLE_EQ(p->y, 530);
            EXPECT_DOUBLE_EQ(e->x, 760 + c.offsets[size_t(i)]);
            EXPECT_DOUBLE_EQ(e->y, 256);
            EXPECT_EQ(p->arr_index, i);
            EXPECT_EQ(e->arr_index, i);
        }
    }
}

TEST_F(LayoutTest, InsertsClampTheirSlotAndRenumberTheLine) {
    clear_cards();
    obj_card* a = unit(CARD_TYPE::CHARA, 10);
    obj_card* b = unit(CARD_TYPE::CHARA, 10);
    obj_card* front = unit(CARD_TYPE::CHARA, 1, -3);     // negative: at the front
    obj_card* end = unit(CARD_TYPE::CHARA, 1, 99);       // beyond the end: appended
    // A slot refers to the line as it stands at that moment. After the two inserts above it is
    // front, a, b, end, so slot 2 falls between a and b.
    obj_card* mid = unit(CARD_TYPE::CHARA, 1, 2);
    const std::vector<obj_card*> want = {front, a, mid, b, end};
    ASSERT_EQ(gm->battle.chara_arr.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(gm->battle.chara_arr[i].get(), want[i]) << i;
        EXPECT_EQ(want[i]->arr_index, int(i));
    }
}

TEST_F(LayoutTest, SlotPositionsCountTheComingCardOnThePlayerLineOnly) {
    clear_cards();
    for (int i = 0; i < 2; ++i) {
        unit(CARD_TYPE::CHARA, 10);
        unit(CARD_TYPE::ENEMY, 10);
    }
    // Two cards: slots at -90 and +90; with one more coming, three slots at -180, 0, 180.
    EXPECT_EQ(card_arr_xy_get(CARD_TYPE::CHARA, 0), std::make_pair(670.0, 530.0));
    // The third argument adds the coming card to the count: slot 2 of three is 760 + 180 = 940.
    EXPECT_EQ(card_arr_xy_get(CARD_TYPE::CHARA, 2, 1), std::make_pair(940.0, 530.0));
    // The enemy line ignores that argument. Slot 1 of two is 760 + 90 = 850; had the extra card
    // been counted, it would be 760.
    EXPECT_EQ(card_arr_xy_get(CARD_TYPE::ENEMY, 1, 1), std::make_pair(850.0, 256.0));
    // A negative slot lies one spacing left of slot 0.
    EXPECT_EQ(card_arr_xy_get(CARD_TYPE::CHARA, -1), std::make_pair(490.0, 530.0));

    // A unit made at the slot the layout will give it does not move.
    const auto [x, y] = card_arr_xy_get(CARD_TYPE::CHARA, 1, 1);
    // Becomes the third unit, in the middle of the line at x 760, which is just what the call
    // above foretold by counting one card more.
    obj_card* c = card_create_obj(x, y, CARD_TYPE::CHARA, 10, {1});
    frames(20);
    EXPECT_DOUBLE_EQ(c->x, x);
    EXPECT_DOUBLE_EQ(c->y, y);
}

TEST_F(LayoutTest, HandAndSkillSlotLayOutInRows) {
    clear_cards();
    frames(1);
    std::vector<obj_card*> hand;
    for (int i = 0; i < 5; ++i) {
        obj_card* c = unit(CARD_TYPE::DECK_CHARA, 10 + i);
        c->x = 1500 - 100 * i;   // the order they stand in, right to left
        card_list_push(gm->battle.hand_arr, c);
        hand.push_back(c);
    }
    // TOOL as a layout key sorts the hand by x first.
    card_type_move_all(CARD_TYPE::TOOL);
    frames(20);
    // Five cards 180 apart around x 760, so the first stands at 760 - 360 = 400.
    EXPECT_EQ(xs(gm->battle.hand_arr), (std::vector<double>{400, 580, 760, 940, 1120}));
    // The card pushed last stood furthest left, at 1500 - 400 = 1100, so sorting by x reverses the
    // list.
    EXPECT_EQ(gm->battle.hand_arr.front().get(), hand.back());
    for (size_t i = 0; i < gm->battle.hand_arr.size(); ++i) {
        EXPECT_DOUBLE_EQ(gm->battle.hand_arr[i].get()->y, 940);
        EXPECT_EQ(gm->battle.hand_arr[i].get()->arr_index, int(i));
    }

    // Skill cards stand 96 px apart in the side panel and keep their slot numbers.
    obj_card* s1 = card_create_obj(0, 0, CARD_TYPE::SKILL, 32);
    obj_card* s2 = card_create_obj(0, 0, CARD_TYPE::SKILL, 33);
    card_type_move_all(CARD_TYPE::SKILL);
    frames(20);
    const double side = battle_layout::SKILL_X;
    // Two cards 96 apart around the centre of the slot lie 48 to either side of it.
    EXPECT_DOUBLE_EQ(s1->x, side - 48);
    EXPECT_DOUBLE_EQ(s2->x, side + 48);
    EXPECT_DOUBLE_EQ(s1->y, battle_layout::SKILL_Y);
    // The card was made without a slot, and this layout does not number it, unlike the hand above.
    EXPECT_EQ(s1->arr_index, NONE_VALUE);
}

TEST_F(LayoutTest, FullCheckCountsLiveUnitsOfOneSide) {
    clear_cards();
    for (int i = 0; i < 7; ++i) unit(CARD_TYPE::CHARA, 10);
    EXPECT_TRUE(card_field_full_check(false));
    // The second argument is taken off the count: 7 - 1 = 6 leaves a place free.
    EXPECT_FALSE(card_field_full_check(false, 1));   // a victim makes room for an eighth
    EXPECT_FALSE(card_field_full_check(true));
    // The card stays in the list, which still holds seven entries, but just six of them are alive,
    // and that is the number the check uses.
    gm->battle.chara_arr.front().get()->isLive = false;
    EXPECT_FALSE(card_field_full_check(false));

    unit(CARD_TYPE::CHARA, 24);                        // TAUNT
    unit(CARD_TYPE::CHARA, 36);                        // BULLETPROOF
    // Counts the units on one side that have the given status, so the BULLETPROOF unit adds
    // nothing here.
    EXPECT_EQ(card_field_cc_cnt_get(false, CC_TYPE::TAUNT), 1);
    EXPECT_EQ(card_field_cc_cnt_get(true, CC_TYPE::TAUNT), 0);
}

TEST_F(LayoutTest, PileCountersFollowDrawPileAndGrave) {
    clear_cards();
    for (int i = 0; i < 3; ++i) card_list_push(gm->battle.draw_arr, unit(CARD_TYPE::DECK_CHARA, 10));
    card_list_push(gm->battle.discard_arr, unit(CARD_TYPE::DECK_CHARA, 10));
    card_list_cnt_update();
    // The counters are copies held by the game manager. They follow the lists when
    // card_list_cnt_update runs, so it has to be called after each change that should show.
    EXPECT_EQ(gm->draw_cnt, 3);
    EXPECT_EQ(gm->discard_cnt, 1);
    gm->battle.draw_arr.front().get()->destroy();
    card_list_cnt_update();
    EXPECT_EQ(gm->draw_cnt, 2);
}

TEST_F(LayoutTest, OnlyLiveLineUnitsTakeTheHoverState) {
    clear_cards();
    obj_card* live = unit(CARD_TYPE::CHARA, 1);
    obj_card* dead = unit(CARD_TYPE::ENEMY, 1);
    // Stands at y 940, well away from both lines, so the mouse is over one card at a time.
    obj_card* deck = card_create_obj(760, 940, CARD_TYPE::DECK_CHARA, 1);
    dead->isLive = false;
    // The mouse is sent to each card's current position, so the line units must have reached their
    // slots first.
    frames(20);
    for (obj_card* c : {live, dead, deck}) {
        plat::harness::mouse_move(c->x, c->y);
        frames(1);
        // The deck card takes the hover state too, although it stands in no line. The dead line
        // unit alone refuses it.
        EXPECT_EQ(c->isMouseOver, c != dead) << c->card_type;
        // Moves the mouse off the card, so that hovering must end before the next card is tried.
        plat::harness::mouse_move(10, 10);
        frames(1);
        EXPECT_FALSE(c->isMouseOver);
    }
}

}  // namespace
}  // namespace battle_test
