/*
 * Runs short-lived on-screen texts, each counting frames in on_step and destroying itself at the
 * end. The numbers share one step and one draw; subclasses supply the text, the starting scale
 * and, for damage, the card to follow. The banner is driven by one frame counter, which a timing
 * table maps to a phase; on_step changes the alphas and the band height for that phase, and
 * on_draw paints from them.
 */
#include "core/float_text.h"

#include <algorithm>

#include "core/draw_kit.h"
#include "core/helpers.h"
#include "core/kit_hooks.h"
#include "core/text.h"
#include "core/tween.h"
#include "platform/draw.h"
#include "platform/text.h"

namespace {

constexpr double FADE_FRAMES = 15;
constexpr double NUMBER_OUTLINE = 3;
constexpr double DAMAGE_SCALE_START = 10, DAMAGE_SCALE_END = 3;

// FADE_FRAMES is a double, so the division keeps fractions: 15 frames left gives 1, 3 gives 0.2. A
// negative lifetime counts as 0.
double fade_alpha(int lifetime) { return lifetime > FADE_FRAMES ? 1.0 : std::max(0, lifetime) / FADE_FRAMES; }

void draw_number_text(const std::string& text, double x, double y, double scale, plat::color c, double alpha) {
    plat::rich_text(text, font_base_get())
        .scale(scale)
        .align(plat::halign::center, plat::valign::middle)
        .outline(plat::c_black, NUMBER_OUTLINE)
        .one_layer()
        .draw(x, y, c, alpha);
}

}  // namespace

// ---- the numbers ------------------------------------------------------------------------------

double* obj_float_number::var_ref(std::string_view name) {
    // The on_create methods pass this same name to inst_var_set_changer, so the spellings must
    // agree.
    if (name == "text_scale") return &text_scale;
    return plat::instance::var_ref(name);
}

void obj_float_number::on_step() {
    --lifetime;
    if (now_frame < duration) {
        // With duration 12, now_frame runs 0 to 11 and the last call passes 11 of 11, taking the
        // offset from -50 to 0. A duration of 1 would pass a length of 0.
        now_yoff = ease_out(now_frame, yoff, -yoff, duration - 1);
        ++now_frame;
    }
    // follow may already have destroyed the number, so the step stops here.
    if (!follow()) return;
    if (lifetime <= 0) destroy();
}

void obj_float_number::on_draw() {
    // The drop lives in now_yoff alone, which leaves follow free to overwrite y every step.
    draw_number_text(shown_text(), x, y + now_yoff - 4, text_scale, plat::c_white, fade_alpha(lifetime));
}

void obj_damage_new::on_create() {
    lifetime = 90;
    text_scale = DAMAGE_SCALE_START;
    inst_var_set_changer(this, "text_scale", DAMAGE_SCALE_END, 18);
}

void damage_numbers_prepare() {
    // Font, outline, colours and scale range repeat what on_create and draw_number_text use for
    // damage numbers; change them together, or the prepared glyphs no longer match the drawn ones.
    plat::text_prepare_sizes({"0123456789+-.", font_base_get(), DAMAGE_SCALE_END, DAMAGE_SCALE_START, plat::c_black,
                              NUMBER_OUTLINE, plat::c_white, true});
}

bool obj_damage_new::follow() {
    // An unset handle means stay in place, whereas a set handle whose card is gone ends the number
    // below.
    if (inst.id() == plat::NOONE) return true;
    plat::instance* card = inst.get();
    if (!card) {
        destroy();
        return false;
    }
    x = card->x;
    y = card->y;
    return true;
}

std::string obj_damage_new::shown_text() const {
    // Zero gets no sign here, unlike in obj_stat_up, which shows +0.
    return value > 0 ? "+" + text_value_string(value) : text_value_string(value);
}

void obj_stat_number::on_create() {
    lifetime = 60;
    text_scale = 3;
    // The shrink takes 12 frames, as long as the default drop.
    inst_var_set_changer(this, "text_scale", 1.2, 12);
}

std::string obj_stat_up::shown_text() const {
    return value >= 0 ? "+" + text_value_string(value) : text_value_string(value);
}

// value holds the size of the loss: 3 shows as -3.
std::string obj_stat_down::shown_text() const { return "-" + text_value_string(value); }

// ---- obj_iq_up --------------------------------------------------------------------------------

void obj_iq_up::on_step() {
    if (--lifetime <= 0) destroy();
}

void obj_iq_up::on_draw() {
    const double a = fade_alpha(lifetime);
    // The shadow goes first so the text covers it, and both use one alpha so they fade together.
    draw_number_text(text, x + 2, y + 3, text_scale, plat::c_black, a);
    draw_number_text(text, x, y, text_scale, text_color, a);
}

// ---- obj_prod_text ----------------------------------------------------------------------------

namespace {

// Counters at which phases 0 to 5 begin, in rising order, the counter that ends the banner, and
// the alpha change per frame for background and label.
struct banner_timing {
    int phase_start[6];
    int end;
    double bg_step;
    double label_step;
};

const banner_timing& timing(int battle_speed) {
    static const banner_timing normal{{0, 7, 17, 27, 47, 77}, 82, 0.02, 0.1};
    static const banner_timing fast{{0, 4, 9, 14, 24, 39}, 41, 0.04, 0.2};
    return battle_speed >= 2 ? fast : normal;
}

}  // namespace

int prod_text_phase(int counter, int battle_speed) {
    const banner_timing& t = timing(battle_speed);
    int phase = 0;
    // The last start reached wins: at normal speed counter 20 is past 17 but not 27, so phase 2.
    // Counters beyond the end stay in phase 5.
    for (int p = 0; p < 6; ++p)
        if (counter >= t.phase_start[p]) phase = p;
    return phase;
}

int prod_text_end(int battle_speed) { return timing(battle_speed).end; }

void obj_prod_text::on_create() {
    const auto manager = game_manager_get();
    // The speed is read once, so a change during the banner cannot switch tables midway.
    battle_speed = manager ? manager->battle_speed : 1;
    move_frame = battle_speed >= 2 ? 10 : 20;
}

void obj_prod_text::on_step() {
    const banner_timing& t = timing(battle_speed);
    now_step = prod_text_phase(now_frame, battle_speed);
    switch (now_step) {
    case 0: fade_bg_alpha += t.bg_step; break;
    case 1:
    case 2:
        // Each frame adds 0.8 of the previous growth. At normal speed the 20 frames of phases 1
        // and 2 bring the height from 0 to about 98.8, and the shrunken increment is what phase 4
        // starts closing with.
        middle_bar_height += height_add_val;
        height_add_val *= 0.8;
        break;
    case 3: break;
    case 4:
        // Tenths taken off one by one would leave a trace of alpha; a tiny rest is none.
        label_alpha = label_alpha - t.label_step < 1e-9 ? 0 : label_alpha - t.label_step;
        middle_bar_height = std::max(0.0, middle_bar_height - height_add_val);
        height_add_val /= 0.77;
        break;
    case 5: fade_bg_alpha = std::max(0.0, fade_bg_alpha - t.bg_step); break;
    }
    // Tested after the phase work, so the end frame still runs its step.
    if (now_frame >= t.end) {
        destroy();
        return;
    }
    ++now_frame;
}

void obj_prod_text::on_draw() {
    const double w = plat::ROOM_WIDTH, h = plat::ROOM_HEIGHT;
    // The clamp holds the label at the room's centre once the slide is over, while now_frame
    // counts on.
    label_x = ease_out(std::min(now_frame, move_frame), start_x, w / 2 - start_x, move_frame);
    // Colour, alpha and alignment are shared draw state; they are saved here and put back at the
    // end so later drawing is unaffected.
    const plat::color col = plat::draw_get_color();
    const double alpha = plat::draw_get_alpha();
    plat::draw_set_color(plat::c_black);
    plat::draw_set_alpha(fade_bg_alpha);
    plat::draw_rectangle(0, 0, w, h, false);
    // middle_bar_height is half the band, measured from the centre line. Closing clamps it to
    // exactly 0, so the comparison does end the drawing.
    if (now_step == 1 || now_step == 2 || middle_bar_height != 0) {
        plat::draw_set_alpha(0.9);
        plat::draw_rectangle(0, h / 2 - middle_bar_height, w, h / 2 + middle_bar_height, false);
    }
    const plat::halign ha = draw_get_halign();
    const plat::valign va = draw_get_valign();
    draw_set_halign(plat::halign::center);
    draw_set_valign(plat::valign::middle);
    const plat::font_id font = font_base_get();
    // Up to phase 1 the label's alpha goes through the draw state; from phase 2 it is an argument,
    // along with the grey for the shading.
    if (now_step <= 1) {
        plat::draw_set_alpha(label_alpha);
        draw_text_outline(label_x, h / 2, text, text_color, plat::c_black, 3, 4, font);
    } else {
        const plat::color grey = plat::make_color_rgb(192, 192, 192);
        draw_text_outline_color(label_x, h / 2, text, text_color, text_color, grey, grey, label_alpha,
                                plat::c_black, 2, 4, font);
    }
    draw_set_halign(ha);
    draw_set_valign(va);
    plat::draw_set_color(col);
    plat::draw_set_alpha(alpha);
}
