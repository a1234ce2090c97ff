/*
 * Sets up, advances and draws the game room around one manager object. On creation the manager
 * registers itself as global.manager, takes its run from the installed flow or builds a fresh one,
 * shuffles the draw pile, builds the widgets, and leaves the opening of play to alarms. Each step
 * then decays the screen shake and sound pitches before it advances the turn queue. Drawing reads
 * the same run and battle state and changes neither. The free functions find the manager through
 * game_manager(), so registration has to come before any of them is used.
 */
#include "battle/game_manager.h"

#include <algorithm>
#include <cmath>

#include "battle/drop.h"
#include "battle/turn_queue.h"
#include "cardview/cardview.h"
#include "catalogues/catalogues.h"
#include "core/click_manager.h"
#include "core/draw_kit.h"
#include "core/fade.h"
#include "core/float_text.h"
#include "core/global_vars.h"
#include "core/helpers.h"
#include "core/looks_random.h"
#include "core/scroll.h"
#include "core/sound_manager.h"
#include "core/text.h"
#include "core/tween.h"
#include "core/user_data.h"
#include "core/widgets.h"
#include "platform/draw.h"

// NONE_VALUE in the hand-over, or no hand-over at all, means "not chosen", and each field then has
// its own fallback. Character and difficulty are clamped afterwards, so a handed-over difficulty
// of 12 becomes 9. Without one, the difficulty already in the run is kept and clamped.
void new_run_choices_take(obj_game_manager& gm) {
    const obj_global_vars* v = vars_get();
    gm.run.main_char_index = std::clamp(v && v->main_char_index != NONE_VALUE ? v->main_char_index : 1, 1, 3);
    const meta_char chara = meta_char_get(gm.run.main_char_index);
    // The order is the handed-over skill, then the character's first, then NONE_VALUE for a
    // character with no skills. new_run_start tests for that last case before it creates a skill
    // card.
    gm.run.skill_index = v && v->skill_index != NONE_VALUE ? v->skill_index
                     : chara.skill_index_arr.empty()   ? NONE_VALUE
                                                       : chara.skill_index_arr.front();
    gm.run.start_skill_index = gm.run.skill_index;
    gm.run.game_seed = v && v->start_seed != NONE_VALUE ? v->start_seed : 0;
    gm.run.diff_type = std::clamp(v && v->diff_type != NONE_VALUE ? v->diff_type : gm.run.diff_type, 1, 9);
    gm.run.isOptionCardpack = user_var_bool("isOptionCardpack", true);
}

namespace {

// A new run without the run flow: the character's deck and skill as the catalogue has them.
void new_run_start(obj_game_manager& gm) {
    new_run_choices_take(gm);
    // An entry stands for count copies, so one with count 3 creates three separate cards.
    for (const deck_entry& e : meta_char_get(gm.run.main_char_index).deck_arr)
        for (int i = 0; i < e.count; ++i) card_create(CARD_DECK_X, CARD_DECK_Y, e.card_type, e.card_index);
    if (gm.run.skill_index != NONE_VALUE)
        card_create(battle_layout::SKILL_X, battle_layout::SKILL_Y, CARD_TYPE::SKILL, gm.run.skill_index);
    gm.run.max_hp = start_max_hp_get(gm.run.diff_type);
}

obj_card_field* field_create(int card_type, double x, double y, double w, double h, plat::color col,
                             double alpha) {
    auto* f = plat::create<obj_card_field>(x, y, 100);
    f->card_type = card_type;
    f->width = w;
    f->height = h;
    f->color = col;
    f->alpha = alpha;
    return f;
}

// The list type travels in onClickParam and comes back as the int in the handler's JSON argument,
// so one captureless lambda serves both piles.
obj_ui_but* pile_button_create(double x, double y, const std::string& text, int list_type) {
    auto* b = plat::create<obj_ui_but>(x, y, -150);
    b->image_xscale = 200.0 / 60;
    b->image_yscale = 72.0 / 60;
    b->text = text;
    b->text_scale = 1.2;
    b->onClickScript = [](const nlohmann::json& p) { ui_card_list_create(p.get<int>()); };
    b->onClickParam = list_type;
    return b;
}

// Resets the pitch to 1 on the step where the timer reaches 0. With a timer of 2 the first call
// only counts down and the second resets. A timer already at 0 leaves the pitch as it is.
void pitch_tick(double& pitch, int& timer) {
    if (timer <= 0) return;
    if (--timer == 0) pitch = 1;
}

}  // namespace

// ---- lookups -------------------------------------------------------------------------------------

namespace {
// A plain pointer that is not owned here; nullptr selects the do-nothing flow below.
game_room_flow* g_flow = nullptr;
}  // namespace

void game_room_flow_set(game_room_flow* flow) { g_flow = flow; }

// The fallback is a base-class object whose methods do nothing or report failure, so callers can
// use the result without a null check.
game_room_flow& game_room_flow_get() {
    static game_room_flow none;
    return g_flow ? *g_flow : none;
}

// The cast also gives nullptr when global.manager is empty or holds another kind of manager, so
// callers must test the result.
obj_game_manager* game_manager() { return dynamic_cast<obj_game_manager*>(global.manager.get()); }

bool game_room_check() { return game_manager() && plat::room_current() == RM_GAME; }

// Without a manager there is no battle speed to read, so the normal count is used.
int speed_frames(int normal, int fast, int fastest) {
    const obj_game_manager* gm = game_manager();
    return gm ? speed_frames(gm->battle, normal, fast, fastest) : normal;
}

bool game_click_ok() {
    const obj_game_manager* gm = game_manager();
    return gm && game_click_ok(gm->battle);
}

// ---- set-up ----------------------------------------------------------------------------------------

void obj_game_manager::on_create() {
    depth = -151;
    // Must come before the widgets are built: game_ui_create asks game_manager() for this object
    // and returns without building anything if it gets nullptr.
    global.manager = plat::handle_base(this);
    // A stored speed outside 1 to 3 is pulled back into range, because the button cycle and its
    // sprites work with those three values.
    battle.battle_speed = std::clamp(user_var_int("battle_speed", 1), 1, 3);
    run.isTuto = user_var_bool("isTuto", true);

    const obj_global_vars* v = vars_get();
    // Three sources are tried in order: the save when isLoad is set, the flow's new run, then the
    // catalogue start. A failed load therefore still ends in a playable run instead of an empty
    // one.
    const bool loaded = v && v->isLoad && game_room_flow_get().game_load(*this);
    if (!loaded && !game_room_flow_get().game_new_run(*this)) new_run_start(*this);

    run.total_score = game_room_flow_get().game_total_score_get(*this);

    // The same seed the first stage starts from, so a continued run deals as it did.
    battle.rng_reseed(rng_stage_seed_get(run));
    // The draw pile is a shuffled copy of references to the same cards, so deck_arr keeps its own
    // order. The reseed has to precede the shuffle for the deal to follow from the seed.
    battle.draw_arr = battle.deck_arr;
    battle.rng.shuffle(battle.draw_arr);

    game_ui_create();
    damage_numbers_prepare();
    card_type_move_all(CARD_TYPE::SKILL);
    card_list_cnt_update();

    // Going from alpha 1 to 0 by 0.02 takes 50 steps, the same count after which the branch
    // without a tutorial turns input on.
    auto* fade = plat::create<obj_fade>(0, 0, -290);
    fade->focus_type = FOCUS_TYPE::BASE;
    fade->image_alpha = 1;
    fade->dest_alpha = 0;
    fade->add_alpha = -0.02;

    // With the tutorial on, only tuto_create is scheduled: neither input nor a stage is started
    // from here. Otherwise input opens at 50 and the stage follows at 60.
    if (run.isTuto) {
        script_alarm([](const nlohmann::json&) { game_room_flow_get().tuto_create(); }, NONE_VALUE, 60);
    } else {
        script_alarm([](const nlohmann::json&) { click_set_active(true); }, NONE_VALUE, 50);
        script_alarm([](const nlohmann::json&) { game_room_flow_get().phase_init(1); }, NONE_VALUE, 60);
    }
}

void obj_game_manager::on_destroy() {
    // The global handle is cleared only if it still names this object, so a newer manager that has
    // already registered is not unhooked. The view is reset because a shake may have left it
    // displaced.
    if (global.manager.id() == id()) global.manager = plat::handle_base();
    plat::view_set_position(0, 0);
}

void game_ui_create() {
    obj_game_manager* gm = game_manager();
    if (!gm) return;
    using namespace battle_layout;
    const double W = plat::ROOM_WIDTH, H = plat::ROOM_HEIGHT;

    auto* bg = plat::create<obj_background>(W / 2, H / 2, 101);
    bg->sprite_index = "spr_bg00";
    auto* side = ui_panel_create(W - SIDE_W, 0, SIDE_W, H, "spr_ui_dot", -149);
    side->image_blend = plat::make_color_rgb(32, 32, 32);

    auto* opt = plat::create<obj_ui_but>(W - 60, 60, -150);
    opt->sprite_index = "spr_but_option";
    opt->image_xscale = opt->image_yscale = 1;
    // The flow is looked up at the click, not when the button is built, so whichever flow is
    // installed by then answers.
    opt->onClickScript = [](const nlohmann::json&) { game_room_flow_get().option_ui_create_game(); };
    gm->ui_but_option = plat::handle_base(opt);

    // Passing false builds the button for the stored speed without stepping to the next one.
    gm->func_ui_but_fast(false);

    const plat::color line_alpha_red = plat::make_color_rgb(255, 0, 0);
    gm->inst_enemy_field = field_create(CARD_TYPE::ENEMY, ENEMY_X, ENEMY_Y, LINE_W, LINE_H, line_alpha_red, 0.2);
    gm->inst_chara_field = field_create(CARD_TYPE::CHARA, CHARA_X, CHARA_Y, LINE_W, LINE_H,
                                        plat::make_color_rgb(43, 159, 255), 0.2);
    gm->play_field.cell_width = CARD_CELL_WIDTH;
    gm->inst_hand_field = field_create(CARD_TYPE::DECK_CHARA, HAND_X, HAND_Y, HAND_W, HAND_H, plat::c_black, 0.1);

    // At the top of the slot, below where the mascot's face reaches at its lowest place.
    auto* skill_label = plat::create<obj_ui_label>(SKILL_X, SKILL_LABEL_Y, -150);
    skill_label->text = "[[SKILL]";
    skill_label->text_color = plat::c_white;
    gm->inst_skill_field = field_create(CARD_TYPE::SKILL, SKILL_X, SKILL_Y, SKILL_W, SKILL_H, plat::c_black, 0);

    // The pile buttons stand at the bottom corners of the hand, clear of its outermost cards.
    gm->ui_but_draw = plat::handle_base(
        pile_button_create(110, 984, text_get(TEXT_SECTION::UI, "draw", "드로우"), CARD_LIST_TYPE::DRAW));
    gm->ui_but_discard = plat::handle_base(pile_button_create(
        W - SIDE_W - 110, 984, text_get(TEXT_SECTION::UI, "grave", "묘지"), CARD_LIST_TYPE::DISCARD));

    const meta_diff diff = meta_diff_get(gm->run.diff_type);
    // Below the battle-start button, which a stage puts at the top of the side panel.
    auto* diff_label = plat::create<obj_ui_label>(SIDE_X, DIFF_Y, -150);
    diff_label->text = diff.text;
    diff_label->text_scale = 2;
    diff_label->text_color = plat::c_white;
    diff_label->line_size = 3;
    diff_label->line_color = plat::color(diff.line_color);
    diff_label->image_xscale = SIDE_W / 24;

    const meta_char chara = meta_char_get(gm->run.main_char_index);
    auto* portrait = plat::create<obj_ui_chara>(W - 184, PORTRAIT_Y, -150);
    portrait->sprite_index = chara.sprite;
    portrait->sprite_border = chara.sprite_border;
    portrait->image_xscale = portrait->image_yscale = 0.7;

    auto* iq = plat::create<obj_ui_label_iq>(SIDE_X, IQ_Y, -150);
    iq->text = "{iq} {value}%";
    iq->text_color = plat::c_white;
    // It stands over the foot of the portrait, which whitens as IQ falls.
    iq->line_size = 3;
    iq->line_color = plat::c_black;
    iq->text_scale = iq->text_scale_start = 3;
    // The run keeps IQ in hp; its ceiling, max_hp, is the MAX figure that draw_hud prints.
    iq->value = gm->run.hp;
    gm->ui_label_iq = plat::handle_base(iq);
}

// Replaces the speed button instead of changing it, so set-up and clicks share one path. The drag
// factor is brought in line with the speed on both.
void obj_game_manager::func_ui_but_fast(bool advance) {
    sfx_play("snd_card_draw3");
    if (advance) {
        // The cycle is 1 to 2, 2 to 3, and 3 to 1, since 3 % 3 + 1 is 1. Only a real change is
        // stored.
        battle.battle_speed = battle.battle_speed % 3 + 1;
        user_var_set("battle_speed", battle.battle_speed);
    }
    sprite = battle.battle_speed == 3 ? "spr_but_play3" : battle.battle_speed == 2 ? "spr_but_play2" : "spr_but_play";
    if (obj_click_manager* cm = click_manager()) cm->drag_speed_factor = drag_speed_factor_battle(battle.battle_speed);

    ui_but_battle_speed.destroy();
    auto* b = plat::create<obj_ui_but>(plat::ROOM_WIDTH - 160, 60, -150);
    b->sprite_index = sprite;
    b->image_xscale = b->image_yscale = 1;
    b->onClickScript = [](const nlohmann::json&) {
        if (obj_game_manager* gm = game_manager()) gm->func_ui_but_fast(true);
    };
    ui_but_battle_speed = plat::handle_base(b);
    // A short pop: both scales head for 1.2, and after 5 the alarm ends the changes and sends them
    // back to 1. The x change is given 7, so it is cut off before it finishes.
    inst_var_set_changer(b, "image_xscale", 1.2, 7);
    inst_var_set_changer(b, "image_yscale", 1.2, 5);
    // Another click within those 5 frames destroys this button, so the alarm holds a handle and
    // gives up when it is empty.
    const plat::handle_base keep(b);
    script_alarm([keep](const nlohmann::json&) {
        plat::instance* but = keep.get();
        if (!but) return;
        inst_var_changer_end(but);
        inst_var_set_changer(but, "image_xscale", 1, 2);
        inst_var_set_changer(but, "image_yscale", 1, 2);
    }, NONE_VALUE, 5);
}

// ---- per frame -------------------------------------------------------------------------------------

void obj_game_manager::on_step() {
    // On the result layer the manager moves to a lower depth, because on_draw then paints the
    // result labels itself.
    depth = focus_type_get() == FOCUS_TYPE::RESULT ? -330 : -151;

    // The whole part of shake_power is the largest offset in each direction, and the power shrinks
    // by 12% a step. A power of 2 falls to 1.76, 1.55, 1.36, 1.20, 1.06 and then 0.93, so on the
    // sixth step the view is centred again.
    if (shake_power >= 1) {
        const int p = int(shake_power);
        // The offsets come from the looks generator, so a shake does not use up numbers from
        // battle.rng and cannot alter a deal.
        plat::view_set_position(double(looks_irandom_range(-p, p)), double(looks_irandom_range(-p, p)));
        shake_power *= 0.88;
        if (shake_power < 1) plat::view_set_position(0, 0);
    } else if (shake_power != 0) {
        // Reached for a leftover below 1. Zeroing it means later steps no longer write the view
        // position.
        shake_power = 0;
        plat::view_set_position(0, 0);
    }

    pitch_tick(player_buff_pitch, player_buff_pitch_timer);
    pitch_tick(enemy_buff_pitch, enemy_buff_pitch_timer);
    pitch_tick(card_draw_pitch, card_draw_pitch_timer);

    turn_queue_step(battle, run);
}

void obj_game_manager::on_draw() {
    if (focus_type_get() == FOCUS_TYPE::RESULT) {
        game_room_flow_get().result_draw(*this);
        draw_tooltip();
        return;
    }
    draw_hud();
    // Under any other overlay the display is still drawn but the tooltip is not.
    if (focus_type_get() == FOCUS_TYPE::BASE) draw_tooltip();
}

void obj_game_manager::draw_hud() {
    using namespace battle_layout;
    // Drawing colour, alpha and alignment are shared by everything that draws, so they are saved
    // here and put back at the end. An early return added in between would leak them.
    const plat::color col = plat::draw_get_color();
    const double alpha = plat::draw_get_alpha();
    const plat::halign ha = draw_get_halign();
    const plat::valign va = draw_get_valign();

    // Stage panel.
    plat::draw_set_color(plat::c_white);
    plat::draw_set_alpha(1);
    draw_rect_round(24, 24, 264, 84);
    plat::draw_set_color(global.text_color_brown);
    draw_set_halign(plat::halign::center);
    draw_set_valign(plat::valign::middle);
    draw_text_plain(144, 54, text_value_create("Stage {0}/{1}", {{"0", run.now_stage}, {"1", run.max_stage}}), 1.4);

    plat::draw_set_color(plat::c_white);
    draw_text_plain(SIDE_X, IQ_MAX_Y, text_value_create("(MAX {0}%)", {{"0", run.max_hp}}), 1.2);

    // Dia bar.
    const double bar_w = run.max_mana * 48 + 16;
    plat::draw_set_color(plat::c_black);
    plat::draw_set_alpha(0.6);
    draw_rect_round(DIA_X - bar_w / 2, DIA_Y - 40, DIA_X + bar_w / 2, DIA_Y + 40);
    plat::draw_set_alpha(1);
    for (int i = 0; i < run.max_mana; ++i) {
        // With 3 of 5 dia, icons 0 to 2 are bright and 3 and 4 dark. Mana above the maximum adds
        // no icons, as the loop stops at max_mana.
        const plat::color tint = i < battle.mana ? global.text_color_rare_blue : plat::make_color_rgb(39, 55, 72);
        plat::draw_sprite_ext("spr_mana", 0, DIA_X + term_calc(run.max_mana, 48, i), DIA_Y, 0.4, 0.4, 0, tint, 1);
    }

    // Pile badges on the buttons' top-right corners.
    if (plat::instance* b = ui_but_draw.get()) {
        // The badge shows the stored draw_cnt, not the size of draw_arr, so the number changes
        // only when that field is updated.
        const plat::rect r = b->bbox();
        draw_alert_cnt(r.x2, r.y1, draw_cnt);
    }
    if (plat::instance* b = ui_but_discard.get()) {
        const plat::rect r = b->bbox();
        draw_alert_cnt(r.x2, r.y1, discard_cnt);
    }

    plat::draw_set_color(plat::c_black);
    draw_set_halign(plat::halign::left);
    draw_set_valign(plat::valign::bottom);
    draw_text_plain(16, plat::ROOM_HEIGHT - 8,
                    text_value_create("[[Score : {0}]", {{"0", int64_t(std::llround(run.total_score))}}), 0.8);

    draw_set_halign(ha);
    draw_set_valign(va);
    plat::draw_set_color(col);
    plat::draw_set_alpha(alpha);
}

// One tooltip at a time: the topmost hovered card (on the result screen, of its layer).
void obj_game_manager::draw_tooltip() {
    // The layer filter applies on the result screen alone, where cards of the battle underneath
    // may still be hovered.
    const int layer = focus_type_get();
    obj_card* top = nullptr;
    for (obj_card* c : plat::all<obj_card>()) {
        if (!c->isMouseOver || c->isRoomOut) continue;
        if (layer == FOCUS_TYPE::RESULT && c->focus_type != layer) continue;
        // A lower depth counts as nearer the front. On equal depths the later card in the list
        // wins, because the test is <= and not <.
        if (!top || c->depth <= top->depth) top = c;
    }
    if (top) draw_card_desc(top->x, top->y, *top);
}
