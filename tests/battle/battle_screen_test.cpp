// The battle screen as the player sees it, written as a screenshot to look at.

#include "battle_support.h"
#include "platform/image.h"

namespace battle_test {
namespace {

using BattleScreenTest = room_fixture;

// Seven units on each side, a hand of five and the skill slot: the busiest the screen gets
// in the preparation half.
TEST_F(BattleScreenTest, FullLinesAndAHandOfFive) {
    clear_cards();
    frames(1);
    const int player[] = {1, 5, 24, 32, 47, 13, 29};
    const int enemy[] = {2, 10, 43, 36, 23, 21, 7};
    for (int i = 0; i < 7; ++i) {
        unit(CARD_TYPE::CHARA, player[i], NONE_VALUE, i == 4);
        obj_card* e = card_create_obj(-500, -500, CARD_TYPE::ENEMY, enemy[i]);
        if (i == 6) {
            EXPECT_TRUE(e->isBoss);
        }
    }
    const int hand[] = {12, 28, 46};
    for (int index : hand) card_list_push(gm->battle.hand_arr, card_create_obj(CARD_DECK_X, CARD_DECK_Y, CARD_TYPE::DECK_CHARA, index));
    for (int index : {1, 3}) card_list_push(gm->battle.hand_arr, card_create_obj(CARD_DECK_X, CARD_DECK_Y, CARD_TYPE::TOOL, index));
    card_create_obj(0, 0, CARD_TYPE::SKILL, 32);
    card_type_move_all(CARD_TYPE::HAND);
    card_type_move_all(CARD_TYPE::SKILL);
    gm->battle.mana = 2;
    for (int i = 0; i < 4; ++i)
        card_list_push(gm->battle.discard_arr, card_create_obj(CARD_PARK_X, CARD_PARK_Y, CARD_TYPE::DECK_CHARA, 10));
    card_list_cnt_update();
    frames(80);   // the room's fade-in and every move are over

    // The cards stand inside their zones and clear of the side panel.
    for (const card_list* l : {&gm->battle.chara_arr, &gm->battle.enemy_arr, &gm->battle.hand_arr}) {
        ASSERT_EQ(l == &gm->battle.hand_arr ? 5u : 7u, l->size());
        for (const card_ref& h : *l) {
            const plat::rect r = h.get()->bbox();
            EXPECT_GE(r.x1, 0);
            EXPECT_LE(r.x2, plat::ROOM_WIDTH - battle_layout::SIDE_W);
        }
    }
    EXPECT_FALSE(plat::harness::save_screen("battle_screen_full_lines").empty());

    // Hovering a hand card refreshes its texts and shows its one tooltip above the hand.
    obj_card* hovered = gm->battle.hand_arr[2].get();
    hovered->desc_text.clear();
    hovered->hint_text.clear();
    plat::harness::mouse_move(hovered->x, hovered->y);
    frames(2);
    EXPECT_TRUE(hovered->isMouseOver);
    EXPECT_FALSE(hovered->desc_text.empty());
    EXPECT_FALSE(hovered->hint_text.empty());
    EXPECT_FALSE(plat::harness::save_screen("battle_screen_hand_tooltip").empty());
}

}  // namespace
}  // namespace battle_test
