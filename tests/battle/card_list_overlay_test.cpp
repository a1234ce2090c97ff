// The grave opened from the battle screen as a card list, looked at and closed again.

#include "battle_support.h"
#include "cardview/cardview.h"
#include "core/fade.h"
#include "core/scroll.h"

namespace battle_test {
namespace {

using CardListOverlayTest = room_fixture;

TEST_F(CardListOverlayTest, TheGraveOpensAsAScrollableListAndCloses) {
    frames(60);   // input is on
    const int grave[] = {1, 5, 12, 24, 28, 32, 46, 47, 13, 29, 7, 43};
    for (int index : grave)
        card_list_push(gm->battle.discard_arr, card_create_obj(CARD_PARK_X, CARD_PARK_Y, CARD_TYPE::DECK_CHARA, index));
    card_list_push(gm->battle.discard_arr, card_create_obj(CARD_PARK_X, CARD_PARK_Y, CARD_TYPE::TOOL, 1));
    card_list_cnt_update();

    plat::instance* grave_button = gm->ui_but_discard.get();
    ASSERT_NE(grave_button, nullptr);
    plat::harness::click(grave_button->x, grave_button->y);
    frames(1);
    EXPECT_EQ(focus_type_get(), FOCUS_TYPE::CARD_LIST);
    ASSERT_EQ(plat::count<obj_ui_card>(), 13);
    obj_card_list_manager* list = plat::first<obj_card_list_manager>();
    ASSERT_NE(list, nullptr);
    EXPECT_DOUBLE_EQ(list->limit_left, -160 - 300);
    // Every view shows a card of the grave.
    for (obj_ui_card* v : plat::all<obj_ui_card>()) {
        auto* shown = dynamic_cast<obj_card*>(v->shown_card());
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(card_list_contains(gm->battle.discard_arr, shown));
    }

    // Hovering a view shows its card's tooltip above the list.
    plat::harness::mouse_move(900, 600);
    frames(20);
    EXPECT_FALSE(plat::harness::save_screen("card_list_overlay_grave").empty());

    // The battle screen underneath takes no clicks while the list is open.
    plat::harness::click(gm->ui_but_draw.get()->x, gm->ui_but_draw.get()->y);
    frames(1);
    EXPECT_EQ(plat::count<obj_card_list_manager>(), 1);

    plat::harness::click(plat::ROOM_WIDTH / 2.0, plat::ROOM_HEIGHT - 128);
    frames(1);
    EXPECT_EQ(focus_type_get(), FOCUS_TYPE::BASE);
    EXPECT_EQ(plat::count<obj_ui_card>(), 0);
    EXPECT_EQ(plat::count<obj_card_list_manager>(), 0);
    // The cards stay in the grave.
    EXPECT_EQ(gm->battle.discard_arr.size(), 13u);
}

}  // namespace
}  // namespace battle_test
