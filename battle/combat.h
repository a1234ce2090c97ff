#pragma once
// Combat: what happens to the units of the two lines in a battle.
//
// A melee attack is a lunge, an exchange (the strike, the target's strike-back, the splash of
// a smashing attacker, over-damage turned into IQ) and a knockback; a skill volley sends one
// projectile to each target and hits them all when they land. A unit brought to 0 HP leaves
// its line in the frame of the hit but keeps its trigger registration, so its own death
// reactions still fire: the `DEAD` entry queued for it raises them, and the `CARD_DESTROY`
// that follows hides it (`card_dead`). Summons by effects, revives and draw requests live here
// too. Everything an operation causes later goes to the front of the turn queue.
//
// Rules change the cards at once; the looks (lunges, shakes, numbers, particles, sounds) are
// started here and never decide anything. A melee attack spreads over frames through delayed
// calls that hold handles: when the attacker or the target is gone by then, the exchange does
// what it can with who is left and the queue's hold on the attack is released all the same.

#include <vector>

#include "battle/battle_state.h"
#include "battle/card.h"
#include "core/global.h"
#include "platform/engine.h"

// The hold an attack entry puts on the queue until the attack routine writes its real wait.
constexpr int ATTACK_HOLD = 9999;
// A hold whose release never comes ends after this many frames.
constexpr int ATTACK_HOLD_LIMIT = 120;

// The projectile of a skill volley (and of a stat copy): it only flies, and goes when the
// hits it carries resolve.
class obj_skill_attack : public plat::instance {
public:
    std::string_view object_name() const override { return "obj_skill_attack"; }
    void on_draw() override;
    plat::rect bbox() const override { return {0, 0, -1, -1}; }

    plat::color color = plat::make_color_rgb(255, 214, 90);
};

// Each takes the battle (and run) it changes. A melee attack and a volley spread over frames:
// what they do after their first frame acts on the battle on screen then (battle_view.h), and
// nothing once there is none.
//
// Starts a melee attack. The caller holds the queue (ATTACK_HOLD) right after calling; the
// attack writes the real wait when its lunge ends.
void card_attack(battle_state& bs, obj_card* attacker, obj_card* target);
// Starts a skill volley of `value` damage at each live card of `targets`.
void card_attack_skill(battle_state& bs, obj_card* source, const card_list& targets, int value);
// One hit: PROTECT, HP and the number, POISON; the damage dealt (0 when PROTECT took it).
int card_hit(battle_state& bs, obj_card* striker, obj_card* struck, int damage, bool isSkill = false);
// Lowers HP and shows the number.
void card_hp_down(battle_state& bs, obj_card* card, int damage);
// A card at 0 HP: out of its line and registry, hidden, ready to revive.
void card_dead(battle_state& bs, obj_card* card);
// The made cards, placed in the source's line (a full line refuses the rest with a toast).
card_list card_summon(battle_state& bs, const run_state& run, obj_card* source, int card_index, int count,
                      int slot = NONE_VALUE, int atk = NONE_VALUE, int hp = NONE_VALUE);
// The looks of a card entering a line.
void card_summon_effect(obj_card* card);
// Queues `count` draws (more with DRAW_PLUS on the player's line).
void card_draw(battle_state& bs, int count, bool isEffect = false);

// Over-damage into IQ: a player card's over-damage gains IQ (scaled, capped), an enemy card's
// costs it (counted as lost in melee when `count_lose`). The text flies from (x, y) along
// `direction`. `dealer_enemy` gives the side when the dealer is gone. Answers the amount shown.
int iq_over_damage(battle_state& bs, run_state& run, obj_card* dealer, int over, double x, double y,
                   double direction, bool count_lose, bool dealer_enemy = false);
