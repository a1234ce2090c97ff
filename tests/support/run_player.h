#pragma once
// A machine that plays the game as a player would, for the whole-run checks and the
// benchmark of a whole run: it presses its way from the title into a run and, whenever the
// screen takes a decision, makes one legal play drawn from its own seeded generator. Frames
// are stepped without drawing.
//
// The plays of a stage come from a generator seeded by the run's seed and the stage, reset
// when the stage starts, so a run continued at a stage makes the same plays from there on as
// one played straight through. A recording flow wraps the game room's flow and keeps the
// bytes of save.dat after every stage start's save.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_end.h"
#include "battle/stage.h"
#include "cardview/cardview.h"
#include "battle/card.h"
#include "battle/drop.h"
#include "battle/game_manager.h"
#include "battle/hand.h"
#include "core/click_manager.h"
#include "core/global_vars.h"
#include "core/scroll.h"
#include "core/text.h"
#include "core/widgets.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/harness.h"
#include "platform/random.h"
#include "run/event_choice.h"
#include "run/event_offer.h"
#include "run/game_save.h"
#include "run/menus.h"

namespace run_player {

inline void steps(int n) {
    for (int i = 0; i < n; ++i) plat::frame_step_only();
}

// Presses and releases the pointer over the widget, as a player would.
inline void tap(const plat::instance* w) {
    if (!w) return;
    plat::harness::mouse_move(w->x, w->y);
    plat::harness::mouse_press(w->x, w->y);
    plat::frame_step_only();
    plat::harness::mouse_release(w->x, w->y);
    plat::frame_step_only();
}

inline int focus_now() {
    const obj_click_manager* cm = click_manager();
    return cm ? cm->focus_type : NONE_VALUE;
}

// The live button of the current layer whose text starts with this and that does something.
inline obj_ui_but* button_on(int layer, const std::string& text) {
    for (obj_ui_but* b : plat::all<obj_ui_but>())
        if (b->is_alive() && b->focus_type == layer && b->onClickScript && b->text.rfind(text, 0) == 0) return b;
    return nullptr;
}
inline obj_ui_but* button_sprite_on(int layer, const std::string& sprite) {
    for (obj_ui_but* b : plat::all<obj_ui_but>())
        if (b->is_alive() && b->focus_type == layer && b->onClickScript && b->sprite_index == sprite) return b;
    return nullptr;
}
inline std::string ui(const char* key, const char* def) { return text_get(TEXT_SECTION::UI, key, def); }

inline bool until(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        plat::frame_step_only();
    }
    return done();
}
inline bool until_room(const std::string& room, int limit = 400) {
    return until([&] { return plat::room_current() == room; }, limit);
}
// Waits until the room's input is on (its fade and entry moves are over).
inline bool until_input(int limit = 400) {
    return until([] {
        const obj_click_manager* cm = click_manager();
        return cm && cm->isClickActive;
    }, limit);
}

// The game room's flow as installed, with the save.dat bytes after each stage start's save
// kept by stage, and a call when a stage starts. Everything else is the installed flow's.
class recording_flow : public game_room_flow {
public:
    // Wraps the flow installed now and installs itself in its place.
    void install() {
        inner = &game_room_flow_get();
        if (inner == this) return;
        game_room_flow_set(this);
    }
    bool game_load(obj_game_manager& gm) override { return inner->game_load(gm); }
    bool game_new_run(obj_game_manager& gm) override { return inner->game_new_run(gm); }
    double game_total_score_get(const obj_game_manager& gm) override { return inner->game_total_score_get(gm); }
    void phase_init(int phase) override { inner->phase_init(phase); }
    void tuto_create() override { inner->tuto_create(); }
    void option_ui_create_game() override { inner->option_ui_create_game(); }
    void result_draw(obj_game_manager& gm) override { inner->result_draw(gm); }
    void game_save_json(obj_game_manager& gm) override {
        inner->game_save_json(gm);
        if (keep_bytes) {
            const auto bytes = plat::file_read(plat::data_path(SAVE_FILE));
            saves[gm.run.now_stage] = bytes.value_or(std::string());
        }
        if (on_stage_start) on_stage_start(gm.run.now_stage);
    }
    bool event_choice_create() override { return inner->event_choice_create(); }
    void game_ui_result_create() override { inner->game_ui_result_create(); }
    void game_over() override { inner->game_over(); }

    game_room_flow* inner = nullptr;
    bool keep_bytes = true;
    std::map<int, std::string> saves;
    std::function<void(int stage)> on_stage_start;
};

// From the title to the first frame of the game room, by presses: game start, the
// character, the difficulty in its picker, game start. The run's seed is the one the title
// handed over, replaced by `seed` when given. False when a screen did not come up.
inline bool title_to_run(int chara, int diff, int64_t seed) {
    if (!until_room(RM_TITLE) || !until_input()) return false;
    if (seed != NONE_VALUE)
        if (obj_global_vars* v = plat::first<obj_global_vars>()) v->start_seed = seed;
    tap(button_on(FOCUS_TYPE::BASE, ui("game_start", "게임시작")));
    if (!until_room(RM_CHARA_SELECT) || !until_input()) return false;
    obj_ui_but* portrait = nullptr;
    for (obj_ui_but* b : plat::all<obj_ui_but>())
        if (b->sprite_index == meta_char_get(chara).sprite && b->onClickScript) portrait = b;
    tap(portrait);
    if (!until_room(RM_CHARA_SETTING) || !until_input()) return false;
    // The difficulty button shows the one picked; its picker lists them all.
    obj_ui_but* shown = nullptr;
    for (int d = 1; d <= 9 && !shown; ++d) shown = button_on(FOCUS_TYPE::BASE, meta_diff_get(d).text);
    tap(shown);
    steps(20);
    tap(button_on(FOCUS_TYPE::CARD_LIST, meta_diff_get(diff).text));
    steps(20);
    tap(button_on(FOCUS_TYPE::CARD_LIST, ui("ok", "확인")));
    steps(5);
    tap(button_on(FOCUS_TYPE::BASE, ui("game_start", "게임시작")));
    if (!until_room(RM_GAME)) return false;
    const obj_game_manager* gm = game_manager();
    return gm && gm->run.main_char_index == chara && gm->run.diff_type == diff;
}

// From the title's continue to the game room.
inline bool title_continue() {
    if (!until_room(RM_TITLE) || !until_input()) return false;
    obj_ui_but* cont = button_on(FOCUS_TYPE::BASE, ui("continue", "이어하기"));
    if (!cont) return false;
    tap(cont);
    return until_room(RM_GAME);
}

// Leaves a run in the game room through its options: "return to the title".
inline bool game_quit_to_title() {
    tap(button_sprite_on(FOCUS_TYPE::BASE, "spr_but_option"));
    if (focus_now() != FOCUS_TYPE::MENU) return false;
    steps(10);
    tap(button_on(FOCUS_TYPE::MENU, ui("return_main", "메인으로")));
    return until_room(RM_TITLE);
}

inline bool has_cc_type(const obj_card& c, int cc) {
    return std::find(c.cc_arr.begin(), c.cc_arr.end(), cc) != c.cc_arr.end();
}

// The player. `greedy` plays to win (every affordable unit, tools on its own line, every turn
// end before the battle, only cheap rewards); otherwise every legal play is as likely as its
// weight.
struct player {
    plat::rng rng{1};
    uint64_t seed = 1;
    bool greedy = false;
    int decisions = 0;   // plays made since the stage started
    std::vector<int64_t> refused;   // cards refused this turn
    int pending = NONE_VALUE;       // the unit about to be dropped at pending_slot
    int pending_slot = 0, pending_tries = 0;

    void stage_start(int stage) {
        rng = plat::rng(seed * 1000003ULL + uint64_t(stage) * 7919ULL + 1);
        decisions = 0;
        refused.clear();
        pending = NONE_VALUE;
    }
    int pick(int n) { return n <= 1 ? 0 : int(rng.irandom_range(0, n - 1)); }
    template <class T>
    T* pick_of(const std::vector<T*>& v) { return v.empty() ? nullptr : v[size_t(pick(int(v.size())))]; }

    // Whether the preparation of a stage waits on a play.
    static bool base_ready() {
        const obj_game_manager* gm = game_manager();
        return focus_now() == FOCUS_TYPE::BASE && game_click_ok() && gm && !gm->battle.isBattle &&
               gm->ui_but_battle_start.get();
    }

    // Moves the pointer just left of the unit at the slot, or right of the last one.
    static void point_at_slot(const std::vector<obj_card*>& own, int slot) {
        if (own.empty()) {
            plat::harness::mouse_move(800, 450);
        } else if (slot < int(own.size())) {
            plat::harness::mouse_move(own[size_t(slot)]->x - 2, own[size_t(slot)]->y);
        } else {
            plat::harness::mouse_move(own.back()->x + 2, own.back()->y);
        }
    }

    bool refused_before(const obj_card* c) const {
        return std::find(refused.begin(), refused.end(), c->id()) != refused.end();
    }

    bool play_base(obj_game_manager& gm) {
        battle_state& b = gm.battle;
        std::vector<obj_card*> units, tools, own, enemies;
        for (const card_ref& h : b.chara_arr)
            if (obj_card* c = h.get()) own.push_back(c);
        for (const card_ref& h : b.enemy_arr)
            if (obj_card* c = h.get()) enemies.push_back(c);
        // A summon takes one dia at least; a sacrifice needs a unit of the line to go onto.
        for (const card_ref& h : b.hand_arr)
            if (obj_card* c = h.get(); c && !refused_before(c)) {
                if (c->card_type == CARD_TYPE::DECK_CHARA && b.mana > 0 && (own.size() > 0 || !has_cc_type(*c, CC_TYPE::SACRIFICE)))
                    units.push_back(c);
                if (c->card_type == CARD_TYPE::TOOL && c->cost <= b.mana) tools.push_back(c);
            }
        auto weakest = [&] {
            return *std::min_element(own.begin(), own.end(), [](const obj_card* a, const obj_card* c) { return a->atk + a->hp < c->atk + c->hp; });
        };
        // A refused play (a full line, a tool without anything to act on) changes nothing: the
        // player does not try the same card again before the next turn.
        auto note = [&](obj_card* c, bool done) {
            if (!done) refused.push_back(c->id());
            return true;
        };
        // A unit dropped on the line goes next to the unit nearest the pointer: the player
        // first points at the place it chose, and drops on a later decision.
        auto summon = [&](obj_card* c) {
            if (has_cc_type(*c, CC_TYPE::SACRIFICE)) return note(c, hand_card_summon(c, greedy ? weakest() : pick_of(own)));
            pending = c->id();
            pending_slot = greedy ? int(own.size()) : pick(int(own.size()) + 1);
            pending_tries = 0;
            point_at_slot(own, pending_slot);
            return true;
        };
        if (pending != NONE_VALUE) {
            obj_card* c = nullptr;
            for (const card_ref& h : b.hand_arr)
                if (obj_card* x = h.get(); x && x->id() == pending) c = x;
            const int slot = std::min(pending_slot, int(own.size()));
            if (c && b.mana > 0 && hand_summon_slot_get(plat::mouse_x(), plat::mouse_y()) != slot && ++pending_tries < 4) {
                point_at_slot(own, slot);
                return true;
            }
            pending = NONE_VALUE;
            if (c && b.mana > 0) return note(c, hand_card_summon(c));
        }
        auto use_tool = [&](obj_card* t, bool on_own) {
            std::vector<obj_card*> targets = own;
            if (!on_own) targets.insert(targets.end(), enemies.begin(), enemies.end());
            tool_target_st target;
            target.card = targets.empty() || (!on_own && pick(5) == 0) ? nullptr : pick_of(targets);
            return note(t, card_spell_consume(target, t));
        };
        auto end_turn = [&] {
            refused.clear();
            turn_end();
            return true;
        };
        if (greedy) {
            const bool full = int(own.size()) >= 7;
            std::vector<obj_card*> fit;
            for (obj_card* c : units)
                if (c->cost <= b.mana) fit.push_back(c);
            if (!fit.empty() && !full)
                return summon(*std::max_element(fit.begin(), fit.end(), [](const obj_card* a, const obj_card* c) {
                    return a->atk + a->hp < c->atk + c->hp;
                }));
            if (!tools.empty() && !own.empty()) return use_tool(pick_of(tools), true);
            if (b.left_turn > 0 && !full) return end_turn();
            battle_start();
            return true;
        }
        const int r = pick(100);
        if (r < 50 && !units.empty()) return summon(pick_of(units));
        if (r < 65 && !tools.empty()) return use_tool(pick_of(tools), false);
        if (r < 80 && b.left_turn > 0) return end_turn();
        battle_start();
        return true;
    }

    bool play_reward(obj_game_manager& gm) {
        const int layer = FOCUS_TYPE::EVENT_CHOICE;
        auto tiles = plat::all<obj_event_choice>();
        if (obj_ui_but* next = button_on(layer, ui("next", "다음")); next && tiles.empty()) {
            click_invoke(*next);
            return true;
        }
        if (tiles.empty()) return false;
        std::vector<obj_event_choice*> affordable;
        for (obj_event_choice* t : tiles)
            if (t->cost < gm.run.hp && (!greedy || t->cost * 4 < gm.run.hp)) affordable.push_back(t);
        // Greedy: a cheap tile, else a cheap reroll for other tiles, else the next stage.
        const bool cheap_reroll =
            reroll_cost_get(gm.run.reroll_cnt, gm.run.now_stage, gm.battle.isBoss) * 4 < gm.run.hp;
        const int r = greedy ? (!affordable.empty() ? 0 : cheap_reroll ? 55 : 99) : pick(100);
        if (r < 50 && !affordable.empty()) {
            event_choice_execute(*pick_of(affordable));
            return true;
        }
        if (r < 62) {
            if (obj_ui_but* reroll = button_on(layer, ui("reroll", "새로고침"))) {
                click_invoke(*reroll);
                return true;
            }
        }
        if (r < 70) {
            if (obj_ui_but* del = button_on(layer, ui("card_delete", "카드 삭제"))) {
                click_invoke(*del);
                return true;
            }
        }
        event_choice_next();
        return true;
    }

    bool play_card_list() {
        std::vector<ui_clickable*> views;
        for (obj_ui_card* v : plat::all<obj_ui_card>())
            if (v->is_alive() && v->focus_type == FOCUS_TYPE::CARD_LIST && v->onClickScript) views.push_back(v);
        if (!views.empty() && pick(3) > 0) click_invoke(*pick_of(views));
        else card_list_close();
        return true;
    }

    bool play_pack() {
        const int layer = FOCUS_TYPE::CARD_PACK;
        if (obj_ui_but* open = button_on(layer, ui("pack_open", "개봉")); open && pick(4) > 0) {
            click_invoke(*open);
            return true;
        }
        std::vector<obj_card*> cards;
        for (obj_card* c : plat::all<obj_card>())
            if (c->is_alive() && c->focus_type == layer && c->onClickScript) cards.push_back(c);
        if (!cards.empty() && pick(5) > 0) {
            click_invoke(*pick_of(cards));
            return true;
        }
        for (const char* key : {"skip", "close"})
            if (obj_ui_but* b = button_on(layer, ui(key, key == std::string("skip") ? "넘기기" : "닫기"))) {
                click_invoke(*b);
                return true;
            }
        if (obj_ui_but* open = button_on(layer, ui("pack_open", "개봉"))) {
            click_invoke(*open);
            return true;
        }
        return false;
    }

    bool play_skill_edit() {
        const int layer = FOCUS_TYPE::SKILL_EDIT;
        if (obj_ui_but* up = button_on(layer, ui("upgrade", "강화"))) {
            click_invoke(*up);
            return true;
        }
        return false;
    }

    // One decision when the screen takes one; false when nothing was done.
    bool play() {
        obj_game_manager* gm = game_manager();
        const obj_click_manager* cm = click_manager();
        if (!gm || !cm || !cm->isClickActive) return false;
        bool done = false;
        switch (cm->focus_type) {
        case FOCUS_TYPE::BASE: done = base_ready() && play_base(*gm); break;
        case FOCUS_TYPE::EVENT_CHOICE: done = play_reward(*gm); break;
        case FOCUS_TYPE::CARD_LIST: done = play_card_list(); break;
        case FOCUS_TYPE::CARD_PACK: done = play_pack(); break;
        case FOCUS_TYPE::SKILL_EDIT: done = play_skill_edit(); break;
        default: break;
        }
        if (done) ++decisions;
        return done;
    }
};

// How a run ended.
struct run_end_st {
    bool isCleared = false, isGameover = false, isResult = false;
    int stage = 0;
    double hp = 0, score = 0;
    int64_t frames = 0;
    int gains = 0, deletions = 0, rerolls = 0;   // of the whole run
    bool operator==(const run_end_st& o) const {
        return isCleared == o.isCleared && isGameover == o.isGameover && isResult == o.isResult &&
               stage == o.stage && hp == o.hp && score == o.score && gains == o.gains &&
               deletions == o.deletions && rerolls == o.rerolls;
    }
};

// Plays the run of the game room to its result screen: a play every `every` frames while the
// screen takes one. `quit` is asked before each play of the preparation and leaves the run
// when it answers true (the run goes on after whatever it did, in the game room again).
inline run_end_st play_to_result(player& p, int64_t frame_limit = 400000, int every = 3,
                                 const std::function<bool(const obj_game_manager&, const player&)>& quit = {}) {
    run_end_st end;
    int64_t frame = 0;
    for (; frame < frame_limit; ++frame) {
        plat::frame_step_only();
        const obj_game_manager* gm = game_manager();
        if (!gm) continue;
        if (focus_now() == FOCUS_TYPE::RESULT) break;
        if (frame % every != 0) continue;
        if (quit && player::base_ready() && quit(*gm, p)) continue;
        p.play();
    }
    end.frames = frame;
    if (const obj_game_manager* gm = game_manager()) {
        end.isResult = focus_now() == FOCUS_TYPE::RESULT;
        end.isGameover = gm->run.isGameover;
        end.isCleared = end.isResult && !gm->run.isGameover;
        end.stage = gm->run.now_stage;
        end.hp = gm->run.hp;
        end.score = game_total_score_get();
        end.gains = gm->run.total_gain_card_cnt;
        end.deletions = gm->run.total_delete_card_cnt;
        end.rerolls = gm->run.total_reroll_cnt;
    }
    return end;
}

}  // namespace run_player
