// The plainest forms of the stage routines the queue calls (battle/stage_calls.h); the stage
// flow replaces this file.

#include "battle/stage_calls.h"

#include "battle/game_manager.h"
#include "battle/passive.h"
#include "core/sound_manager.h"

namespace {

void decide(int result) {
    obj_game_manager* gm = game_manager();
    if (!gm) return;
    battle_state& bs = gm->battle;
    // A later call leaves the recorded result alone but still overwrites the pending wait with 5.
    if (bs.isEnd) {
        bs.delay = 5;
        return;
    }
    bs.isEnd = true;
    bs.battle_result = result;
    bs.delay = 10;
}

}  // namespace

void func_player_win() { decide(BATTLE_RESULT::WIN); }
void func_player_lose() { decide(BATTLE_RESULT::LOSE); }
void func_player_draw() { decide(BATTLE_RESULT::DRAW); }

void func_end() {
    obj_game_manager* gm = game_manager();
    if (!gm) return;
    battle_state& bs = gm->battle;
    for (card_list* line : {&bs.chara_arr, &bs.enemy_arr}) {
        // Iterates over a copy so that destroying a card cannot disturb the loop if the line
        // changes meanwhile.
        const card_list cards = *line;
        for (const card_ref& h : cards)
            if (obj_card* c = h.get()) card_destroy(c);
        line->clear();
    }
    // The taunt lists are emptied along with the lines so that they keep no references to
    // destroyed cards.
    bs.chara_taunt_arr.clear();
    bs.enemy_taunt_arr.clear();
    bs.isBattle = false;
}

void turn_card_draw(const turn_st& entry) {
    obj_game_manager* gm = game_manager();
    if (!gm) return;
    battle_state& bs = gm->battle;
    // The discard pile is recycled only once the draw pile is empty: with 0 to draw and 8
    // discarded, all 8 are shuffled in and 7 remain after this draw. If both are empty, the
    // function returns without a wait, trigger or sound.
    if (bs.draw_arr.empty()) {
        bs.draw_arr = bs.discard_arr;
        bs.rng.shuffle(bs.draw_arr);
        bs.discard_arr.clear();
    }
    if (bs.draw_arr.empty()) return;
    const card_ref r = bs.draw_arr.front();
    bs.draw_arr.erase(bs.draw_arr.begin());
    if (obj_card* c = r.get()) {
        // Placing the card at the deck and inserting it before the layout call makes it part of
        // the new hand layout, starting from the deck.
        c->x = CARD_DECK_X;
        c->y = CARD_DECK_Y;
        bs.hand_arr.insert(bs.hand_arr.begin(), r);
        card_type_move_all(CARD_TYPE::HAND);
        c->isControllable = true;
    }
    const int d = speed_frames(entry.isEffect ? 10 : 7, 5, 2);
    if (entry.isEffect) passive_trigger(nullptr, CARD_TRIGGER_TYPE::CARD_DRAW);
    // Set after the trigger, so this wait replaces one set during it; the extra frame outlasts the
    // computed duration.
    bs.delay = d + 1;
    sfx_play("snd_card_draw3", true);
}

void hand_discard(obj_card* card) {
    obj_game_manager* gm = game_manager();
    if (!gm || !card) return;
    card_list_remove(gm->battle.hand_arr, card);
    card->isControllable = false;
    card->x = CARD_PARK_X;
    card->y = CARD_PARK_Y;
    card_list_push(gm->battle.discard_arr, card);
    card_list_cnt_update();
}

void hand_card_summon_sub(obj_card* hand_card, obj_card* inst_feed, int slot) {
    obj_game_manager* gm = game_manager();
    if (!gm || !hand_card) return;
    // An explicit slot wins; otherwise the sacrificed unit's index is used, and without either the
    // slot stays NONE_VALUE.
    const int s = slot != NONE_VALUE ? slot : inst_feed ? inst_feed->arr_index : NONE_VALUE;
    obj_card* c = card_create_obj(hand_card->x, hand_card->y, CARD_TYPE::CHARA, hand_card->card_index,
                                  {s, hand_card->isGold});
    // The unit on the field is a separate object; the hand card itself goes to the discard pile
    // and can be drawn again.
    card_list_remove(gm->battle.hand_arr, hand_card);
    card_list_push(gm->battle.discard_arr, hand_card);
    card_list_cnt_update();
    if (c) passive_trigger_total(c, CARD_TRIGGER_TYPE::SUMMON);
}
