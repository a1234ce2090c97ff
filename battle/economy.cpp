/*
 * Changes the run's and the battle's stores of value: IQ, kept in run.hp, dia, kept in bs.mana,
 * and the resource counters. The rules are applied to the state first, and the battle view is told
 * of IQ and resource changes only when it shows this very run, so the same code works with no
 * screen. Losing the last IQ ends the battle from here, and score feeds back into the other
 * resources through a nested gain.
 */
#include "battle/economy.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "battle/battle_view.h"
#include "battle/hand.h"
#include "battle/status.h"
#include "cardview/cardview.h"
#include "catalogues/codes.h"
#include "core/click_manager.h"
#include "core/draw_kit.h"
#include "core/effects.h"
#include "core/sound_manager.h"
#include "core/text.h"
#include "core/tween.h"
#include "core/widgets.h"
#include "platform/draw.h"
#include "platform/system.h"
#include "platform/particles.h"
#include "platform/text.h"

namespace {

void unknown_resource_log(int resource_type) {
    // Static, so each unknown code is logged once for the life of the program, however often it is
    // gained.
    static std::set<int> logged;
    if (logged.insert(resource_type).second)
        plat::log_line("resources: no resource code " + std::to_string(resource_type) + ", nothing gained");
}

}  // namespace

// ---- IQ ----------------------------------------------------------------------------------------
double iq_gain(run_state& run, double amount) {
    const double before = run.hp;
    // A gain never lowers IQ, also when the maximum fell below it.
    run.hp = std::max(before, std::min(before + std::max(0.0, amount), run.max_hp));
    run.total_iq_gain += run.hp - before;
    if (battle_view_get().shows(run)) battle_view_get().iq_gained(before, run.hp);
    return run.hp - before;
}

double iq_gain_over_deal(run_state& run, double amount) {
    // The cap is 9 plus the BOOK counter: with 2 BOOK, 15 becomes 11. The capped amount is
    // returned rather than the real gain, so near the maximum the answer can be larger than what
    // was added to IQ.
    const double cut = std::min(amount, 9.0 + run.resource_get(RESOURCE_TYPE::BOOK));
    iq_gain(run, cut);
    return cut;
}

double iq_use(run_state& run, battle_state& bs, double amount) {
    const double before = run.hp;
    // The inner max keeps the upper bound at zero or above, since std::clamp is undefined when its
    // bounds cross. Using 8 at 5 IQ takes 5, and only those 5 enter the total.
    const double taken = std::clamp(amount, 0.0, std::max(0.0, before));
    run.hp = before - taken;
    run.total_iq_use += taken;
    if (run.hp <= 0) {
        run.hp = 0;
        game_over_request(run, bs);
    }
    if (run.hp != before && battle_view_get().shows(run)) battle_view_get().iq_changed(before, run.hp);
    return taken;
}

void game_over_request(run_state& run, battle_state& bs) {
    if (run.isGameover) return;
    if (battle_view_get().shows(run)) {
        battle_view_get().game_over();
        // The view may have set the flag itself; in that case it has handled the end and the
        // fallback below must not run on top of it.
        if (run.isGameover) return;
    }
    // Without the run flow (tests, a half-built run) the battle still stops for good.
    run.isGameover = true;
    bs.turn_arr.clear();
    bs.isEnd = bs.isBattle = true;
}

// ---- dia -------------------------------------------------------------------------------------------

void mana_use(battle_state& bs, obj_card* card) {
    if (!card) return;
    // ICE makes the use free: the break sound plays and no dia is taken.
    if (cc_has(*card, CC_TYPE::ICE)) {
        sfx_play("snd_ice_break");
        return;
    }
    bs.mana = std::max(0, bs.mana - std::max(0, card->cost));
}

// Discards one random other hand card as payment and returns it. Null means that the card has no
// POVERTY or that no other live card is in the hand. The pick draws on the battle's own rng.
obj_card* mana_poor(battle_state& bs, obj_card* card) {
    if (!card || !cc_has(*card, CC_TYPE::POVERTY)) return nullptr;
    card_list others;
    for (const card_ref& h : bs.hand_arr)
        if (obj_card* c = h.get(); c && c != card) others.push_back(h);
    if (others.empty()) return nullptr;
    bs.rng.shuffle(others);
    obj_card* victim = others.front().get();
    hand_discard(bs, victim);
    return victim;
}

int cost_up_calc(int price, int now_stage) {
    // Raises the price by one sixtieth per stage, rounded up: 50 at stage 7 is 3350 / 60, which
    // gives 56. The product is 64-bit so that it cannot overflow int. Negative values use plain
    // division, which cuts toward zero and so also rounds up.
    const int64_t n = int64_t(price) * (60 + now_stage);
    return int(n >= 0 ? (n + 59) / 60 : n / 60);
}

int cost_up_calc(const run_state& run, int price) { return cost_up_calc(price, run.now_stage); }

// ---- resources -------------------------------------------------------------------------------------

void resource_gain(run_state& run, battle_state& bs, int resource_type, int amount) {
    int* counter = run.resource_ref(resource_type);
    if (!counter) {
        unknown_resource_log(resource_type);
        return;
    }
    // The bonus is added before the counter changes, so it also counts toward the score total, the
    // conversion below and the amount shown.
    if (resource_type == RESOURCE_TYPE::SCORE) amount += card_field_cc_cnt_get(bs, false, CC_TYPE::GENIUS);
    *counter += amount;

    // FAITH joins the totals of combat units as POWER and HEART join every unit's, so it
    // refreshes them too.
    if (resource_type == RESOURCE_TYPE::POWER || resource_type == RESOURCE_TYPE::HEART ||
        resource_type == RESOURCE_TYPE::FAITH || resource_type == RESOURCE_TYPE::SOUL)
        for (obj_card* c : plat::all<obj_card>())
            if (c->card_type == CARD_TYPE::CHARA || c->card_type == CARD_TYPE::DECK_CHARA) card_stat_update(*c, &run);

    if (resource_type == RESOURCE_TYPE::SCORE) {
        run.total_resource_score += amount;
        static constexpr int others[] = {RESOURCE_TYPE::POWER, RESOURCE_TYPE::HEART, RESOURCE_TYPE::TARVISH,
                                         RESOURCE_TYPE::GOLD,  RESOURCE_TYPE::BOOK,  RESOURCE_TYPE::FAITH,
                                         RESOURCE_TYPE::SKULL, RESOURCE_TYPE::SOUL};
        if (*counter >= 10) {
            // Each full ten becomes one random other resource: a counter of 23 is cut to 3 and
            // gives two. The list leaves out SCORE, so the nested call cannot convert again. The
            // bounds 0 to 7 must match its eight entries.
            const int k = *counter / 10;
            *counter -= 10 * k;
            for (int i = 0; i < k; ++i) resource_gain(run, bs, others[bs.rng.irandom_range(0, 7)], 1);
        }
    }

    // Comes after the nested gains, so the view hears of converted resources before the score that
    // produced them.
    if (battle_view_get().shows(run)) battle_view_get().resource_gained(resource_type, amount);
}

// ---- growth counters -----------------------------------------------------------------------------


