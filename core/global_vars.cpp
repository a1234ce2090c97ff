/*
 * Runs the start-up chain and then keeps the card sway moving at each step. `on_create` first
 * publishes the object through `global`, then goes through font, colours, texts, user data and
 * language in an order where later stages read what earlier ones set up. The OS language source
 * and the boot-failed flag sit in function-local statics outside the object, so they can be set or
 * read whether or not it exists.
 */
#include "core/global_vars.h"

#include <cmath>
#include <utility>

#include "core/global_manager.h"
#include "core/lang.h"
#include "core/msg.h"
#include "core/text.h"
#include "core/user_data.h"
#include "platform/files.h"
#include "platform/system.h"

namespace {

os_language_source& os_source_slot() {
    static os_language_source source;
    return source;
}

bool& boot_failed_slot() {
    static bool failed = false;
    return failed;
}

}  // namespace

void os_language_source_set(os_language_source source) { os_source_slot() = std::move(source); }

// An empty `std::function` tests false, so clearing the source goes back to the platform's answer
// instead of throwing on the call.
std::string os_language_get() {
    const auto& source = os_source_slot();
    return source ? source() : plat::os_get_language();
}

bool boot_failed() { return boot_failed_slot(); }

plat::font_id game_font_add(int size) {
    const plat::font_id font = plat::font_add(plat::shipped_path(GAME_FONT_FILE), size);
    if (font == plat::NO_FONT) return font;
    // Without it the few letters the game font lacks show as boxes; the game still runs.
    const plat::font_id latin = plat::font_add(plat::shipped_path(GAME_FONT_LATIN_FILE), size);
    if (latin != plat::NO_FONT) plat::font_set_fallback(font, latin);
    return font;
}

// `sin(4 * t)` repeats about every 2356 ms. `card_d` swings within ±2 and `card_chara_d` within
// ±1.8, so the scale factor stays between 0.9955 and 1.0045. At 0 ms with a phase of pi/4,
// `card_chara_d` is about 1.27 and the factor about 0.9968.
void card_sway_update(double ms, double chara_phase_offset) {
    const double t = ms / 1500.0;
    global.card_d = 2 * std::sin(4 * t);
    global.card_chara_d = 2 * 0.9 * std::sin(4 * t + chara_phase_offset);
    global.card_scale_factor = 1 - global.card_chara_d / 2 * 0.005;
}

obj_global_vars* vars_get() { return dynamic_cast<obj_global_vars*>(global.vars.get()); }

// The leading `::` picks the free function; without it the member would call itself without end.
nlohmann::json& obj_global_vars::text_st() { return ::text_st(); }
nlohmann::json& obj_global_vars::user_data_st() { return ::user_data_st(); }

void obj_global_vars::on_create() {
    persistent = true;
    // From here on `vars_get()` finds this object, so the later stages of the start-up can already
    // reach it.
    global.vars = plat::handle_base(this);

    version_type = VERSION_TYPE::DESKTOP;
    game_version = 225;
    isMobileAD = isStageAD = isTitleAD = false;
    order_id.clear();
    if constexpr (plat::mobile_build()) {
        version_type = VERSION_TYPE::MOBILE;
        isMobileAD = true;
    }
    isTest = plat::debug_mode();

    const std::string font_path = plat::shipped_path(GAME_FONT_FILE);
    font_base = game_font_add();
    if (font_base == plat::NO_FONT) {
        const std::string msg = "The game font could not be loaded from " + font_path +
                                ". Please reinstall the game.";
        plat::show_error("Sevenline cannot start", msg);   // also on stderr
        // Neither the flag nor `game_end` leaves this function: the remaining stages still run
        // with `font_base` at NO_FONT.
        boot_failed_slot() = true;
        plat::game_end();
    } else {
        plat::font_set_default(font_base);
    }

    global.text_color_brown = plat::make_color_rgb(102, 82, 88);
    global.text_color_rare_blue = plat::make_color_rgb(43, 159, 255);
    global.text_color_rare_purple = plat::make_color_rgb(189, 117, 198);
    global.text_color_rare_gold = plat::make_color_rgb(255, 222, 71);
    global.text_color_red = plat::make_color_rgb(234, 89, 102);
    plat::rich_color_add("text_color_rare_blue", global.text_color_rare_blue);

    // The built-in table is built while no table exists, so catalogue lookups give Korean.
    ::text_st_clear();
    bool lang_written = false;
    const nlohmann::json builtin = lang_json_create(&lang_written);

    global.card_d = global.card_chara_d = global.card_scale_factor = 0;
    sfx_value = 1;
    isLoad = false;
    start_seed = NONE_VALUE;

    // The source captures a handle, not `this`, so a call after the object is gone gets default
    // settings. Version type and order id are read at each call, so later changes to them are
    // seen.
    user_backup_source_set([h = plat::handle<obj_global_vars>(this)] {
        const obj_global_vars* v = h.get();
        return v ? user_backup_settings{v->version_type, v->order_id} : user_backup_settings{};
    });
    user_data_start(os_language_get());
    // The record has to be started before its language can be read; KR stands in when `lang_type`
    // is missing.
    global.lang_type = user_number_int(user_var_get("lang_type", LANG_TYPE::KR), LANG_TYPE::KR);

    lang_start_table(builtin, lang_written);
    lang_switch(global.lang_type);

    plat::window_set_size(1600, 900);
    plat::window_center();

    chara_phase_offset = M_PI / 4;
}

void obj_global_vars::on_step() { card_sway_update(plat::current_time_ms(), chara_phase_offset); }

void obj_global_vars::on_room_start() {
    // The boot room ends at once, and its messages with it: the first room after it says so.
    if (isSaveOffShown || plat::room_current() == BOOT_ROOM || plat::data_dir_writable()) return;
    // Set before the message is made, so it appears once. While the folder is writable the flag
    // stays false, and the next room start asks again.
    isSaveOffShown = true;
    msg_sys_create(SAVE_OFF_TEXT);
}
