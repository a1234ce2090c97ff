#pragma once
// The mascot's speech bubble: a face at the right edge that flies in, types a numbered line in
// a bubble to its left, speaks one of its voice clips and goes away after a while (or stays,
// at the staying positions, until it is replaced or dismissed). One bubble at a time: a new
// line replaces the one on screen. Clicking the face makes it protest, whatever the input
// layer and also while input is off. A click during the fly-in lands the face at its place.

#include <string>
#include <string_view>

#include "core/global.h"
#include "platform/engine.h"

namespace SAY_POS {
constexpr int LOWER = 2, UPPER_STAY = 3, LOWER_STAY = 4;
}

constexpr double ORLIP_SAY_DEPTH = -350;
constexpr int ORLIP_SAY_FLY_FRAMES = 14;
constexpr int ORLIP_SAY_VOICE_DELAY = 15;

class obj_orlip_say : public plat::instance {
public:
    std::string_view object_name() const override { return "obj_orlip_say"; }
    void on_create() override;
    void on_alarm(int index) override;
    void on_step() override;
    void on_draw() override;
    void on_mouse_release() override;

    void func_text_set(const std::string& new_text);
    void func_shake(double intensity, int frames);

    std::string text;
    std::string dp_text;
    int text_index = 0;
    int text_delay = 1;
    bool isTextStart = false;
    bool isTextEnd = false;
    double text_scale = 1.4;
    double text_width = 1200;
    double rect_width = 32;
    double rect_height = 32;
    int lifetime = 180;              // NONE_VALUE: stays
    double shake_intensity = 0;
    int shake_timer = 0;
    double original_x = 0, original_y = 0;
    double rest_x = 0, rest_y = 0;   // where the face comes to rest after flying in
};

// The face point of a position; (NONE_VALUE, NONE_VALUE) for an unknown code.
void orlip_say_point(int position, double& x, double& y);
// The face sprite of a line.
std::string orlip_say_face(int line);
// Shows the line at the position (SAY_POS).
void orlip_say(int position, int line);
