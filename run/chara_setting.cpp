// The character-setting room: the chosen character, its starting skills, the difficulty
// picker and the start of a new run.
#include <algorithm>

#include "battle/card.h"
#include "battle/game_manager.h"
#include "cardview/cardview.h"
#include "catalogues/catalogues.h"
#include "core/click_manager.h"
#include "core/helpers.h"
#include "core/msg.h"
#include "core/scroll.h"
#include "core/sound_manager.h"
#include "core/text.h"
#include "core/tween.h"
#include "core/user_data.h"
#include "platform/draw.h"
#include "platform/text.h"
#include "run/menu_kit.h"
#include "run/menus.h"

using nlohmann::json;

namespace {

// Depth of the picker's own widgets; its scroll lies one step behind them and its dark backdrop
// two.
constexpr double D_PICK = -300;

// Opens the difficulties that are listed, but does not make the list longer.
bool test_build() {
    const obj_global_vars* v = vars_get();
    return v && v->isTest;
}

std::string diff_key(int c, int s) { return key_two(c, s); }

// A pair never played starts from NORMAL, while a stored value that cannot be read comes out as
// NONE_VALUE. Neither is checked against the unlocks here; cs_diff_start_get does that before it
// uses the result.
int before_diff_get(int c, int s) {
    const json st = user_var_get("before_diff_st", NONE_VALUE);
    if (!st.is_object()) return DIFF_TYPE::NORMAL;
    return user_number_int(struct_get_default(st, diff_key(c, s), DIFF_TYPE::NORMAL), NONE_VALUE);
}

void before_diff_set(int c, int s, int d) {
    // A reference into the user data, so the assignment changes the stored object itself. Writing
    // the data out is a separate step, which run_start takes with user_save.
    json& st = user_var_ref("before_diff_st", json::object());
    st[diff_key(c, s)] = d;
}

// A difficulty missing from the list counts as locked. With nothing cleared the list ends at 4, so
// 5 is refused even when the test flag is set.
bool diff_unlocked(int c, int s, int d) {
    for (const cs_diff_entry& e : cs_diff_list_get(c, s))
        if (e.diff_type == d) return e.isUnlock;
    return false;
}

bool skill_unlocked(int skill_index) {
    const meta_card m = meta_card_get(CARD_TYPE::SKILL, skill_index);
    return m.unlock_arr.empty() || unlock_arr_check(m.unlock_arr);
}

// Slides an instance from an offset back to where it stands now, so it must be placed first. The
// portrait at x 400 with dx 128 starts at 528 and returns to 400 in 20 frames. A null instance is
// ignored.
void move_in(plat::instance* inst, double dx, double dy, int frames, bool alpha = false) {
    if (!inst) return;
    obj_mover* m = inst_move(inst, inst->x + dx, inst->y + dy, inst->x, inst->y, frames);
    if (alpha && m) {
        m->start_alpha = 0;
        m->dest_alpha = 1;
    }
}

// One entry of the difficulty picker.
class obj_cs_diff : public obj_ui_but {
public:
    std::string_view object_name() const override { return "obj_cs_diff"; }
    void on_draw() override {
        // The alpha is changed for the base class's draw only, so that a plate at half strength
        // marks the selected entry and the others show none; then the instance's own value is put
        // back.
        const double a = image_alpha;
        image_alpha = isSelected ? 0.5 : 0;
        obj_ui_but::on_draw();
        image_alpha = a;
        if (!isUnlock)
            plat::draw_sprite_ext("spr_unlock", 0, x - inst_width(*this) / 2, y, 0.5, 0.5, 0, plat::c_white, 1);
    }
    bool isSelected = false;
    // Decides only whether the lock is drawn. A click asks diff_unlocked again.
    bool isUnlock = false;
    int diff_type = 0;
};

// Holds the choice that run_start hands to the game: character, skill and difficulty. Widgets are
// filed under names with ui_set and ui_set_arr, and their handlers find this object again through
// cs_manager.
class obj_chara_setting_manager : public plat::instance {
public:
    std::string_view object_name() const override { return "obj_chara_setting_manager"; }
    void on_create() override;
    void on_draw() override {
        // Card descriptions belong to the base screen; while the picker or an unlock popup holds
        // the focus, none is drawn over it.
        if (focus_type_get() == FOCUS_TYPE::BASE) draw_card_desc_topmost(FOCUS_TYPE::BASE);
    }

    void cs_ui_create();
    void cs_ui_char_create(int char_index);
    void cs_ui_skill_list_create();
    void cs_ui_diff_create();
    void cs_ui_diff_change_create();
    // The skill panel's heading and row stand where a long difficulty list reaches, and the
    // picker's confirm button over the difficulty shown; they are put away while it is open.
    void skill_panel_show(bool shown);
    void diff_desc_show(int d);
    void run_start();

    int main_char_index = 1;
    // The position in the character's skill row, where skill_index is the catalogue number found
    // there. cs_ui_skill_list_create derives the second from the first, so a new selection sets
    // this one and rebuilds the row.
    int skill_arr_index = 0;
    int skill_index = NONE_VALUE;
    int diff_type = DIFF_TYPE::NORMAL;
    int desc_diff_type = DIFF_TYPE::NORMAL;   // the difficulty whose description the picker shows
    double panel_top = menu::H - 400;
};

// Null when there is no manager or it belongs to another room, so handlers test the result before
// they use it.
obj_chara_setting_manager* cs_manager() { return dynamic_cast<obj_chara_setting_manager*>(global.manager.get()); }

void obj_chara_setting_manager::on_create() {
    depth = -250;
    const obj_global_vars* v = vars_get();
    int c = v ? v->main_char_index : 1;
    // A character that is out of range or locked (a damaged hand-over) falls to the highest open one.
    if (c < 1 || c > 3 || !unlock_arr_check(meta_char_get(c).unlock_arr)) {
        // Searching down from 3 finds the highest open character; 1 stays when none is open.
        c = 1;
        for (int i = 3; i >= 1; --i)
            if (unlock_arr_check(meta_char_get(i).unlock_arr)) { c = i; break; }
    }
    main_char_index = c;
    const meta_char chara = meta_char_get(c);
    skill_arr_index = 0;
    skill_index = chara.skill_index_arr.empty() ? NONE_VALUE : chara.skill_index_arr.front();
    // Must come before cs_ui_create, which already builds the difficulty button from diff_type.
    diff_type = cs_diff_start_get(c, skill_index);
    global.manager = plat::handle_base(this);
    cs_ui_create();
    cs_ui_char_create(c);
    menu::input_on_after(20);
}

void obj_chara_setting_manager::cs_ui_create() {
    using namespace menu;
    auto* bg = plat::create<obj_background>(CX, CY, D_BG);
    bg->sprite_index = "spr_bg00";
    back(158, 48, 300, 80, [](const json&) { rm_go(RM_CHARA_SELECT); });
    fade_in();
    cs_ui_diff_create();
    but(W - 282, H - 80, 500, 96, text_get(TEXT_SECTION::UI, "game_start", "게임시작"), 1.5,
        [](const json&) { if (auto* m = cs_manager()) m->run_start(); });
}

// Builds everything that depends on the character. Each widget is placed at its final position
// first and only then sent in from the side, as the moves take their targets from the current x
// and y.
void obj_chara_setting_manager::cs_ui_char_create(int char_index) {
    using namespace menu;
    main_char_index = char_index;
    const meta_char chara = meta_char_get(char_index);

    auto* portrait = plat::create<obj_ui_panel>(400, CY - 200, D_BASE + 5);
    portrait->image_xscale = portrait->image_yscale = 1;
    portrait->sprite_index = chara.sprite;
    const double pw = plat::sprite_get_width(chara.sprite), ph = plat::sprite_get_height(chara.sprite);
    // Fits the art into 640 by 560 in proportion: 1280 by 1400 gives min(0.5, 0.4) = 0.4. Art
    // without a size keeps scale 1.
    portrait->image_xscale = portrait->image_yscale = pw > 0 && ph > 0 ? std::min(640.0 / pw, 560.0 / ph) : 1;
    move_in(portrait, 128, -24, 20, true);
    ui_set(portrait, *this, "ui_but_char");

    auto* name_panel = ui_panel_create(W - 700, 32, 700, 128, "spr_ui_dot", D_BASE + 1);
    name_panel->image_blend = plat::c_black;
    // The panel is placed by its top left corner and the label by its centre: W - 700 + 350 = W -
    // 350, and 32 + 64 = 96. Moving one means moving the other by the same amount.
    auto* name = label(W - 350, 96, 700, 128, chara.name, plat::c_white, 2.5, D_BASE);
    name->line_size = 2;
    // The casts give both pointers one type, without which the braced list would not compile.
    for (plat::instance* i : {static_cast<plat::instance*>(name_panel), static_cast<plat::instance*>(name)})
        inst_move(i, 3000, i->y, i->x, i->y, 20);
    ui_set(name_panel, *this, "ui_panel_name");
    ui_set(name, *this, "ui_label_name");

    auto* skill_panel = ui_panel_create(0, panel_top, W, 400, "spr_ui_dot", D_BASE + 3);
    skill_panel->image_blend = plat::c_black;
    skill_panel->image_alpha = 0.8;
    ui_set(skill_panel, *this, "ui_panel_skill");
    // Centred at 348 with a width of 600, the label begins at 48; left alignment puts the text at
    // that margin.
    auto* heading = label(48 + 300, panel_top + 20 + 30, 600, 60, text_get(TEXT_SECTION::UI, "skill_select", "능력 선택"),
                          plat::c_white, 1.5, D_BASE + 2);
    heading->text_halign = 0;
    ui_set(heading, *this, "ui_label_select");
    cs_ui_skill_list_create();
    for (plat::instance* i : {static_cast<plat::instance*>(skill_panel), static_cast<plat::instance*>(heading)})
        inst_move(i, i->x + 3000, i->y, i->x, i->y, 30);
    // The slide is done here and not in cs_ui_skill_list_create, so that the row comes in once
    // with the room and does not slide again each time a skill is picked.
    for (plat::instance* i : ui_get_arr(*this, "ui_skill_card")) inst_move(i, i->x + 3000, i->y, i->x, i->y, 30);

    // The catalogue's starting deck (the card that high difficulties add is not shown).
    auto* deck_panel = ui_panel_create(1420 - 450, 440 - 160, 900, 320, "spr_ui_dot", D_BASE + 3);
    deck_panel->image_blend = plat::make_color_rgb(90, 90, 90);
    deck_panel->image_alpha = 0.8;
    ui_set(deck_panel, *this, "ui_panel_deck");
    std::vector<plat::instance*> deck;
    // Counts cards across all deck entries, so copies and different cards share one grid of seven
    // columns. Card 9 lands in column 2 of row 1, at x 970 + 64 + 250 = 1284 and y 280 + 80 + 160
    // = 520. Two rows, 14 cards, fill the panel's height of 320.
    int i = 0;
    const double left = 1420 - 450, top = 440 - 160;
    for (const deck_entry& e : chara.deck_arr)
        for (int k = 0; k < e.count; ++k, ++i) {
            // The deck's types are turned into their view types for display; whatever is not a
            // tool is shown as a unit.
            const int type = e.card_type == CARD_TYPE::TOOL ? CARD_TYPE::VIEW_TOOL : CARD_TYPE::VIEW_CHARA;
            card_inst_st* card = card_create(left + 64 + 125 * (i % 7), top + 80 + 160 * (i / 7), type, e.card_index);
            card->card_scale = 0.35;
            if (plat::instance* inst = card_instance_get(card)) {
                inst->depth = D_BASE + 2;
                deck.push_back(inst);
            }
        }
    ui_set_arr(deck, *this, "ui_deck_arr");
}

// Rebuilds the whole row and brings skill_index and diff_type into line with skill_arr_index. It
// runs on entry and after each click on an open skill. The new row is filed under the same name as
// the one before, and nothing else here removes the old widgets.
void obj_chara_setting_manager::cs_ui_skill_list_create() {
    using namespace menu;
    const meta_char chara = meta_char_get(main_char_index);
    std::vector<plat::instance*> row;
    const double y = panel_top + 200 + 40;
    for (int i = 0; i < int(chara.skill_index_arr.size()); ++i) {
        const int s = chara.skill_index_arr[size_t(i)];
        const double x = 140 + 200.0 * i;
        if (i == skill_arr_index) {
            skill_index = s;
            // Each rebuild works the difficulty out afresh. An earlier pick for this skill
            // survives because the picker stored it with before_diff_set.
            diff_type = cs_diff_start_get(main_char_index, s);
        }
        if (skill_unlocked(s)) {
            card_inst_st* card = card_create(x, y, CARD_TYPE::VIEW_SKILL, s);
            card->card_scale = 0.5;
            if (auto* view = dynamic_cast<obj_ui_card*>(card_instance_get(card))) {
                view->depth = D_BASE;
                // Keeps the position, not the skill number, since the selection is held as a
                // position in the row.
                view->onClickScript = [i](const json&) {
                    auto* m = cs_manager();
                    if (!m) return;
                    m->skill_arr_index = i;
                    m->cs_ui_skill_list_create();
                    sfx_play("snd_card_flip");
                };
                row.push_back(view);
            }
            // The gem lies one depth step before the card and its number two, so neither is hidden
            // by what it sits on.
            auto* dia = plat::create<obj_ui_panel>(x + 65, y - 80, D_BASE - 1);
            dia->image_xscale = dia->image_yscale = 1;
            dia->sprite_index = "spr_mana";
            dia->image_blend = global.text_color_rare_blue;
            dia->image_xscale = dia->image_yscale = 0.6;
            row.push_back(dia);
            auto* n = label(x + 65, y - 80, 60, 40, std::to_string(user_dia_char_skill_get(main_char_index, s)),
                            plat::c_white, 1.2, D_BASE - 2);
            n->line_size = 1;
            row.push_back(n);
            if (i == skill_arr_index) {
                auto* mark = plat::create<obj_ui_panel>(x, y + 60, D_BASE - 1);
                mark->image_xscale = mark->image_yscale = 1;
                mark->sprite_index = "spr_success";
                // The marker art is drawn large; this is its size beside a half-scale card.
                mark->image_xscale = mark->image_yscale = 0.3;
                row.push_back(mark);
            }
        } else {
            // A plain button takes the place of the card. Its click opens the list of conditions
            // and leaves skill_arr_index alone, so a locked skill cannot be selected by clicking
            // it.
            auto* back_card = plat::create<obj_ui_but>(x, y, D_BASE);
            back_card->sprite_index = "spr_card_orlip_0002";
            back_card->image_xscale = back_card->image_yscale = 0.5;
            back_card->text.clear();
            back_card->onClickScript = [s](const json&) { unlock_ui_create(meta_card_get(CARD_TYPE::SKILL, s).unlock_arr); };
            row.push_back(back_card);
            auto* lock = plat::create<obj_ui_panel>(x, y, D_BASE - 1);
            lock->image_xscale = lock->image_yscale = 1;
            lock->sprite_index = "spr_unlock";
            lock->image_xscale = lock->image_yscale = 0.4;
            lock->image_alpha = 0.5;
            row.push_back(lock);
        }
    }
    ui_set_arr(row, *this, "ui_skill_card");
    // Comes last because the loop may have changed diff_type, which the button shows.
    cs_ui_diff_create();
}

void obj_chara_setting_manager::cs_ui_diff_create() {
    using namespace menu;
    const double y = H - 340;
    ui_set(label(1640, y, 500, 60, text_get(TEXT_SECTION::UI, "difficulty", "난이도"), plat::c_white, 1.2, D_BASE - 1),
           *this, "ui_label_diff");
    const meta_diff d = meta_diff_get(diff_type);
    auto* b = but(1640, y + 80, 500, 96, d.text, 3.5, [](const json&) {
        if (auto* m = cs_manager()) m->cs_ui_diff_change_create();
    }, D_BASE - 1);
    // Hides the button's plate and leaves its text, while the area still takes clicks.
    b->image_alpha = 0;
    b->text_color = plat::c_white;
    b->line_size = 1;
    b->line_color = plat::color(d.line_color);
    ui_set(b, *this, "ui_but_diff");
}

// Hides the widgets without destroying them, so that closing the picker only has to show them
// again. The dark panel and the difficulty caption are not in the list and stay visible.
void obj_chara_setting_manager::skill_panel_show(bool shown) {
    for (const char* name : {"ui_label_select", "ui_but_diff"})
        if (plat::instance* w = ui_get(*this, name)) w->visible = shown;
    for (plat::instance* i : ui_get_arr(*this, "ui_skill_card")) i->visible = shown;
}

void obj_chara_setting_manager::cs_ui_diff_change_create() {
    using namespace menu;
    // The focus moves before any picker widget is made; the confirm button later clears the picker
    // with focus_destroy on this same type.
    focus_type_set(FOCUS_TYPE::CARD_LIST);
    skill_panel_show(false);
    auto* scroll = plat::create<obj_scroll>(0, 0, D_PICK + 1);
    scroll->isHori = false;
    scroll->image_alpha = 0;
    fade(FOCUS_TYPE::CARD_LIST, 0, 0.8, 0.03, D_PICK + 2);
    const auto list = cs_diff_list_get(main_char_index, skill_index);
    const int n = int(list.size());
    for (int i = 0; i < n; ++i) {
        const meta_diff d = meta_diff_get(list[size_t(i)].diff_type);
        auto* e = plat::create<obj_cs_diff>(CX - 600, CY + term_calc(n, 144, i), D_PICK);
        inst_set_sprite_nine(*e, e->sprite_index, 500, 96);
        e->diff_type = d.diff_type;
        e->isUnlock = list[size_t(i)].isUnlock;
        e->isSelected = d.diff_type == diff_type;
        e->text = d.text;
        e->text_scale = 3.5;
        e->text_color = plat::c_white;
        e->line_size = 1;
        e->line_color = plat::color(d.line_color);
        // Takes effect at once, before the confirm button is pressed: the choice is stored and
        // remembered for this character and skill. A locked entry only gives a message and leaves
        // the selection as it was.
        e->onClickScript = [dt = d.diff_type](const json&) {
            auto* m = cs_manager();
            if (!m) return;
            if (!diff_unlocked(m->main_char_index, m->skill_index, dt)) {
                msg_create(text_get(TEXT_SECTION::UI, "clear_before_diff", "이전 난이도를 클리어해야 해금됩니다"));
                sfx_play_pitch("snd_beep_up", 0.8);
                return;
            }
            m->diff_type = dt;
            before_diff_set(m->main_char_index, m->skill_index, dt);
            // Goes over all the entries, so the one selected before loses its mark in the same
            // pass.
            for (obj_cs_diff* o : plat::all<obj_cs_diff>()) o->isSelected = o->diff_type == dt;
            m->diff_desc_show(dt);
        };
        scroll->scroll_child_arr.emplace_back(e);
    }
    scroll->func_limit_set();
    diff_desc_show(diff_type);
    sfx_play("snd_card_flip");
}

// Runs when the picker opens and again after each valid pick. Plates, confirm button and face are
// all made anew and filed under the same names.
void obj_chara_setting_manager::diff_desc_show(int d) {
    using namespace menu;
    desc_diff_type = d;
    const auto lines = cs_diff_desc_get(d);
    const int n = int(lines.size());
    std::vector<plat::instance*> plates;
    for (int i = 0; i < n; ++i) {
        // Measured at 1.2, the scale the plate's text is drawn with, plus 96 for the margins: a
        // text 400 wide gets a plate of 496. The two scales have to change together.
        const double w = plat::text_width(lines[size_t(i)], 1.2) + 96;
        auto* p = but(CX + 100, CY + term_calc(n, 96, i), w, 80, lines[size_t(i)], 1.2, {}, D_PICK, "spr_ui_nine00");
        p->image_blend = d == DIFF_TYPE::EASY ? plat::make_color_rgb(48, 129, 60) : plat::make_color_rgb(165, 47, 43);
        p->text_color = plat::c_white;
        // Counts from the bottom up to stagger the plates. Of three, the top one gets -50 and 12,
        // the bottom one -40 and 8, so they do not move as one block.
        const int k = n - 1 - i;
        inst_move_simple(p, 40, -(40 + 5 * k), 8 + 2 * k);
        plates.push_back(p);
    }
    ui_set_arr(plates, *this, "ui_diff_desc_arr");
    auto* ok = but(CX + 700, CY + 200, 400, 200, text_get(TEXT_SECTION::UI, "ok", "확인"), 2, [](const json&) {
        auto* m = cs_manager();
        if (!m) return;
        focus_destroy(FOCUS_TYPE::CARD_LIST);
        m->diff_type = m->desc_diff_type;
        m->skill_panel_show(true);
        // Set before cs_ui_diff_create, so that the new difficulty button is made under the base
        // focus and not under the picker's.
        focus_type_set(FOCUS_TYPE::BASE);
        m->cs_ui_diff_create();
        sfx_play("snd_beep_up");
    }, D_PICK);
    inst_move_simple(ok, 40, -40, 10);
    auto* face = plat::create<obj_ui_panel>(CX + 700, CY + 200 - 250, D_PICK);
    face->image_xscale = face->image_yscale = 1;
    // Difficulties 1 to 3 have a face each; 4 and above share the last.
    face->sprite_index = d == 1 ? "spr_orlip_say_smile_high" : d == 2 ? "spr_orlip_say_smile"
                       : d == 3 ? "spr_orlip_say_doya" : "spr_orlip_say_angry";
    face->image_xscale = face->image_yscale = 0.6;
    inst_move_simple(face, 40, -40, 10);
    ui_set(ok, *this, "ui_but_diff_ok");
    ui_set(face, *this, "ui_diff_face");
    sfx_play("snd_card_flip");
}

// Hands the choice over through the global variables, then saves, and changes the room last.
void obj_chara_setting_manager::run_start() {
    sfx_play("snd_but");
    if (obj_global_vars* v = vars_get()) {
        v->main_char_index = main_char_index;
        v->skill_index = skill_index;
        v->diff_type = diff_type;
    }
    // Stored here as well, because a player who never opened the picker has not had the difficulty
    // recorded yet.
    before_diff_set(main_char_index, skill_index, diff_type);
    user_save();
    rm_go(RM_GAME);
}

}  // namespace

std::vector<cs_diff_entry> cs_diff_list_get(int c, int s) {
    const int clear = user_clear_diff_get(c, s);
    std::vector<cs_diff_entry> out;
    // Lists 1 to 4 in any case and further ones up to two above the best clear, ending at 9. With
    // nothing cleared, 1 to 4 are listed and 1 and 2 are open; after clearing 4, the list runs to
    // 6 and 5 is the highest open. NONE_VALUE is tested first, so it never enters the sums.
    for (int d = 1; d <= 9; ++d) {
        if (d > 4 && !(clear != NONE_VALUE && d <= clear + 2)) continue;
        const bool open = d <= 2 || (clear != NONE_VALUE && d <= clear + 1) || test_build();
        out.push_back({d, open});
    }
    return out;
}

// Prefers the remembered difficulty while it is open, else takes the highest open one. With 3
// cleared and 7 remembered, 7 is not listed and the result is 4.
int cs_diff_start_get(int c, int s) {
    const int remembered = before_diff_get(c, s);
    if (diff_unlocked(c, s, remembered)) return remembered;
    int best = DIFF_TYPE::EASY;
    for (const cs_diff_entry& e : cs_diff_list_get(c, s))
        if (e.isUnlock) best = e.diff_type;
    return best;
}

std::vector<std::string> cs_diff_desc_get(int d) {
    std::vector<std::string> out;
    if (d == DIFF_TYPE::EASY) return meta_diff_get(1).diff_desc_arr;
    // Harder difficulties add to the easier ones, so their lines are gathered downwards: 5 gives
    // the lines of 5, then 4, then 3. For 2 the loop does not run and the list is empty.
    for (int k = d; k >= 3; --k)
        for (const std::string& line : meta_diff_get(k).diff_desc_arr) out.push_back(line);
    return out;
}

void chara_setting_room_add() {
    plat::room_add({RM_CHARA_SETTING, 0x000000, [] { plat::create<obj_chara_setting_manager>(0, 0, -250); }});
}
