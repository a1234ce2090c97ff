/*
 * Plays out blows between cards, deaths, summons and draws on the battle state. A melee attack
 * runs in timed stages: card_attack starts the lunge, attack_land picks who is struck and shows
 * the impact, and attack_exchange deals the damage a little later. A skill sends its shots first
 * and volley_land deals the damage when they arrive. Both paths hit through card_hit, turn surplus
 * damage into iq, and queue each death as a turn rather than finishing it on the spot. Later
 * stages carry handles and look the battle up again, because cards or the room may be gone by
 * then.
 */
#include "battle/combat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/battle_view.h"
#include "battle/economy.h"
#include "battle/passive.h"
#include "battle/resource.h"
#include "battle/status.h"
#include "battle/target.h"
#include "battle/turn_queue.h"
#include "core/effects.h"
#include "core/float_text.h"
#include "core/helpers.h"
#include "core/looks_random.h"
#include "core/msg.h"
#include "core/sound_manager.h"
#include "core/text.h"
#include "core/tween.h"
#include "platform/draw.h"
#include "platform/particles.h"
#include "platform/system.h"

namespace {

constexpr double CARD_REST_DEPTH = -101;
constexpr double ATTACK_DEPTH = -120;
constexpr double SKILL_SOURCE_DEPTH = -110;
constexpr double PROJECTILE_DEPTH = -130;

// A null card has no status, so the result of a handle can be passed straight in.
bool has_cc(const obj_card* c, int cc) {
    return c && std::find(c->cc_arr.begin(), c->cc_arr.end(), cc) != c->cc_arr.end();
}

double point_direction(double x1, double y1, double x2, double y2) {
    // The y difference is negated because y grows downwards on screen: from (0, 0) to (0, -10) the
    // result is 90, straight up. Results run from -180 to 180 degrees.
    return std::atan2(-(y2 - y1), x2 - x1) * 180.0 / std::numbers::pi;
}

// A particle effect standing at a point, drawn at a depth.
void ps_at(int effect, double x, double y, double depth, int frames, double angle = NONE_VALUE) {
    obj_inst_ps* f = ps_create_at(x, y, depth, effect, frames);
    if (angle != NONE_VALUE && f->ps_effect >= 0) plat::part_system_angle(f->ps_effect, angle);
}

void throw_card(obj_card* c, double direction, double speed) {
    c->direction = direction;
    c->speed = speed;
    // Friction is a twelfth of the speed, so a throw of any strength ends after the same 12 steps:
    // 36 loses 3 a step.
    c->friction = speed / 12;
}

// The card swells to `factor` times its scale and settles back.
void card_pop(obj_card* c, double factor) {
    // Running changers are ended first so that none works against the swelling. The scale settles
    // on the fixed 0.6, not on the value it started from: from 0.6 with factor 1.5 it goes to 0.9
    // and back to 0.6.
    inst_var_changer_end(c);
    inst_var_set_changer(c, "card_scale", c->card_scale * factor, 7);
    const card_ref keep(c);
    script_alarm([keep](const nlohmann::json&) {
        if (obj_card* k = keep.get()) inst_var_set_changer(k, "card_scale", 0.6, 4);
    }, NONE_VALUE, 7);
}

// Everyone but the fighters trembles under a heavy blow.
void shake_bystanders(battle_state& bs, const obj_card* a, const obj_card* b, int frames) {
    for (card_list* line : {&bs.chara_arr, &bs.enemy_arr})
        for (const card_ref& h : *line)
            if (obj_card* c = h.get(); c && c != a && c != b)
                inst_shake(c, double(looks_irandom_range(5, 10)), frames);
}

// The unit leaves its line at once, so it can no longer be found there, but its triggers stay
// registered until card_dead removes them. The DEAD turn goes to the front, ahead of everything
// already waiting.
void queue_dead(battle_state& bs, obj_card* c) {
    card_list_delete(bs, c, false);
    turn_st t;
    t.turn_type = TURN_TYPE::DEAD;
    t.inst = card_ref(c);
    turn_push_front(bs.turn_arr, std::move(t));
}

void raise_hit(battle_state& bs, obj_card* c) {
    passive_trigger(bs, c, CARD_TRIGGER_TYPE::HIT);
    passive_trigger(bs, c, CARD_TRIGGER_TYPE::HIT_TEAM);
}

// With team set, killer must not be null, because its class_type is read. A volley passes false
// and raises only KILL_ENEMY.
void raise_kill(battle_state& bs, obj_card* killer, obj_card* killed, bool team) {
    passive_trigger(bs, killer, CARD_TRIGGER_TYPE::KILL_ENEMY, 0, {card_ref(killed)});
    if (!team) return;
    passive_trigger(bs, killer, CARD_TRIGGER_TYPE::KILL_ENEMY_TEAM);
    passive_trigger_type(bs, killer, CARD_TRIGGER_TYPE::KILL_ENEMY_CLASS, killer->class_type);
}

struct knock_st {
    double speed;
    int effect;
    double pop;
};
// Levels 0 to 2, and anything outside 3 to 5, get the light knock.
knock_st knock_get(int level) {
    switch (level) {
    case 3: return {36, 2, 1.5};
    case 4: return {48, 2, 1.7};
    case 5: return {64, 2, 2.0};
    default: return {10, 5, 1.2};
    }
}

void attack_exchange(battle_state& bs, run_state& run, const card_ref& att_h, const card_ref& tgt_h,
                     const card_list& struck);

// The lunge has landed: the blow's looks now, the exchange and the relayout later. The battle
// is the one on screen when the lunge ends; none (the room has gone) ends the attack.
void attack_land(const card_ref& att_h, const card_ref& tgt_h) {
    obj_card* attacker = att_h.get();
    obj_card* target = tgt_h.get();
    battle_view& view = battle_view_get();
    battle_state* shown = view.battle_shown();
    // Without a battle on screen nothing more is scheduled.
    if (!shown) return;
    battle_state& bs = *shown;
    // One fighter vanished during the lunge: no blow is struck, both lines slide back into place,
    // and a short delay lets the queue move on.
    if (!attacker || !target) {
        if (attacker) attacker->isPicked = false;
        card_type_move_all(CARD_TYPE::CHARA);
        card_type_move_all(CARD_TYPE::ENEMY);
        bs.delay = speed_frames(bs, 5, 3, 1);
        return;
    }
    attacker->isPicked = false;

    // The target comes first and its neighbours follow, so the exchange with the target is settled
    // before the others are struck. In a line A B C, a SMASH blow on B strikes B, A, C; on A it
    // strikes A, B.
    card_list struck{card_ref(target)};
    if (has_cc(attacker, CC_TYPE::SMASH)) {
        const card_list& line = bs.line_get(target->isEnemy);
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i].id() != target->id()) continue;
            if (i > 0) struck.push_back(line[i - 1]);
            if (i + 1 < line.size()) struck.push_back(line[i + 1]);
            break;
        }
    }

    const int level = damage_level_get(attacker->total_atk);
    const int wait = level <= 0 ? speed_frames(bs, 5, 3, 1) : level == 1 ? speed_frames(bs, 10, 7, 4) : speed_frames(bs, 30, 20, 10);
    if (level >= 1) view.shake(5);
    if (level >= 2) {
        view.shake(8);
        shake_bystanders(bs, attacker, target, speed_frames(bs, 30, 20, 10));
    }
    inst_shake(attacker, 5, wait, false);
    for (const card_ref& h : struck) {
        obj_card* c = h.get();
        inst_shake(c, 5, wait, false);
        if (level >= 2) ps_at(5, (attacker->x + c->x) / 2, (attacker->y + c->y) / 2, ATTACK_DEPTH - 2, 90);
    }
    sfx_play(level >= 3 ? "snd_electric" : "snd_common_003_01", true);

    // The exchange waits until the impact shake is over. Only handles are captured, and the battle
    // is fetched again when the alarm fires.
    script_alarm([att_h, tgt_h, struck](const nlohmann::json&) {
        battle_view& v = battle_view_get();
        if (battle_state* b = v.battle_shown()) attack_exchange(*b, *v.run_shown(), att_h, tgt_h, struck);
    }, NONE_VALUE, wait + 2);
    const int after = speed_frames(bs, 35, 15, 8);
    script_alarm([att_h, struck](const nlohmann::json&) {
        card_type_move_all(CARD_TYPE::CHARA, 6);
        card_type_move_all(CARD_TYPE::ENEMY, 6);
        script_alarm([att_h, struck](const nlohmann::json&) {
            if (obj_card* a = att_h.get()) a->depth = CARD_REST_DEPTH;
            for (const card_ref& h : struck)
                if (obj_card* c = h.get()) c->depth = CARD_REST_DEPTH;
        }, NONE_VALUE, 6);
    }, NONE_VALUE, wait + after);
    // The delay outlasts the exchange, so its results are in before the queue goes on. With wait
    // 30 and after 35, the exchange comes at frame 32, the lines slide at 65, the delay ends at 68
    // and the depths are reset at 71.
    bs.delay = wait + after + 3;
}

void attack_exchange(battle_state& bs, run_state& run, const card_ref& att_h, const card_ref& tgt_h,
                     const card_list& struck) {
    obj_card* attacker = att_h.get();
    if (!attacker) return;
    int damage = attacker->total_atk;
    for (const card_ref& h : struck) {
        obj_card* c = h.get();
        if (!c) continue;
        const bool is_target = h.id() == tgt_h.id();
        // Taken before the hit, because the surplus is the damage dealt minus the health there
        // was: 12 into 5 leaves 7. A blocked hit deals 0 and gives a negative number, which counts
        // as no surplus.
        const int hp_before = c->total_hp;
        if (has_cc(c, CC_TYPE::IRON_WALL)) damage = (damage + 1) / 2;
        const int dealt = card_hit(bs, attacker, c, damage);
        const int att_over = dealt - hp_before;
        int back = 0, tgt_over = 0;
        // Only the target strikes back, and it does so even if the first blow felled it, so both
        // fighters can die in one exchange.
        if (is_target) {
            int back_damage = c->total_atk;
            // Halved and rounded up: 7 becomes 4, and 1 stays 1.
            if (has_cc(attacker, CC_TYPE::IRON_WALL)) back_damage = (back_damage + 1) / 2;
            const int att_hp_before = attacker->total_hp;
            back = card_hit(bs, c, attacker, back_damage);
            tgt_over = back - att_hp_before;
        }

        // Only a surviving fighter turns surplus into iq; when both fall, neither side does.
        if (attacker->isLive && att_over > 0) {
            iq_over_damage(bs, run, attacker, att_over, c->x, c->y, point_direction(attacker->x, attacker->y, c->x, c->y), true);
        } else if (is_target && c->isLive && tgt_over > 0) {
            iq_over_damage(bs, run, c, tgt_over, attacker->x, attacker->y,
                           point_direction(c->x, c->y, attacker->x, attacker->y), true);
        }

        if (is_target) {
            const bool attacker_died = !attacker->isLive;
            // Deaths are queued before the HIT and KILL triggers are raised. If both fall, the
            // struck card's DEAD turn is pushed in front of the attacker's.
            if (attacker_died) queue_dead(bs, attacker);
            if (back > 0) raise_hit(bs, attacker);
            if (attacker_died && c->isLive) raise_kill(bs, c, attacker, true);
        }
        if (!c->isLive) queue_dead(bs, c);
        if (dealt > 0) raise_hit(bs, c);
        if (!c->isLive && attacker->isLive) raise_kill(bs, attacker, c, true);

        // Knockback.
        const int dlevel = damage_level_get(damage);
        const knock_st k = knock_get(dlevel);
        const double mid_x = (attacker->x + c->x) / 2, mid_y = (attacker->y + c->y) / 2;
        // The direction from the struck card to the attacker, which is the way the attacker is
        // flung; the next one is its opposite.
        const double away_from_c = point_direction(c->x, c->y, attacker->x, attacker->y);
        const double away_from_a = point_direction(attacker->x, attacker->y, c->x, c->y);
        // Both alive or both fallen: they fly apart. Otherwise the fallen card is flung at full
        // speed and the survivor follows the same way at 0.3 of it, swelling as it goes; at level
        // 3 that is 36 and 10.8.
        if (attacker->isLive == c->isLive) {
            if (is_target) {
                ps_at(k.effect, mid_x, mid_y, ATTACK_DEPTH - 2, 90);
                throw_card(attacker, away_from_c, k.speed);
            }
            throw_card(c, away_from_a, k.speed);
        } else if (!attacker->isLive) {
            ps_at(k.effect, mid_x, mid_y, ATTACK_DEPTH - 2, 90);
            throw_card(attacker, away_from_c, k.speed);
            throw_card(c, away_from_c, k.speed * 0.3);
            card_pop(c, k.pop);
            if (dlevel >= 2) ps_at(1, mid_x, mid_y, ATTACK_DEPTH - 2, 90, away_from_c);
        } else {
            throw_card(c, away_from_a, k.speed);
            throw_card(attacker, away_from_a, k.speed * 0.3);
            card_pop(attacker, k.pop);
        }
    }

    battle_view_get().shake_at_least(5);
    const int level = damage_level_get(damage);
    if (level >= 1) {
        // The pitch climbs by 0.2 a level: 1.0 at level 1, 1.4 at level 3.
        const double pitch = level == 1 ? 1.0 : 1.0 + 0.2 * (level - 1);
        sfx_play_pitch("snd_retro_bump_hit_beep_short_16", pitch);
        if (level >= 2) sfx_play_pitch("snd_card_draw", pitch);
    }
    if (level >= 5) {
        sfx_play("snd_retro_explosion_LoFi_03", true);
        battle_view_get().shake(10);
        // With no fighters named, every card still on either line trembles; the fallen have
        // already left theirs.
        shake_bystanders(bs, nullptr, nullptr, 30);
    }
}

// The volley lands: every target, from the last to the first.
void volley_land(battle_state& bs, run_state& run, const card_ref& src_h, bool src_enemy, const card_list& targets,
                 int value) {
    int last = 1;
    // Each death is pushed to the front of the queue, so walking backwards leaves the first
    // target's DEAD turn ahead of the later ones.
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        obj_card* t = it->get();
        if (!t) continue;
        obj_card* src = src_h.get();
        // Each target starts again from the full value, so a BULLETPROOF halving affects that
        // target alone.
        int damage = value;
        if (has_cc(t, CC_TYPE::BULLETPROOF)) damage = (damage + 1) / 2;
        last = damage;
        const int hp_before = t->total_hp;
        const int dealt = card_hit(bs, src, t, damage, true);
        const int over = dealt - hp_before;
        if (over > 0) {
            // If the source is gone, its side decides the direction: down for an enemy's skill, up
            // for the player's.
            const double dir = src ? point_direction(src->x, src->y, t->x, t->y) : (src_enemy ? 270 : 90);
            iq_over_damage(bs, run, src, over, t->x, t->y, dir, false, src_enemy);
        }
        inst_shake(t, damage / 10.0, 20);
        const bool died = !t->isLive;
        if (died) queue_dead(bs, t);
        if (dealt > 0) raise_hit(bs, t);
        if (died && src) raise_kill(bs, src, t, false);
    }
    // The pitch follows the damage to the first target that still exists, held between 1 and 100:
    // 1 gives 0.9, 10 gives 1.0, and 100 or more gives 2.0.
    const int d = std::clamp(last, 1, 100);
    sfx_play_pitch("snd_hit_up", 0.9 + (d - 1) * 1.1 / 99);
}

}  // namespace

void obj_skill_attack::on_draw() {
    // The drawing colour and alpha are shared by whatever draws next, so they are saved here and
    // put back at the end.
    const plat::color col = plat::draw_get_color();
    const double a = plat::draw_get_alpha();
    // At the scale of 8/3 set by card_attack_skill the radius is about 21, with a halo of about 38
    // and a white core of about 11.
    const double r = 8 * image_xscale;
    plat::draw_set_color(color);
    plat::draw_set_alpha(0.35);
    plat::draw_circle(x, y, r * 1.8, false);
    plat::draw_set_alpha(1);
    plat::draw_circle(x, y, r, false);
    plat::draw_set_color(plat::c_white);
    plat::draw_circle(x, y, r * 0.5, false);
    plat::draw_set_color(col);
    plat::draw_set_alpha(a);
}

// ---- over-damage -------------------------------------------------------------------------------

int iq_over_damage(battle_state& bs, run_state& run, obj_card* dealer, int over, double x, double y,
                   double direction, bool count_lose, bool dealer_enemy) {
    if (over <= 0) return 0;
    // A dealer may have been destroyed before its damage lands; dealer_enemy then names the side.
    const bool isEnemy = dealer ? dealer->isEnemy : dealer_enemy;
    const std::string word = text_get(TEXT_SECTION::UI, "iq", "지능");
    auto* t = plat::create<obj_iq_up>(x, y, DAMAGE_NUMBER_DEPTH);
    t->direction = direction;
    t->speed = 36;
    t->friction = 3;
    int shown = over;
    if (!isEnemy) {
        // The player's surplus passes through iq_calc and iq_gain_over_deal, and the amount shown
        // and returned is the one that comes out, which may differ from over. An enemy's surplus
        // is charged to the run as it is.
        shown = int(iq_gain_over_deal(run, iq_calc(run, over)));
        t->text = text_value_create("{0} +{1}", {{"0", word}, {"1", shown}});
        t->text_color = global.text_color_red;
    } else {
        iq_use(run, bs, over);
        if (count_lose) run.total_iq_lose += over;
        t->text = text_value_create("{0} -{1}", {{"0", word}, {"1", over}});
        t->text_color = global.text_color_rare_blue;
    }
    return shown;
}

// ---- hits --------------------------------------------------------------------------------------

void card_hp_down(battle_state& bs, obj_card* card, int damage) {
    if (!card) return;
    // Health may end below zero, as 5 less 12 is -7, but a card already at zero or less is not
    // lowered again; it still gets its number. hp drops by the same amount as total_hp, which
    // keeps the difference between them. Falling here only clears isLive; queue_dead and card_dead
    // do the rest.
    if (card->total_hp > 0) {
        card->total_hp -= damage;
        card->hp -= damage;
        if (card->total_hp <= 0) card->isLive = false;
        if (damage > 0) ++bs.act_cnt;
    }
    auto* n = plat::create<obj_damage_new>(card->x, card->y, DAMAGE_NUMBER_DEPTH);
    n->inst = plat::handle_base(card);
    n->value = -damage;
}

int card_hit(battle_state& bs, obj_card* striker, obj_card* struck, int damage, bool isSkill) {
    if (!struck) return 0;
    // PROTECT swallows one whole hit, whatever its size. The damage becomes 0 before anything else
    // looks at it, so a blocked blow neither poisons nor raises HIT triggers in the callers,
    // though a 0 still floats up.
    if (damage > 0 && struck->isCcProtect) {
        cc_delete(bs, struck, CC_TYPE::PROTECT);
        damage = 0;
        sfx_play("snd_metal_ting2", true);
    }
    card_hp_down(bs, struck, damage);
    // Poison kills by clearing isLive and leaves the remaining health as it is, so such a kill
    // yields no surplus. It needs a melee blow that got through, spares bosses, and is used up by
    // the kill.
    if (!isSkill && damage > 0 && !struck->isBoss && striker && has_cc(striker, CC_TYPE::POISON)) {
        struck->isLive = false;
        inst_ps_create(struck, 7, 60, -1);
        cc_delete(bs, striker, CC_TYPE::POISON);
    }
    if (striker && !striker->isEnemy) {
        // These tests take the full blow, not the health it removed. One blow can earn several:
        // 1000 also passes the tests for 100 and 500.
        if (damage == 777) plat::achievement_set("DEAL_777_DAMAGE");
        if (damage >= 100) plat::achievement_set("DEAL_100_DAMAGE");
        if (damage >= 500) plat::achievement_set("DEAL_500_DAMAGE");
        if (damage >= 1000) plat::achievement_set("DEAL_1000_DAMAGE");
        if (damage >= 5000) plat::achievement_set("DEAL_5000_DAMAGE");
    }
    return damage;
}

// ---- attacks -----------------------------------------------------------------------------------

void card_attack(battle_state& bs, obj_card* attacker, obj_card* target) {
    // No lunge means no attack_land to set the delay, so it is cleared here.
    if (!attacker || !target) {
        bs.delay = 0;
        return;
    }
    attacker->depth = ATTACK_DEPTH;
    // The lunge stops at four fifths of the way: from x 100 towards x 300 it ends at 260.
    const double dx = attacker->x + (target->x - attacker->x) * 0.8;
    const double dy = attacker->y + (target->y - attacker->y) * 0.8;
    obj_mover* m = inst_move(attacker, attacker->x, attacker->y, dx, dy, speed_frames(bs, 12, 7, 3),
                             ANIMATION_CURVE_TYPE::EASE_OUT);
    const card_ref att_h(attacker), tgt_h(target);
    // The mover calls back however it ends: a card destroyed mid-lunge still lets the queue go.
    m->onDestroyScript = [att_h, tgt_h](const nlohmann::json&) { attack_land(att_h, tgt_h); };
}

void card_attack_skill(battle_state& bs, obj_card* source, const card_list& targets, int value) {
    if (!source) return;
    // Targets already fallen are dropped before launch; with none left there are no shots and no
    // alarm.
    card_list live;
    for (const card_ref& h : targets)
        if (obj_card* t = h.get(); t && t->isLive) live.push_back(h);
    if (live.empty()) return;
    source->depth = SKILL_SOURCE_DEPTH;
    const int flight = speed_frames(bs, 25, 12, 7);
    std::vector<plat::handle_base> shots;
    for (const card_ref& h : live) {
        obj_card* t = h.get();
        auto* s = plat::create<obj_skill_attack>(source->x, source->y, PROJECTILE_DEPTH);
        s->image_xscale = s->image_yscale = 8.0 / 3.0;
        if (source->isEnemy) s->color = plat::make_color_rgb(190, 90, 255);
        // A shot flies to where its target stands now and does not follow it if it moves.
        inst_move(s, source->x, source->y, t->x, t->y, flight, ANIMATION_CURVE_TYPE::EASE_OUT);
        shots.emplace_back(s);
    }
    const card_ref src_h(source);
    // Kept as a value because the source may be gone when the volley lands, and its side is still
    // needed.
    const bool src_enemy = source->isEnemy;
    script_alarm([src_h, src_enemy, live, value, shots](const nlohmann::json&) {
        // The shots are removed before the battle is looked up, so they disappear even when no
        // battle is on screen any more.
        for (const plat::handle_base& s : shots) s.destroy();
        battle_view& v = battle_view_get();
        if (battle_state* b = v.battle_shown()) volley_land(*b, *v.run_shown(), src_h, src_enemy, live, value);
    }, NONE_VALUE, flight + 1);
}

// ---- death, summon, draw -----------------------------------------------------------------------

void card_dead(battle_state& bs, obj_card* card) {
    if (!card) return;
    inst_ps_create_st(card, 3, 60, -1);
    card->isDead = true;
    // The place of death must be stored before card_hide moves the card away.
    card->dead_x = card->x;
    card->dead_y = card->y;
    // This call also unregisters the triggers, which queue_dead left in place.
    card_list_delete(bs, card, true);
    card_hide(card);
    ++bs.act_cnt;
}

void card_summon_effect(obj_card* card) {
    if (!card) return;
    inst_ps_create(card, 8, 60, 1);
    // Grows from nothing to 0.7 in 15 frames, then settles at 0.6 in 7 more.
    card->card_scale = 0;
    inst_var_set_changer(card, "card_scale", 0.7, 15);
    const card_ref keep(card);
    script_alarm([keep](const nlohmann::json&) {
        if (obj_card* k = keep.get()) inst_var_set_changer(k, "card_scale", 0.6, 7);
    }, NONE_VALUE, 15);
}

card_list card_summon(battle_state& bs, const run_state& run, obj_card* source, int card_index, int count, int slot,
                      int atk, int hp) {
    card_list made;
    if (!source) return made;
    const bool isEnemy = source->isEnemy;
    const int type = isEnemy ? CARD_TYPE::ENEMY : CARD_TYPE::CHARA;
    card_list& line = bs.line_get(isEnemy);
    // A skill ignores the given slot and adds at the end of the line. A tool does so only when no
    // slot is given, and a unit then places the newcomer to its right: from slot 2 it asks for
    // slot 3.
    if (source->card_type == CARD_TYPE::SKILL) slot = int(line.size());
    else if (source->card_type != CARD_TYPE::TOOL && slot == NONE_VALUE) slot = source->arr_index + 1;
    if (slot == NONE_VALUE) slot = int(line.size());
    // Newcomers start from the slot to the left. For slot 0 this asks for -1, which
    // card_arr_xy_get accepts.
    const auto [sx, sy] = card_arr_xy_get(type, slot - 1);
    for (int i = 0; i < count; ++i) {
        // Checked again for each copy, because the ones just made take up room: some may be
        // summoned and the rest refused, each with a message.
        if (card_field_full_check(bs, isEnemy)) {
            msg_create(text_get(TEXT_SECTION::UI, "full_field", "필드가 가득찼습니다"));
            continue;
        }
        obj_card* c = card_create_obj(sx + i, sy, type, card_index, {slot, false});
        if (!c) continue;
        if (atk != NONE_VALUE) c->atk = atk;
        if (hp != NONE_VALUE) c->hp = hp;
        if (!isEnemy && bs.isStart) {
            // Three points of attack and health for each SOUL, so 2 SOUL give 6. This and the
            // overrides above must be in place before card_stat_update runs.
            c->atk_bonus = c->hp_bonus = 3 * run.resource_get(RESOURCE_TYPE::SOUL);
        }
        card_stat_update(*c);
        card_summon_effect(c);
        made.push_back(card_ref(c));
        ++bs.act_cnt;
    }
    // The pitch follows the number asked for, not the number that fitted: 3 gives 1.4.
    sfx_play_pitch("snd_card_summon", 1 + (count - 1) * 0.2);
    // Replaces the side's previous summon list, even with an empty one when the field was full. A
    // null source returns earlier and leaves the old list alone.
    bs.summon_get(isEnemy) = made;
    return made;
}

void card_draw(battle_state& bs, int count, bool isEffect) {
    // DRAW_PLUS on the player's line raises every call: a draw of 2 with a count of 1 queues 3. No
    // card moves here; each draw is a turn of its own, placed ahead of those already waiting.
    count += card_field_cc_cnt_get(bs, false, CC_TYPE::DRAW_PLUS);
    for (int i = 0; i < count; ++i) {
        turn_st t;
        t.turn_type = TURN_TYPE::CARD_DRAW;
        t.isEffect = isEffect;
        turn_push_front(bs.turn_arr, std::move(t));
    }
}
