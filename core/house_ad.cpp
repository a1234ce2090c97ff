/*
 * Shows a timed house ad: a row of card pictures slides left over a coloured screen while a label
 * counts down. `ad_show` creates the object, its alarm runs the countdown, and `on_destroy` takes
 * down the screen and gives clicks back. Clicks are held off for the ad's whole life, so each way
 * of ending it must pass through `on_destroy`.
 */
#include "core/house_ad.h"

#include "core/click_manager.h"
#include "core/draw_kit.h"
#include "core/fade.h"
#include "core/global_vars.h"
#include "core/kit_hooks.h"
#include "core/looks_random.h"
#include "core/sound_manager.h"
#include "core/text.h"
#include "platform/draw.h"
#include "platform/random.h"
#include "platform/text.h"

namespace {


}  // namespace

// Does nothing before the settings object exists or in builds without mobile ads.
void ad_show(int seconds) {
    const obj_global_vars* v = vars_get();
    if (!v || !v->isMobileAD) return;
    auto* ad = plat::create<obj_ad>(0, 0, AD_DEPTH);
    ad->second = seconds;
}

void obj_ad::on_create() {
    std::vector<std::string> pool = kit_catalogue_get().ad_card_pictures();
    looks_shuffle(pool);
    // Cut after the shuffle, so which pictures appear changes as well as their order. A smaller
    // pool is kept whole.
    if (pool.size() > size_t(AD_PICTURES)) pool.resize(AD_PICTURES);
    spr_arr = std::move(pool);

    // The ad itself draws in front of everything (-452), but its light-blue screen sits at
    // -290, the depth of the server overlay: popups (-400), the room-change fade (-450),
    // toasts and system messages (-451) draw over the blue and under the card pictures, so
    // the screen is not quite "over everything". Kept as designed.
    auto* fade = plat::create<obj_fade>(0, 0, -290);
    fade->color = plat::make_color_rgb(169, 218, 242);
    fade->image_alpha = 0;
    fade->dest_alpha = 1;
    fade->add_alpha = 0.1;
    // `on_destroy` finds the screen again by this focus type, as no handle to it is kept.
    fade->focus_type = FOCUS_TYPE::HOUSE_AD;

    click_set_active(false);
    alarm[0] = 70;
    sfx_play("snd_orlip_say_masaka");
    xoff = plat::ROOM_WIDTH + 100;
}

// The first alarm comes after 70 ticks and the later ones 60 apart, and the ad ends on the alarm
// that finds `second` at 0. With 5 seconds that is 70 + 5 * 60 = 370 ticks; with 0 it ends at the
// first alarm.
void obj_ad::on_alarm(int index) {
    if (index != 0) return;
    if (second > 0) {
        --second;
        alarm[0] = 60;
    } else {
        destroy();
    }
}

void obj_ad::on_step() {
    xoff -= 4;
    // Repeated each step, so clicks switched on elsewhere during the ad go off again.
    click_set_active(false);
}

void obj_ad::on_draw() {
    const plat::color col = plat::draw_get_color();
    const double alpha = plat::draw_get_alpha();
    const double h = plat::ROOM_HEIGHT;
    plat::draw_set_alpha(1);
    // Runs over the full picture count, so a slot without a picture still shows its white card.
    for (int i = 0; i < AD_PICTURES; ++i) {
        const double cx = xoff + 300.0 * i, cy = h / 2;
        plat::draw_set_color(plat::c_white);
        draw_rect(cx - 125, cy - 175, cx + 124, cy + 174, false);
        if (size_t(i) < spr_arr.size()) draw_sprite_centred(spr_arr[size_t(i)], 0, cx, cy, 1, 1, plat::c_white, 1);
    }

    const plat::font_id font = font_base_get();
    const std::string label = text_value_create("AD left {0}s", nlohmann::json::array({"0", second}));
    // Measured at scale 1 and multiplied by the 1.5 the label is drawn at, so the box fits the
    // text as its digits change.
    const double tw = plat::text_width(label, 1, font) * 1.5;
    const double th = plat::text_height(label, 1, font) * 1.5;
    plat::draw_set_color(plat::c_black);
    plat::draw_set_alpha(0.6);
    draw_rect_round(24, h - 60 - (th + 16) / 2, 24 + tw + margin, h - 60 + (th + 16) / 2);
    plat::rich_text(label, font)
        .scale(1.5)
        .align(plat::halign::left, plat::valign::middle)
        .draw(24 + margin / 2, h - 62, plat::c_white, 1);
    // Colour and alpha are shared drawing state; putting them back keeps the ad's values out of
    // whatever draws next.
    plat::draw_set_color(col);
    plat::draw_set_alpha(alpha);
}

void obj_ad::on_destroy() {
    focus_destroy(FOCUS_TYPE::HOUSE_AD);
    // The settings object may already be gone when the ad is destroyed, hence the test.
    if (obj_global_vars* v = vars_get()) v->isTitleAD = false;
    click_set_active(true);
}
