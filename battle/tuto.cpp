#include "battle/tuto.h"

#include <algorithm>
#include <functional>

#include "battle/game_manager.h"
#include "core/click_manager.h"
#include "core/orlip_say.h"
#include "core/sound_manager.h"
#include "core/tween.h"
#include "core/user_data.h"
#include "core/widgets.h"

namespace {

constexpr double TUTO_DEPTH = -290;
constexpr double OVERLAY_ALPHA = 0.7;
constexpr int STEP_LOCK_FRAMES = 60;
constexpr int SPOT_FRAMES = 20;
constexpr int LAST_STEP = 12;

// A later call on the tour, dropped when the tour is gone by then.
void tuto_later(int frames, std::function<void(obj_game_tuto_manager&)> f) {
    script_alarm([f = std::move(f)](const nlohmann::json&) {
        if (obj_game_tuto_manager* t = tuto_manager()) f(*t);
    }, NONE_VALUE, frames);
}

// Input comes back once the line has been on screen for a while; not when the tour has moved
// on or gone meanwhile, since whatever came next owns the switch then.
void input_on_later(int step) {
    tuto_later(STEP_LOCK_FRAMES, [step](obj_game_tuto_manager& t) {
        if (t.tuto_step == step) click_set_active(true);
    });
}

// The bubble on screen goes away after the frames.
void say_lifetime_set(int frames) {
    for (obj_orlip_say* o : plat::all<obj_orlip_say>()) o->lifetime = frames;
}

plat::instance* choice_create(double x, double y, const char* picture, callback on_click,
                              plat::handle_base& but_slot, plat::handle_base& image_slot) {
    auto* but = plat::create<obj_ui_but>(x, y, TUTO_DEPTH - 1);
    inst_set_sprite_nine(*but, "spr_ui_nine03", 250, 250);
    but->text.clear();
    but->onClickScript = std::move(on_click);
    auto* image = plat::create<obj_ui_panel>(x, y, TUTO_DEPTH - 2);
    image->sprite_index = picture;
    image->image_xscale = image->image_yscale = 1;
    inst_move_simple(but, 0, -400, 15);
    inst_move_simple(image, 0, -400, 15);
    but_slot = plat::handle_base(but);
    image_slot = plat::handle_base(image);
    return but;
}

}  // namespace

obj_game_tuto_manager* tuto_manager() { return plat::first<obj_game_tuto_manager>(); }

plat::rect tuto_spot_rect(const plat::rect& r, double grow) {
    // A button near the room's edge would get a hole that runs off the screen on that side
    // and shows only on the other, beside the button; each axis grows only as far as the
    // nearer edge allows, so the hole stays centred on the button.
    const double gx = std::max(0.0, std::min({grow, r.x1, plat::ROOM_WIDTH - r.x2}));
    const double gy = std::max(0.0, std::min({grow, r.y1, plat::ROOM_HEIGHT - r.y2}));
    return {r.x1 - gx, r.y1 - gy, r.x2 + gx, r.y2 + gy};
}

void tuto_create() {
    if (!tuto_manager()) plat::create<obj_game_tuto_manager>(0, 0, TUTO_DEPTH);
}

void obj_game_tuto_manager::on_create() {
    depth = TUTO_DEPTH;
    focus_type_set(FOCUS_TYPE::TUTORIAL);
    overlay_fade_to(OVERLAY_ALPHA, 0.03);
    tuto_later(20, [](obj_game_tuto_manager& t) { t.func_step(1); });
}

void obj_game_tuto_manager::on_destroy() {
    // Whatever ends the tour, the room must not be left on a layer nothing answers.
    if (focus_type_get() == FOCUS_TYPE::TUTORIAL) focus_type_set(FOCUS_TYPE::BASE);
}

void obj_game_tuto_manager::overlay_fade_to(double alpha, double per_frame) {
    obj_fade* f = inst_fade.get();
    if (!f) {
        // A faded-out overlay removes itself; the next fade-in brings a new one.
        if (alpha <= 0) return;
        f = plat::create<obj_fade>(0, 0, TUTO_DEPTH + 1);
        f->focus_type = FOCUS_TYPE::TUTORIAL;
        f->image_alpha = 0;
        inst_fade = plat::handle<obj_fade>(f);
    }
    f->dest_alpha = alpha;
    f->add_alpha = alpha >= f->image_alpha ? per_frame : -per_frame;
}

void obj_game_tuto_manager::func_fade_move(double x1, double y1, double x2, double y2, bool from_current) {
    obj_fade* f = inst_fade.get();
    if (!f) return;
    if (!from_current || !f->isOpen) {
        f->open_x1 = f->open_x2 = (x1 + x2) / 2;
        f->open_y1 = f->open_y2 = (y1 + y2) / 2;
    }
    f->isOpen = true;
    inst_var_set_changer(f, "open_x1", x1, SPOT_FRAMES);
    inst_var_set_changer(f, "open_y1", y1, SPOT_FRAMES);
    inst_var_set_changer(f, "open_x2", x2, SPOT_FRAMES);
    inst_var_set_changer(f, "open_y2", y2, SPOT_FRAMES);
}

bool obj_game_tuto_manager::func_next(bool isPress) {
    const bool waits_for_click = tuto_step == 3 || tuto_step == 4 || (tuto_step >= 6 && tuto_step <= LAST_STEP);
    if (!waits_for_click) return false;
    if (!isPress) {
        click_set_active(false);
        sfx_play("snd_card_flip");
        const int next = tuto_step + 1;
        tuto_later(1, [next](obj_game_tuto_manager& t) {
            if (next > LAST_STEP) t.func_end();
            else t.func_step(next);
        });
    }
    return true;
}

void obj_game_tuto_manager::choice_remove() {
    for (plat::handle_base* h : {&ui_but_ok, &ui_but_no, &ui_image_ok, &ui_image_no}) {
        h->destroy();
        *h = plat::handle_base();
    }
}

void obj_game_tuto_manager::func_step(int step) {
    tuto_step = step;
    click_set_active(false);
    const double W = plat::ROOM_WIDTH, H = plat::ROOM_HEIGHT;
    obj_game_manager* gm = game_manager();
    // A button's bounds grown on every side; none: the spotlight stays where it is.
    const auto spot_on = [this](const plat::handle_base& h, double grow) {
        if (const plat::instance* b = h.get()) {
            const plat::rect s = tuto_spot_rect(b->bbox(), grow);
            func_fade_move(s.x1, s.y1, s.x2, s.y2);
        }
    };

    switch (step) {
    case 1:
        orlip_say(SAY_POS::LOWER_STAY, 8);
        tuto_later(20, [](obj_game_tuto_manager& t) { t.func_step(2); });
        return;
    case 2:
        choice_create(W / 2 - 500, H / 2 - 200, "spr_success", [](const nlohmann::json&) {
            if (obj_game_tuto_manager* t = tuto_manager(); t && t->tuto_step == 2) t->func_step(3);
        }, ui_but_ok, ui_image_ok);
        choice_create(W / 2 + 100, H / 2 - 200, "spr_card_delete", [](const nlohmann::json&) {
            if (obj_game_tuto_manager* t = tuto_manager(); t && t->tuto_step == 2) t->func_no();
        }, ui_but_no, ui_image_no);
        break;
    case 3:
        choice_remove();
        orlip_say(SAY_POS::LOWER_STAY, 9);
        break;
    case 4:
        orlip_say(SAY_POS::LOWER_STAY, 11);
        break;
    case 5:
        overlay_fade_to(0, 0.05);
        say_lifetime_set(20);
        game_room_flow_get().phase_init(1);
        tuto_later(120, [](obj_game_tuto_manager& t) { t.overlay_fade_to(OVERLAY_ALPHA, 0.05); });
        tuto_later(150, [](obj_game_tuto_manager& t) { t.func_step(6); });
        return;   // the stage's first turn switches input on
    case 6:
        orlip_say(SAY_POS::UPPER_STAY, 12);
        func_fade_move(140, 740, W - 540, 1080, false);
        break;
    case 7:
        orlip_say(SAY_POS::UPPER_STAY, 13);
        func_fade_move(640, 690, W - 1040, 824);
        break;
    case 8:
        orlip_say(SAY_POS::UPPER_STAY, 14);
        if (gm) spot_on(gm->ui_but_turn_end, 32);
        break;
    case 9:
        orlip_say(SAY_POS::LOWER_STAY, 15);
        if (gm) spot_on(gm->ui_but_battle_start, 200);
        break;
    case 10:
        orlip_say(SAY_POS::LOWER_STAY, 16);
        func_fade_move(80, 80, 360, 720);
        break;
    case 11:
        orlip_say(SAY_POS::LOWER_STAY, 17);
        func_fade_move(230, 270, 350, 390);
        break;
    case 12:
        if (obj_fade* f = inst_fade.get()) f->isOpen = false;
        orlip_say(SAY_POS::LOWER_STAY, 18);
        break;
    default:
        return;
    }
    input_on_later(step);
}

void obj_game_tuto_manager::func_end() {
    if (obj_fade* f = inst_fade.get()) f->isOpen = false;
    overlay_fade_to(0, 0.03);
    focus_type_set(FOCUS_TYPE::BASE);
    say_lifetime_set(30);
    user_var_set("isTuto", false);
    if (obj_game_manager* gm = game_manager()) gm->run.isTuto = false;
    click_set_active(false);
    script_alarm([](const nlohmann::json&) { click_set_active(true); }, NONE_VALUE, 30);
    destroy();
}

void obj_game_tuto_manager::func_no() {
    tuto_step = 0;   // no step is waiting any more
    click_set_active(false);
    choice_remove();
    orlip_say(SAY_POS::LOWER_STAY, 10);
    user_var_set("isTuto", false);
    user_save();
    if (obj_game_manager* gm = game_manager()) {
        gm->run.isTuto = false;
        game_room_flow_get().game_save_json(*gm);
    }
    tuto_later(180, [](obj_game_tuto_manager&) {
        auto* black = plat::create<obj_fade>(0, 0, -450);
        black->image_alpha = 0;
        black->dest_alpha = 1;
        black->add_alpha = 0.05;
        focus_type_set(FOCUS_TYPE::BASE);
        black->focus_type = FOCUS_TYPE::BASE;
        script_alarm([](const nlohmann::json&) { plat::room_restart(); }, NONE_VALUE, 20);
    });
}
