// The game room's side of the rules: its answer to what the rules ask of the screen, and the
// forms of the rules without a state, which act on the game room's battle and run (nothing
// happens without a game-room manager). The rules themselves take the state they change; only
// this file, the manager and the room's screens reach the manager.

#include <algorithm>

#include "battle/battle_view.h"
#include "battle/drop.h"
#include "battle/game_manager.h"
#include "battle/passive.h"
#include "battle/status.h"
#include "core/sound_manager.h"

// ---- the game room's view ---------------------------------------------------------------------

namespace {

// Answers for the game room's manager while one exists, and shows nothing without one.
class game_room_view : public battle_view {
public:
    bool shows(const battle_state& bs) const override;
    bool shows(const run_state& run) const override;
    void buff_sound(bool isEnemy) override;
};

bool game_room_view::shows(const battle_state& bs) const {
    const obj_game_manager* gm = game_manager();
    return gm && &gm->battle == &bs;
}

bool game_room_view::shows(const run_state& run) const {
    const obj_game_manager* gm = game_manager();
    return gm && &gm->run == &run;
}

void game_room_view::buff_sound(bool isEnemy) {
    obj_game_manager* gm = game_manager();
    if (!gm) return;
    double& pitch = isEnemy ? gm->enemy_buff_pitch : gm->player_buff_pitch;
    int& timer = isEnemy ? gm->enemy_buff_pitch_timer : gm->player_buff_pitch_timer;
    if (sfx_play_pitch("snd_buff", pitch)) {
        pitch += 0.1;
        timer = 60;
    }
}

}  // namespace

battle_view& battle_view_get() {
    static game_room_view view;
    return view;
}

// ---- the rules on the game room's state -------------------------------------------------------

void card_drag_drop(obj_card* card) {
    if (!game_room_check()) return;
    obj_game_manager* gm = game_manager();
    card_drag_drop(gm->battle, gm->run, card);
}

void card_interact_check(obj_card* card, obj_card* other) {
    if (!game_room_check()) return;
    obj_game_manager* gm = game_manager();
    card_interact_check(gm->battle, gm->run, card, other);
}

bool card_spell_consume(const tool_target_st& target, obj_card* tool) {
    obj_game_manager* gm = game_manager();
    if (!gm) {
        card_type_move_all(CARD_TYPE::TOOL);
        return false;
    }
    return card_spell_consume(gm->battle, gm->run, target, tool);
}

int passive_trigger(obj_card* card, int trigger, int wait, const trigger_extra_st& extra) {
    obj_game_manager* gm = game_manager();
    return gm ? passive_trigger(gm->battle, card, trigger, wait, extra) : 0;
}

int passive_trigger_type(obj_card* card, int trigger, int code, int wait) {
    obj_game_manager* gm = game_manager();
    return gm ? passive_trigger_type(gm->battle, card, trigger, code, wait) : 0;
}

void passive_trigger_total(obj_card* card, int kind) {
    if (obj_game_manager* gm = game_manager()) passive_trigger_total(gm->battle, card, kind);
}

void passive_execute(obj_card* holder) {
    if (obj_game_manager* gm = game_manager()) passive_execute_ext(gm->battle, gm->run, holder, {});
}

void cc_add(obj_card* source, obj_card* card, int cc_type) {
    if (obj_game_manager* gm = game_manager()) cc_add(gm->battle, source, card, cc_type);
}

void cc_delete(obj_card* card, int cc_type) {
    if (obj_game_manager* gm = game_manager()) {
        cc_delete(gm->battle, card, cc_type);
    } else if (card) {
        if (auto it = std::find(card->cc_arr.begin(), card->cc_arr.end(), cc_type); it != card->cc_arr.end())
            card->cc_arr.erase(it);
        cc_update(*card);
    }
}

void stat_effect_apply(const obj_card* holder, const effect_st& effect, const card_list& targets) {
    if (obj_game_manager* gm = game_manager()) stat_effect_apply(gm->battle, gm->run, holder, effect, targets);
}
