// The engine's instance life cycle, event order, rooms and input, driven through the
// headless harness with real SDL events.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/engine.h"
#include "platform/harness.h"
#include "platform/image.h"

namespace {

std::vector<std::string> events;

// A box-shaped kind that logs every event it receives as "<tag>:<event>".
struct obj_probe : plat::instance {
    std::string tag;
    explicit obj_probe(std::string t = "p") : tag(std::move(t)) { sprite_index = "spr_probe_box"; }
    std::string_view object_name() const override { return "obj_probe"; }
    void log(const std::string& e) { events.push_back(tag + ":" + e); }
    void on_create() override { log("create"); }
    void on_step() override { log("step"); }
    void on_end_step() override { log("end_step"); }
    void on_draw() override { log("draw"); }
    void on_destroy() override { log("destroy"); }
    void on_alarm(int i) override { log("alarm" + std::to_string(i)); }
    void on_mouse_enter() override { log("enter"); }
    void on_mouse_leave() override { log("leave"); }
    void on_mouse_press() override { log("press"); }
    void on_mouse_release() override { log("release"); }
    void on_global_press() override { log("global_press"); }
    void on_global_release() override { log("global_release"); }
    void on_key_press(int k) override { log("key" + std::to_string(k)); }
    void on_async(const plat::async_event& ev) override { log("async" + std::to_string(ev.id)); }
    void on_room_start() override { log("room_start"); }
};

struct obj_other : plat::instance {};

std::vector<std::string> only(const std::string& suffix) {
    std::vector<std::string> out;
    for (const auto& e : events)
        if (e.size() >= suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(e);
    return out;
}

class engine_test : public ::testing::Test {
protected:
    void SetUp() override { start(1920, 1080); }
    void start(int w, int h) {
        events.clear();
        // A 100 x 100 box with its origin in the middle.
        plat::sprite_add("spr_probe_box", {100, 100, 1, 50, 50, {}, [](plat::image& c, int) {
                             c.fill_rect(0, 0, 100, 100, {255, 255, 255, 255});
                         }});
        ASSERT_TRUE(plat::harness::start(w, h));
        plat::room_add({"rm_empty", 0x000000, {}});
        plat::start_room("rm_empty");
    }
    void TearDown() override { plat::harness::stop(); }
};

TEST_F(engine_test, one_frame_runs_events_in_order) {
    auto* a = plat::create<obj_probe>(500, 500, 0, "a");
    EXPECT_EQ(events, (std::vector<std::string>{"a:create"}));  // before create returns
    events.clear();
    a->alarm[2] = 1;
    plat::async_event ev{};
    ev.kind = plat::async_kind::http;
    ev.id = 7;
    plat::harness::push_async(ev);
    plat::harness::mouse_press(500, 500);
    plat::harness::key_press('r');
    plat::harness::run_frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"a:global_press", "a:press", "a:key114", "a:enter", "a:async7",
                                                "a:alarm2", "a:step", "a:end_step", "a:draw"}));
}

TEST_F(engine_test, held_keys_are_known_until_released) {
    EXPECT_FALSE(plat::shift_held());
    plat::harness::key_press(plat::KEY_RSHIFT);
    plat::harness::run_frames(1);
    EXPECT_TRUE(plat::shift_held());
    EXPECT_FALSE(plat::key_held('r'));
    plat::harness::key_release(plat::KEY_RSHIFT);
    plat::harness::run_frames(1);
    EXPECT_FALSE(plat::shift_held());
}

TEST_F(engine_test, draw_order_follows_depth_then_creation) {
    plat::create<obj_probe>(0, 0, 10, "a");
    auto* b = plat::create<obj_probe>(0, 0, -5, "b");
    plat::create<obj_probe>(0, 0, 10, "c");
    auto* d = plat::create<obj_probe>(0, 0, 0, "d");
    d->visible = false;
    events.clear();
    plat::harness::run_frames(1);
    EXPECT_EQ(only(":draw"), (std::vector<std::string>{"a:draw", "c:draw", "b:draw"}));
    // Depth is read each frame.
    b->depth = 20;
    events.clear();
    plat::harness::run_frames(1);
    EXPECT_EQ(only(":draw"), (std::vector<std::string>{"b:draw", "a:draw", "c:draw"}));
}

TEST_F(engine_test, alarms_count_frames_and_can_rearm) {
    struct obj_timer : plat::instance {
        std::vector<int64_t> fired;
        int repeats = 0;
        void on_alarm(int i) override {
            fired.push_back(plat::frame_count());
            if (++repeats < 3) alarm[i] = 2;
        }
    };
    auto* t = plat::create<obj_timer>(0, 0, 0);
    t->alarm[0] = 3;
    t->alarm[5] = 0;  // zero is idle, not "now"
    const int64_t f0 = plat::frame_count();
    plat::harness::run_frames(10);
    EXPECT_EQ(t->fired, (std::vector<int64_t>{f0 + 2, f0 + 4, f0 + 6}));
    EXPECT_EQ(t->alarm[0], -1);
    EXPECT_EQ(t->alarm[5], 0);
}

TEST_F(engine_test, destroy_inside_events_is_safe) {
    struct obj_killer : plat::instance {
        plat::handle<obj_probe> victim;
        void on_step() override { victim.destroy(); }
    };
    struct obj_chain : obj_probe {
        plat::handle<obj_probe> next;
        obj_chain() : obj_probe("chain") {}
        void on_destroy() override {
            obj_probe::on_destroy();
            next.destroy();
            destroy();  // destroying oneself again from on_destroy is a no-op
        }
    };
    auto* k = plat::create<obj_killer>(0, 0, 0);
    auto* v = plat::create<obj_probe>(0, 0, 0, "v");
    k->victim = v;
    events.clear();
    plat::harness::run_frames(1);
    // Destroyed before its turn: no step, no draw, one on_destroy.
    EXPECT_EQ(events, (std::vector<std::string>{"v:destroy"}));
    EXPECT_FALSE(k->victim);
    EXPECT_EQ(plat::count<obj_probe>(), 0);

    auto* c = plat::create<obj_chain>(0, 0, 0);
    auto* tail = plat::create<obj_probe>(0, 0, 0, "tail");
    c->next = tail;
    struct obj_self : obj_probe {
        obj_self() : obj_probe("self") {}
        void on_step() override {
            obj_probe::on_step();
            destroy();
            log(is_alive() ? "alive" : "gone");  // memory stays valid for the rest of the event
        }
    };
    plat::create<obj_self>(0, 0, 0);
    events.clear();
    c->destroy();
    plat::harness::run_frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"chain:destroy", "tail:destroy", "self:step", "self:destroy",
                                                "self:gone"}));
    EXPECT_TRUE(plat::all<obj_probe>().empty());
}

TEST_F(engine_test, handles_of_destroyed_instances_resolve_to_nothing) {
    auto* a = plat::create<obj_probe>(0, 0, 0, "a");
    const plat::handle<obj_probe> h(a);
    const plat::handle_base any(a);
    EXPECT_EQ(h.get(), a);
    EXPECT_EQ(plat::handle<obj_other>(a->id()).get(), nullptr);  // wrong kind
    const int old_id = a->id();
    a->destroy();
    EXPECT_FALSE(h);
    EXPECT_EQ(any.get(), nullptr);
    EXPECT_EQ(plat::find_by_id(old_id), nullptr);
    plat::harness::run_frames(1);  // memory freed now
    auto* b = plat::create<obj_probe>(0, 0, 0, "b");
    EXPECT_NE(b->id(), old_id);  // never reused
    EXPECT_FALSE(h);
    EXPECT_EQ(plat::find_by_id(plat::NOONE), nullptr);
    EXPECT_FALSE(plat::handle<obj_probe>());
    h.destroy();  // harmless
}

TEST_F(engine_test, persistent_instances_survive_room_changes) {
    int made = 0;
    plat::room_add({"rm_a", 0x000000, [&] {
                        ++made;
                        plat::create<obj_probe>(0, 0, 0, "room_a");
                    }});
    plat::room_add({"rm_b", 0x000000, [&] { plat::create<obj_probe>(0, 0, 0, "room_b"); }});
    auto* service = plat::create<obj_probe>(0, 0, 0, "service");
    service->persistent = true;
    const plat::handle<obj_probe> hs(service);
    plat::room_goto("rm_a");
    plat::harness::run_frames(1);
    EXPECT_EQ(plat::room_current(), "rm_a");
    const plat::handle<obj_probe> ha(plat::all<obj_probe>().back());
    ASSERT_EQ(ha->tag, "room_a");
    events.clear();

    plat::room_goto("rm_b");
    EXPECT_TRUE(ha);  // the change waits for the end of the frame
    plat::harness::run_frames(1);
    EXPECT_FALSE(ha);
    EXPECT_TRUE(hs);
    EXPECT_EQ(plat::room_current(), "rm_b");
    EXPECT_TRUE(only(":destroy").empty());  // room instances go without on_destroy
    EXPECT_EQ(only(":room_start"), (std::vector<std::string>{"service:room_start"}));
    EXPECT_EQ(only(":create"), (std::vector<std::string>{"room_b:create"}));

    events.clear();
    plat::room_restart();
    plat::harness::run_frames(1);
    EXPECT_EQ(plat::count<obj_probe>(), 2);
    EXPECT_EQ(only(":room_start"), (std::vector<std::string>{"service:room_start"}));
    EXPECT_EQ(only(":create"), (std::vector<std::string>{"room_b:create"}));

    plat::room_goto("rm_nowhere");  // logged and ignored
    plat::harness::run_frames(1);
    EXPECT_EQ(plat::room_current(), "rm_b");
    EXPECT_EQ(made, 1);
}

TEST_F(engine_test, position_queries_use_the_box) {
    auto* a = plat::create<obj_probe>(200, 200, 0, "a");
    auto* b = plat::create<obj_probe>(260, 200, 0, "b");
    plat::create<obj_other>(200, 200, 0);  // no sprite: no box
    EXPECT_EQ(plat::instance_position<obj_probe>(230, 200), a->id());
    EXPECT_EQ(plat::position_list<obj_probe>(230, 200), (std::vector<obj_probe*>{a, b}));
    EXPECT_EQ(plat::instance_position<obj_probe>(149, 200), plat::NOONE);
    EXPECT_EQ(plat::instance_position<obj_probe>(150, 150), a->id());  // edges count
    EXPECT_EQ(plat::instance_position<obj_other>(200, 200), -4);
    a->image_xscale = -2;  // a flipped box still spans its pixels
    EXPECT_EQ(plat::instance_position<obj_probe>(101, 200), a->id());
    a->destroy();
    EXPECT_EQ(plat::instance_position<obj_probe>(230, 200), b->id());
}

TEST_F(engine_test, motion_applies_friction_then_moves) {
    auto* a = plat::create<obj_other>(100, 100, 0);
    a->speed = 10;
    a->direction = 90;  // up
    a->friction = 4;
    plat::harness::run_frames(1);
    EXPECT_NEAR(a->y, 94, 1e-9);
    EXPECT_NEAR(a->x, 100, 1e-9);
    plat::harness::run_frames(3);
    EXPECT_NEAR(a->y, 92, 1e-9);
    EXPECT_EQ(a->speed, 0);
    a->direction = 180;
    a->speed = 3;
    a->friction = 0;
    plat::harness::run_frames(2);
    EXPECT_NEAR(a->x, 94, 1e-9);
}

TEST_F(engine_test, clock_can_be_held) {
    plat::clock_override(1234.5);
    EXPECT_EQ(plat::current_time_ms(), 1234.5);
    plat::clock_override(-1);
    EXPECT_GE(plat::current_time_ms(), 0);
    EXPECT_LT(plat::current_time_ms(), 1e9);
}

// The real window is 1600 x 900: pointer positions pass through the scale both ways.
class mouse_test : public engine_test {
protected:
    void SetUp() override { start(1600, 900); }
};

TEST_F(mouse_test, press_here_release_there) {
    plat::create<obj_probe>(400, 400, 0, "a");
    plat::create<obj_probe>(1400, 700, 0, "b");
    plat::harness::run_frames(1);
    events.clear();
    plat::harness::mouse_press(410, 390);
    plat::harness::run_frames(1);
    EXPECT_NEAR(plat::mouse_x(), 410, 1.5);
    EXPECT_NEAR(plat::mouse_y(), 390, 1.5);
    EXPECT_TRUE(plat::mouse_held());
    plat::harness::mouse_release(1390, 720);
    plat::harness::run_frames(1);
    EXPECT_FALSE(plat::mouse_held());
    std::vector<std::string> input;
    for (const auto& e : events)
        if (e.find("step") == std::string::npos && e.find("draw") == std::string::npos) input.push_back(e);
    EXPECT_EQ(input, (std::vector<std::string>{"a:global_press", "b:global_press", "a:press", "a:enter",
                                               "a:global_release", "b:global_release", "b:release", "a:leave",
                                               "b:enter"}));
}

TEST_F(mouse_test, enter_and_leave_follow_the_pointer_and_the_box) {
    auto* a = plat::create<obj_probe>(960, 540, 0, "a");
    plat::harness::mouse_move(960, 540);
    plat::harness::run_frames(3);
    plat::harness::mouse_move(980, 560);  // still inside
    plat::harness::run_frames(1);
    a->x = 300;  // the box leaves the pointer
    plat::harness::run_frames(1);
    plat::harness::mouse_move(300, 540);
    plat::harness::run_frames(1);
    EXPECT_EQ(only("enter").size() + only("leave").size(), 3u);
    EXPECT_EQ(only("a:enter").size(), 2u);
    EXPECT_EQ(only("a:leave").size(), 1u);
    // Letterbox maths: the room's corner maps to the window's corner at this size.
    plat::harness::mouse_move(0, 0);
    plat::harness::run_frames(1);
    EXPECT_NEAR(plat::mouse_x(), 0, 1.5);
    EXPECT_NEAR(plat::mouse_y(), 0, 1.5);
}

// A kind without enter or leave events, counting how often its box is asked for.
struct obj_box_counter : plat::instance {
    mutable int asked = 0;
    plat::rect bbox() const override {
        ++asked;
        return {x - 50, y - 50, x + 50, y + 50};
    }
};

// A kind whose box grows with a scale of its own, as cards do.
struct obj_growing : obj_probe {
    double scale = 0.2;
    using obj_probe::obj_probe;
    plat::rect bbox() const override { return {x - 50 * scale, y - 50 * scale, x + 50 * scale, y + 50 * scale}; }
};

TEST_F(mouse_test, hover_asks_only_kinds_with_enter_or_leave_and_follows_boxes_that_change) {
    auto* quiet = plat::create<obj_box_counter>(960, 540, 0);
    auto* g = plat::create<obj_growing>(1200, 540, 0, "g");
    plat::harness::mouse_move(960, 540);
    plat::harness::run_frames(3);
    plat::harness::mouse_move(1230, 545);   // beside the small box: nothing yet
    plat::harness::run_frames(2);
    EXPECT_EQ(only("enter").size(), 0u);
    g->scale = 1;   // the box grows under a pointer that stays put
    plat::harness::run_frames(1);
    EXPECT_EQ(only("g:enter").size(), 1u);
    plat::harness::run_frames(3);   // nothing moves: nothing new
    EXPECT_EQ(only("enter").size() + only("leave").size(), 1u);
    g->scale = 0.1;
    plat::harness::run_frames(1);
    EXPECT_EQ(only("g:leave").size(), 1u);
    EXPECT_EQ(quiet->asked, 0);   // no press, no query: its box was never needed
}

// Each stage walks the instances alive when it began: one made in an alarm steps in the same
// frame, one made in a step has its end step there too, one destroyed before its turn misses it.
TEST_F(engine_test, each_stage_walks_the_instances_alive_when_it_began) {
    struct obj_maker : obj_probe {
        using obj_probe::obj_probe;
        plat::handle<obj_probe> victim;
        bool made = false;
        void on_alarm(int i) override {
            obj_probe::on_alarm(i);
            plat::create<obj_probe>(0, 0, 0, "from_alarm");
        }
        void on_step() override {
            obj_probe::on_step();
            if (!made) plat::create<obj_probe>(0, 0, 0, "from_step");
            made = true;
            if (victim) victim->destroy();
        }
    };
    auto* m = plat::create<obj_maker>(0, 0, 0, "m");
    m->victim = plat::create<obj_probe>(0, 0, 0, "v");
    m->alarm[0] = 1;
    events.clear();
    plat::harness::run_frames(1);
    const std::vector<std::string> want{"m:alarm0",   "from_alarm:create", "m:step",
                                        "from_step:create", "v:destroy", "from_alarm:step",
                                        "m:end_step", "from_alarm:end_step", "from_step:end_step"};
    std::vector<std::string> got;
    for (const auto& e : events)
        if (e.find("draw") == std::string::npos) got.push_back(e);
    EXPECT_EQ(got, want);
    events.clear();
    plat::harness::run_frames(1);
    EXPECT_EQ(only(":step").size(), 3u);   // m, from_alarm, from_step
}

}  // namespace

// The terminating signals SDL does not turn into a quit end the loop as closing the window
// does, at the end of the frame they arrive in; the caller then writes what must be kept.
TEST_F(engine_test, quit_signals_end_the_loop_as_a_quit_does) {
    const struct { const char* name; int sig; } cases[] = {
        {"hang-up", SIGHUP}, {"keyboard quit", SIGQUIT}, {"CPU time limit", SIGXCPU},
#ifdef SIGPWR
        {"power failing", SIGPWR},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(1920, 1080);
        plat::create<obj_probe>(0, 0, 0, "a");
        plat::harness::run_frames(1);
        ASSERT_TRUE(plat::is_running());
        ::testing::internal::CaptureStderr();
        ASSERT_EQ(std::raise(c.sig), 0);   // survived: the handler only noted it
        const int64_t frame = plat::frame_count();
        plat::harness::run_frames(1);
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("the game ends as if closed"), std::string::npos);
        EXPECT_FALSE(plat::is_running());
        EXPECT_EQ(plat::frame_count(), frame + 1);
        plat::harness::stop();
        // Once the engine is gone the signal does what it did before.
        struct sigaction now {};
        ASSERT_EQ(sigaction(c.sig, nullptr, &now), 0);
        EXPECT_EQ(now.sa_handler, SIG_DFL);
    }
}
