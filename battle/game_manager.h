#pragma once
// obj_game_manager: the one manager of the game room. It owns the state of the run (`run`)
// and of the current battle (`battle`), builds the battle screen, keeps its widgets and
// draws its heads-up display; while the game room is current it is `global.manager` and
// `game_manager()` answers it. The state holds no widget: the rules change it at once and
// the screen shows what changed.
//
// The run's routines that come from the run flow (loading a saved run, the score, the
// options and result screens) and the stage start and tutorial are reached through
// `game_room_flow`; without one installed the room opens on a fresh run and waits on its
// first stage.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/battle_layout.h"
#include "battle/battle_state.h"
#include "battle/card.h"
#include "core/global.h"
#include "platform/engine.h"

constexpr const char* RM_GAME = "rm_game";

// What the game room asks of the run flow and its screens; run/ implements it and installs
// it when it registers. The base class does nothing: the room opens on a fresh run and waits
// on its first stage.
class game_room_flow {
public:
    virtual ~game_room_flow() = default;
    // Loads save.dat into the manager (a continued run); false when it could not.
    virtual bool game_load(class obj_game_manager& gm) { return false; }
    // Sets up a new run from the hand-over (deck, skill card, maximum IQ); false when it does
    // not, and the room starts the character's deck and skill as the catalogue has them.
    virtual bool game_new_run(class obj_game_manager& gm) { return false; }
    // The score shown in the heads-up display.
    virtual double game_total_score_get(const class obj_game_manager& gm) { return 0; }
    // Starts a stage (1: the run's current stage).
    virtual void phase_init(int phase) {}
    // Makes the game-room tutorial.
    virtual void tuto_create() {}
    // Opens the in-game options overlay.
    virtual void option_ui_create_game() {}
    // Draws the result labels while the result screen is open.
    virtual void result_draw(class obj_game_manager& gm) {}
    // Saves the run to save.dat at every stage start (none: nothing is saved).
    virtual void game_save_json(class obj_game_manager& gm) {}
    // Builds the reward screen after the "Get IQ" panel; false when there is none, and the
    // next stage starts at once.
    virtual bool event_choice_create() { return false; }
    // Opens the result screen after the battle of the last stage.
    virtual void game_ui_result_create() {}
    // Ends the run lost (IQ gone): sets isGameover and starts the game-over sequence; a run
    // already over is left alone.
    virtual void game_over() {}
};
// Installs the flow (nullptr: none); it must outlive its installation.
void game_room_flow_set(game_room_flow* flow);
game_room_flow& game_room_flow_get();

class obj_game_manager : public plat::instance {
public:
    std::string_view object_name() const override { return "obj_game_manager"; }
    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;

    // The speed button's action: cycles the speed when asked and remakes the button.
    void func_ui_but_fast(bool advance = true);

    // The run and its battle: what the rules read and change (battle/battle_state.h).
    run_state run;
    battle_state battle;

    // ---- looks and sounds of the battle screen ----
    double shake_power = 0;
    double player_buff_pitch = 1, enemy_buff_pitch = 1, card_draw_pitch = 1;
    int player_buff_pitch_timer = 0, enemy_buff_pitch_timer = 0, card_draw_pitch_timer = 0;

    // ---- screen ----
    plat::handle_base ui_but_battle_speed, ui_label_iq, ui_but_draw, ui_but_discard,
        ui_but_battle_start, ui_but_turn_end, ui_but_option;
    plat::handle<obj_card_field> inst_enemy_field, inst_chara_field, inst_hand_field,
        inst_skill_field;
    struct { double cell_width = CARD_CELL_WIDTH; } play_field;
    std::string sprite = "spr_but_play";
    int draw_cnt = 0, discard_cnt = 0;

private:
    void draw_hud();
    void draw_tooltip();
};

// The game-room manager, nullptr while none exists.
obj_game_manager* game_manager();
// True in the game room while its manager exists.
bool game_room_check();

// A new run's choices from the menus' hand-over: character (1 to 3), skill (the character's
// first when none was handed over), seed, difficulty (1 to 9) and the card-pack option.
void new_run_choices_take(obj_game_manager& gm);

// Builds the battle screen's fixed widgets.
void game_ui_create();
// The play-input gate (battle/drop.h) on the game room's battle; false without one.
bool game_click_ok();

// Frame counts that come in triples, one per battle speed of the game room's battle (a
// state's own: battle/battle_state.h).
int speed_frames(int normal, int fast, int fastest);
