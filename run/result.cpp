// The end of a run: the game-over sequence, the result screen and its labels, the records of
// the run in the user data with the ranking upload, and the deck viewer of a saved run.
#include <algorithm>
#include <cmath>

#include "battle/card.h"
#include "battle/economy.h"
#include "battle/game_manager.h"
#include "battle/resource_hud.h"
#include "cardview/cardview.h"
#include "catalogues/catalogues.h"
#include "core/click_manager.h"
#include "core/draw_kit.h"
#include "core/files.h"
#include "core/helpers.h"
#include "core/looks_random.h"
#include "core/network.h"
#include "core/orlip_say.h"
#include "core/sound_manager.h"
#include "core/text.h"
#include "core/tween.h"
#include "core/user_data.h"
#include "platform/draw.h"
#include "platform/random.h"
#include "platform/system.h"
#include "platform/text.h"
#include "run/game_save.h"
#include "run/menu_kit.h"
#include "run/menus.h"
#include "run/result.h"

using nlohmann::json;

namespace {

// Carries a finished run from the game-over sequence to its stored records. obj_game_over darkens
// the room, types out a sentence and at frame 240 calls game_ui_result_create, which builds the
// result screen, has game_result_record upload and store the outcome, and deletes the save last.
// The counts of the most used cards pass through run.result_top_use_cnt_arr to result_labels_draw,
// which draws them over the screen. save_ui_create shows the resources and deck of a run record
// alone, for the result screen as well as for a ranking row, and gives the focus back to the layer
// it was opened from.
constexpr double D_RESULT = -300;
// Above the result screen's widgets: the tags, counts and tooltip drawn over it.
constexpr double D_RESULT_LABELS = -379;

// Not being game over counts as won, so the answer means something only once the run has ended.
bool run_won(const obj_game_manager& gm) { return !gm.run.isGameover; }

// The score as the result screen shows it, the ranking receives it and user.dat keeps it: a
// whole number. IQ gains may carry fractions, so the sum is rounded once, here.
int64_t score_whole() { return int64_t(std::llround(game_total_score_get())); }

// Draws the tags over the result screen while it is the current layer.
class obj_result_labels : public plat::instance {
public:
    std::string_view object_name() const override { return "obj_result_labels"; }
    void on_draw() override {
        // With the default depth, the deck viewer's fade lies at -378, behind these labels at
        // -379. Without this test the tags would show through the opened viewer.
        if (focus_type_get() != FOCUS_TYPE::RESULT) return;
        if (obj_game_manager* gm = game_manager()) result_labels_draw(*gm);
        draw_card_desc_topmost(FOCUS_TYPE::RESULT);
    }
};

// A 144 x 44 box with its text centred at (x + 72, y + 22). The colour is put back but the text
// alignment is left changed, so result_labels_draw saves and restores that around its calls.
void tag_draw(double x, double y, const std::string& text, plat::color box) {
    const plat::color c = plat::draw_get_color();
    plat::draw_set_color(box);
    draw_rect_round(x, y, x + 144, y + 44);
    plat::draw_set_color(plat::c_white);
    draw_set_halign(plat::halign::center);
    draw_set_valign(plat::valign::middle);
    draw_text_plain(x + 72, y + 22, text, 1.2);
    plat::draw_set_color(c);
}

// The companion of the deck viewer: the tooltip of a hovered display card.
class obj_save_manager : public plat::instance {
public:
    std::string_view object_name() const override { return "obj_save_manager"; }
    void on_draw() override {
        // Stops at the first hovered card, so at most one tooltip is drawn. Display cards of the
        // result screen underneath are passed over, as only those of the CARD_LIST layer count.
        for (obj_card* c : plat::all<obj_card>())
            if (c->focus_type == FOCUS_TYPE::CARD_LIST && c->isMouseOver && !c->isRoomOut &&
                (c->card_type == CARD_TYPE::VIEW_CHARA || c->card_type == CARD_TYPE::VIEW_TOOL)) {
                draw_card_desc(c->x, c->y, *c);
                return;
            }
    }
};

// A resource icon with its count (the deck viewer's column).
class obj_save_resource : public ui_layered {
public:
    std::string_view object_name() const override { return "obj_save_resource"; }
    close_rank close_order() const override { return close_rank::label; }
    // The box ends before it starts, so no point falls inside it and the icon cannot be hit by the
    // mouse.
    plat::rect bbox() const override { return {0, 0, -1, -1}; }
    void on_draw() override {
        plat::draw_sprite_ext(icon, 0, x, y, 1.5, 1.5, 0, plat::c_white, 1);
        draw_set_halign(plat::halign::left);
        draw_set_valign(plat::valign::middle);
        draw_text_outline(x + 28, y, std::to_string(count), plat::c_white, plat::c_black, 2, 1.4);
    }
    std::string icon;
    int count = 0;
};

// One "name : value" line whose left edge is at x: the box is 400 wide and placed by its centre,
// hence x + 200. It slides down 60 into place over 30 frames.
obj_ui_label* column_line(double x, double y, const char* key, const char* def, const json& value) {
    auto* l = menu::label(x + 200, y, 400, 40, text_get(TEXT_SECTION::UI, key, def) + " : " + text_value_string(value),
                          plat::c_black, 1.2, D_RESULT - 3);
    l->text_halign = 0;
    l->text_valign = 0;
    inst_move(l, l->x, l->y - 60, l->x, l->y, 30);
    return l;
}

}  // namespace

// ---- game over ------------------------------------------------------------------------------

void obj_game_over::on_create() {
    depth = -290;
    obj_game_manager* gm = game_manager();
    if (gm) {
        // Without a game manager both handles stay empty; the sequence then runs with character 1
        // and just its fade and text.
        ui_chara = plat::handle_base(plat::first<obj_ui_chara>());
        ui_label_iq = gm->ui_label_iq;
    }
    // Puts the character and the IQ label one step in front of this object, so they stay visible
    // while the black behind them thickens.
    for (plat::instance* i : {ui_chara.get(), ui_label_iq.get()})
        if (i) i->depth = depth - 1;
    const int ci = gm ? gm->run.main_char_index : 1;
    const std::string name = meta_char_get(ci).name;
    // The particle depends on the last letter of the name, so it is worked out here and put in as
    // a value of its own.
    text = text_value_create(text_get(TEXT_SECTION::UI, "char_stop_think", "{name}{josa} 이내 생각을 그만두었다."),
                             {{"name", name}, {"josa", josa_get(name, global.lang_type)}});
}

void obj_game_over::on_step() {
    const double cx = menu::CX, cy = menu::CY;
    // Position, scale and darkness each cover 6% of the remaining distance per frame: quick at
    // first, then slowing. After 70 frames about 1.3% of the way is left (0.94 to the power of
    // 70), which is why the sequence can move on without snapping to the targets.
    if (now_step == 0) {
        if (plat::instance* p = ui_chara.get()) {
            p->x += (cx - p->x) * 0.06;
            p->y += (cy - 100 - p->y) * 0.06;
            p->image_xscale += (1.4 - p->image_xscale) * 0.06;
            p->image_yscale = p->image_xscale;
        }
        // The cast gives null both for an empty handle and for an object of another type, so
        // either case skips the label.
        if (auto* l = dynamic_cast<obj_ui_label_iq*>(ui_label_iq.get())) {
            l->x += (cx + 600 - l->x) * 0.06;
            l->y += (cy - l->y) * 0.06;
            l->text_scale += (4 - l->text_scale) * 0.06;
        }
        fade_alpha += (1 - fade_alpha) * 0.06;
    }
    if (now_frame == 70) {
        now_step = 1;
        plat::achievement_set("LOSE_GAME");
    }
    // The first character appears at frame 70 itself, then one every text_delay frames. isTextEnd
    // is set in the same step as the last character, and an empty text ends at once.
    if (now_step >= 1 && !isTextEnd && (now_frame - 70) % text_delay == 0) {
        // One more character (a whole UTF-8 sequence) each time.
        if (text_index < text.size()) {
            // Continuation bytes have the form 10xxxxxx and are taken along with their lead byte.
            // For "이", three bytes long, n grows from 1 to 3, so dp_text never ends in half a
            // character.
            size_t n = 1;
            while (text_index + n < text.size() && (static_cast<unsigned char>(text[text_index + n]) & 0xC0) == 0x80) ++n;
            text_index += n;
            dp_text = text.substr(0, text_index);
            sfx_play("snd_hit_up", true);
        }
        if (text_index >= text.size()) isTextEnd = true;
    }
    // Runs on the frame count alone, whether or not the text has finished; any remaining
    // characters go on appearing behind the result screen. The counter passes 240 once, so the
    // screen is created once.
    if (now_frame == 240) {
        now_step = 2;
        game_ui_result_create();
    }
    ++now_frame;
}

void obj_game_over::on_draw() {
    const plat::color c = plat::draw_get_color();
    const double a = plat::draw_get_alpha();
    plat::draw_set_color(plat::c_black);
    plat::draw_set_alpha(fade_alpha);
    plat::draw_rectangle(0, 0, menu::W, menu::H, false);
    plat::draw_set_alpha(1);
    if (now_step >= 1) {
        plat::draw_set_color(plat::c_white);
        draw_set_halign(plat::halign::center);
        draw_set_valign(plat::valign::middle);
        // Escaped only after the cut: typing out an already escaped text could stop in the middle
        // of an escape.
        draw_text_plain(menu::CX, menu::CY + 350, plat::text_escape(dp_text), 3);
    }
    plat::draw_set_color(c);
    plat::draw_set_alpha(a);
}

void game_over_create() { plat::create<obj_game_over>(0, 0, -290); }

std::string josa_get(std::string_view name, int lang_type) {
    // The empty name is turned away here also because size() - 1 below would wrap around.
    if (lang_type != LANG_TYPE::KR || name.empty()) return "";
    // The last code point of the name.
    size_t i = name.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) --i;
    const unsigned char b = static_cast<unsigned char>(name[i]);
    // Keeps the payload bits of the lead byte, by its sequence length of 1 to 4 bytes; the loop
    // then adds six bits from each following byte. "가" is EA B0 80: 0x0A, then 0x2B0, then 0xAC00.
    char32_t cp = b < 0x80 ? b : (b >> 5) == 6 ? (b & 0x1F) : (b >> 4) == 14 ? (b & 0x0F) : (b & 0x07);
    for (size_t k = i + 1; k < name.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(name[k]) & 0x3F);
    // Hangul syllables start at U+AC00 (44032) and run in groups of 28, the first of each group
    // having no final consonant. 44032 % 28 is 16, so that remainder means the name ends in a
    // vowel: "가" takes "는", while "강" (44053, remainder 9) takes "은". Other scripts go by the same
    // remainder, with no meaning behind it.
    return cp % 28 == 16 ? "는" : "은";
}

// ---- result screen ----------------------------------------------------------------------------

std::vector<result_use_entry> result_top_use_get(const json& use_cnt_st) {
    std::vector<result_use_entry> all;
    if (use_cnt_st.is_object())
        for (const auto& [key, cnt] : use_cnt_st.items()) {
            // Keys read "{card type}:{card index}": "1:23" with the value 4 becomes type 1, index
            // 23, count 4. Entries without a colon or with a count that is no number are passed
            // over.
            const size_t colon = key.find(':');
            if (colon == std::string::npos || !cnt.is_number()) continue;
            // std::stoi throws when a part does not start with a number or does not fit an int;
            // such an entry is skipped and the rest still count.
            try {
                all.push_back({std::stoi(key.substr(0, colon)), std::stoi(key.substr(colon + 1)), cnt.get<int>()});
            } catch (...) {
                continue;
            }
        }
    // Exchange sort: equal counts keep their order.
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
            if (all[j].count > all[i].count) std::swap(all[i], all[j]);
    if (all.size() > 5) all.resize(5);
    return all;
}

void game_ui_result_create() {
    using namespace menu;
    obj_game_manager* gm = game_manager();
    if (!gm) return;
    // Taken up front and copied into the deck button's callback, so the viewer does not depend on
    // the save that is deleted at the end of this function.
    const json record = game_save_json();
    const bool won = run_won(*gm);
    if (obj_global_vars* v = vars_get()) v->isTitleAD = true;
    sfx_play("snd_game_result");
    // `won` is captured by value because the alarm fires long after this call has returned.
    script_alarm([won](const json&) { sfx_play(won ? "snd_game_result_win" : "snd_game_result_lose"); }, NONE_VALUE, 100);

    if (obj_click_manager* cm = click_manager()) {
        // The RESULT focus is what lets obj_result_labels draw, and it is the layer the deck
        // viewer returns to when closed.
        cm->bef_focus_type = cm->focus_type;
        cm->focus_type = FOCUS_TYPE::RESULT;
    }
    fade(FOCUS_TYPE::RESULT, 0, 0.7, 0.04, D_RESULT + 5);
    // The battle screen stays in sight under the veil; its resource rows stand where the
    // best cards' column goes, so they are put away for the rest of the run.
    for (obj_resource* row : plat::all<obj_resource>()) row->visible = false;
    auto* panel = ui_panel_create(CX, CY, 1460, 1000, "spr_ui_nine00", D_RESULT + 4);
    // The panel rises or falls into place while it fades in; the alpha is set only when a mover
    // was really created.
    if (obj_mover* m = inst_move(panel, CX, 300, CX, CY, 20)) {
        m->start_alpha = 0;
        m->dest_alpha = 1;
    }
    plat::create<obj_result_labels>(0, 0, D_RESULT_LABELS);

    const meta_char chara = meta_char_get(gm->run.main_char_index);
    auto* portrait = plat::create<obj_ui_panel>(330, 120, D_RESULT - 1);
    portrait->image_xscale = portrait->image_yscale = 1;
    portrait->sprite_index = chara.sprite;
    portrait->image_xscale = portrait->image_yscale = 0.3;
    const meta_card skill = meta_card_get(CARD_TYPE::SKILL, gm->run.skill_index);
    auto* skill_pic = plat::create<obj_ui_panel>(470, 120, D_RESULT - 1);
    skill_pic->image_xscale = skill_pic->image_yscale = 1;
    skill_pic->sprite_index = skill.spr_card;
    skill_pic->image_xscale = skill_pic->image_yscale = 0.35;
    const meta_diff diff = meta_diff_get(gm->run.diff_type);
    auto* dl = label(CX, 70, 800, 90, diff.text, plat::c_white, 3, D_RESULT - 1);
    dl->line_size = 2;
    dl->line_color = plat::color(diff.line_color);

    // The braces are filled by name from the list below, giving for example "Result : Win (12/30)
    // [Score : 3400]".
    const std::string title = text_value_create(
        "{0} : {1} ({2}/{3}) [{4} : {5}]",
        {{"0", text_get(TEXT_SECTION::UI, "result", "결과")},
         {"1", won ? text_get(TEXT_SECTION::UI, "win", "승리") : text_get(TEXT_SECTION::UI, "lose", "패배")},
         {"2", gm->run.now_stage}, {"3", gm->run.max_stage}, {"4", text_get(TEXT_SECTION::UI, "score", "점수")},
         {"5", score_whole()}});
    auto* tl = label(CX, 190, 1200, 80, title, plat::c_black, 2, D_RESULT - 1);
    inst_move(tl, tl->x, 0, tl->x, tl->y, 30);

    // Best cards; a run without one (-5) shows none in its place.
    const int best_idx[3] = {gm->run.best_total_card_index, gm->run.best_atk_card_index, gm->run.best_hp_card_index};
    const int best_atk[3] = {gm->run.best_total_atk, gm->run.best_atk_atk, gm->run.best_hp_atk};
    const int best_hp[3] = {gm->run.best_total_hp, gm->run.best_atk_hp, gm->run.best_hp_hp};
    for (int i = 0; i < 3; ++i) {
        // Skips the card but keeps its place, so the others stay under their own tags: cards at y
        // 250, 510 and 770, tags at 112, 372 and 632.
        if (best_idx[i] == NONE_VALUE) continue;
        card_inst_st* c = card_create(128, 250 + 260 * i, CARD_TYPE::VIEW_CHARA, best_idx[i]);
        c->card_scale = 0.4;
        // A fresh display card has no history in this run, so the recorded attack, and below it
        // the hp, is written into the current, total and original values alike.
        c->atk = c->total_atk = c->atk_origin = best_atk[i];
        c->hp = c->total_hp = c->hp_origin = best_hp[i];
        if (plat::instance* inst = card_instance_get(c)) inst->depth = D_RESULT - 2;
    }

    // Emptied first, because counts are appended below and are matched to the cards by position
    // alone.
    gm->run.result_top_use_cnt_arr.clear();
    const auto top = result_top_use_get(json(gm->run.total_card_use_cnt_st));
    for (size_t i = 0; i < top.size(); ++i) {
        // Shown with the view types, which are the ones the deck viewer uses too; anything that is
        // not a tool is shown as a character card.
        const int type = top[i].card_type == CARD_TYPE::TOOL ? CARD_TYPE::VIEW_TOOL : CARD_TYPE::VIEW_CHARA;
        card_inst_st* c = card_create(1740, 190 + 140.0 * double(i), type, top[i].card_index);
        c->card_scale = 0.25;
        if (plat::instance* inst = card_instance_get(c)) inst->depth = D_RESULT - 2;
        // Entry i belongs to the card at y = 190 + 140 * i; result_labels_draw writes its count at
        // 188 + 140 * i, beside it.
        gm->run.result_top_use_cnt_arr.push_back(top[i].count);
    }

    const double y0 = 530;
    const std::tuple<const char*, const char*, json> col1[] = {
        {"result_iq_gain", "획득한 지능", int64_t(gm->run.total_iq_gain)}, {"max_iq", "최대 지능", int64_t(gm->run.max_hp)},
        {"result_iq_use", "사용한 지능", int64_t(gm->run.total_iq_use)}, {"result_iq_lose", "잃은 지능", int64_t(gm->run.total_iq_lose)},
        {"gain_card_cnt", "획득한 카드", gm->run.total_gain_card_cnt}, {"delete_card_cnt", "삭제한 카드", gm->run.total_delete_card_cnt}};
    const std::tuple<const char*, const char*, json> col2[] = {
        {"reroll_cnt", "새로고침 횟수", gm->run.total_reroll_cnt}, {"total_turn_end_cnt", "턴 종료 횟수", gm->run.total_turn_end_cnt},
        {"total_resource_score", "총 점수 자원", gm->run.total_resource_score}, {"seed", "시드", gm->run.game_seed}};
    int row = 0;
    // Rows are 36 apart, so the six lines of this column stand at y 530 to 710. The row count
    // starts over for the second column.
    for (const auto& [k, d, v] : col1) column_line(CX - 100, y0 + 36 * row++, k, d, v);
    row = 0;
    for (const auto& [k, d, v] : col2) column_line(CX + 300, y0 + 36 * row++, k, d, v);

    auto* deck = but(CX - 240, CY + 250, 300, 96, text_get(TEXT_SECTION::UI, "deck", "덱"), 1.5,
                     [record](const json&) { save_ui_create(record); }, D_RESULT - 2);
    auto* home = but(CX + 240, CY + 250, 300, 96, text_get(TEXT_SECTION::UI, "return_main", "메인으로"), 1.5,
                     [](const json&) { rm_go(RM_TITLE); }, D_RESULT - 2);
    for (plat::instance* b : {static_cast<plat::instance*>(deck), static_cast<plat::instance*>(home)})
        inst_move(b, b->x, b->y - 60, b->x, b->y, 30);

    // A lost run picks one of its recorded causes at random. The range includes both ends, hence
    // size - 1, and the emptiness test keeps that from becoming -1. The cause travels as the
    // alarm's argument.
    if (!won && !gm->run.death_cause_arr.empty()) {
        const int cause = gm->run.death_cause_arr[size_t(looks_irandom_range(0, int64_t(gm->run.death_cause_arr.size()) - 1))];
        script_alarm([](const json& c) { orlip_say(2, c.get<int>()); }, cause, 40);
    }

    click_set_active(true);
    // The order matters: recording reads save.dat for the upload and changes the user data,
    // user_save then writes those changes out, and only after that is the run's save deleted.
    game_result_record();
    user_save();
    game_save_delete();
}

void result_labels_draw(obj_game_manager& gm) {
    // Alignment is shared drawing state and tag_draw changes it, so both values are kept and put
    // back at the end.
    const plat::halign h = draw_get_halign();
    const plat::valign v = draw_get_valign();
    tag_draw(60, 112, "BEST", global.text_color_rare_blue);
    tag_draw(60, 372, "TOP ATK", plat::make_color_rgb(234, 89, 102));
    tag_draw(60, 632, "TOP HP", plat::make_color_rgb(255, 222, 71));
    // Written as centre minus half the size: the 144 x 44 box is centred on (1780, 52), above the
    // column of most used cards.
    tag_draw(1780 - 72, 52 - 22, "TOP 5 USE", global.text_color_rare_blue);
    draw_set_halign(plat::halign::left);
    draw_set_valign(plat::valign::middle);
    const plat::color c = plat::draw_get_color();
    plat::draw_set_color(plat::c_white);
    for (size_t i = 0; i < gm.run.result_top_use_cnt_arr.size(); ++i)
        draw_text_plain(1830, 188 + 140.0 * double(i), "x" + text_value_string(gm.run.result_top_use_cnt_arr[i]), 1.8);
    plat::draw_set_color(c);
    draw_set_halign(h);
    draw_set_valign(v);
}

// ---- records ----------------------------------------------------------------------------------

json rank_upload_request(const obj_game_manager& gm, const std::string& save_text) {
    // A nickname that is missing or not text is sent as "error", so the request always carries a
    // string.
    const json nick = user_var_get("nickname", "error");
    const obj_global_vars* v = vars_get();
    return {{"php_func_name", "rank_upload"},
            {"nickname", nick.is_string() ? nick : json("error")},
            {"score", score_whole()},
            {"skill_index", gm.run.skill_index},
            {"isWin", run_won(gm)},
            {"version", v ? v->game_version : 225},
            {"save", save_text},
            {"total_dia", user_dia_get()}};
}

void game_result_record() {
    obj_game_manager* gm = game_manager();
    if (!gm) return;
    const bool won = run_won(*gm);
    const obj_global_vars* v = vars_get();
    // Test runs are not uploaded, but their records below are still stored. With no global
    // variables object the run counts as a normal one.
    if (!(v && v->isTest)) {
        const auto text = json_load("save.dat");
        // The upload carries the save text as it stands on disk, or "{}" when none could be
        // loaded.
        net_request(rank_upload_request(*gm, text ? *text : std::string("{}")));
    }
    // Clears and best stages are filed under the skill the run started with, while the upload
    // sends skill_index; the two are separate fields of the run.
    if (won) user_clear_diff_set(gm->run.main_char_index, gm->run.start_skill_index, gm->run.diff_type);

    // A reference into the user data, so the writes below change the stored value directly. The
    // layout is character index, then starting skill index, then best stage.
    json& top = user_var_ref("top_stage_st", json::object());
    json& per_char = top[std::to_string(gm->run.main_char_index)];
    // Indexing a missing character creates a null entry, which is turned into an object here
    // before it is read.
    if (!per_char.is_object()) per_char = json::object();
    const std::string skey = std::to_string(gm->run.start_skill_index);
    // A lost run did not clear the stage it ended on: losing on stage 7 counts as 6. With an
    // earlier best of 8, the 8 stays.
    const int stage = won ? gm->run.now_stage : gm->run.now_stage - 1;
    const int before = user_number_int(struct_get_default(per_char, skey, 0), 0);
    per_char[skey] = std::max(before, stage);

    // Everything below belongs to won runs only: the top difficulty, the top score and the clear
    // achievements.
    if (!won) return;
    const int64_t score = score_whole();
    const json td = user_var_get("top_diff", NONE_VALUE);
    // Only ever raised. A value that is missing or not a number is replaced whatever the
    // difficulty.
    if (!td.is_number() || user_number_int(td, 0) < gm->run.diff_type) user_var_set("top_diff", gm->run.diff_type);
    // Older user data keeps the record with a fraction (323.0); it is read as the number it is.
    const json ts = user_var_get("top_score", NONE_VALUE);
    if (!ts.is_number() || ts.get<double>() < double(score)) user_var_set("top_score", score);

    plat::achievement_set("CLEAR_CHARACTER_" + std::to_string(gm->run.main_char_index));
    static constexpr const char* by_diff[] = {"CLEAR_EASY", "CLEAR_NORMAL", "CLEAR_HARD", "CLEAR_VELMARK",
                                              "CLEAR_VELMARK_PLUS_1", "CLEAR_VELMARK_PLUS_2", "CLEAR_VELMARK_PLUS_3",
                                              "CLEAR_VELMARK_PLUS_4", "CLEAR_VELMARK_PLUS_5"};
    // Difficulties count from 1 and the table from 0; a value outside 1 to 9 earns none of these.
    if (gm->run.diff_type >= 1 && gm->run.diff_type <= 9) plat::achievement_set(by_diff[gm->run.diff_type - 1]);
    int n = 0, gold = 0, rare = 0;
    for (const card_ref& h : gm->battle.deck_arr)
        if (const obj_card* c = h.get()) {
            ++n;
            gold += c->tier == TIER::GOLDEN;
            // Golden cards count as rare too, so CLEAR_WITH_COMMON_CARDS needs a deck with neither
            // blue nor golden cards.
            rare += c->tier == TIER::BLUE || c->tier == TIER::GOLDEN;
        }
    // Decks of 11 to 49 cards earn neither of the two size achievements.
    if (n <= 10) plat::achievement_set("CLEAR_WITH_SMALL_DECK");
    else if (n >= 50) plat::achievement_set("CLEAR_WITH_LARGE_DECK");
    if (gold >= 7) plat::achievement_set("CLEAR_WITH_GOLDEN_CARDS");
    if (rare == 0) plat::achievement_set("CLEAR_WITH_COMMON_CARDS");
}

// ---- deck viewer --------------------------------------------------------------------------------

void save_ui_create(const json& record, double depth) {
    using namespace menu;
    sfx_play("snd_beep_up");
    // Sits five steps in front of the cards, so the tooltip it draws covers them.
    plat::create<obj_save_manager>(0, 0, depth - 5);
    obj_click_manager* cm = click_manager();
    // Kept for the "Back" button, since the viewer can open over the result screen or over the
    // ranking and must return to the right one.
    const int before = focus_type_get();
    if (cm) {
        cm->bef_focus_type = before;
        // The tooltip and the "Back" button recognise the viewer's cards by their CARD_LIST focus
        // type, and nothing below sets it on a card, so the focus is switched before the cards are
        // created.
        cm->focus_type = FOCUS_TYPE::CARD_LIST;
    }
    fade(FOCUS_TYPE::CARD_LIST, 0, 0.85, 0.05, depth + 2);
    auto* close = back(128, 48, 240, 80, [before](const json&) {
        focus_destroy(FOCUS_TYPE::CARD_LIST);
        // Cards and the tooltip object are removed explicitly, next to what focus_destroy clears.
        // The focus type is tested so that the result screen's own cards stay.
        for (obj_card* c : plat::all<obj_card>())
            if (c->focus_type == FOCUS_TYPE::CARD_LIST) c->destroy();
        for (obj_save_manager* m : plat::all<obj_save_manager>()) m->destroy();
        sfx_play("snd_beep_up");
        if (obj_click_manager* c = click_manager()) {
            c->focus_type = before;
            c->bef_focus_type = NONE_VALUE;
        }
    }, depth - 1);
    if (plat::instance* m = global.manager.get()) ui_set(close, *m, "ui_but_close");

    // The order of display, as resource numbers that index `keys`; entry 0 is empty because the
    // numbers start at 1. Power (5) and heart (6) therefore come before gold (1).
    static constexpr int order[] = {5, 6, 1, 2, 3, 4, 7, 8, 9};
    static constexpr const char* keys[] = {"", "resource_gold", "resource_book", "resource_faith", "resource_skull",
                                           "resource_power", "resource_heart", "resource_score", "resource_soul",
                                           "resource_tarvish"};
    int row = 0;
    for (int r : order) {
        const int cnt = user_number_int(struct_get_default(record, keys[r], 0), 0);
        // Resources the run did not have take no row, as `row` moves on only for a shown one. With
        // 2 power and 3 gold alone, power stands at y 200 and gold at 260.
        if (cnt <= 0) continue;
        auto* icon = plat::create<obj_save_resource>(120, 200 + 60 * row++, depth - 1);
        icon->icon = resource_icon_name_get(r);
        icon->count = cnt;
    }
    const json deck = struct_get_default(record, "deck_arr", json::array());
    // A record without a usable deck still leaves the viewer open, with its resources and the
    // "Back" button.
    if (!deck.is_array()) return;
    int i = 0;
    for (const json& e : deck) {
        const int type = user_number_int(struct_get_default(e, "card_type", 0), 0);
        const int index = user_number_int(struct_get_default(e, "card_index", NONE_VALUE), NONE_VALUE);
        // The record may come from the server, so each entry is checked before a card is made of
        // it. Refused entries do not advance i, so the grid has no gaps.
        if ((type != CARD_TYPE::DECK_CHARA && type != CARD_TYPE::TOOL) || index == NONE_VALUE) continue;
        if (meta_card_get(type, index).tier == NONE_VALUE) continue;   // no such card
        // Ten cards to a row: i = 12 is column 2, row 1, at (CX - 50, 320).
        card_inst_st* c = card_create(CX - 300 + 125 * (i % 10), 160 + 160 * (i / 10),
                                      type == CARD_TYPE::TOOL ? CARD_TYPE::VIEW_TOOL : CARD_TYPE::VIEW_CHARA, index);
        c->card_scale = 0.35;
        if (plat::instance* inst = card_instance_get(c)) inst->depth = depth;
        ++i;
    }
}
