/*
 * Carries cards through a turn: from the draw pile to the hand, and from there to the field, the
 * grave or another pile. turn_start restores mana and schedules the deal, and turn_end empties the
 * hand and leads back to turn_start. A summon without a victim is completed at once by
 * hand_card_summon_sub, while one with a victim leaves a DEAD entry at the front of the turn
 * queue. List changes are made directly and the flights only show them, except in hand_discard,
 * where the pile is joined after the animation. Delayed callbacks fetch the battle and their card
 * afresh, since either may be gone by the time they run.
 */
#include "battle/hand.h"

#include <algorithm>
#include <cmath>

#include "battle/battle_view.h"
#include "battle/resource.h"
#include "battle/combat.h"
#include "battle/economy.h"
#include "battle/passive.h"
#include "battle/status.h"
#include "battle/turn.h"
#include "catalogues/catalogues.h"
#include "core/click_manager.h"
#include "core/effects.h"
#include "core/float_text.h"
#include "core/looks_random.h"
#include "core/msg.h"
#include "core/sound_manager.h"
#include "core/text.h"
#include "core/tween.h"
#include "core/widgets.h"
#include "platform/draw.h"
#include "platform/particles.h"

namespace {

bool has_cc(const card_inst_st& c, int cc) {
    return std::find(c.cc_arr.begin(), c.cc_arr.end(), cc) != c.cc_arr.end();
}

// Where a card that left the hand waits: a puff where it stopped, then out of sight.
void park_with_puff(obj_card* c) {
    if (!c) return;
    // The puff has to be made before the coordinates are overwritten, or it would appear at the
    // parking place. The card object lives on, as the piles still refer to it.
    ps_create_at(c->x, c->y, -150, 5, 30, -1);
    c->x = CARD_PARK_X;
    c->y = CARD_PARK_Y;
}

// Tweens a card to the grave button and parks it when it arrives.
void fly_to_grave(obj_card* c, int frames) {
    const auto [gx, gy] = grave_button_xy_get();
    obj_mover* m = inst_move(c, c->x, c->y, gx, gy, frames, ANIMATION_CURVE_TYPE::EASE_OUT);
    if (!m) return;
    // The card may be destroyed during the flight, so the callback keeps a reference, not a
    // pointer. park_with_puff ignores the null that an expired one yields.
    const card_ref keep(c);
    m->onDestroyScript = [keep](const nlohmann::json&) { park_with_puff(keep.get()); };
}

void refuse_toast(std::string_view key, bool sound) {
    msg_create(text_get(TEXT_SECTION::UI, key));
    if (sound) sfx_play("snd_orlip_say_uung");
}

}  // namespace

// ---- the flying card --------------------------------------------------------------------------

void obj_card_prod_move::on_create() {
    // Only a show: its arc and time come from the looks generator.
    height = int(looks_irandom_range(100, 250));
    // Never 0, which matters because on_step divides by it.
    total_time = int(looks_irandom_range(35, 50));
    start_x = x;
    start_y = y;
    image_xscale = image_yscale = 2;
    sprite_index = "spr_card_bg07";
}

// The cosine turns even time into a slow start and a slow finish. The lift, height * 4 * s * (1 -
// s), is 0 at both ends and equals height halfway. With a height of 200, a quarter of the time
// gives s of about 0.146 and a lift of 100, and half the time gives 200. It is subtracted because
// y grows downwards.
void obj_card_prod_move::on_step() {
    const double t = double(now_time) / total_time;
    const double s = (1 - std::cos(M_PI * t)) / 2;
    x = start_x + (dest_x - start_x) * s;
    y = start_y + (dest_y - start_y) * s - height * 4 * s * (1 - s);
    // The count goes up after the move and the test is >, so the step where t is 1 still runs and
    // puts the card exactly on its destination.
    if (++now_time > total_time) destroy();
}

void obj_card_prod_move::on_draw() {
    // A small card back at a quarter of a face, so that scale 2 reads as a card in flight.
    plat::draw_sprite_ext(sprite_index, 0, x, y, image_xscale * 0.12, image_yscale * 0.12, 0,
                          plat::c_white, 1);
}

// ---- turns ------------------------------------------------------------------------------------

std::string turn_end_text_get(const battle_state& bs) {
    // With 3 of 5 turns left the label is followed by [3/5].
    return text_value_create("{0}[{1}/{2}]", {{"0", text_get(TEXT_SECTION::UI, "turn_end", "턴 종료")},
                                              {"1", bs.left_turn},
                                              {"2", bs.max_turn}});
}

// Everything after the refill runs on alarms: at battle speed 1 the deal is requested after 60
// frames and input returns after 110. The second count must stay above the first, or cards could
// be played before the deal.
void turn_start(battle_state& b, const run_state& run) {
    // No play before the turn's hand is dealt: a stage that starts as the game room opens
    // finds the room's input already on. An overlay open over the battle keeps its input.
    if (focus_type_get() == FOCUS_TYPE::BASE) click_set_active(false);
    auto* banner = plat::create<obj_prod_text>(0, 0, -290);
    banner->text = "Turn Start";
    // Mana is set, not added, so dia left over from the last turn is lost.
    b.mana = run.max_mana;
    // Walks the whole deck and not just the hand, so a changed cost is undone wherever the card
    // lies at the moment.
    for (const card_ref& h : b.deck_arr)
        if (obj_card* c = h.get()) c->cost = c->cost_origin;
    sfx_play("snd_ok_c_01");
    script_alarm([](const nlohmann::json&) {
        battle_view& v = battle_view_get();
        // The turn's hand is 5 cards plus the shop upgrades: 2 upgrades make it 7. The run is read
        // when the alarm fires.
        if (battle_state* bs = v.battle_shown()) card_draw(*bs, 5 + v.run_shown()->shop_card_draw_up_cnt, false);
    }, NONE_VALUE, speed_frames(b, 60, 30, 20));
    script_alarm([](const nlohmann::json&) { click_set_active(true); }, NONE_VALUE, speed_frames(b, 110, 70, 35));
    // The two counts are equal only until turn_end lowers left_turn, so the stage-start passives
    // fire on the first turn and not on later ones.
    if (b.left_turn == b.max_turn) passive_trigger(b, nullptr, CARD_TRIGGER_TYPE::STAGE_START, 0);
}

// Returns false, with nothing spent, when no turns are left. On success the next turn is either
// started or scheduled before it returns.
bool turn_end(battle_state& b, run_state& run) {
    sfx_play("snd_but");
    if (b.left_turn <= 0) {
        msg_create(text_get(TEXT_SECTION::UI, "not_enough_turn"));
        return false;
    }
    // Must happen before turn_start, which would otherwise still see left_turn equal to max_turn
    // and fire the stage-start passives again.
    --b.left_turn;
    // Longer at each speed than the 20, 10 or 3 frames hand_discard_all gives its cards, so the
    // grave flight is over before the next turn begins. An empty hand has nothing to wait for.
    const int wait = speed_frames(b, 60, 20, 5);
    click_set_active(false);
    if (!b.hand_arr.empty()) {
        hand_discard_all(b);
        script_alarm([](const nlohmann::json&) {
            battle_view& v = battle_view_get();
            if (battle_state* bs = v.battle_shown()) turn_start(*bs, *v.run_shown());
        }, NONE_VALUE, wait);
    } else {
        turn_start(b, run);
    }
    ++run.total_turn_end_cnt;
    return true;
}

// ---- draws --------------------------------------------------------------------------------------

void turn_card_draw(battle_state& b, run_state& run, const turn_st& entry) {
    const bool isEffect = entry.isEffect;
    // Expired references go first. Otherwise a pile holding only those would count as filled, and
    // the front card used further down would be null.
    std::erase_if(b.draw_arr, [](const card_ref& h) { return !h.get(); });
    if (b.draw_arr.empty()) {
        std::erase_if(b.discard_arr, [](const card_ref& h) { return !h.get(); });
        const int n = int(b.discard_arr.size());
        b.draw_arr = b.discard_arr;
        // The reshuffle uses the battle's own generator, so the order after a recycled grave still
        // follows from the seed.
        b.rng.shuffle(b.draw_arr);
        b.discard_arr.clear();
        const auto [gx, gy] = grave_button_xy_get();
        const auto [dx, dy] = draw_button_xy_get();
        // One flying card back stands for up to four cards, rounded up: 9 cards give 3 backs, and
        // an empty grave gives none.
        for (int i = 0; i < (n + 3) / 4; ++i) {
            auto* f = plat::create<obj_card_prod_move>(gx, gy, -151);
            f->dest_x = dx;
            f->dest_y = dy;
        }
        card_list_cnt_update();
    }
    // Both piles are empty, so nothing is drawn and neither the delay nor any passive is touched.
    if (b.draw_arr.empty()) return;

    obj_card* card = b.draw_arr.front().get();
    b.draw_arr.erase(b.draw_arr.begin());
    card->x = CARD_DECK_X;
    card->y = CARD_DECK_Y;
    // The card cannot be picked up while it travels; the alarm below hands control back after d
    // frames.
    card->isControllable = false;
    b.hand_arr.insert(b.hand_arr.begin(), card_ref(card));
    card_type_move_all(CARD_TYPE::HAND);

    const int d = speed_frames(b, isEffect ? 10 : 7, 5, 2);
    const card_ref keep(card);
    script_alarm([keep](const nlohmann::json&) {
        const battle_state* bs = battle_view_get().battle_shown();
        obj_card* c = keep.get();
        // Only a card still in the hand may be picked up.
        if (c && bs && card_list_contains(bs->hand_arr, c)) c->isControllable = true;
    }, NONE_VALUE, d);

    // Only draws marked as effects set off the card-draw passives and turn gold into IQ.
    if (isEffect) {
        passive_trigger(b, nullptr, CARD_TRIGGER_TYPE::CARD_DRAW, 0);
        const int gold = run.resource_get(RESOURCE_TYPE::GOLD);
        if (gold > 0) iq_gain(run, iq_calc(run, gold));
    }
    // One frame more than the alarm's count. At battle speed 1 that is 11 for an effect draw and 8
    // for a plain one.
    b.delay = d + 1;
    battle_view_get().card_draw_sound(isEffect, b.battle_speed == 1);
}

// ---- hand summon ---------------------------------------------------------------------------------

int hand_summon_slot_get(const battle_state& bs, double px, double py) {
    // Picks the living field card nearest to the point in both axes, then compares x alone to
    // choose a side. If that card has index 2, a point to its left gives slot 2, and one to its
    // right or level with it gives 3. An empty field gives 0.
    const obj_card* nearest = nullptr;
    double best = 0;
    for (const card_ref& h : bs.chara_arr) {
        const obj_card* c = h.get();
        if (!c) continue;
        const double dist = std::hypot(c->x - px, c->y - py);
        if (!nearest || dist < best) {
            nearest = c;
            best = dist;
        }
    }
    if (!nearest) return 0;
    return px < nearest->x ? std::max(0, nearest->arr_index) : nearest->arr_index + 1;
}

// All refusals come before any payment, so a refused card keeps its place, its cost and the
// player's dia, and the hand is merely laid out again. True means the summon was carried out or,
// with a victim, queued.
bool hand_card_summon(battle_state& b, run_state& run, obj_card* card, obj_card* victim) {
    if (!card || card->card_type != CARD_TYPE::DECK_CHARA) return false;
    auto refuse = [](std::string_view key, bool sound) {
        refuse_toast(key, sound);
        card_type_move_all(CARD_TYPE::HAND);
        return false;
    };
    if (has_cc(*card, CC_TYPE::SACRIFICE) && !victim) return refuse("need_victim", false);
    // The victim gives up its place, so a field of 7 still accepts a summon that has one but
    // refuses a summon that has none.
    if (int(b.chara_arr.size()) >= (victim ? 8 : 7)) return refuse("full_field", true);
    if (has_cc(*card, CC_TYPE::POVERTY)) {
        // The card being played is still in hand_arr here, so a size of 2 means there is one other
        // card to give up.
        if (b.hand_arr.size() < 2) return refuse("not_enough_discard", true);
        mana_poor(b, card);
    } else {
        // At least one dia (none when frozen), whatever the card's cost; never below 0.
        if (b.mana < (has_cc(*card, CC_TYPE::ICE) ? 0 : 1)) return refuse("not_enough_dia", true);
        mana_use(b, card);
        b.mana = std::max(0, b.mana);
    }
    for (int cc : card->cc_arr)
        if (cc == CC_TYPE::DECOMPO) {
            turn_st t;
            t.turn_type = TURN_TYPE::DECOMPO;
            t.inst = card_ref(card);
            // Pushed to the front before the DEAD entry of the victim path, which is pushed later
            // and so ends up ahead of this one.
            turn_push_front(b.turn_arr, std::move(t));
        }
    // Resets the cost only once it has been paid, so the card enters its pile at its original
    // price.
    card->cost = card->cost_origin;
    int slot = hand_summon_slot_get(b, plat::mouse_x(), plat::mouse_y());
    if (!victim) {
        sfx_play("snd_card_flip");
        // Here the callee takes the card out of the hand. With a victim that is done below
        // instead, which is why hand_card_summon_sub skips the move whenever it is given one.
        hand_card_summon_sub(b, run, card, nullptr, slot);
        return true;
    }
    hand_card_move(b, card, has_cc(*card, CC_TYPE::EXHAUST) ? CARD_LIST_TYPE::EXHAUST : CARD_LIST_TYPE::DISCARD);
    card_type_move_all(CARD_TYPE::HAND);
    // The pointer's slot is dropped: the newcomer takes the place of the victim. The index is
    // stored in the entry because the victim may be gone when it is needed.
    slot = victim->arr_index;
    sfx_play("snd_claw");
    turn_st t;
    t.turn_type = TURN_TYPE::DEAD;
    t.inst = card_ref(card);
    t.inst_feed = card_ref(victim);
    t.summon_arr_index = slot;
    turn_push_front(b.turn_arr, std::move(t));
    return true;
}

// Puts a new field card on the board and copies the hand card's stats and effects to it; the hand
// card itself lives on in its pile. Returns nullptr if there is no card or the new one cannot be
// made.
obj_card* hand_card_summon_sub(battle_state& bs, run_state& run, obj_card* card, obj_card* victim, int slot) {
    if (!card) return nullptr;
    const auto [x, y] = card_arr_xy_get(CARD_TYPE::CHARA, slot, 1);
    obj_card* n = card_create_obj(x, y, CARD_TYPE::CHARA, card->card_index, {slot, card->isGold});
    if (!n) return nullptr;
    if (card->rt_change_type != NONE_VALUE) card_resource_type_change(*n, card->rt_change_type);
    n->atk = card->atk;
    n->atk_bonus = card->atk_bonus;
    n->hp = card->hp;
    n->hp_bonus = card->hp_bonus;
    n->cc_arr = card->cc_arr;
    if (victim) {
        // The victim is destroyed before the offering lands: what it gives is taken now.
        const bool offering = has_cc(*victim, CC_TYPE::OFFERING);
        // Plain numbers are captured, not the victim, because it no longer exists when the alarm
        // fires 30 frames later. A victim with 3 attack and 4 health gives exactly those amounts,
        // and only if it had OFFERING.
        const int gift_atk = victim->total_atk, gift_hp = victim->total_hp;
        const card_ref keep(n);
        script_alarm([keep, offering, gift_atk, gift_hp](const nlohmann::json&) {
            obj_card* c = keep.get();
            if (!c) return;
            if (offering) {
                stat_up(c, STAT_TYPE::ATK, gift_atk);
                stat_up(c, STAT_TYPE::HP, gift_hp);
            }
            card_stat_update(*c);
            cc_update(*c);
        }, NONE_VALUE, 30);
    }
    card_stat_update(*n);
    cc_update(*n);
    if (!victim) {
        hand_card_move(bs, card, has_cc(*card, CC_TYPE::EXHAUST) ? CARD_LIST_TYPE::EXHAUST : CARD_LIST_TYPE::DISCARD);
        card_type_move_all(CARD_TYPE::HAND);
    }
    card_type_move_all(CARD_TYPE::CHARA);
    sfx_play(victim ? "snd_pickup_collect_beep_11" : "snd_card_summon");
    card_summon_effect(n);
    // The key joins type and index with a colon and takes both from the new card, so uses are
    // counted under its field type and not under DECK_CHARA.
    ++run.total_card_use_cnt_st[std::to_string(n->card_type) + ":" + std::to_string(n->card_index)];
    // Input stays off for 20 frames so that nothing is played before the summon passives. The
    // alarm turns it on again even if the card has died meanwhile.
    click_set_active(false);
    const card_ref keep(n);
    script_alarm([keep](const nlohmann::json&) {
        click_set_active(true);
        battle_state* b = battle_view_get().battle_shown();
        if (obj_card* c = keep.get(); c && b) passive_trigger_total(*b, c, CARD_TRIGGER_TYPE::SUMMON);
    }, NONE_VALUE, 20);
    return n;
}

// ---- leaving the hand -------------------------------------------------------------------------

void hand_card_move(battle_state& b, obj_card* card, int list_type) {
    // The card changes lists at once, while the flight is only for show. The pile count is
    // refreshed at frame 21, one after the 20-frame flight to the grave.
    if (!card) return;
    card_list_remove(b.hand_arr, card);
    card->isControllable = false;
    if (list_type == CARD_LIST_TYPE::DISCARD) {
        fly_to_grave(card, 20);
        script_alarm([](const nlohmann::json&) { card_list_cnt_update(); }, NONE_VALUE, 21);
    } else {
        // A tween still running would go on moving the card after it was parked, so it is ended
        // first.
        inst_move_end(card);
        park_with_puff(card);
    }
    // A list type without a pile gives null, and the card then simply leaves the hand.
    if (card_list* pile = b.pile_get(list_type)) card_list_push(*pile, card);
}

void hand_discard_all(battle_state& b) {
    click_set_active(false);
    const int f = speed_frames(b, 20, 10, 3);
    // Works from a copy because the hand is emptied before the loop. One count refresh, a frame
    // after the flights, covers all the cards.
    const card_list hand = b.hand_arr;
    b.hand_arr.clear();
    for (const card_ref& h : hand) {
        obj_card* c = h.get();
        if (!c) continue;
        card_list_push(b.discard_arr, c);
        fly_to_grave(c, f);
    }
    script_alarm([](const nlohmann::json&) { card_list_cnt_update(); }, NONE_VALUE, f + 1);
}

// Shows the card before it goes: it rises 250, is held, and only then joins the grave. At battle
// speed 1 that is 12 + 20 = 32 frames during which it is in neither the hand nor the discard pile,
// so code that counts cards in between will miss it.
void hand_discard(battle_state& bs, obj_card* card) {
    if (!card) return;
    card_list_remove(bs.hand_arr, card);
    card->isControllable = false;
    sfx_play("snd_card_draw2");
    const int rise = speed_frames(bs, 12, 8, 4);
    const int hold = speed_frames(bs, 20, 15, 7);
    obj_mover* m = inst_move(card, card->x, card->y, card->x, card->y - 250, rise, ANIMATION_CURVE_TYPE::EASE_OUT);
    const card_ref keep(card);
    auto after_rise = [keep, hold](const nlohmann::json&) {
        script_alarm([keep](const nlohmann::json&) {
            obj_card* c = keep.get();
            battle_state* b = battle_view_get().battle_shown();
            if (!c || !b) return;
            // A card with RECYCLE is handed to card_recycle instead, so it is neither parked nor
            // pushed to the grave here.
            if (has_cc(*c, CC_TYPE::RECYCLE)) {
                card_recycle(*b, c);
                return;
            }
            park_with_puff(c);
            card_list_push(b->discard_arr, c);
            card_list_cnt_update();
        }, NONE_VALUE, hold);
    };
    // If no mover was made, the hold starts straight away; otherwise the card would never reach a
    // pile.
    if (m)
        m->onDestroyScript = after_rise;
    else
        after_rise(NONE_VALUE);
}
