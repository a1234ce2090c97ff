// Named variables, children and sprite sizing of instances in the headless engine.
#include <gtest/gtest.h>

#include "core/global.h"
#include "core/inst.h"
#include "platform/draw.h"
#include "platform/harness.h"

using nlohmann::json;

namespace {

// Counts its creations and moves itself to x = 7, which lets a test tell that the creation code
// ran and ran once.
class obj_probe : public plat::instance {
public:
    int created = 0;
    void on_create() override { ++created; x = 7; }
};

struct inst_fixture : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(plat::harness::start());
        // The room must be registered before it is started by name. If the harness fails to start,
        // the assertion above ends the set-up and the test body is skipped.
        plat::room_add({"rm_probe", 0, {}});
        plat::start_room("rm_probe");
    }
    void TearDown() override { plat::harness::stop(); }
};

TEST_F(inst_fixture, create_runs_the_creation_at_the_origin) {
    obj_probe* p = inst_create<obj_probe>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->created, 1);
    EXPECT_EQ(p->x, 7);      // set by the creation, which the caller may overwrite after
    EXPECT_EQ(p->y, 0);
    EXPECT_EQ(p->depth, 0);
}

TEST_F(inst_fixture, variable_reads_create_and_share) {
    obj_probe* p = inst_create<obj_probe>();
    // The reference points at the stored variable, created here from the default, so the push
    // below is seen by later reads without a set.
    json& list = inst_var_ref(*p, "list", json::array());
    list.push_back(3);
    EXPECT_EQ(inst_var_get(*p, "list", json::array()), json({3}));
    EXPECT_EQ(struct_get_default(p, "list", -5), json({3}));

    EXPECT_EQ(inst_var_get(*p, "hp", 10), 10);          // created with the default
    // The read above stored its default; without that, this lookup would throw.
    EXPECT_EQ(p->vars.at("hp"), 10);                     // numbers live with the engine
    inst_var_set(*p, "hp", 4);
    EXPECT_EQ(inst_var_get(*p, "hp", 10), 4);
    EXPECT_EQ(struct_get_default(p, "x", 0), 7);         // built-ins read too
    inst_var_set(*p, "x", 12);
    EXPECT_EQ(p->x, 12);

    inst_var_set(*p, "hp", "dead");                      // a name may change its kind
    EXPECT_EQ(struct_get_default(p, "hp", 0), "dead");
    // Back from text to number: the new number must win over the text held under the same name.
    inst_var_set(*p, "hp", 2);
    EXPECT_EQ(struct_get_default(p, "hp", 0), 2);
    EXPECT_EQ(struct_get_default(p, "never", "d"), "d");
}

TEST_F(inst_fixture, gone_holders_answer_the_default) {
    obj_probe* p = inst_create<obj_probe>();
    inst_var_set(*p, "name", "x");
    // The handle is taken while the instance lives. After the destroy, reads go through the
    // handle, which can tell that its instance is gone, and no longer through the raw pointer.
    plat::handle_base h(p);
    EXPECT_EQ(struct_get_default(h, "name", "d"), "x");
    p->destroy();
    EXPECT_EQ(struct_get_default(h, "name", "d"), "d");
    EXPECT_EQ(struct_get_default(plat::handle_base(NONE_VALUE), "name", "d"), "d");
    EXPECT_EQ(struct_get_default(static_cast<const plat::instance*>(nullptr), "name", "d"), "d");
}

// Destroying the children does not empty "child_arr": both entries remain, so a second call meets
// only handles of dead instances and has to pass over them.
TEST_F(inst_fixture, children_are_destroyed_in_order_and_the_list_stays) {
    obj_probe* parent = inst_create<obj_probe>();
    obj_probe* a = inst_create<obj_probe>();
    obj_probe* b = inst_create<obj_probe>();
    plat::handle_base ha(a), hb(b);
    inst_child_add(*parent, ha);
    inst_child_add(*parent, hb);
    b->destroy();                       // a child already gone is skipped
    inst_child_destroy(*parent);
    EXPECT_FALSE(ha.alive());
    EXPECT_EQ(inst_var_get(*parent, "child_arr", json::array()).size(), 2u);
    inst_child_destroy(*parent);        // again: nothing left to destroy, no fault
}

TEST_F(inst_fixture, nine_slice_sprite_covers_the_size) {
    plat::sprite_def def;
    def.width = 40;
    def.height = 20;
    def.paint = [](plat::image&, int) {};
    plat::sprite_add("spr_probe_panel", def);
    obj_probe* p = inst_create<obj_probe>();
    inst_set_sprite_nine(*p, "spr_probe_panel", 200, 50);
    EXPECT_EQ(p->sprite_index, "spr_probe_panel");
    EXPECT_DOUBLE_EQ(p->image_xscale, 5);
    EXPECT_DOUBLE_EQ(p->image_yscale, 2.5);
}

}  // namespace
