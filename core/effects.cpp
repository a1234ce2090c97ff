/*
 * Runs two kinds of short-lived helper: one jitters an instance's position, the other keeps a
 * particle system running at an instance or a point. Both reach their instance through a handle,
 * since it may go first, count down a lifetime, and clean up in on_destroy so that it happens
 * whichever way they end. An index from target to shakers lets a new shake find and end the older
 * ones.
 */
#include "core/effects.h"
#include "core/looks_random.h"

#include <cmath>

#include "core/tween.h"
#include "platform/particles.h"
#include "platform/random.h"

// ---- obj_inst_shaker ------------------------------------------------------------------------

void obj_inst_shaker::on_step() {
    plat::instance* target = inst.get();
    if (!target) {
        destroy();
        return;
    }
    // Whole pixels within the current bound, so a decayed power never overshoots it.
    const auto lo = int64_t(std::ceil(-shake_power));
    // A power of 2.5 gives -2 to 2; below 1 both bounds are 0 and the target stands still at its
    // rest point.
    const auto hi = int64_t(std::floor(shake_power));
    // Offsets count from the rest point, not from the current position, so they never add up. A
    // move made by other code during the shake is overwritten here.
    target->x = start_x + double(looks_irandom_range(lo, hi));
    target->y = start_y + double(looks_irandom_range(lo, hi));
    if (isPowerDown) shake_power *= power_down;
    if (lifetime <= 0) {
        destroy();
        return;
    }
    --lifetime;
}

namespace {
helper_index& shakers() {
    static helper_index index;
    return index;
}
}  // namespace

void obj_inst_shaker::on_destroy() {
    shakers().remove(inst, this);
    if (plat::instance* target = inst.get()) {
        target->x = start_x;
        target->y = start_y;
    }
}

void inst_shake_end(const plat::instance* target) {
    if (!target) return;
    for (plat::instance* h : shakers().take(target))
        if (auto* s = dynamic_cast<obj_inst_shaker*>(h); s && s->is_alive() && s->inst.id() == target->id()) s->destroy();
}

obj_inst_shaker* inst_shake(plat::instance* target, double power, int frames, bool decaying) {
    // Has to come before start_x and start_y are read: a target resting at 100 but jittered to 103
    // would otherwise take 103 as its new rest point.
    inst_shake_end(target);
    auto* s = plat::create<obj_inst_shaker>(0, 0, 0);
    s->lifetime = frames;
    s->shake_power = power;
    s->isPowerDown = decaying;
    // Without a target the shaker is still made and returned; its first step finds no instance and
    // destroys it.
    if (target) {
        s->inst = plat::handle_base(target);
        shakers().add(target, s);
        s->start_x = target->x;
        s->start_y = target->y;
    }
    return s;
}

// ---- obj_inst_ps ----------------------------------------------------------------------------

void obj_inst_ps::on_step() {
    if (isTrace && !isFixed && plat::part_system_exists(ps_effect)) {
        if (plat::instance* holder = inst.get()) {
            plat::part_system_position(ps_effect, holder->x, holder->y);
            plat::part_system_depth(ps_effect, holder->depth + extra_depth);
        } else {
            // With the holder gone the following stops for good, while the lifetime below still
            // runs out.
            isTrace = false;
        }
    }
    if (--lifetime <= 0) destroy();
}

void obj_inst_ps::on_destroy() {
    if (plat::part_system_exists(ps_effect)) plat::part_system_destroy(ps_effect);
    ps_effect = NONE_VALUE;
}

obj_inst_ps* inst_ps_create(plat::instance* holder, int effect, int frames, double extra_depth) {
    if (!holder || !holder->is_alive()) return nullptr;
    auto* f = plat::create<obj_inst_ps>(holder->x, holder->y, holder->depth);
    f->inst = plat::handle_base(holder);
    f->lifetime = frames;
    f->extra_depth = extra_depth;
    f->ps_effect = plat::part_system_create(effect, holder->x, holder->y, holder->depth + extra_depth);
    return f;
}

obj_inst_ps* ps_create_at(double x, double y, double depth, int effect, int frames, double extra_depth) {
    auto* f = plat::create<obj_inst_ps>(x, y, depth);
    f->isFixed = true;
    f->isTrace = false;
    f->fixed_x = x;
    f->fixed_y = y;
    f->fixed_depth = depth;
    f->lifetime = frames;
    f->extra_depth = extra_depth;
    f->ps_effect = plat::part_system_create(effect, x, y, depth + extra_depth);
    return f;
}

void inst_ps_create_st(const plat::instance* holder, int effect, int frames, double extra_depth) {
    if (!holder || !holder->is_alive()) return;
    ps_create_at(holder->x, holder->y, holder->depth, effect, frames, extra_depth);
}
