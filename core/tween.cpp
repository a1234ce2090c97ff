/*
 * Runs timed effects on other instances through helper instances that step each frame and destroy
 * themselves when done. Two indexes map a target's id to the ids of its movers and of its variable
 * changers: creating a helper records it, and its on_destroy takes it out. The end functions
 * detach the target's entry first and then destroy the helpers found in it. Alarms have no target
 * and are not indexed.
 */
#include "core/tween.h"

#include <cmath>
#include <numbers>

#include "core/helpers.h"

namespace {

// b is the start, c the total change and d the last frame: with b = 10, c = 80 and d = 4, t = 2
// gives 10 + 80 / 8 = 20, and t = d lands on b + c.
double ease_in_cubic(double t, double b, double c, double d) {
    const double u = t / d;
    return c * u * u * u + b;
}

// A single-frame tween (d = 0) writes its destination rather than dividing by zero.
double curve_value(int curve, double t, double b, double c, double d) {
    if (d <= 0) return b + c;
    return curve == ANIMATION_CURVE_TYPE::EASE_IN ? ease_in_cubic(t, b, c, d) : ease_out(t, b, c, d);
}

}  // namespace

// ---- obj_mover ------------------------------------------------------------------------------

void obj_mover::on_step() {
    plat::instance* target = inst.get();
    if (!target || now_frame >= duration) {
        destroy();
        return;
    }
    // Frames count from 0, so dividing by duration - 1 puts the last one on the destination: with
    // duration 30, now_frame 29 gives t / d = 1. The step after that writes nothing and destroys
    // the mover.
    const double d = duration - 1;
    // Start and destination are read anew each frame: a destination changed in flight bends
    // the rest of the path.
    if (dest_x && start_x) target->x = curve_value(animation_curve_type, now_frame, *start_x, *dest_x - *start_x, d);
    if (dest_y && start_y) target->y = curve_value(animation_curve_type, now_frame, *start_y, *dest_y - *start_y, d);
    if (dest_alpha && start_alpha)
        target->image_alpha = curve_value(ANIMATION_CURVE_TYPE::EASE_OUT, now_frame, *start_alpha,
                                          *dest_alpha - *start_alpha, d);
    ++now_frame;
}

// ---- helper_index ----------------------------------------------------------------------------

void helper_index::add(const plat::instance* target, const plat::instance* helper) {
    if (!target || !helper) return;
    // Helpers that ended with their room never say so: sweep them out now and then.
    if (by_target_.size() > 4096)
        for (auto it = by_target_.begin(); it != by_target_.end();) {
            std::erase_if(it->second, [](int id) { return plat::find_by_id(id) == nullptr; });
            it = it->second.empty() ? by_target_.erase(it) : std::next(it);
        }
    // Ids are stored, not pointers, so a helper that is gone looks up as null instead of dangling.
    by_target_[target->id()].push_back(helper->id());
}

void helper_index::remove(const plat::handle_base& target, const plat::instance* helper) {
    auto it = by_target_.find(target.id());
    if (it == by_target_.end()) return;
    std::erase(it->second, helper->id());
    if (it->second.empty()) by_target_.erase(it);
}

// Detaches the whole id list before the caller destroys any helper, so callbacks that add or
// remove helpers of the same target cannot change the list being walked.
std::vector<plat::instance*> helper_index::take(const plat::instance* target) {
    std::vector<plat::instance*> out;
    if (!target) return out;
    auto it = by_target_.find(target->id());
    if (it == by_target_.end()) return out;
    const std::vector<int> ids = std::move(it->second);
    by_target_.erase(it);
    for (int id : ids)
        if (plat::instance* h = plat::find_by_id(id)) out.push_back(h);
    return out;
}

namespace {
helper_index& movers() {
    static helper_index index;
    return index;
}
helper_index& changers() {
    static helper_index index;
    return index;
}
}  // namespace

void obj_mover::on_destroy() {
    movers().remove(inst, this);
    if (!onDestroyScript) return;
    // The field is emptied before the call, so a callback that leads back here finds no script to
    // run a second time.
    const callback script = std::move(onDestroyScript);
    onDestroyScript = nullptr;
    script(onDestroyParam);
}

void inst_move_end(const plat::instance* target) {
    if (!target) return;
    // A callback run by one destroy may already have ended a later mover in the list, hence
    // is_alive; the id test passes over a mover whose inst was pointed elsewhere after it was
    // recorded.
    for (plat::instance* h : movers().take(target))
        if (auto* m = dynamic_cast<obj_mover*>(h); m && m->is_alive() && m->inst.id() == target->id()) m->destroy();
}

void inst_var_changer_end(const plat::instance* target) {
    if (!target) return;
    for (plat::instance* h : changers().take(target))
        if (auto* v = dynamic_cast<obj_inst_var_changer*>(h); v && v->is_alive() && v->inst.id() == target->id())
            v->destroy();
}

obj_mover* inst_move(plat::instance* target, double start_x, double start_y, double dest_x,
                     double dest_y, int frames, int curve) {
    // Must come before the placement below: the old movers' callbacks may move the instance, and
    // the new start position has to win.
    inst_move_end(target);
    auto* m = plat::create<obj_mover>(0, 0, 0);
    m->inst = target ? plat::handle_base(target) : plat::handle_base();
    m->start_x = start_x;
    m->start_y = start_y;
    m->dest_x = dest_x;
    m->dest_y = dest_y;
    m->duration = frames;
    m->animation_curve_type = curve;
    movers().add(target, m);
    if (target) {
        target->x = start_x;
        target->y = start_y;
    }
    return m;
}

obj_mover* inst_move_simple(plat::instance* target, double dx, double dy, int frames, int curve) {
    // Read at the call, even in mid-move: an instance at x = 100 with dx = -40 jumps to 60 and
    // slides back to 100.
    const double x = target ? target->x : 0, y = target ? target->y : 0;
    return inst_move(target, x + dx, y + dy, x, y, frames, curve);
}

// ---- obj_inst_var_changer -------------------------------------------------------------------

void obj_inst_var_changer::on_step() {
    if (inst.id() == plat::NOONE) return;
    plat::instance* target = inst.get();
    if (!target) {
        destroy();
        return;
    }
    double* var = target->var_ref_or_create(var_name, start_value);
    ++elapsed_time;
    if (lifetime > 0) {
        const double t = double(elapsed_time) / lifetime;
        // Half a cosine wave: from 0 to 100 with lifetime 4, the steps give about 14.6, 50, 85.4
        // and 100.
        const double e = (1 - std::cos(std::numbers::pi * t)) / 2;
        *var = start_value + (dest_value - start_value) * e;
    }
    if (elapsed_time >= lifetime) {
        *var = dest_value;
        destroy();
    }
}

// Running changers are left alone, unlike in inst_move; inst_var_changer_end stops them, for all
// variables of the instance at once.
double inst_var_set_changer(plat::instance* target, std::string_view var_name, double dest,
                            int frames) {
    auto* v = plat::create<obj_inst_var_changer>(0, 0, 0);
    if (target) v->start_value = *target->var_ref_or_create(var_name, 0);
    v->dest_value = dest;
    v->lifetime = frames;
    v->var_name = std::string(var_name);
    v->inst = target ? plat::handle_base(target) : plat::handle_base();
    changers().add(target, v);
    return dest;
}

void obj_inst_var_changer::on_destroy() { changers().remove(inst, this); }

// ---- obj_script_alarm -----------------------------------------------------------------------

void obj_script_alarm::on_step() {
    --lifetime;
    if (lifetime > 0) return;
    // Gone before the call, so a callback that ends the room or walks the alarms sees no
    // finished alarm.
    const callback script = _script;
    // Script and parameter are copied to locals so that nothing of the alarm is read once
    // destroy() has run.
    const nlohmann::json p = param;
    destroy();
    if (script) script(p);
}

void script_alarm(callback script, nlohmann::json param, int frames) {
    auto* a = plat::create<obj_script_alarm>(0, 0, 0);
    a->_script = std::move(script);
    a->param = std::move(param);
    a->lifetime = frames;
}
