/*
 * Carries a battle from the press of its start button to its outcome and works out what it pays.
 * Starting empties the hand, settles both lines' indexes, totals and saved statuses, and lets an
 * alarm open the fight once the banner has had its time. The outcome functions share one latch, so
 * a battle keeps its first result. Ending it sends a damage token from the enemy line on a loss,
 * then removes both lines and leaves the reward to a second alarm. The tokens live on as instances
 * of their own and charge the IQ when they land.
 */
#include "battle/battle_end.h"

#include <algorithm>
#include <cmath>

#include "battle/card.h"
#include "battle/battle_view.h"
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

// Angle in degrees, counter-clockwise from the right. Screen y grows downwards, so the difference
// is negated: from (0, 0) to (0, -10) gives atan2(10, 0), which is 90, straight up.
double point_direction(double x1, double y1, double x2, double y2) {
    return std::atan2(-(y2 - y1), x2 - x1) * 180 / M_PI;
}

void decide(battle_state& b, int result) {
    // A battle already decided keeps its result; a later call only sets the delay to 5 frames. So
    // a WIN followed by a DRAW stays a WIN.
    if (b.isEnd) {
        b.delay = 5;
        return;
    }
    b.isEnd = true;
    b.battle_result = result;
    b.delay = 10;
}

}  // namespace

// ---- the start button ------------------------------------------------------------------------

void battle_start(battle_state& b) {
    hand_discard_all(b);
    b.isBattle = true;
    // The taunt lists start empty and are refilled by the cc_update calls below, which put
    // taunting units back in line order.
    b.chara_taunt_arr.clear();
    b.enemy_taunt_arr.clear();
    for (size_t i = 0; i < b.chara_arr.size(); ++i) {
        obj_card* c = b.chara_arr[i].get();
        if (!c) continue;
        c->arr_index = int(i);
        card_stat_update(*c);
        // The copy is what card_revive restores, so statuses gained up to this point come back
        // with a revived card and those gained later in the fight do not.
        c->cc_arr_origin = c->cc_arr;
        cc_update(*c);
    }
    for (size_t i = 0; i < b.enemy_arr.size(); ++i) {
        obj_card* c = b.enemy_arr[i].get();
        if (!c) continue;
        c->arr_index = int(i);
        // Enemy totals are base plus bonus only; the run's resources strengthen the player's cards
        // alone.
        c->total_atk = c->atk + c->atk_bonus;
        c->total_hp = c->hp + c->hp_bonus;
        c->cc_arr_origin = c->cc_arr;
        cc_update(*c);
    }
    auto* banner = plat::create<obj_prod_text>(0, 0, -290);
    banner->text = text_get(TEXT_SECTION::UI, "battle_start", "전투시작");
    banner->text_color = global.text_color_red;
    click_set_active(false);
    // The battle is looked up again when the alarm fires instead of being captured, so nothing
    // happens if the room has no battle on screen by then.
    script_alarm([](const nlohmann::json&) {
        if (battle_state* bs = battle_view_get().battle_shown()) {
            bs->isStart = true;
            bs->delay = 0;
        }
    }, NONE_VALUE, speed_frames(b, 60, 30, 30));
}

// ---- the outcome -------------------------------------------------------------------------------

void func_player_win(battle_state& bs) { decide(bs, BATTLE_RESULT::WIN); }
void func_player_lose(battle_state& bs) { decide(bs, BATTLE_RESULT::LOSE); }
void func_player_draw(battle_state& bs) { decide(bs, BATTLE_RESULT::DRAW); }

void func_end(battle_state& bs) {
    const bool lost = bs.battle_result == BATTLE_RESULT::LOSE;
    // The wait after a loss is longer so the tokens can land first: at normal speed they fly for
    // at most 90 frames, against a wait of 150.
    const int wait = lost ? speed_frames(bs, 150, 75, 45) : speed_frames(bs, 90, 45, 25);
    // Must come before battle_end, which destroys the enemies whose positions and attack the
    // tokens copy.
    if (lost) battle_lose(bs);
    battle_end(bs);
    script_alarm([](const nlohmann::json&) { battle_win_gold(); }, NONE_VALUE, wait);
}

void battle_end(battle_state& b) {
    // Walks the card instances, not the two lines, because card_destroy takes each card out of its
    // line, which would disturb a loop over that line. Unit cards that stand in no line are
    // removed as well.
    for (obj_card* c : plat::all<obj_card>()) {
        if (c->card_type != CARD_TYPE::CHARA && c->card_type != CARD_TYPE::ENEMY) continue;
        if (c->isLive) inst_ps_create_st(c, 5, 30, -1);
        card_destroy(&b, c);
    }
    b.isBattle = false;
    b.chara_arr.clear();
    b.enemy_arr.clear();
    b.chara_taunt_arr.clear();
    b.enemy_taunt_arr.clear();
}

void battle_lose(const battle_state& bs) {
    for (const card_ref& h : bs.enemy_arr) {
        const obj_card* c = h.get();
        if (!c) continue;
        auto* t = plat::create<obj_battle_lose_damage>(c->x, c->y, -151);
        // Every enemy costs at least 1 IQ, even one with a total attack of 0.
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
    // Cosine easing from 0 to 1, slow at both ends. Halfway, t = 0.5 gives s = 0.5 and 4 * s * (1
    // - s) = 1, so the token is then lifted by its full height; at both ends the lift is 0.
    const double s = (1 - std::cos(M_PI * t)) / 2;
    x = start_x + (dest_x - start_x) * s;
    y = start_y + (dest_y - start_y) * s - height * 4 * s * (1 - s);
    iq_dir = point_direction(dest_x, dest_y, x, y);
    if (++now_time <= total_time) return;
    // The IQ is charged on landing, once per token, since the token destroys itself in the same
    // step.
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
    // A loss keeps just the base amount. A win with 3 turns left adds its own share and a maximum
    // bonus of 5 * 3 = 15; a draw adds a smaller share and no bonus.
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

