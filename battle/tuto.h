#pragma once
// The guided tour of the first game room.
//
// While the user data's "isTuto" is set the game room does not start its first stage: it
// makes obj_game_tuto_manager instead, which darkens the room, lets the mascot greet the
// player and offers two buttons. Accepting walks through the battle screen one mascot line
// at a time, a spotlight (a hole in the dark overlay) on what the line is about; the stage
// starts underneath in the middle of the tour so that the player can try a card. Declining
// writes the user data and the run and restarts the room, which then opens without the tour.
//
// The input layer is TUTORIAL while it lives, so the battle screen's own buttons (on the
// base layer) take no clicks; the input object asks `func_next` first about every press and
// release. Every step switches input off and most switch it on again 60 frames later, so a
// click made while a line appears is lost and the next one advances exactly one step.

#include <string_view>

#include "core/fade.h"
#include "platform/engine.h"

class obj_game_tuto_manager : public plat::instance {
public:
    std::string_view object_name() const override { return "obj_game_tuto_manager"; }
    void on_create() override;
    void on_draw() override {}
    void on_destroy() override;

    // Asked about every press (true) and release (false) on the tutorial layer: true when the
    // tour took it. At the steps that wait for a click a release also moves to the next step.
    bool func_next(bool isPress = false);
    // Opens the spotlight on the rectangle, from the hole shown now or from its centre.
    void func_fade_move(double x1, double y1, double x2, double y2, bool from_current = true);
    // The click after the last step: back to the battle screen.
    void func_end();
    // The decline button.
    void func_no();
    // Runs the step (1 to 12).
    void func_step(int step);

    int tuto_step = 0;
    plat::handle<obj_fade> inst_fade;
    plat::handle_base ui_but_ok, ui_but_no, ui_image_ok, ui_image_no;

private:
    void overlay_fade_to(double alpha, double per_frame);
    void choice_remove();
};

// The spotlight on a button: its bounds grown by `grow` on every side, each axis by no more
// than the room leaves beyond the nearer edge, so the hole is centred on the button.
plat::rect tuto_spot_rect(const plat::rect& button, double grow);

// The tour while it runs, nullptr otherwise.
obj_game_tuto_manager* tuto_manager();
// Makes the tour in the game room (what the room calls while "isTuto" is set).
void tuto_create();
