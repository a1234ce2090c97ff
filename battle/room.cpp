// The game room's side of the rules: its answer to what the rules ask of the screen, and the
// forms of the rules without a state, which act on the game room's battle and run (nothing
// happens without a game-room manager). The rules themselves take the state they change; only
// this file, the manager and the room's screens reach the manager.

#include <algorithm>

#include "battle/battle_end.h"
#include "battle/battle_view.h"
#include "battle/drop.h"
#include "battle/economy.h"
#include "battle/game_manager.h"
#include "battle/hand.h"
#include "battle/passive.h"
#include "battle/resource.h"
#include "battle/resource_hud.h"
#include "battle/stage.h"
#include "battle/status.h"
#include "battle/target.h"
#include "core/click_manager.h"
#include "core/effects.h"
#include "core/fade.h"
#include "core/sound_manager.h"
#include "core/text.h"
#include "core/tween.h"
#include "core/widgets.h"

namespace {

// The pointer leads into the manager and is good only as long as the manager exists, so callers
// fetch it anew instead of keeping it.
battle_state* room_battle() {
    obj_game_manager* gm = game_manager();
    return gm ? &gm->battle : nullptr;
}

}  // namespace

// ---- the game room's view ---------------------------------------------------------------------

namespace {

// Answers for the game room's manager while one exists, and shows nothing without one.
class game_room_view : public battle_view {
public:
    bool shows(const battle_state& bs) const override;
    bool shows(const run_state& run) const override;
    battle_state* battle_shown() const override { return room_battle(); }
    run_state* run_shown() const override {
        obj_game_manager* gm = game_manager();
        return gm ? &gm->run : nullptr;
    }
    void buff_sound(bool isEnemy) override;
    void card_draw_sound(bool isEffect, bool normal_speed) override;
    // Gated by game_room_check rather than by the manager's mere existence, unlike run_shown; the
    // dereference needs that check to pass only while there is a manager.
    run_state* run_counted() const override { return game_room_check() ? &game_manager()->run : nullptr; }
    obj_card_field* zone_get(int card_type) const override;
    // Layout code gets a usable width even without a manager, from the default cell constant.
    double cell_width() const override {
        const obj_game_manager* gm = game_manager();
        return gm ? gm->play_field.cell_width : CARD_CELL_WIDTH;
    }
    void pile_counts_show(int draw_cnt, int discard_cnt) override {
        if (obj_game_manager* gm = game_manager()) {
            gm->draw_cnt = draw_cnt;
            gm->discard_cnt = discard_cnt;
        }
    }
    void shake(double power) override {
        if (obj_game_manager* gm = game_manager()) gm->shake_power = power;
    }
    // Raises the shake but does not weaken it: at power 5 a request for 3 leaves 5 and one for 8
    // sets 8, whereas shake overwrites either way.
    void shake_at_least(double power) override {
        if (obj_game_manager* gm = game_manager()) gm->shake_power = std::max(gm->shake_power, power);
    }
    void iq_gained(double from, double to) override;
    void iq_changed(double from, double to) override { iq_labels_ease(from, to); }
    void resource_gained(int resource_type, int amount) override;
    void game_over() override { game_room_flow_get().game_over(); }
};

// Compares addresses, not contents, so a separate battle with equal values is not the one shown
// and should cause no screen effects.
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
    // References select one side's pitch and timer, so buffs on the two sides climb independently.
    double& pitch = isEnemy ? gm->enemy_buff_pitch : gm->player_buff_pitch;
    int& timer = isEnemy ? gm->enemy_buff_pitch_timer : gm->player_buff_pitch_timer;
    // The pitch moves only when the sound really played: starting from 1.0, the third played buff
    // sounds at 1.2. The timer restarts at 60 with each of them.
    if (sfx_play_pitch("snd_buff", pitch)) {
        pitch += 0.1;
        timer = 60;
    }
}

// Sound and particles come with every reported gain, but the labels move only when the value
// changed, so a gain that left IQ as it was does not make them pop.
void game_room_view::iq_gained(double from, double to) {
    sfx_play_pitch_rand("snd_beep_up");
    ps_create_at(1780, 700, -150, 4, 90, -2);
    if (to != from) iq_labels_ease(from, to);
}

// The rebuild must come first: a resource going from 0 to 1 has no row until then, and the
// floating amount is attached to existing rows.
void game_room_view::resource_gained(int resource_type, int amount) {
    resource_hud_create();
    resource_float_show(resource_type, amount);
}

// Answers nullptr without a manager, for other card types, or when the field's handle is empty, so
// callers must check the result.
obj_card_field* game_room_view::zone_get(int card_type) const {
    obj_game_manager* gm = game_manager();
    if (!gm) return nullptr;
    switch (card_type) {
    case CARD_TYPE::CHARA: return gm->inst_chara_field.get();
    case CARD_TYPE::ENEMY: return gm->inst_enemy_field.get();
    case CARD_TYPE::HAND: return gm->inst_hand_field.get();
    case CARD_TYPE::SKILL: return gm->inst_skill_field.get();
    default: return nullptr;
    }
}

void game_room_view::card_draw_sound(bool isEffect, bool normal_speed) {
    obj_game_manager* gm = game_manager();
    if (!gm) return;
    // The pitch is raised before the sound plays, so an effect draw already sounds 0.03 higher
    // itself; ordinary draws use the current pitch and leave it unchanged.
    if (isEffect) {
        gm->card_draw_pitch_timer = 40;
        gm->card_draw_pitch += 0.03;
    }
    if (normal_speed)
        sfx_play_pitch("snd_card_draw3", gm->card_draw_pitch);
    else
        sfx_play("snd_card_draw3", false, false);
}

}  // namespace

// One view, built on the first call, serves the whole program. It stores no manager and looks it
// up on each call, so it stays valid when the game room is left and entered again.
battle_view& battle_view_get() {
    static game_room_view view;
    return view;
}

// ---- the rules on the game room's state -------------------------------------------------------

void card_drag_drop(obj_card* card) {
    // Interaction from the pointer is held to game_room_check, not just to a manager being there;
    // the code below relies on it and uses the manager without a test.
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
    // Without a manager the answer is 0, the same as when no holder responded, so callers need no
    // separate case.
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
    // The empty context means no prepared targets and no summoned card, as both of its flags stay
    // false.
    if (obj_game_manager* gm = game_manager()) passive_execute_ext(gm->battle, gm->run, holder, {});
}

void cc_add(obj_card* source, obj_card* card, int cc_type) {
    if (obj_game_manager* gm = game_manager()) cc_add(gm->battle, source, card, cc_type);
}

void cc_delete(obj_card* card, int cc_type) {
    if (obj_game_manager* gm = game_manager()) {
        cc_delete(gm->battle, card, cc_type);
    } else if (card) {
        // Without a manager the status can still be taken off a card. Only the first match is
        // erased, so a card carrying the same status twice keeps one.
        if (auto it = std::find(card->cc_arr.begin(), card->cc_arr.end(), cc_type); it != card->cc_arr.end())
            card->cc_arr.erase(it);
        // The card is refreshed even if nothing was erased.
        cc_update(*card);
    }
}

void stat_effect_apply(const obj_card* holder, const effect_st& effect, const card_list& targets) {
    if (obj_game_manager* gm = game_manager()) stat_effect_apply(gm->battle, gm->run, holder, effect, targets);
}

void iq_gain(double amount) {
    if (obj_game_manager* gm = game_manager()) iq_gain(gm->run, amount);
}

double iq_gain_over_deal(double amount) {
    obj_game_manager* gm = game_manager();
    // The result is 0 without a manager, since no IQ was gained anywhere.
    return gm ? iq_gain_over_deal(gm->run, amount) : 0;
}

double iq_use(double amount) {
    obj_game_manager* gm = game_manager();
    return gm ? iq_use(gm->run, gm->battle, amount) : 0;
}

void game_over_request() {
    if (obj_game_manager* gm = game_manager()) game_over_request(gm->run, gm->battle);
}

void mana_use(obj_card* card) {
    if (obj_game_manager* gm = game_manager()) mana_use(gm->battle, card);
}

obj_card* mana_poor(obj_card* card) {
    obj_game_manager* gm = game_manager();
    return gm ? mana_poor(gm->battle, card) : nullptr;
}

int cost_up_calc(int price) {
    const obj_game_manager* gm = game_manager();
    // Without a run the price is worked out as for stage 1, so the function still answers a price.
    return cost_up_calc(price, gm ? gm->run.now_stage : 1);
}

void resource_gain(int resource_type, int amount) {
    if (obj_game_manager* gm = game_manager()) resource_gain(gm->run, gm->battle, resource_type, amount);
}

void buff_add(int buff_type, int amount) {
    obj_game_manager* gm = game_manager();
    // NONE_VALUE means no buff and is dropped here, before it could become a counter of the run.
    if (!gm || buff_type == NONE_VALUE) return;
    gm->run.buff_add(buff_type, amount);
}

card_list target_type_get_ext(const target_src_st& source, int target_type, const target_opt_st& opt) {
    obj_game_manager* gm = game_manager();
    return gm ? target_type_get_ext(gm->battle, source, target_type, opt) : card_list{};
}

card_list target_type_get(const target_src_st& source, int target_type) {
    // Goes through the extended form with default options, which also brings the manager check
    // with it.
    return target_type_get_ext(source, target_type, {});
}

// Hands out a writable pointer into the run, so a write through it changes the counter directly,
// without a sound or a rebuilt row. It must not be kept beyond the manager's life.
int* resource_cnt_ref(int resource_type) {
    obj_game_manager* gm = game_manager();
    return gm ? gm->run.resource_ref(resource_type) : nullptr;
}

int resource_cnt_get(int resource_type) {
    // A stricter gate than in resource_cnt_ref: here the room check decides, and the manager is
    // then used untested.
    if (!game_room_check()) return 0;
    return game_manager()->run.resource_get(resource_type);
}

double buff_get(int buff_type) {
    if (!game_room_check()) return 0;
    return game_manager()->run.buff_get(buff_type);
}

double iq_calc(double amount) {
    // Outside the game room the amount comes back unscaled, not as 0, so texts built from it still
    // show the base value.
    if (!game_room_check()) return amount;
    return iq_calc(game_manager()->run, amount);
}

std::pair<double, double> draw_button_xy_get() {
    if (obj_game_manager* gm = game_manager())
        if (plat::instance* b = gm->ui_but_draw.get()) return {b->x, b->y};
    // Reached in two cases: there is no manager, or there is one whose button does not exist at
    // the moment.
    return {110, 984};
}

std::pair<double, double> grave_button_xy_get() {
    if (obj_game_manager* gm = game_manager())
        if (plat::instance* b = gm->ui_but_discard.get()) return {b->x, b->y};
    return {plat::ROOM_WIDTH - battle_layout::SIDE_W - 110, 984};
}

std::string turn_end_text_get() {
    const obj_game_manager* gm = game_manager();
    return gm ? turn_end_text_get(gm->battle) : std::string();
}

void turn_end() {
    // This gate also stands in for a manager check: the lines below use the manager untested, so
    // it must fail when there is none.
    if (!game_click_ok()) return;
    obj_game_manager* gm = game_manager();
    // A refused turn end leaves the label alone. The cast gives null when the button is gone, and
    // the text update is then skipped.
    if (turn_end(gm->battle, gm->run))
        if (auto* but = dynamic_cast<obj_ui_but*>(gm->ui_but_turn_end.get())) but->text = turn_end_text_get(gm->battle);
}

void turn_card_draw(const turn_st& entry) {
    if (obj_game_manager* gm = game_manager()) turn_card_draw(gm->battle, gm->run, entry);
}

bool hand_card_summon(obj_card* card, obj_card* victim) {
    obj_game_manager* gm = game_manager();
    // Without a manager the call answers false, which callers see as a refused summon.
    return gm && hand_card_summon(gm->battle, gm->run, card, victim);
}

int hand_summon_slot_get(double px, double py) {
    const obj_game_manager* gm = game_manager();
    return gm ? hand_summon_slot_get(gm->battle, px, py) : 0;
}

// ---- the stage start ---------------------------------------------------------------------------

namespace {

obj_ui_but* stage_button_create(double x, double y, plat::handle_base& slot) {
    // A button left from the previous stage is removed first, so starting a stage again does not
    // stack two in the same place.
    slot.destroy();
    auto* b = plat::create<obj_ui_but>(x, y, -150);
    // Stage buttons belong to the battle screen whatever layer is current (the tutorial's).
    b->focus_type = FOCUS_TYPE::BASE;
    b->onClickParam = NONE_VALUE;
    // The manager's slot now tracks the new button; battle_start destroys it through this slot and
    // turn_end finds the label there.
    slot = plat::handle_base(b);
    // Slides in from 500 beyond the right edge to its place; the 30, 20 or 15 frames depend on the
    // game speed.
    inst_move(b, plat::ROOM_WIDTH + 500, y, x, y, speed_frames(30, 20, 15), ANIMATION_CURVE_TYPE::EASE_OUT);
    return b;
}

void stage_buttons_create(obj_game_manager& gm) {
    obj_ui_but* start = stage_button_create(plat::ROOM_WIDTH - 200, 176, gm.ui_but_battle_start);
    start->text = text_get(TEXT_SECTION::UI, "battle_start", "전투시작");
    start->text_color = plat::c_white;
    start->line_color = global.text_color_brown;
    start->line_size = 3;
    start->image_blend = plat::make_color_rgb(255, 151, 151);
    // Calls the form without a state, so the click gate and the manager are looked up at click
    // time and the button holds no pointer to either.
    start->onClickScript = [](const nlohmann::json&) { battle_start(); };

    obj_ui_but* end = stage_button_create(plat::ROOM_WIDTH - 600, 740, gm.ui_but_turn_end);
    end->text = turn_end_text_get();
    end->image_xscale = 14.0 / 3;
    end->image_yscale = 1.6;
    end->text_scale = 1.3;
    end->onClickScript = [](const nlohmann::json&) { turn_end(); };
}

}  // namespace

void phase_init(int phase) {
    obj_game_manager* gm = game_manager();
    // Only phase 1, the start of a stage's preparation, does something here; other phases return
    // without a change.
    if (phase != 1 || !gm) return;
    // Saved before the reset and the first turn, so the save holds the run as it entered the
    // stage, without that turn's effects.
    game_room_flow_get().game_save_json(*gm);
    stage_reset(gm->battle, gm->run);
    card_list_cnt_update();
    turn_start(gm->battle, gm->run);
    // Comes last because the turn-end label reads the battle that the reset and the first turn
    // have just set up.
    stage_buttons_create(*gm);
}

// ---- cards on the game room's battle --------------------------------------------------------------

card_list* card_list_type_get(int list_type) {
    obj_game_manager* gm = game_manager();
    // The pointer leads to the battle's own pile, so edits through it take effect at once; null
    // without a manager.
    return gm ? gm->battle.pile_get(list_type) : nullptr;
}

card_list* card_type_arr_get(int card_type) {
    battle_state* bs = room_battle();
    return bs ? card_type_arr_get(*bs, card_type) : nullptr;
}

void card_list_delete(obj_card* card, bool unregister) {
    if (battle_state* bs = room_battle()) card_list_delete(*bs, card, unregister);
}

void card_passive_effect_register(obj_card* card) {
    if (battle_state* bs = room_battle()) card_passive_effect_register(*bs, card);
}

void card_passive_effect_delete(obj_card* card) {
    if (battle_state* bs = room_battle()) card_passive_effect_delete(*bs, card);
}

int card_field_cc_cnt_get(bool isEnemy, int cc_type) {
    battle_state* bs = room_battle();
    return bs ? card_field_cc_cnt_get(*bs, isEnemy, cc_type) : 0;
}

bool card_field_full_check(bool isEnemy, int extra) {
    battle_state* bs = room_battle();
    // Answers false without a battle, so a caller cannot read false as proof that there is room on
    // a line.
    return bs && card_field_full_check(*bs, isEnemy, extra);
}

void card_revive(obj_card* card) {
    if (obj_game_manager* gm = game_manager()) card_revive(gm->battle, gm->run, card);
}

void card_recycle(obj_card* card) {
    if (obj_game_manager* gm = game_manager()) card_recycle(gm->battle, card);
}

// Passes a null battle on instead of returning early, unlike the forms around it, so a card can be
// destroyed outside the game room too.
void card_destroy(obj_card* card) { card_destroy(room_battle(), card); }

// Ties the clean-up of the battle's lists to the card's own destruction, so code that destroys a
// card need not remember it. Without a battle there is no list to clean.
void obj_card::on_destroy() {
    if (battle_state* bs = room_battle()) card_lists_forget(*bs, this);
}

void card_list_cnt_update() {
    if (battle_state* bs = room_battle()) card_list_cnt_update(*bs);
}

// The run may be null here, as run_counted answers null outside the game room; the card is then
// updated without a run.
void card_stat_update(card_inst_st& card) { card_stat_update(card, battle_view_get().run_counted()); }

void cc_update(card_inst_st& card) { cc_update(card, room_battle()); }

card_inst_st* card_create_ext(double x, double y, int card_type, int card_index, const card_create_opt& opt) {
    // Battle and run are looked up separately and either may be null, so cards can also be made
    // where no battle is held.
    return card_create_ext(room_battle(), battle_view_get().run_counted(), x, y, card_type, card_index, opt);
}

int card_move_frames_get() {
    const battle_state* bs = room_battle();
    // Without a battle there is no speed to read, so moves take 15 frames.
    return bs ? card_move_frames_get(*bs) : 15;
}

void card_type_arr_align(int card_type) {
    if (battle_state* bs = room_battle()) card_type_arr_align(*bs, card_type);
}

void card_type_move_all(int card_type, int frames) {
    if (battle_state* bs = room_battle()) card_type_move_all(*bs, card_type, frames);
}

// ---- the battle's start button, outcome and reward panel ----------------------------------------

namespace {

constexpr double PANEL_X = 960, PANEL_Y = 520, PANEL_W = 920, PANEL_H = 360;
const plat::color YELLOW = plat::make_color_rgb(255, 222, 71);

// The stage after the reward when no reward screen exists yet.
void stage_next_fallback() {
    obj_game_manager* gm = game_manager();
    if (!gm) return;
    focus_type_set(FOCUS_TYPE::BASE);
    // The stage number stops at max_stage: with a maximum of 10, stage 9 leads to 10 and 10 stays
    // 10.
    gm->run.now_stage = std::min(gm->run.now_stage + 1, gm->run.max_stage);
    // The next stage begins after a pause of 60 or 30 frames by speed; phase_init looks the
    // manager up again, so leaving the room meanwhile does no harm.
    script_alarm([](const nlohmann::json&) { phase_init(1); }, NONE_VALUE, speed_frames(60, 30, 30));
}

void reward_take(const nlohmann::json& param) {
    obj_game_manager* gm = game_manager();
    if (!gm) return;
    // Raised before the IQ gain, so the gain already works with the new max_hp. A missing
    // parameter counts as 0.
    gm->run.max_hp += param.value("max_bonus", 0);
    iq_gain(param.value("iq", 0.0));
    // Clicks go off before the panel is removed and stay off through the pause, so a second click
    // cannot take the reward again.
    click_set_active(false);
    // Removes what battle_win_gold created on this layer, fade and panel included, in one call.
    focus_destroy(FOCUS_TYPE::EVENT_CHOICE);
    gm->run.reroll_cnt = 0;
    // The choice screen is asked for after 60 frames; if it answers false, the fallback moves on
    // to the next stage, so the run does not stall.
    script_alarm([](const nlohmann::json&) {
        if (!game_room_flow_get().event_choice_create()) stage_next_fallback();
    }, NONE_VALUE, 60);
}

}  // namespace

void battle_start() {
    // Ignores the click while input is blocked; the manager is used untested below, so this gate
    // must fail without one.
    if (!game_click_ok()) return;
    obj_game_manager* gm = game_manager();
    sfx_play("snd_but");
    script_alarm([](const nlohmann::json&) { sfx_play("snd_battle_start"); }, NONE_VALUE, 5);
    // Both preparation buttons go before the battle starts, so no turn can be ended and no second
    // battle started during the fight.
    gm->ui_but_turn_end.destroy();
    gm->ui_but_battle_start.destroy();
    battle_start(gm->battle);
}

void func_player_win() {
    if (obj_game_manager* gm = game_manager()) func_player_win(gm->battle);
}
void func_player_lose() {
    if (obj_game_manager* gm = game_manager()) func_player_lose(gm->battle);
}
void func_player_draw() {
    if (obj_game_manager* gm = game_manager()) func_player_draw(gm->battle);
}
void func_end() {
    if (obj_game_manager* gm = game_manager()) func_end(gm->battle);
}
void battle_end() {
    if (obj_game_manager* gm = game_manager()) battle_end(gm->battle);
}

void battle_win_gold() {
    obj_game_manager* gm = game_manager();
    // A lost run gets no reward panel.
    if (!gm || gm->run.isGameover) return;
    // The last stage leads straight to the result screen: at stage 10 of 10 neither the reward nor
    // its sounds appear.
    if (gm->run.now_stage >= gm->run.max_stage) {
        game_room_flow_get().game_ui_result_create();
        return;
    }
    const int result = gm->battle.battle_result;
    sfx_play(result == BATTLE_RESULT::WIN    ? "snd_battle_win"
             : result == BATTLE_RESULT::DRAW ? "snd_battle_draw"
                                             : "snd_battle_lose");
    // Set before the widgets are created so that they belong to this layer, which reward_take
    // later destroys as a whole.
    focus_type_set(FOCUS_TYPE::EVENT_CHOICE);
    auto* fade = plat::create<obj_fade>(0, 0, -169);
    fade->image_alpha = 0;
    fade->dest_alpha = 0.7;
    // The fade needs 35 steps of 0.02 to reach 0.7. It sits at -169, just behind the panel at -170
    // and the texts at -171.
    fade->add_alpha = 0.02;

    const battle_reward_st reward = battle_reward_get(result, gm->battle.left_turn);
    const auto amount = [](double v) { return nlohmann::json(int64_t(std::floor(v))); };
    std::string lines = text_value_create(text_get(TEXT_SECTION::UI, "reward_iq_up", "지능 상승 +{value}"),
                                          {{"value", amount(iq_calc(20))}});
    // A win adds two lines and a draw one; a loss shows only the base line above.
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

    // The panel is placed by its top left corner, here (500, 340), while the labels and the button
    // are placed around the centre x of 960.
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
    // The reward is fixed into the button now, so the click grants what was worked out for this
    // panel, whatever happens to the battle state in between.
    next->onClickParam = {{"iq", reward.iq}, {"max_bonus", reward.max_bonus}};

    // Worked out before the reward is taken, so the score does not yet include the IQ or maximum
    // that the button will add.
    gm->run.total_score = game_room_flow_get().game_total_score_get(*gm);
    // Clicks are allowed last, once the panel and its button are complete.
    click_set_active(true);
}
