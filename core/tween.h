#pragma once
// Tweens and delayed calls: small instances of the current room that do their work once per
// frame in their step and remove themselves when done.
//
// obj_mover moves an instance (and optionally eases its alpha) and calls its end callback
// exactly once whenever it ends: after its last frame, when its instance is gone, when
// `inst_move` replaces it, or when anything destroys it. obj_inst_var_changer eases one named
// variable (plat::instance::var_ref) with a cosine in-out curve and has no callback.
// obj_script_alarm calls a callback with one parameter after a number of frames.
//
// All three end with their room: a room change frees them without their callbacks.

#include <optional>
#include <unordered_map>
#include <vector>
#include <string>
#include <string_view>

#include "core/global.h"
#include "platform/engine.h"

namespace ANIMATION_CURVE_TYPE {
constexpr int EASE_IN = 1;    // cubic ease-in (x and y only; the alpha keeps EASE_OUT)
constexpr int EASE_OUT = 2;   // the quadratic ease-in-out of ease_out
}

// The helpers of one kind (movers, variable changers, shakers) acting on each instance, so
// that ending an instance's helpers looks at its own alone, however many others run.
class helper_index {
public:
    void add(const plat::instance* target, const plat::instance* helper);
    void remove(const plat::handle_base& target, const plat::instance* helper);
    // The live helpers recorded for the target, forgotten here.
    std::vector<plat::instance*> take(const plat::instance* target);

private:
    std::unordered_map<int, std::vector<int>> by_target_;
};

class obj_mover : public plat::instance {
public:
    std::string_view object_name() const override { return "obj_mover"; }
    void on_step() override;
    void on_draw() override {}
    void on_destroy() override;

    plat::handle_base inst;
    // A channel is on while its destination is set ("NONE" is no value).
    std::optional<double> start_x, dest_x, start_y, dest_y, start_alpha, dest_alpha;
    int duration = 30;
    int now_frame = 0;
    int animation_curve_type = ANIMATION_CURVE_TYPE::EASE_OUT;
    callback onDestroyScript;
    nlohmann::json onDestroyParam = NONE_VALUE;
};

class obj_inst_var_changer : public plat::instance {
public:
    std::string_view object_name() const override { return "obj_inst_var_changer"; }
    void on_step() override;
    void on_draw() override {}
    void on_destroy() override;

    plat::handle_base inst;           // no handle: idle (NONE_VALUE)
    std::string var_name;
    int lifetime = 60;
    double start_value = 0;
    double dest_value = 100;
    int elapsed_time = 0;
};

class obj_script_alarm : public plat::instance {
public:
    std::string_view object_name() const override { return "obj_script_alarm"; }
    void on_step() override;
    void on_draw() override {}

    callback _script;                 // empty: none
    nlohmann::json param = NONE_VALUE;
    int lifetime = 30;
};

// Ends every mover of the instance (their callbacks run now), puts the instance at the start
// and moves it to the destination over the frames. Set the alpha channel and the end callback
// on the returned mover in the same frame.
obj_mover* inst_move(plat::instance* target, double start_x, double start_y, double dest_x,
                     double dest_y, int frames, int curve = ANIMATION_CURVE_TYPE::EASE_OUT);
// A slide into the instance's current place from (x + dx, y + dy).
obj_mover* inst_move_simple(plat::instance* target, double dx, double dy, int frames,
                            int curve = ANIMATION_CURVE_TYPE::EASE_OUT);
// Eases the named variable from its current value (0, created, when unset) to dest.
double inst_var_set_changer(plat::instance* target, std::string_view var_name, double dest,
                            int frames);
// Calls the script with the parameter in its frames-th step (0 behaves like 1).
void script_alarm(callback script, nlohmann::json param, int frames);

// Ends every mover of the instance (their callbacks run), every variable tween aimed at it.
void inst_move_end(const plat::instance* target);
void inst_var_changer_end(const plat::instance* target);
