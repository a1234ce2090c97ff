#pragma once
// obj_click_manager: the persistent owner of all pointer input and of the current input
// layer. Created once by the boot object, after the settings object, and kept for the whole
// program run (room changes keep it).
//
// A press takes what lies under the pointer by the current layer's rules (a button of any
// layer, a reward tile, a card, or the tutorial); a held controllable card becomes a drag in
// the 8th step and follows the pointer; the release hands the click to exactly one receiver:
// a button's callback (buttons of the current layer only), the drop routing of the game room,
// the reward routine or the tutorial (kit_game_room and kit_run_screens, core/kit_hooks.h).
// Presses on cards go only where the game room takes them (the battle half takes none).
// Instances are kept as handles and checked at every use: anything may be destroyed between a press and its release, and a
// callback may destroy the very widget that called it.

#include <string_view>
#include <vector>

#include "core/global.h"
#include "core/ui_kinds.h"
#include "platform/engine.h"

class obj_click_manager : public plat::instance {
public:
    std::string_view object_name() const override { return "obj_click_manager"; }
    void on_create() override;
    void on_step() override;
    void on_draw() override {}
    void on_global_press() override;
    void on_global_release() override;

    // The press and release at a point (the events read the pointer); tests call them too.
    void press_at(double mx, double my);
    void release_at(double mx, double my);

    int focus_type = FOCUS_TYPE::BASE;
    int bef_focus_type = NONE_VALUE;
    bool isClickActive = true;
    bool isPressed = false;
    bool isDrag = false;
    plat::handle<card_kind> inst_drag;       // no handle: NONE_VALUE
    plat::handle_base inst_click;
    int drag_frame = 0;
    double drag_speed_factor = 0.2;
    int col_delay = 0;

private:
    bool widget_release(double mx, double my);
    void drag_drop(double mx, double my);
    void tap_release(double mx, double my, bool tutorial);
    void take_card_press(double mx, double my);
    void drag_start();
    // Cards or buttons under the point, nearest first, in the one scratch list.
    template <class T>
    const std::vector<T*>& under(double mx, double my, std::vector<T*>& scratch);

    std::vector<ui_button_kind*> scratch_buttons_;
    std::vector<card_kind*> scratch_cards_;
};

// The click manager, nullptr before the boot made it.
obj_click_manager* click_manager();

// Input on or off ("isClickActive : {0}" to the debug log).
void click_set_active(bool on);
// Sets the current layer (no saving); a no-op before the click manager exists.
void focus_type_set(int layer);

// Closes a layer: its fades fade out (target 0, -0.04 a frame), then its scrollers, buttons,
// labels, panels, reward cards and tooltip holders are destroyed, in that order. Cards and the
// card-list scroller are left alone; the current layer is not changed.
void focus_destroy(int layer);

// The instance on whose behalf the running callback was called (a clicked widget or card);
// no handle outside a click callback.
plat::handle_base click_invoker();
// Calls a thing's callback with its parameter on its behalf. The callback and parameter are
// copied first, so the callback may destroy the thing.
void click_invoke(ui_clickable& thing);

// The `drag_speed_factor` the click manager starts with for a battle speed (1, 2, 3).
double drag_speed_factor_start(int battle_speed);
// The one the battle screen writes for a battle speed.
double drag_speed_factor_battle(int battle_speed);

// Of the instances of kind T under the point (nearest first when ordered), the one of the
// current layer with the lowest depth; the first listed wins a tie. nullptr when none.
template <class T>
T* instance_position_list_top(double x, double y, bool ordered);

// ---- template definitions --------------------------------------------------------------

void sort_nearest(std::vector<plat::instance*>& list, double x, double y);

template <class T>
T* instance_position_list_top(double x, double y, bool ordered) {
    auto found = plat::position_list<T>(x, y);
    if (ordered) {
        std::vector<plat::instance*> as_inst(found.begin(), found.end());
        sort_nearest(as_inst, x, y);
        for (size_t i = 0; i < found.size(); ++i) found[i] = static_cast<T*>(as_inst[i]);
    }
    const int layer = focus_type_get();
    T* best = nullptr;
    for (T* t : found)
        if (t->focus_type == layer && (!best || t->depth < best->depth)) best = t;
    return best;
}
