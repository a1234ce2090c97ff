#pragma once
// Card instances, piles and battle lines.
//
// Every card on screen is made by one factory, `card_create_ext`, in three steps: the card
// itself (`card_self_init`: catalogue copy, gold, kind, registry, list insertion, stats and
// statuses, all on the battle state), the records it leaves in the user data
// (`card_find_record_add`), and its looks and placement (`card_looks_init`, then the layout
// of its line). The rules need only the first step: `card_make` makes a card into any battle
// state without texts, art or tweens.
// The lists (piles, lines, hand, skill slot, taunt lists, the trigger registry) are fields of
// the battle state (battle/battle_state.h) and hold handles, never pointers: destroying a card takes it out of
// every list at once (obj_card::on_destroy), and a list walked later skips nothing stale.
//
// Line units fight as `CHARA` / `ENEMY` instances; deck cards (`DECK_CHARA`, `TOOL`) live for
// the whole game room and move between draw pile, hand, grave and exhaust pile. Any number of
// cards may stand in a list: an effect can put an eighth unit on a line.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/battle_state.h"
#include "cardview/card_inst.h"
#include "catalogues/codes.h"
#include "core/ui_kinds.h"
#include "platform/engine.h"

// Shared by the card kinds whose views may keep their hover state (reward cards).
class obj_card_parent {
public:
    bool isMouseOverFix = false;
};

class obj_card : public card_kind, public card_inst_st, public obj_card_parent {
public:
    obj_card();
    std::string_view object_name() const override { return "obj_card"; }
    void on_draw() override;
    void on_destroy() override;
    void on_mouse_enter() override;
    void on_mouse_leave() override;
    plat::rect bbox() const override;
    double* var_ref(std::string_view name) override;

    int kind_card_type() const override { return card_type; }
    bool kind_controllable() const override { return isControllable; }

    double dead_x = 0, dead_y = 0;
    std::string passive_text;
    // Added to every skill damage of the card's line (none of the catalogue sets it).
    int tarvish = 0;
};

// A drop zone: a tinted rectangle named by the card type of what it holds (`ENEMY`, `CHARA`,
// `DECK_CHARA` for the hand, `SKILL`).
class obj_card_field : public plat::instance {
public:
    std::string_view object_name() const override { return "obj_card_field"; }
    void on_draw() override;
    plat::rect bbox() const override;

    int card_type = NONE_VALUE;
    double width = 0, height = 0;
    plat::color color = plat::c_black;
    double alpha = 0;
};

// The instance behind a card record made by the factory (nullptr for anything else).
plat::instance* card_instance_get(card_inst_st* card);
obj_card* card_obj_get(card_inst_st* card);

// ---- the factory ---------------------------------------------------------------------------

struct card_create_opt {
    int arr_index = NONE_VALUE;   // slot of a line unit; NONE_VALUE appends
    bool isGold = false;
};

constexpr double CARD_DEPTH = -100;
constexpr double CARD_SKILL_DEPTH = -152;
constexpr double CARD_DRAG_DEPTH = -110;
// Where deck cards wait between piles and where drawn cards start.
constexpr double CARD_PARK_X = 1000, CARD_PARK_Y = 1500;
constexpr double CARD_DECK_X = -400, CARD_DECK_Y = 1200;

// The instance a card type is made as, when not an obj_card (reward cards, skill views):
// the layer that owns the kind registers a maker at start.
using card_maker = std::function<card_inst_st*(double x, double y, double depth)>;
void card_maker_set(int card_type, card_maker maker);

// The factory on the given battle and run (either nullptr: the card joins no list or takes no
// resource); the form without them makes it on the battle on screen and the run its cards count.
card_inst_st* card_create_ext(battle_state* bs, run_state* run, double x, double y, int card_type,
                              int card_index, const card_create_opt& opt = {});
card_inst_st* card_create_ext(double x, double y, int card_type, int card_index,
                              const card_create_opt& opt = {});
// The three steps of the factory. bs and run may be nullptr (no game room: the card joins no
// list and takes no resource).
void card_self_init(card_inst_st& card, int card_type, int card_index, const card_create_opt& opt,
                    battle_state* bs, run_state* run);
void card_find_record_add(int card_type, int card_index);
void card_looks_init(card_inst_st& card, plat::instance& inst);
// A card of the rules alone, made into the given state (line units, deck cards, skills).
obj_card* card_make(battle_state& bs, run_state* run, double x, double y, int card_type, int card_index,
                    const card_create_opt& opt = {});
card_inst_st* card_create(double x, double y, int card_type, int card_index);
// The same, for the card types that are always obj_card (line units, deck cards, skills).
obj_card* card_create_obj(double x, double y, int card_type, int card_index,
                          const card_create_opt& opt = {});

// Takes the card out of its list and registry of the battle (none: only destroys it) and
// destroys it; the form without a state takes it out of the battle on screen.
void card_destroy(battle_state* bs, obj_card* card);
void card_destroy(obj_card* card);

// ---- stats and statuses ----------------------------------------------------------------------

void card_stat_update(card_inst_st& card);
// The same with the run given (nullptr: no resources, no best-card records).
void card_stat_update(card_inst_st& card, run_state* run);
// Flags from cc_arr, the side's taunt list (of the given battle; none: flags only, without a
// state: the battle on screen), and the description.
void cc_update(card_inst_st& card);
void cc_update(card_inst_st& card, battle_state* bs);
// The flags and the taunt list alone, on the given state (nullptr: flags only).
void cc_flags_update(card_inst_st& card, battle_state* bs);
// A fallen line unit back at its former slot with the stats it was made with.
void card_revive(battle_state& bs, const run_state& run, obj_card* card);
void card_revive(obj_card* card);
// Ends the card's moves and tweens and parks it out of sight.
void card_hide(obj_card* card);
// A discarded card back in the hand, frozen.
void card_recycle(battle_state& bs, obj_card* card);
void card_recycle(obj_card* card);

// ---- lists ---------------------------------------------------------------------------------

// The live list of a pile (`CARD_LIST_TYPE` 1 to 6), nullptr for any other code or without a
// game-room manager.
card_list* card_list_type_get(int list_type);
// The list of a line by card type: CHARA, ENEMY, SKILL, HAND; nullptr for any other type.
card_list* card_type_arr_get(int card_type);
card_list* card_type_arr_get(battle_state& bs, int card_type);
// Drops the piles' dead handles; the badges show the counts of the battle on screen.
void card_list_cnt_update();
void card_list_cnt_update(battle_state& bs);
// Takes a card being destroyed out of every list and trigger list of the battle.
void card_lists_forget(battle_state& bs, const obj_card* card);
// Takes a unit out of its line and taunt list, and out of the registry when asked.
void card_list_delete(obj_card* card, bool unregister = true);
void card_list_delete(battle_state& bs, obj_card* card, bool unregister = true);

// Appends (no duplicate) and removes handles; removing also drops handles that no longer
// resolve.
void card_list_push(card_list& list, obj_card* card);
void card_list_remove(card_list& list, const obj_card* card);
bool card_list_contains(const card_list& list, const obj_card* card);
int card_list_live_cnt(const card_list& list);

// ---- the trigger registry --------------------------------------------------------------------

void card_passive_effect_register(obj_card* card);
void card_passive_effect_register(battle_state& bs, obj_card* card);
void card_passive_effect_delete(obj_card* card);
void card_passive_effect_delete(battle_state& bs, obj_card* card);
void card_passive_effect_update(obj_card* card);

// ---- resource type of a card's effect ------------------------------------------------------

void card_resource_type_change(card_inst_st& card, int resource_type);
int card_resource_type_get(const card_inst_st& card);
int card_resource_type_get_meta(int card_type, int card_index);
int card_card_func_type_get_meta(int card_type, int card_index);

// ---- layout ----------------------------------------------------------------------------------

constexpr double CARD_CELL_WIDTH = 180;
constexpr double CARD_SKILL_CELL_WIDTH = 96;

// The frames a layout takes at the battle's speed (without a state: the game room's battle,
// the normal speed without one).
int card_move_frames_get();
int card_move_frames_get(const battle_state& bs);
// A line's cards (and its taunt list) in their order on screen, then slid to their slots; the
// forms without a state lay out the battle on screen.
void card_type_arr_align(int card_type);
void card_type_arr_align(battle_state& bs, int card_type);
void card_type_move_all(int card_type, int frames = NONE_VALUE);
void card_type_move_all(battle_state& bs, int card_type, int frames = NONE_VALUE);
// The achievements an empty or full hand earns; laying out the hand asks.
void card_hand_achievement_check(const card_list& hand);
// [x, y] of a slot of a line (a negative slot: one spacing left of slot 0).
std::pair<double, double> card_arr_xy_get(int card_type, int slot, int extra = 0);

// A side is anything with isEnemy.
int card_field_cc_cnt_get(bool isEnemy, int cc_type);
bool card_field_full_check(bool isEnemy, int extra = 0);
int card_field_cc_cnt_get(battle_state& bs, bool isEnemy, int cc_type);
bool card_field_full_check(battle_state& bs, bool isEnemy, int extra = 0);

