#include "battle/economy.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "battle/game_manager.h"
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

constexpr double HUD_X = 72, HUD_Y = 780, HUD_STEP = 64;
constexpr double ROW_DEPTH = -150, HOVER_DEPTH = -152;
constexpr double TIP_W = 500, TIP_FIRST_H = 96, TIP_TEXT_W = 468, TIP_SCALE = 0.9, TIP_MARGIN = 32;

void unknown_resource_log(int resource_type) {
    static std::set<int> logged;
    if (logged.insert(resource_type).second)
        plat::log_line("resources: no resource code " + std::to_string(resource_type) + ", nothing gained");
}

// Every IQ label eases from the old IQ to the new one and pops back to its resting size.
void iq_labels_ease(double from, double to) {
    for (obj_ui_label_iq* label : plat::all<obj_ui_label_iq>()) {
        inst_var_changer_end(label);
        label->value = from;
        inst_var_set_changer(label, "value", to, 20);
        label->text_scale *= 1.15;
        inst_var_set_changer(label, "text_scale", label->text_scale_start, 18);
    }
}

// The "+n" beside a resource row, sliding off to the right.
void resource_float_create(const obj_resource& row, int amount) {
    auto* label = plat::create<obj_ui_label>(row.x + obj_resource::ROW_W / 2 + 50, row.y, -151);
    label->text = "+" + std::to_string(amount);
    label->text_scale = 1.2;
    label->text_color = plat::c_white;
    label->line_size = 3;
    label->line_color = plat::c_black;
    label->text_halign = 0;
    inst_move(label, label->x, label->y, label->x + 48, label->y, 8);
    const plat::handle_base keep(label);
    script_alarm([keep](const nlohmann::json&) { keep.destroy(); }, NONE_VALUE, 90);
}

}  // namespace

// ---- IQ ----------------------------------------------------------------------------------------

namespace {

// The screen shows a state only when it is the game room's own.
obj_game_manager* screen_of(const run_state& run) {
    obj_game_manager* gm = game_manager();
    return gm && &gm->run == &run ? gm : nullptr;
}

}  // namespace

double iq_gain(run_state& run, double amount) {
    const double before = run.hp;
    // A gain never lowers IQ, also when the maximum fell below it.
    run.hp = std::max(before, std::min(before + std::max(0.0, amount), run.max_hp));
    run.total_iq_gain += run.hp - before;
    if (screen_of(run)) {
        sfx_play_pitch_rand("snd_beep_up");
        ps_create_at(1780, 700, -150, 4, 90, -2);
        if (run.hp != before) iq_labels_ease(before, run.hp);
    }
    return run.hp - before;
}

void iq_gain(double amount) {
    if (obj_game_manager* gm = game_manager()) iq_gain(gm->run, amount);
}

double iq_gain_over_deal(run_state& run, double amount) {
    const double cut = std::min(amount, 9.0 + run.resource_get(RESOURCE_TYPE::BOOK));
    iq_gain(run, cut);
    return cut;
}

double iq_gain_over_deal(double amount) {
    obj_game_manager* gm = game_manager();
    return gm ? iq_gain_over_deal(gm->run, amount) : 0;
}

double iq_use(run_state& run, battle_state& bs, double amount) {
    const double before = run.hp;
    const double taken = std::clamp(amount, 0.0, std::max(0.0, before));
    run.hp = before - taken;
    run.total_iq_use += taken;
    if (run.hp <= 0) {
        run.hp = 0;
        game_over_request(run, bs);
    }
    if (run.hp != before && screen_of(run)) iq_labels_ease(before, run.hp);
    return taken;
}

double iq_use(double amount) {
    obj_game_manager* gm = game_manager();
    return gm ? iq_use(gm->run, gm->battle, amount) : 0;
}

void game_over_request(run_state& run, battle_state& bs) {
    if (run.isGameover) return;
    if (screen_of(run)) {
        game_room_flow_get().game_over();
        if (run.isGameover) return;
    }
    // Without the run flow (tests, a half-built run) the battle still stops for good.
    run.isGameover = true;
    bs.turn_arr.clear();
    bs.isEnd = bs.isBattle = true;
}

void game_over_request() {
    if (obj_game_manager* gm = game_manager()) game_over_request(gm->run, gm->battle);
}

// ---- dia -------------------------------------------------------------------------------------------

void mana_use(battle_state& bs, obj_card* card) {
    if (!card) return;
    if (cc_has(*card, CC_TYPE::ICE)) {
        sfx_play("snd_ice_break");
        return;
    }
    bs.mana = std::max(0, bs.mana - std::max(0, card->cost));
}

void mana_use(obj_card* card) {
    if (obj_game_manager* gm = game_manager()) mana_use(gm->battle, card);
}

obj_card* mana_poor(battle_state& bs, obj_card* card) {
    if (!card || !cc_has(*card, CC_TYPE::POVERTY)) return nullptr;
    card_list others;
    for (const card_ref& h : bs.hand_arr)
        if (obj_card* c = h.get(); c && c != card) others.push_back(h);
    if (others.empty()) return nullptr;
    bs.rng.shuffle(others);
    obj_card* victim = others.front().get();
    hand_discard(victim);
    return victim;
}

obj_card* mana_poor(obj_card* card) {
    obj_game_manager* gm = game_manager();
    return gm ? mana_poor(gm->battle, card) : nullptr;
}

int cost_up_calc(int price, int now_stage) {
    const int64_t n = int64_t(price) * (60 + now_stage);
    return int(n >= 0 ? (n + 59) / 60 : n / 60);
}

int cost_up_calc(const run_state& run, int price) { return cost_up_calc(price, run.now_stage); }

int cost_up_calc(int price) {
    const obj_game_manager* gm = game_manager();
    return cost_up_calc(price, gm ? gm->run.now_stage : 1);
}

// ---- resources -------------------------------------------------------------------------------------

void resource_gain(run_state& run, battle_state& bs, int resource_type, int amount) {
    int* counter = run.resource_ref(resource_type);
    if (!counter) {
        unknown_resource_log(resource_type);
        return;
    }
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
            const int k = *counter / 10;
            *counter -= 10 * k;
            for (int i = 0; i < k; ++i) resource_gain(run, bs, others[bs.rng.irandom_range(0, 7)], 1);
        }
    }

    if (!screen_of(run)) return;
    resource_hud_create();
    for (obj_resource* row : plat::all<obj_resource>())
        if (row->resource_type == resource_type) resource_float_create(*row, amount);
}

void resource_gain(int resource_type, int amount) {
    if (obj_game_manager* gm = game_manager()) resource_gain(gm->run, gm->battle, resource_type, amount);
}

std::vector<resource_row_st> resource_arr_get() {
    using namespace RESOURCE_TYPE;
    std::vector<resource_row_st> out;
    for (const auto& [code, name] : {std::pair{POWER, "power"}, {HEART, "heart"}, {GOLD, "gold"},
                                     {BOOK, "book"}, {FAITH, "faith"}, {SKULL, "skull"},
                                     {SCORE, "score"}, {SOUL, "soul"}, {TARVISH, "tarvish"}})
        out.push_back({code, resource_cnt_get(code), std::string("spr_resource_") + name});
    return out;
}

void resource_hud_create() {
    for (obj_resource* row : plat::all<obj_resource>()) row->destroy();
    if (!game_manager()) return;
    int n = 0;
    for (const resource_row_st& r : resource_arr_get()) {
        if (r.count <= 0 && r.resource_type != RESOURCE_TYPE::SCORE) continue;
        auto* row = plat::create<obj_resource>(HUD_X, HUD_Y - HUD_STEP * n, ROW_DEPTH);
        row->resource_type = r.resource_type;
        row->value = r.count;
        row->spr_icon = r.spr_icon;
        ++n;
    }
}

// ---- growth counters -----------------------------------------------------------------------------

void buff_add(int buff_type, int amount) {
    obj_game_manager* gm = game_manager();
    if (!gm || buff_type == NONE_VALUE) return;
    gm->run.buff_add(buff_type, amount);
}

// ---- the display row -------------------------------------------------------------------------------

void obj_resource::on_create() {
    focus_type = focus_type_get();
    image_alpha = 0.6;
    image_blend = plat::c_black;
}

plat::rect obj_resource::bbox() const { return {x, y - ROW_H / 2, x + ROW_W, y + ROW_H / 2}; }

void obj_resource::on_mouse_enter() {
    isMouseOver = true;
    // Its tooltip is drawn over the rest of the display (the dia bar stands where it opens).
    if (!isLifted) rest_depth = depth;
    isLifted = true;
    depth = std::min(rest_depth, HOVER_DEPTH);
    hint_text = "[" + resource_icon_name_get(resource_type) + ",0,0,2] " + resource_desc_get(resource_type);
}

void obj_resource::on_mouse_leave() {
    isMouseOver = false;
    if (isLifted) depth = rest_depth;
    isLifted = false;
}

plat::rect resource_tooltip_rect_get(double row_x, double row_y, double text_h) {
    double cx = row_x + 400, cy = row_y - 100;
    cx = std::clamp(cx, TIP_MARGIN + TIP_W / 2, plat::ROOM_WIDTH - TIP_MARGIN - TIP_W / 2);
    cy = std::clamp(cy, TIP_MARGIN + TIP_FIRST_H / 2, plat::ROOM_HEIGHT - TIP_MARGIN - TIP_FIRST_H / 2);
    const double top = cy + TIP_FIRST_H / 2 + 12;
    return {cx - TIP_W / 2, top, cx + TIP_W / 2, top + text_h + 24};
}

void obj_resource::on_draw() {
    const plat::color col = plat::draw_get_color();
    const double alpha = plat::draw_get_alpha();
    plat::draw_set_color(image_blend);
    plat::draw_set_alpha(image_alpha);
    draw_rect_round(x, y - ROW_H / 2, x + ROW_W, y + ROW_H / 2);
    plat::draw_set_alpha(1);
    plat::draw_sprite_ext(spr_icon, 0, x + 24, y, 0.5, 0.5, 0, plat::c_white, 1);
    plat::draw_set_color(plat::c_white);
    plat::rich_text(std::to_string(value)).align(plat::halign::center, plat::valign::middle).draw(x + 80, y);

    // The tooltip belongs to the row's layer: an overlay above it hides it.
    if (isMouseOver && !hint_text.empty() && focus_type == focus_type_get()) {
        plat::rich_text tip(hint_text);
        tip.scale(TIP_SCALE).align(plat::halign::center, plat::valign::middle).wrap(TIP_TEXT_W);
        const plat::rect r = resource_tooltip_rect_get(x, y, tip.height());
        plat::draw_set_color(plat::c_black);
        plat::draw_set_alpha(0.6);
        plat::draw_rectangle(r.x1 + 3, r.y1 + 3, r.x2 + 3, r.y2 + 3, false);
        plat::draw_set_color(plat::c_white);
        plat::draw_set_alpha(1);
        plat::draw_rectangle(r.x1, r.y1, r.x2, r.y2, false);
        tip.draw((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2, plat::c_black, 1);
    }
    plat::draw_set_color(col);
    plat::draw_set_alpha(alpha);
}
