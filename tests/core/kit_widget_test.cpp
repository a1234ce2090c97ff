// Widgets: sizes, placement, named slots, labels and the IQ counter.
#include <gtest/gtest.h>

#include "core/tween.h"
#include "core/widgets.h"
#include "kit_support.h"

using namespace kit_test;

namespace {

using widget = kit_fixture;

TEST_F(widget, default_sizes_and_placement_inside_a_parent) {
    auto* b = plat::create<obj_ui_but>(500, 500, -150);
    EXPECT_NEAR(inst_width(*b), 256, 1e-9);
    EXPECT_NEAR(inst_height(*b), 80, 1e-9);
    EXPECT_FALSE(b->isControllable);
    auto* l = plat::create<obj_ui_label>(0, 0, -150);
    EXPECT_NEAR(inst_width(*l), 256, 1e-9);
    EXPECT_NEAR(inst_height(*l), 64, 1e-9);

    auto* p = ui_panel_create(960, 540, 800, 400, "spr_ui_nine00", -150);
    EXPECT_NEAR(inst_width(*p), 800, 1e-9);
    ui_pos_set(*p, *b, 20, 30);
    // Positions are centres, so half the button's 256 x 80 is taken off to compare edges: the left
    // edge belongs at 580, which puts b->x at 708.
    EXPECT_NEAR(b->x - 128, 960 - 400 + 20, 1e-9);   // left edges
    EXPECT_NEAR(b->y - 40, 540 - 200 + 30, 1e-9);    // top edges
}

TEST_F(widget, an_invisible_room_sized_button_takes_every_click_of_its_layer) {
    int n = 0;
    auto* b = plat::create<obj_ui_but>(960, 540, -400);
    // Centred on 960, 540, this size covers 0 to 1920 by 0 to 1080, the area the clicks below
    // sample near two corners and in the middle.
    inst_set_sprite_nine(*b, "spr_ui_nine01", 1920, 1080);
    // Zero alpha hides the button but must not stop it from taking clicks.
    b->image_alpha = 0;
    b->onClickScript = [&n](const nlohmann::json&) { ++n; };
    for (auto [x, y] : {std::pair{5.0, 5.0}, {1915.0, 1075.0}, {960.0, 540.0}}) plat::harness::click(x, y);
    EXPECT_EQ(n, 3);
}

TEST_F(widget, named_slots_replace_what_they_held) {
    auto* owner = plat::create<obj_ui_panel>(0, 0, 0);
    auto* a = plat::create<obj_ui_but>(0, 0, 0);
    ui_set(a, *owner, "ui_but_close");
    EXPECT_EQ(ui_get(*owner, "ui_but_close"), a);
    // The handle can still be asked after its instance is destroyed; the raw pointer a must not be
    // used once the slot is refilled.
    const plat::handle_base ha(a);
    auto* b = plat::create<obj_ui_but>(0, 0, 0);
    ui_set(b, *owner, "ui_but_close");
    EXPECT_FALSE(ha.alive());
    EXPECT_EQ(ui_get(*owner, "ui_but_close"), b);
    // Holding one that is already gone is no error.
    b->destroy();
    auto* c = plat::create<obj_ui_but>(0, 0, 0);
    ui_set(c, *owner, "ui_but_close");
    EXPECT_EQ(ui_get(*owner, "ui_but_close"), c);

    std::vector<plat::instance*> row1{plat::create<obj_ui_label>(0, 0, 0), plat::create<obj_ui_label>(0, 0, 0)};
    // The array form destroys the whole old row when a new one is set, even if the new row is
    // shorter, as with two labels giving way to one here.
    ui_set_arr(row1, *owner, "ui_labels");
    const plat::handle_base h0(row1[0]), h1(row1[1]);
    std::vector<plat::instance*> row2{plat::create<obj_ui_label>(0, 0, 0)};
    ui_set_arr(row2, *owner, "ui_labels");
    EXPECT_FALSE(h0.alive());
    EXPECT_FALSE(h1.alive());
    EXPECT_EQ(ui_get_arr(*owner, "ui_labels"), row2);
    EXPECT_EQ(ui_get(*owner, "ui_but_close"), c);   // other slots untouched
}

TEST_F(widget, label_anchor_follows_its_alignment) {
    auto* l = plat::create<obj_ui_label>(500, 300, -150);
    inst_set_sprite_nine(*l, l->sprite_index, 400, 100);
    struct row { int h, v; double ax, ay; };
    // Alignments 0, 1 and 2 pick the near edge, the centre and the far edge. A 400 x 100 label at
    // 500, 300 runs from 300 to 700 and from 250 to 350.
    for (const row& r : {row{0, 0, 300, 250}, row{1, 1, 500, 300}, row{2, 2, 700, 350}}) {
        l->text_halign = r.h;
        l->text_valign = r.v;
        EXPECT_EQ(l->anchor_x(), r.ax);
        EXPECT_EQ(l->anchor_y(), r.ay);
    }
}

TEST_F(widget, the_iq_counter_shows_the_whole_part_of_its_tweened_value) {
    game_manager_view gm{37, 100};
    // Has to be set before the label is created, since the label takes its first value, 37, from
    // this answer.
    room.on_game_manager = [&gm] { return std::optional<game_manager_view>(gm); };
    global.iq_text = "지능";
    auto* l = plat::create<obj_ui_label_iq>(1700, 810, -150);
    EXPECT_EQ(l->value, 37);
    EXPECT_EQ(l->shown_text(), "37");
    // {iq} is filled from global.iq_text and {value} from the label's own value.
    l->text = "{iq} {value}%";
    EXPECT_EQ(l->shown_text(), "지능 37%");
    inst_var_set_changer(l, "value", 60, 20);
    for (int i = 0; i < 20; ++i) {
        frames(1);
        // Rounds down: halfway from 37 to 60 the value is 48.5 and the label shows 48. The last
        // frame has to reach 60 exactly, or 59 would show.
        EXPECT_EQ(l->shown_text(), "지능 " + std::to_string(int(std::floor(l->value))) + "%");
    }
    EXPECT_EQ(l->shown_text(), "지능 60%");
}

}  // namespace
