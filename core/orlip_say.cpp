/*
 * Puts a talking face on the screen: orlip_say replaces the face already there, picks place,
 * picture, text and voice, and sends it flying in. The instance then runs on two alarms: alarm 1
 * resets and measures the line, alarm 0 types it one character at a time. Only when typing has
 * ended does on_step count the lifetime down to the fade and the end. A click starts the same
 * cycle again with a protest line.
 */
#include "core/looks_random.h"
#include "core/orlip_say.h"

#include <array>
#include <cmath>

#include "core/draw_kit.h"
#include "core/effects.h"
#include "core/sound_manager.h"
#include "core/text.h"
#include "core/tween.h"
#include "platform/draw.h"
#include "platform/random.h"
#include "platform/system.h"
#include "platform/text.h"

namespace {

constexpr std::array<const char*, 11> VOICES = {
    "snd_orlip_say_aho",   "snd_orlip_say_anone", "snd_orlip_say_antanee", "snd_orlip_say_antanet",
    "snd_orlip_say_pelk",  "snd_orlip_say_eet",   "snd_orlip_say_horane",  "snd_orlip_say_maji",
    "snd_orlip_say_masaka", "snd_orlip_say_ungnya", "snd_orlip_say_uung"};
constexpr std::array<const char*, 4> HIT_VOICES = {"snd_orlip_hit_itat", "snd_orlip_hit_iyat",
                                                   "snd_orlip_hit_kono", "snd_orlip_hit_uwat"};

// Characters, not bytes: the first n code points of a UTF-8 text, and how many it holds.
size_t utf8_count(const std::string& s) {
    size_t n = 0;
    // Bytes of the form 10xxxxxx continue a character and are not counted, so a three-byte Hangul
    // syllable counts as 1.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

std::string utf8_prefix(const std::string& s, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            // Cuts at the first byte of the character after the last wanted one, so no character
            // is split: a Hangul syllable followed by "a", with count 1, gives the syllable's
            // three bytes. A count past the end gives the whole text.
            if (seen == count) return s.substr(0, i);
            ++seen;
        }
    }
    return s;
}

plat::rich_text line_layout(const std::string& s, double scale, double wrap) {
    plat::rich_text t(s, font_base_get());
    t.scale(scale).align(plat::halign::left, plat::valign::middle).wrap(wrap);
    return t;
}

}  // namespace

void orlip_say_point(int position, double& x, double& y) {
    const double w = plat::ROOM_WIDTH, h = plat::ROOM_HEIGHT;
    switch (position) {
    case SAY_POS::LOWER: x = w - 280, y = h - 280; return;
    case SAY_POS::UPPER_STAY: x = w - 280, y = 330; return;
    case SAY_POS::LOWER_STAY: x = w - 280, y = h - 330; return;
    default: x = y = NONE_VALUE;
    }
}

std::string orlip_say_face(int line) {
    switch (line) {
    case 0: return "spr_orlip_say_angry";
    case 1: case 11: case 16: case 18: return "spr_orlip_say_smile";
    case 2: case 9: return "spr_orlip_say_smile_high";
    case 3: case 4: case 10: case 13: case 15: return "spr_orlip_say_doya";
    case 5: case 17: return "spr_orlip_say_confuse";
    case 6: return "spr_orlip_say_sad";
    default: return "spr_orlip_say_normal";
    }
}

void orlip_say(int position, int line) {
    for (obj_orlip_say* o : plat::all<obj_orlip_say>())
        if (o->is_alive()) o->destroy();
    double fx = 0, fy = 0;
    orlip_say_point(position, fx, fy);
    if (fx == NONE_VALUE) {
        // An unknown position still speaks, at the lower corner.
        orlip_say_point(SAY_POS::LOWER, fx, fy);
    }
    auto* o = plat::create<obj_orlip_say>(fx, fy, ORLIP_SAY_DEPTH);
    // rest_x and rest_y are where the face belongs, original_x and original_y the centre a shake
    // swings about; func_shake copies the first pair into the second.
    o->rest_x = o->original_x = fx;
    o->rest_y = o->original_y = fy;
    // on_step takes this value as no countdown, so it never ends a staying face by itself.
    if (position == SAY_POS::UPPER_STAY || position == SAY_POS::LOWER_STAY) o->lifetime = NONE_VALUE;
    o->sprite_index = orlip_say_face(line);
    o->text = text_get(1, "orlip_say" + std::to_string(line));

    const std::string voice = VOICES[size_t(looks_irandom_range(0, int64_t(VOICES.size()) - 1))];
    script_alarm([](const nlohmann::json& name) { sfx_play(name.get<std::string>()); }, voice,
                 ORLIP_SAY_VOICE_DELAY);

    // In from 1000 pixels farther out on the line from the room's centre through the face.
    const double cx = plat::ROOM_WIDTH / 2.0, cy = plat::ROOM_HEIGHT / 2.0;
    const double dx = fx - cx, dy = fy - cy;
    const double len = std::hypot(dx, dy);
    // Unit direction from the centre: dx 600 and dy 800 give 0.6 and 0.8, a start 600 pixels right
    // of and 800 below the resting place. At the very centre it falls back to straight right.
    const double ux = len > 0 ? dx / len : 1, uy = len > 0 ? dy / len : 0;
    inst_move(o, fx + ux * 1000, fy + uy * 1000, fx, fy, ORLIP_SAY_FLY_FRAMES);
}

// ---- obj_orlip_say ----------------------------------------------------------------------------

void obj_orlip_say::on_create() {
    sprite_index = "spr_orlip_say_normal";
    alarm[1] = 20;
}

void obj_orlip_say::func_text_set(const std::string& new_text) {
    text = new_text;
    dp_text.clear();
    text_width = 1200;
    isTextStart = false;
    isTextEnd = false;
    text_index = 0;
    rect_height = 32;
    // Measured on the full text, so the bubble has its width from the first character; the 32 is
    // 16 of padding per side.
    rect_width = line_layout(text, text_scale, text_width).width() + 32;
}

void obj_orlip_say::func_shake(double intensity, int frames) {
    // The place it rests at, not where it is: a shake during the fly-in would otherwise keep
    // the face wherever the flight had got to. The flight ends here, at that place.
    inst_move_end(this);
    original_x = rest_x;
    original_y = rest_y;
    x = rest_x;
    y = rest_y;
    shake_intensity = intensity;
    shake_timer = frames;
}

void obj_orlip_say::on_alarm(int index) {
    if (index == 0) {
        // Three characters take four alarms: three to type them and one more to find nothing left
        // and set isTextEnd.
        if (text_index < int(utf8_count(text))) {
            ++text_index;
            dp_text = utf8_prefix(text, size_t(text_index));
            alarm[0] = text_delay;
        } else {
            isTextEnd = true;
        }
    } else if (index == 1) {
        // Passes text to itself, which keeps the line and resets everything around it.
        func_text_set(text);
        isTextStart = true;
        alarm[0] = 1;
    }
}

void obj_orlip_say::on_step() {
    if (shake_timer > 0) {
        --shake_timer;
        // func_shake(15, 20) gives 19 steps of offsets from -15 to 15 and a twentieth that puts
        // the face back exactly.
        if (shake_timer == 0) {
            x = original_x;
            y = original_y;
        } else {
            const auto k = int64_t(std::floor(shake_intensity));
            x = original_x + double(looks_irandom_range(-k, k));
            y = original_y + double(looks_irandom_range(-k, k));
        }
    }
    if (isTextEnd && lifetime != NONE_VALUE) {
        --lifetime;
        if (lifetime <= 0) {
            destroy();
            return;
        }
        if (lifetime < 10) image_alpha = lifetime / 10.0;
    }
}

void obj_orlip_say::on_mouse_release() {
    func_text_set(text_get(1, "orlip_say0"));
    plat::achievement_set("ATTACK_ORLIP");
    alarm[0] = -1;   // the old line stops typing; the new one starts with alarm 1
    alarm[1] = 1;
    // Also gives a staying face an end. The count waits until the protest is typed, since
    // func_text_set has cleared isTextEnd.
    lifetime = 70;
    image_alpha = 1;   // a click while it fades out brings it back whole for its protest
    sprite_index = "spr_orlip_say_angry";
    func_shake(15, 20);
    sfx_play("snd_hit_up");
    sfx_play(HIT_VOICES[size_t(looks_irandom_range(0, int64_t(HIT_VOICES.size()) - 1))]);
    image_xscale = image_yscale = 1.5;
    inst_var_set_changer(this, "image_xscale", 1, 5);
    inst_var_set_changer(this, "image_yscale", 1, 5);
    inst_ps_create_st(this, 4, 90, -1);
}

void obj_orlip_say::on_draw() {
    plat::draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, 0, plat::c_white, image_alpha);
    if (!isTextStart) return;
    const plat::rich_text typed = line_layout(dp_text, text_scale, text_width);
    const double tw = typed.width();
    // Widens and never narrows during a line: with rect_width 432, a typed width of 410 makes it
    // 442 and the wrap width 410.
    if (tw + 32 > rect_width) {
        rect_width = tw + 32;
        text_width = tw;
    }
    rect_height = typed.height() + 64;
    // The centre hangs on the wrap width, not the bubble's: at 1200 it lies 712 pixels left of the
    // face's left edge.
    const double cx = bbox().x1 - text_width / 2 - 112;
    const double cy = y + 48;
    const double x1 = cx - rect_width / 2;
    const double y1 = cy - rect_height / 2;
    plat::draw_sprite_stretched_ext("spr_ui_nine03", 0, x1 - 64, y1 - 24, rect_width + 128, rect_height + 48,
                                    plat::c_white, image_alpha);
    typed.draw(x1 + 16, cy - 4, global.text_color_brown, image_alpha);
}
