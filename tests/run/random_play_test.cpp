// Random play: the whole program from its boot room, driven by seeded random presses, drags
// and releases through the real mouse path, in every room, overlay and popup it reaches.
// Nothing may crash or trip a sanitizer, input may never stay off for long outside the
// battle, and every user.dat and save.dat the game writes must read back through the game's
// own readers. A run that ends, or a screen the player cannot get past, goes back to the
// title; the quit button quits and the game is started again on the files it left.
//
// Long runs: SEVENLINE_SOAK_FRAMES sets the frames, SEVENLINE_SOAK_SEED the seed (the first
// case then plays it and the others skip), SEVENLINE_SOAK_DRAW_EVERY how often a frame is
// drawn (10: every tenth), SEVENLINE_SOAK_SHOTS=1 saves a picture of every room and layer
// reached into the screens folder. A seed plays the same game whatever is drawn.
#include "run_support.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>

#include "battle/card.h"
#include "core/network.h"
#include "platform/dialog.h"
#include "platform/engine.h"
#include "platform/system.h"
#include "run/game_save.h"

using nlohmann::json;

namespace {

// Input off this long outside the battle is a screen the player is locked out of.
constexpr int INPUT_OFF_LIMIT = 600;
// A screen held this long without progress: the player gives up and goes back to the title.
constexpr int STALL_LIMIT = 5400;
// A battle runs by itself; one this long has hung.
constexpr int BATTLE_LIMIT = 20000;

int64_t env_int(const char* name, int64_t def) {
    const char* v = std::getenv(name);
    if (!v || !*v) return def;
    char* end = nullptr;
    const long long n = std::strtoll(v, &end, 10);
    return end && *end == 0 ? int64_t(n) : def;
}

std::string layer_name(int layer) {
    switch (layer) {
    case FOCUS_TYPE::BASE: return "base";
    case FOCUS_TYPE::EVENT_CHOICE: return "reward";
    case FOCUS_TYPE::RESULT: return "result";
    case FOCUS_TYPE::CARD_LIST: return "card_list";
    case FOCUS_TYPE::SKILL_EDIT: return "skill_edit";
    case FOCUS_TYPE::MENU: return "menu";
    case FOCUS_TYPE::POPUP: return "popup";
    case FOCUS_TYPE::TUTORIAL: return "tutorial";
    case FOCUS_TYPE::HOUSE_AD: return "house_ad";
    case FOCUS_TYPE::CARD_PACK: return "card_pack";
    default: return "layer" + std::to_string(layer);
    }
}

bool box_on_screen(const plat::rect& r) {
    return r.x2 > r.x1 && r.y2 > r.y1 && r.x2 > 0 && r.y2 > 0 && r.x1 < plat::ROOM_WIDTH &&
           r.y1 < plat::ROOM_HEIGHT;
}

// What the soak saw, for its report and its checks of reach.
struct soak_stats {
    int64_t frames = 0;
    std::map<std::string, int64_t> room_entries, room_frames;
    std::map<std::string, int64_t> layer_entries;        // "<room>/<layer>"
    int64_t presses = 0, drags = 0, card_drags = 0, dialogs = 0;
    int64_t runs_new = 0, runs_continued = 0, runs_ended = 0, stages_started = 0;
    int best_stage = 0;
    int64_t stalls = 0, launches = 0, battles = 0;
    int64_t user_writes = 0, save_writes = 0, other_writes = 0;
    int64_t offline_rank_toasts = 0;
    int longest_input_off = 0, longest_battle = 0;
    std::string longest_input_off_where;
};

class random_play : public run_test::game_fixture, public ::testing::WithParamInterface<uint64_t> {
protected:
    void TearDown() override {
        plat::file_write_observer_set({});
        run_test::game_fixture::TearDown();
    }

    // Starts the program as main() does, on the files the data dir holds.
    void launch() {
        os_language_source_set([] { return std::string("ko"); });
        text_st_clear();
        user_data_st_set(json::object());
        ASSERT_TRUE(plat::harness::start(640, 360));
        started = true;
        game_register();
        plat::start_room(BOOT_ROOM);
        ASSERT_FALSE(boot_failed());
        // The boot sizes the window for a desktop; the player makes it small again, which
        // keeps the software renderer's share of the soak's time small too.
        plat::window_set_size(640, 360);
        plat::room_goto(RM_TITLE);
        plat::harness::mouse_move(plat::ROOM_WIDTH / 2.0, plat::ROOM_HEIGHT / 2.0);
        ++st.launches;
    }
    // The player closed the game: it keeps what changed, as main() does, and starts again.
    void relaunch() {
        user_save();
        plat::harness::stop();
        started = false;
        kit_links_reset();
        game_room_flow_set(nullptr);
        global.manager = plat::handle_base();
        global.vars = plat::handle_base();
        launch();
    }

    // ---- the files ------------------------------------------------------------------------------

    // Every file the game writes is a JSON text and one 0 byte; user.dat and save.dat must
    // also pass the readers the game itself opens them with.
    void check_written(const std::string& path) {
        const std::string name = std::filesystem::path(path).filename().string();
        SCOPED_TRACE(path);
        const auto bytes = plat::file_read(path);
        ASSERT_TRUE(bytes.has_value());
        ASSERT_FALSE(bytes->empty());
        EXPECT_EQ(bytes->find('\0'), bytes->size() - 1) << "a JSON text and exactly one 0 byte";
        const std::string text = bytes->substr(0, bytes->find('\0'));
        const json parsed = json::parse(text, nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << "not JSON";
        ASSERT_TRUE(parsed.is_object());
        if (name == "user.dat") {
            ++st.user_writes;
            ASSERT_TRUE(json_parse_object(text).has_value());
            // What reached the disk is the record the game holds.
            EXPECT_EQ(parsed, user_data_st());
        } else if (name == SAVE_FILE) {
            ++st.save_writes;
            std::string why;
            const auto rec = game_data_read(text, &why);
            ASSERT_TRUE(rec.has_value()) << why << "\n" << text;
            // Written as the reader reads it back: nothing clamped, nothing dropped.
            EXPECT_EQ(game_data_text(*rec), text);
        } else {
            ++st.other_writes;
        }
    }

    // ---- what the player can reach -------------------------------------------------------------

    static std::vector<plat::instance*> live_targets() {
        std::vector<plat::instance*> out;
        const int layer = focus_type_get();
        for (ui_button_kind* b : plat::all<ui_button_kind>())
            if (b->is_alive() && b->focus_type == layer && box_on_screen(b->bbox())) out.push_back(b);
        if (layer == FOCUS_TYPE::EVENT_CHOICE)
            for (event_tile_kind* t : plat::all<event_tile_kind>())
                if (t->is_alive() && box_on_screen(t->bbox())) out.push_back(t);
        if (layer == FOCUS_TYPE::CARD_LIST || layer == FOCUS_TYPE::SKILL_EDIT || layer == FOCUS_TYPE::CARD_PACK)
            for (card_kind* c : plat::all<card_kind>())
                if (c->is_alive() && c->onClickScript && box_on_screen(c->bbox())) out.push_back(c);
        return out;
    }
    static std::vector<card_kind*> hand_cards() {
        std::vector<card_kind*> out;
        const int layer = focus_type_get();
        if (layer != FOCUS_TYPE::BASE && layer != FOCUS_TYPE::TUTORIAL) return out;
        for (card_kind* c : plat::all<card_kind>())
            if (c->is_alive() && c->kind_controllable() && box_on_screen(c->bbox())) out.push_back(c);
        return out;
    }
    // Whether anything on the current layer takes a click at all.
    static bool anything_takes_clicks() {
        if (plat::dialog_is_open() || focus_type_get() == FOCUS_TYPE::TUTORIAL) return true;
        return !live_targets().empty() || !hand_cards().empty();
    }

    // ---- the player's hand ----------------------------------------------------------------------

    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    bool chance(double p) { return uniform(0, 1) < p; }

    void point_in(const plat::rect& r, double& x, double& y) {
        const double mx = (r.x2 - r.x1) * 0.15, my = (r.y2 - r.y1) * 0.15;
        x = std::clamp(uniform(r.x1 + mx, r.x2 - mx), 1.0, plat::ROOM_WIDTH - 1.0);
        y = std::clamp(uniform(r.y1 + my, r.y2 - my), 1.0, plat::ROOM_HEIGHT - 1.0);
    }
    void random_point(double& x, double& y) {
        x = uniform(1, plat::ROOM_WIDTH - 1);
        y = uniform(1, plat::ROOM_HEIGHT - 1);
    }

    // One frame, then every per-frame check. False once the frame budget is spent.
    bool tick() {
        if (done()) return false;
        // Drawing costs most of a frame in this build: every few frames are drawn, the rest
        // stepped, so the soak plays more in its time and still draws every screen.
        if (st.frames % draw_every == 0 || shot_wait == 1) plat::frame();
        else plat::frame_step_only();
        ++st.frames;
        observe();
        return !done();
    }
    bool ticks(int n) {
        for (int i = 0; i < n; ++i)
            if (!tick()) return false;
        return true;
    }
    bool done() const { return st.frames >= budget || ::testing::Test::HasFatalFailure() || failures > 20; }

    // Press and release at a point, held a few frames, the pointer wandering a little.
    void tap(double x, double y) {
        // Quitting starts the program again, which takes long: it stays rare, so that the
        // rest of the game gets its share of the frames.
        const std::string quit = text_get(TEXT_SECTION::UI, "game_end", "게임종료");
        for (const obj_ui_but* b : plat::all<obj_ui_but>())
            if (b->text == quit && b->focus_type == focus_type_get() && b->bbox().contains(x, y) && !chance(0.02)) {
                ticks(1);
                return;
            }
        ++st.presses;
        plat::harness::mouse_press(x, y);
        const int hold = 1 + pick(4);
        for (int i = 0; i < hold; ++i) {
            if (chance(0.3)) plat::harness::mouse_move(x + uniform(-6, 6), y + uniform(-6, 6));
            if (!tick()) break;
        }
        plat::harness::mouse_release(x, y);
        ticks(1 + pick(8));
    }
    // Press, move in steps to the end point, release there.
    void drag(double x0, double y0, double x1, double y1, int steps, int hold_first) {
        ++st.drags;
        plat::harness::mouse_press(x0, y0);
        ticks(hold_first);
        for (int i = 1; i <= steps; ++i) {
            const double t = double(i) / steps;
            plat::harness::mouse_move(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
            if (!tick()) break;
        }
        ticks(pick(6));
        plat::harness::mouse_release(x1, y1);
        ticks(1 + pick(10));
    }
    // A hand card to a line, a line card, another hand card or anywhere.
    void drag_card(card_kind* card) {
        ++st.card_drags;
        double x0, y0, x1, y1;
        point_in(card->bbox(), x0, y0);
        std::vector<plat::rect> goals;
        for (obj_card_field* f : plat::all<obj_card_field>()) goals.push_back(f->bbox());
        if (obj_game_manager* gm = game_manager()) {
            // The player's line is where most cards go.
            if (auto* f = gm->inst_chara_field.get()) goals.insert(goals.end(), 6, f->bbox());
            for (const auto* line : {&gm->battle.chara_arr, &gm->battle.enemy_arr})
                for (const card_ref& h : *line)
                    if (obj_card* c = h.get()) goals.push_back(c->bbox());
        }
        if (goals.empty() || chance(0.1)) random_point(x1, y1);
        else point_in(goals[size_t(pick(int(goals.size())))], x1, y1);
        drag(x0, y0, x1, y1, 6 + pick(12), 8 + pick(4));
    }
    // The text dialog takes all input: typing, Backspace, Enter, Escape or a click.
    void dialog_play() {
        static const char* words[] = {"라온", "Pelk", "[c_red]x[/c]", "가나다라마바사아자차카타", "a b", "{0}", "ǅ€😀"};
        switch (pick(6)) {
        case 0:
        case 1: plat::harness::text_input(words[pick(int(std::size(words)))]); break;
        case 2: plat::harness::key_press(8), plat::harness::key_release(8); break;
        case 3: plat::harness::key_press(13), plat::harness::key_release(13); break;
        case 4: plat::harness::key_press(27), plat::harness::key_release(27); break;
        default: {
            double x, y;
            random_point(x, y);
            tap(x, y);
            return;
        }
        }
        ticks(1 + pick(5));
    }

    // A widget of the screen, those pressed less often before more likely: a few buttons
    // (options, ranking, name change) would otherwise wait long for their turn.
    plat::instance* pick_target(const std::vector<plat::instance*>& targets) {
        std::vector<double> weights;
        std::vector<std::string> keys;
        for (plat::instance* w : targets) {
            const auto* b = dynamic_cast<const obj_ui_but*>(w);
            keys.push_back(plat::room_current() + "/" + std::to_string(focus_type_get()) + "/" +
                           std::string(w->object_name()) + "/" + (b ? b->text + "/" + b->sprite_index : ""));
            weights.push_back(1.0 / (1.0 + double(pressed[keys.back()])));
        }
        const size_t i = std::discrete_distribution<size_t>(weights.begin(), weights.end())(rng);
        ++pressed[keys[i]];
        return targets[i];
    }

    // One move of the player: mostly a live widget of the current layer, hand cards onto the
    // lines in the game room, sometimes anywhere at all, sometimes nothing but waiting.
    void play_once() {
        if (plat::dialog_is_open()) {
            if (!dialog_seen) ++st.dialogs;
            dialog_seen = true;
            dialog_play();
            return;
        }
        dialog_seen = false;
        const auto targets = live_targets();
        const auto cards = hand_cards();
        const double roll = uniform(0, 1);
        double x, y;
        // With cards in hand, summons come first, as they do for a player: a run that never
        // fills its line ends in the first few stages and never sees the boss rewards.
        const double press_share = cards.empty() ? 0.55 : 0.35;
        if (roll < press_share && !targets.empty()) {
            plat::instance* w = pick_target(targets);
            point_in(w->bbox(), x, y);
            tap(x, y);
        } else if (roll < 0.75 && !cards.empty()) {
            drag_card(cards[size_t(pick(int(cards.size())))]);
        } else if (roll < 0.85) {
            random_point(x, y);
            tap(x, y);
        } else if (roll < 0.9) {
            double x1, y1;
            random_point(x, y);
            random_point(x1, y1);
            drag(x, y, x1, y1, 4 + pick(20), pick(3));
        } else {
            const int wait = 5 + pick(60);
            for (int i = 0; i < wait; ++i) {
                if (chance(0.2)) {
                    random_point(x, y);
                    plat::harness::mouse_move(x, y);
                }
                if (!tick()) return;
            }
        }
    }

    // ---- what is checked after every frame ------------------------------------------------------

    void observe() {
        if (!plat::is_running()) return;   // the quit button: the loop takes it next
        const std::string& room = plat::room_current();
        const int layer = focus_type_get();
        ++st.room_frames[room];
        // The title draws the next run's seed from the clock, at every entry and at every
        // restart (a language chosen): the soak's own seed takes its place, so that one soak
        // seed plays the same game again.
        if (!(global.manager == last_manager)) {
            last_manager = global.manager;
            if (room == RM_TITLE)
                if (obj_global_vars* v = vars()) v->start_seed = int64_t(rng() % 2147483647);
        }
        if (room != last_room) {
            ++st.room_entries[room];
            if (room == RM_GAME) {
                const obj_global_vars* v = vars();
                ++(v && v->isLoad ? st.runs_continued : st.runs_new);
            }
            last_room = room;
            result_seen = false;
            last_stage = 0;
            last_layer = -1;
        }
        if (layer != last_layer) {
            const std::string where = room + "/" + layer_name(layer);
            if (st.layer_entries[where]++ == 0 && shots) {
                // Once the screen has faded in and settled.
                shot_name = "random_play_" + where;
                std::replace(shot_name.begin(), shot_name.end(), '/', '_');
                shot_wait = 45;
            } else {
                shot_wait = 0;
            }
            if (room == RM_GAME && layer == FOCUS_TYPE::RESULT && !result_seen) {
                ++st.runs_ended;
                result_seen = true;
            }
            last_layer = layer;
        }
        if (shot_wait > 0 && --shot_wait == 0) plat::harness::save_screen(shot_name);
        for (const obj_msg* m : plat::all<obj_msg>())
            if (m->text == "Server Unavailable" && seen_toasts.insert(m->id()).second) ++st.offline_rank_toasts;

        const obj_game_manager* gm = room == RM_GAME ? game_manager() : nullptr;
        const bool in_battle = gm && gm->battle.isBattle;
        if (gm && gm->run.now_stage != last_stage) {
            last_stage = gm->run.now_stage;
            ++st.stages_started;
            st.best_stage = std::max(st.best_stage, last_stage);
        }
        if (in_battle) {
            if (battle_frames++ == 0) ++st.battles;
            st.longest_battle = std::max(st.longest_battle, battle_frames);
            if (battle_frames == BATTLE_LIMIT) {
                ADD_FAILURE() << "a battle ran " << BATTLE_LIMIT << " frames at stage " << gm->run.now_stage;
                ++failures;
            }
        } else {
            battle_frames = 0;
        }

        // Input is off while the click manager is, while a request is in flight, while the
        // battle screen refuses play, or when nothing of the current layer takes a click.
        const obj_click_manager* cm = click_manager();
        bool on = cm && cm->isClickActive && !request_pending_get() && anything_takes_clicks();
        if (gm && layer == FOCUS_TYPE::BASE) on = on && game_click_ok();
        if (on || in_battle) {
            input_off = 0;
        } else if (++input_off > st.longest_input_off) {
            st.longest_input_off = input_off;
            st.longest_input_off_where = room + "/" + layer_name(layer);
            if (input_off == INPUT_OFF_LIMIT + 1) {
                ADD_FAILURE() << "input off for " << INPUT_OFF_LIMIT << " frames in " << room << " on layer "
                              << layer_name(layer) << (cm && !cm->isClickActive ? " (inactive)" : "")
                              << (request_pending_get() ? " (request pending)" : "")
                              << (anything_takes_clicks() ? "" : " (nothing takes clicks)");
                ++failures;
            }
        }

        // Progress: another room, layer, stage, or the battle starting or ending.
        const std::string key = room + "/" + std::to_string(layer) + "/" + std::to_string(last_stage) + "/" +
                                std::to_string(in_battle);
        if (key != progress_key) {
            progress_key = key;
            still = 0;
        } else {
            ++still;
        }
    }

    // Back to the title after a stall: as from the game's own return to the main menu.
    void restart_from_title() {
        ++st.stalls;
        still = 0;
        plat::room_goto(RM_TITLE);
        ticks(1);
    }

    void soak(uint64_t seed) {
        rng.seed(seed);
        plat::file_delete(plat::data_path(SAVE_FILE));
        // A new player, but with the music off: each start synthesises its tracks anew, which
        // would take most of the soak's time. The options can still switch it on.
        json_save("user.dat", json{{"isBgm", false}});
        plat::file_write_observer_set([this](const std::string& path) { check_written(path); });
        launch();
        while (!done()) {
            if (!plat::is_running()) {
                relaunch();
                continue;
            }
            if (still > STALL_LIMIT) restart_from_title();
            play_once();
        }
        plat::file_write_observer_set({});
    }

    void report(uint64_t seed) const {
        std::printf("random play, seed %" PRIu64 ": %" PRId64 " frames, %" PRId64 " launches, %" PRId64
                    " presses, %" PRId64 " drags (%" PRId64 " of hand cards), %" PRId64 " dialogs\n",
                    seed, st.frames, st.launches, st.presses, st.drags, st.card_drags, st.dialogs);
        std::printf("  runs: %" PRId64 " new, %" PRId64 " continued, %" PRId64 " ended; %" PRId64
                    " stages started, best stage %d; %" PRId64 " battles, longest %d frames\n",
                    st.runs_new, st.runs_continued, st.runs_ended, st.stages_started, st.best_stage, st.battles,
                    st.longest_battle);
        std::printf("  stalls sent back to the title: %" PRId64 "; longest input off %d frames (%s)\n", st.stalls,
                    st.longest_input_off, st.longest_input_off_where.c_str());
        std::printf("  writes checked: user.dat %" PRId64 ", save.dat %" PRId64 ", other %" PRId64
                    "; offline ranking toasts %" PRId64 "\n",
                    st.user_writes, st.save_writes, st.other_writes, st.offline_rank_toasts);
        for (const auto& [room, n] : st.room_entries)
            std::printf("  room %s: %" PRId64 " entries, %" PRId64 " frames\n", room.c_str(), n,
                        st.room_frames.at(room));
        for (const auto& [where, n] : st.layer_entries) std::printf("  layer %s: %" PRId64 "\n", where.c_str(), n);
        std::fflush(stdout);
    }

    std::mt19937_64 rng;
    soak_stats st;
    int64_t budget = 0;
    int64_t draw_every = 1;
    bool shots = false;
    int failures = 0;
    std::string last_room, progress_key;
    plat::handle_base last_manager;
    int last_layer = -1, last_stage = 0;
    int input_off = 0, battle_frames = 0;
    int64_t still = 0;
    bool dialog_seen = false, result_seen = false;
    std::string shot_name;
    int shot_wait = 0;
    std::set<int> seen_toasts;
    std::map<std::string, int64_t> pressed;
};

constexpr uint64_t SEEDS[] = {7001, 7002, 7003};

TEST_P(random_play, holds_up_in_every_room) {
    uint64_t seed = GetParam();
    if (const int64_t s = env_int("SEVENLINE_SOAK_SEED", -1); s >= 0) {
        if (seed != SEEDS[0]) GTEST_SKIP() << "a long run plays the seed it names in the first case only";
        seed = uint64_t(s);
    }
    budget = env_int("SEVENLINE_SOAK_FRAMES", 16000);
    shots = env_int("SEVENLINE_SOAK_SHOTS", 0) != 0;
    draw_every = std::max<int64_t>(1, env_int("SEVENLINE_SOAK_DRAW_EVERY", 10));
    soak(seed);
    report(seed);

    // The soak must really get around: every room of the game, and the overlays on its way.
    for (const char* room : {RM_TITLE, RM_CHARA_SELECT, RM_CHARA_SETTING, RM_GAME, RM_DICT}) {
        SCOPED_TRACE(room);
        EXPECT_GT(st.room_entries[room], 0);
    }
    EXPECT_GT(st.layer_entries[std::string(RM_TITLE) + "/menu"], 0);
    EXPECT_GT(st.layer_entries[std::string(RM_GAME) + "/menu"], 0);
    EXPECT_GT(st.user_writes, 0);
    EXPECT_GT(st.save_writes, 0);
}

INSTANTIATE_TEST_SUITE_P(seeds, random_play, ::testing::ValuesIn(SEEDS));

}  // namespace
