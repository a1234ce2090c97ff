#include "battle/battle_end.h"

#include <algorithm>
#include <cmath>

#include "battle/card.h"
#include "battle/game_manager.h"
#include "battle/hand.h"
#include "battle/resource.h"
#include "battle/stage.h"
#include "battle/economy.h"
#include "core/click_manager.h"
#include "core/draw_kit.h"
#include "core/effects.h"
#include "core/fade.h"
#include "core/float_text.h"
#include "core/looks_random.h"
#include "core/sound_manager.h"
#include "core/text.h"
#include "core/tween.h"
#include "core/widgets.h"
#include "platform/draw.h"

namespace {

constexpr double PANEL_X = 960, PANEL_Y = 520, PANEL_W = 920, PANEL_H = 360;
const plat::color YELLOW = plat::make_color_rgb(255, 222, 71);

double point_direction(double x1, double y1, double x2, double y2) {
    return std::atan2(-(y2 - y1), x2 - x1) * 180 / M_PI;
}

void decide(int result) {
    obj_game_manager* gm = game_manager();
    if (!gm) return;
    battle_state& b = gm->battle;
    if (b.isEnd) {
        b.delay = 5;
        return;
    }
    b.isEnd = true;
    b.battle_result = result;
    b.delay = 10;
}

// The stage after the reward when no reward screen exists yet.
void stage_next_fallback() {
    obj_game_manager* gm = game_manager();
    if (!gm) return;
    focus_type_set(FOCUS_TYPE::BASE);
    gm->run.now_stage = std::min(gm->run.now_stage + 1, gm->run.max_stage);
    script_alarm([](const nlohmann::json&) { phase_init(1); }, NONE_VALUE, speed_frames(60, 30, 30));
}

void reward_take(const nlohmann::json& param) {
    obj_game_manager* gm = game_manager();
    if (!gm) return;
    gm->run.max_hp += param.value("max_bonus", 0);
    iq_gain(param.value("iq", 0.0));
    click_set_active(false);
    focus_destroy(FOCUS_TYPE::EVENT_CHOICE);
    gm->run.reroll_cnt = 0;
    script_alarm([](const nlohmann::json&) {
        if (!game_room_flow_get().event_choice_create()) stage_next_fallback();
    }, NONE_VALUE, 60);
}

}  // namespace

// ---- the start button ------------------------------------------------------------------------

void battle_start() {
    if (!game_click_ok()) return;
    obj_game_manager* gm = game_manager();
    battle_state& b = gm->battle;
    sfx_play("snd_but");
    script_alarm([](const nlohmann::json&) { sfx_play("snd_battle_start"); }, NONE_VALUE, 5);
    gm->ui_but_turn_end.destroy();
    gm->ui_but_battle_start.destroy();
    hand_discard_all();
    b.isBattle = true;
    b.chara_taunt_arr.clear();
    b.enemy_taunt_arr.clear();
    for (size_t i = 0; i < b.chara_arr.size(); ++i) {
        obj_card* c = b.chara_arr[i].get();
        if (!c) continue;
        c->arr_index = int(i);
        card_stat_update(*c);
        c->cc_arr_origin = c->cc_arr;
        cc_update(*c);
    }
    for (size_t i = 0; i < b.enemy_arr.size(); ++i) {
        obj_card* c = b.enemy_arr[i].get();
        if (!c) continue;
        c->arr_index = int(i);
        c->total_atk = c->atk + c->atk_bonus;
        c->total_hp = c->hp + c->hp_bonus;
        c->cc_arr_origin = c->cc_arr;
        cc_update(*c);
    }
    auto* banner = plat::create<obj_prod_text>(0, 0, -290);
    banner->text = text_get(TEXT_SECTION::UI, "battle_start", "전투시작");
    banner->text_color = global.text_color_red;
    click_set_active(false);
    script_alarm([](const nlohmann::json&) {
        if (obj_game_manager* g = game_manager()) {
            g->battle.isStart = true;
            g->battle.delay = 0;
        }
    }, NONE_VALUE, speed_frames(60, 30, 30));
}

// ---- the outcome -------------------------------------------------------------------------------

void func_player_win() { decide(BATTLE_RESULT::WIN); }
void func_player_lose() { decide(BATTLE_RESULT::LOSE); }
void func_player_draw() { decide(BATTLE_RESULT::DRAW); }

void func_end() {
    obj_game_manager* gm = game_manager();
    if (!gm) return;
    const bool lost = gm->battle.battle_result == BATTLE_RESULT::LOSE;
    const int wait = lost ? speed_frames(150, 75, 45) : speed_frames(90, 45, 25);
    if (lost) battle_lose();
    battle_end();
    script_alarm([](const nlohmann::json&) { battle_win_gold(); }, NONE_VALUE, wait);
}

void battle_end() {
    obj_game_manager* gm = game_manager();
    if (!gm) return;
    for (obj_card* c : plat::all<obj_card>()) {
        if (c->card_type != CARD_TYPE::CHARA && c->card_type != CARD_TYPE::ENEMY) continue;
        if (c->isLive) inst_ps_create_st(c, 5, 30, -1);
        card_destroy(c);
    }
    battle_state& b = gm->battle;
    b.isBattle = false;
    b.chara_arr.clear();
    b.enemy_arr.clear();
    b.chara_taunt_arr.clear();
    b.enemy_taunt_arr.clear();
}

void battle_lose() {
    obj_game_manager* gm = game_manager();
    if (!gm) return;
    for (const card_ref& h : gm->battle.enemy_arr) {
        const obj_card* c = h.get();
        if (!c) continue;
        auto* t = plat::create<obj_battle_lose_damage>(c->x, c->y, -151);
        t->damage = std::max(1, c->total_atk);
        t->dest_x = 1700;
        t->dest_y = 700;
    }
}

// ---- the damage token ----------------------------------------------------------------------------

void obj_battle_lose_damage::on_create() {
    start_x = x;
    start_y = y;
    height = int(looks_irandom_range(50, 250));
    total_time = speed_frames(int(looks_irandom_range(70, 90)), int(looks_irandom_range(30, 40)),
                              int(looks_irandom_range(10, 20)));
}

void obj_battle_lose_damage::on_step() {
    const double t = double(now_time) / total_time;
    const double s = (1 - std::cos(M_PI * t)) / 2;
    x = start_x + (dest_x - start_x) * s;
    y = start_y + (dest_y - start_y) * s - height * 4 * s * (1 - s);
    iq_dir = point_direction(dest_x, dest_y, x, y);
    if (++now_time <= total_time) return;
    iq_use(damage);
    sfx_play("snd_hit_up");
    auto* txt = plat::create<obj_iq_up>(x, y, -151);
    txt->text = text_value_create("{0} -{1}", {{"0", text_get(TEXT_SECTION::UI, "iq", "지능")}, {"1", damage}});
    txt->text_color = global.text_color_rare_blue;
    txt->direction = iq_dir + double(looks_irandom_range(-10, 10));
    txt->speed = double(looks_irandom_range(38, 50));
    txt->friction = 3;
    destroy();
}

void obj_battle_lose_damage::on_draw() {
    // Mirrored, so the mascot faces the way it flies.
    plat::draw_sprite_ext("spr_morlip_freeze", 0, x, y, -2, 2, 0, plat::c_white, 1);
    const plat::halign ha = draw_get_halign();
    const plat::valign va = draw_get_valign();
    draw_set_halign(plat::halign::center);
    draw_set_valign(plat::valign::middle);
    draw_text_outline(x, y, "-" + std::to_string(damage), plat::c_white, plat::c_black, 3, 3);
    draw_set_halign(ha);
    draw_set_valign(va);
}

// ---- the reward panel ------------------------------------------------------------------------------

battle_reward_st battle_reward_get(int battle_result, int left_turn) {
    battle_reward_st r;
    r.iq = iq_calc(20);
    if (battle_result == BATTLE_RESULT::WIN) {
        r.iq += iq_calc(30);
        r.max_bonus = 5 * left_turn;
    } else if (battle_result == BATTLE_RESULT::DRAW) {
        r.iq += iq_calc(10);
    }
    return r;
}

void battle_win_gold() {
    obj_game_manager* gm = game_manager();
    if (!gm || gm->run.isGameover) return;
    if (gm->run.now_stage >= gm->run.max_stage) {
        game_room_flow_get().game_ui_result_create();
        return;
    }
    const int result = gm->battle.battle_result;
    sfx_play(result == BATTLE_RESULT::WIN    ? "snd_battle_win"
             : result == BATTLE_RESULT::DRAW ? "snd_battle_draw"
                                             : "snd_battle_lose");
    focus_type_set(FOCUS_TYPE::EVENT_CHOICE);
    auto* fade = plat::create<obj_fade>(0, 0, -169);
    fade->image_alpha = 0;
    fade->dest_alpha = 0.7;
    fade->add_alpha = 0.02;

    const battle_reward_st reward = battle_reward_get(result, gm->battle.left_turn);
    const auto amount = [](double v) { return nlohmann::json(int64_t(std::floor(v))); };
    std::string lines = text_value_create(text_get(TEXT_SECTION::UI, "reward_iq_up", "지능 상승 +{value}"),
                                          {{"value", amount(iq_calc(20))}});
    if (result == BATTLE_RESULT::WIN) {
        lines += "\n" + text_value_create(text_get(TEXT_SECTION::UI, "reward_win_bonus", "승리 보너스 +{value}"),
                                          {{"value", amount(iq_calc(30))}});
        lines += "\n" + text_value_create(
                            text_get(TEXT_SECTION::UI, "reward_max_bonus",
                                     "남은 턴 보너스 - 최대 지능 +(5x{left_turn}) = {max_value}"),
                            {{"left_turn", gm->battle.left_turn}, {"max_value", reward.max_bonus}});
    } else if (result == BATTLE_RESULT::DRAW) {
        lines += "\n" + text_value_create(text_get(TEXT_SECTION::UI, "reward_draw_bonus", "무승부 보너스 +{value}"),
                                          {{"value", amount(iq_calc(10))}});
    }

    auto* panel = ui_panel_create(PANEL_X - PANEL_W / 2, PANEL_Y - PANEL_H / 2, PANEL_W, PANEL_H, "spr_ui_dot", -170);
    panel->image_alpha = 0.9;
    auto* title = plat::create<obj_ui_label>(PANEL_X, PANEL_Y - PANEL_H / 2 - 56, -171);
    title->text = "Get IQ";
    title->text_scale = 2;
    title->text_color = YELLOW;
    title->line_size = 3;
    title->line_color = plat::c_black;
    auto* body = plat::create<obj_ui_label>(PANEL_X, PANEL_Y - 40, -171);
    body->text = lines;
    body->text_scale = 1.3;
    body->text_color = plat::c_black;
    body->image_xscale = (PANEL_W - 80) / 24;
    auto* next = plat::create<obj_ui_but>(PANEL_X, PANEL_Y + PANEL_H / 2 - 64, -171);
    next->text = text_get(TEXT_SECTION::UI, "next", "다음");
    next->text_color = YELLOW;
    next->line_size = 2;
    next->line_color = plat::c_black;
    next->onClickScript = reward_take;
    next->onClickParam = {{"iq", reward.iq}, {"max_bonus", reward.max_bonus}};

    gm->run.total_score = game_room_flow_get().game_total_score_get(*gm);
    click_set_active(true);
}
