#pragma once
// Shakes and particle followers: effect objects of the current room, like the tweens.
//
// obj_inst_shaker jitters one instance around the point where it stood when the shake began
// and always puts it back there when it ends, however it ends (its frames run out, its
// instance is gone, a newer shake of the same instance replaces it, or something destroys
// it), so an instance never drifts however often it is shaken. The jitter draws from the
// game's one generator, like the battle's decisions.
//
// obj_inst_ps runs a particle system for a number of frames, following an instance (until
// that instance is gone, when the particles stay where they were last put) or standing at a
// fixed point. Its system goes when it ends.

#include <string_view>

#include "core/global.h"
#include "platform/engine.h"

constexpr double SHAKE_POWER_DOWN = 0.88;

class obj_inst_shaker : public plat::instance {
public:
    std::string_view object_name() const override { return "obj_inst_shaker"; }
    void on_step() override;
    void on_draw() override {}
    void on_destroy() override;

    plat::handle_base inst;          // no handle: NONE_VALUE
    int lifetime = 30;
    double shake_power = 0;
    bool isPowerDown = false;
    double power_down = SHAKE_POWER_DOWN;
    double start_x = 0, start_y = 0;
};

class obj_inst_ps : public plat::instance {
public:
    std::string_view object_name() const override { return "obj_inst_ps"; }
    void on_step() override;
    void on_draw() override {}
    void on_destroy() override;

    // The holder: an instance to follow, or (isFixed) the point and depth below.
    plat::handle_base inst;
    bool isFixed = false;
    double fixed_x = 0, fixed_y = 0, fixed_depth = 0;

    int ps_effect = NONE_VALUE;      // the running system (plat::part_system_*)
    int lifetime = 30;
    double extra_depth = 0;
    bool isTrace = true;
};

// Ends the instance's shakes (it goes back to their rest point), then shakes it for `frames`
// frames by up to `power` pixels, the power shrinking by 0.88 a frame when decaying.
obj_inst_shaker* inst_shake(plat::instance* target, double power, int frames, bool decaying = true);
// Ends every shake of the instance; it is put back at the rest point.
void inst_shake_end(const plat::instance* target);

// A particle system of the effect that follows the holder for `frames` frames, drawn at the
// holder's depth + extra_depth. nullptr (and nothing made) when the holder is gone.
obj_inst_ps* inst_ps_create(plat::instance* holder, int effect, int frames, double extra_depth);
// A particle system standing at a point for `frames` frames, drawn at depth + extra_depth.
obj_inst_ps* ps_create_at(double x, double y, double depth, int effect, int frames, double extra_depth = 0);
// The same standing where the instance is now.
void inst_ps_create_st(const plat::instance* holder, int effect, int frames, double extra_depth);
