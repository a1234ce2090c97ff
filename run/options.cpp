// The options overlays (title and game room) and the credits, all on the MENU layer.
#include "battle/game_manager.h"
#include "core/click_manager.h"
#include "core/lang.h"
#include "core/msg.h"
#include "core/sound_manager.h"
#include "core/text.h"
#include "core/user_data.h"
#include "platform/text.h"
#include "run/menu_kit.h"
#include "run/menus.h"

using nlohmann::json;

// Builds the title's options, the game room's options and the credits as overlays on the MENU
// input layer. Each one starts with menu_open, which takes the focus and adds the fade and the
// "Back" button; menu_close undoes it. The title's options have tabs: a tab click goes through
// obj_option_panel, whose func_rebuild destroys the widgets in ui_arr and creates the row and the
// content anew. The game room's options are one fixed board. Toggles keep their state in the user
// variables and not in the widgets, so a rebuilt button shows the right look.
void title_name_change_open();

namespace {

// The options panel of the title: its tab and the widgets of the tab row and the tab's content.
class obj_option_panel : public obj_ui_panel {
public:
    std::string_view object_name() const override { return "obj_option_panel"; }
    void func_rebuild();
    void func_tab_change(const std::string& tab) {
        sfx_play("snd_card_draw2");
        // The argument can refer to the string held by the pressed tab button's own callback, so
        // it is copied here before func_rebuild destroys that button.
        tab_type = tab;
        func_rebuild();
    }
    // "lang" and "sound" pick their own content; any other value shows the game tab.
    std::string tab_type = "lang";
    // Holds what the last func_rebuild created. The boards, the fade and the "Back" button are not
    // in it and so survive a tab change.
    std::vector<plat::handle_base> ui_arr;
};

// Null when no title options are open. The tab buttons look the panel up at click time instead of
// holding a pointer to it.
obj_option_panel* option_panel() {
    for (obj_option_panel* p : plat::all<obj_option_panel>()) return p;
    return nullptr;
}

// The fade goes from 0 to 0.7 in steps of 0.05, so it is full after 14 steps.
void menu_open() {
    sfx_play("snd_beep_up");
    focus_type_set(FOCUS_TYPE::MENU);
    menu::fade(FOCUS_TYPE::MENU, 0, 0.7, 0.05, menu::D_MENU_FADE);
    menu::back(128, 48, 240, 80, [](const json&) { menu::menu_close(); }, menu::D_MENU);
}

// An off toggle is tinted to half brightness; it still takes clicks, as only the colour changes.
void toggle_look(obj_ui_but* b, bool on) { b->image_blend = on ? plat::c_white : plat::make_color_rgb(128, 128, 128); }

// An on/off button bound to the user variable `key`. A variable that was never set counts as on,
// both for the first look and for the first click, which then turns it off.
obj_ui_but* toggle(double x, double y, double w, const std::string& text, double scale, const char* key,
                   std::function<void(bool on)> changed) {
    auto* b = menu::but(x, y, w, 96, text, scale, {}, menu::D_MENU - 2);
    toggle_look(b, user_var_bool(key, true));
    // Assigned after creation because the callback needs a handle to the button itself. The new
    // value is stored and the look updated before `changed` runs, so `changed` already finds the
    // new setting in the user data.
    b->onClickScript = [key = std::string(key), changed, h = plat::handle<obj_ui_but>(b)](const json&) {
        const bool on = !user_var_bool(key, true);
        user_var_set(key, on);
        if (obj_ui_but* me = h.get()) toggle_look(me, on);
        changed(on);
    };
    return b;
}

obj_ui_but* bgm_toggle(double x, double y, bool beep) {
    return toggle(x, y, 250, "BGM", 1.3, "isBgm", [beep](bool on) {
        if (obj_sound_manager* sm = sound_manager()) {
            // The sound manager has its own copy of the setting, which is brought in line before
            // the music starts or stops.
            sm->isBgm = on;
            on ? sm->bgm_play() : sm->bgm_stop();
        }
        if (beep) sfx_play("snd_beep_up");
    });
}

obj_ui_but* sfx_toggle(double x, double y) {
    return toggle(x, y, 250, "SFX", 1.3, "isSfx", [](bool on) {
        // Only switching on is answered with a sound.
        if (on) sfx_play("snd_beep_up");
    });
}

void obj_option_panel::func_rebuild() {
    using namespace menu;
    // The old widgets go first, the pressed tab button among them; without this each tab change
    // would stack a second set on the first.
    for (const auto& h : ui_arr) h.destroy();
    ui_arr.clear();
    auto keep = [this](plat::instance* i) { ui_arr.emplace_back(i); };
    const std::pair<const char*, std::pair<const char*, const char*>> tabs[] = {
        {"lang", {"language", "언어"}}, {"sound", {"sound", "소리"}}, {"game", {"game", "게임"}}};
    for (int i = 0; i < 3; ++i) {
        const std::string tab = tabs[i].first;
        auto* b = but(CX - 500 + 300 * i, 244, 250, 96, text_get(TEXT_SECTION::UI, tabs[i].second.first, tabs[i].second.second),
                      1.3, [tab](const json&) { if (auto* p = option_panel()) p->func_tab_change(tab); },
                      D_MENU - 2, tab == tab_type ? "spr_ui_nine10" : "spr_ui_nine11");
        keep(b);
    }
    const double x0 = CX - 500, y0 = CY - 80;
    if (tab_type == "lang") {
        // Each language is named in its own script and not through text_get, so a player can find
        // it whatever the current language is. The number is the code lang_switch takes.
        const std::pair<const char*, int> langs[] = {{"한국어", 1}, {"English", 2}, {"日本語", 3},
                                                     {"简体中文", 4}, {"繁體中文", 5}, {"Türkçe", 6}};
        for (int i = 0; i < 6; ++i) {
            const int code = langs[i].second;
            // Two columns, filled row by row: i = 3 gives column 1, row 1, at (x0 + 400, y0 +
            // 160).
            keep(but(x0 + 400 * (i % 2), y0 + 160 * (i / 2), 250, 96, langs[i].first, 1.3, [code](const json&) {
                lang_switch(code);
                // Widgets fetch their text when they are built, so the room is restarted to build
                // them again in the new language.
                plat::room_restart();
            }, D_MENU - 2));
        }
    } else if (tab_type == "sound") {
        keep(bgm_toggle(x0, y0, true));
        keep(sfx_toggle(x0, y0 + 160));
    } else {
        keep(but(x0, y0, 300, 96, "Name Change", 1, [](const json&) { title_name_change_open(); }, D_MENU - 2));
        keep(toggle(x0, y0 + 160, 300, text_get(TEXT_SECTION::UI, "tutorial", "튜토리얼"), 1, "isTuto",
                    [](bool) { sfx_play("snd_beep_up"); }));
        keep(toggle(x0, y0 + 320, 300, text_get(TEXT_SECTION::UI, "option_cardpack", "카드팩 활성화"), 1,
                    "isOptionCardpack", [](bool on) {
                        if (!on)
                            msg_sys_create(text_get(TEXT_SECTION::UI, "option_cardpack_off_desc",
                                                    "새로운 게임부터 카드팩이 등장하지 않습니다."));
                        sfx_play("snd_beep_up");
                    }));
    }
}

}  // namespace

void option_ui_create() {
    using namespace menu;
    menu_open();
    // This outer board is also the object option_panel finds. Lower depths lie in front: this
    // board at +2, the inner one at +1, the buttons at -2.
    auto* outer = plat::create<obj_option_panel>(CX, CY + 80, D_MENU + 2);
    inst_set_sprite_nine(*outer, "spr_ui_nine00", 1700, 700);
    ui_panel_create(CX, CY + 80, 1620, 620, "spr_ui_nine03", D_MENU + 1);
    outer->tab_type = "lang";
    outer->func_rebuild();
}

void option_ui_create_game() {
    using namespace menu;
    menu_open();
    ui_panel_create(CX, CY, 1700, 700, "spr_ui_nine00", D_MENU + 2);
    ui_panel_create(CX, CY, 1620, 620, "spr_ui_nine03", D_MENU + 1);
    but(CX - 200, CY - 80, 400, 96, text_get(TEXT_SECTION::UI, "restart", "재시작"), 1.3, [](const json&) {
        if (obj_global_vars* v = vars_get()) v->isLoad = true;
        focus_type_set(FOCUS_TYPE::BASE);
        rm_go(RM_GAME);
    }, D_MENU - 2);
    but(CX - 200, CY + 80, 400, 96, text_get(TEXT_SECTION::UI, "return_main", "메인으로"), 1.3, [](const json&) {
        if (obj_global_vars* v = vars_get()) v->isTitleAD = true;
        rm_go(RM_TITLE);
    }, D_MENU - 2);
    bgm_toggle(CX + 300, CY - 80, false);
    sfx_toggle(CX + 300, CY + 80);
}

void credit_ui_create() {
    using namespace menu;
    menu_open();
    // White text wants a dark board.
    ui_panel_create(CX, CY, 1700, 900, "spr_ui_nine00", D_MENU + 2)->image_blend = plat::make_color_rgb(90, 78, 82);
    ui_panel_create(CX, CY, 1620, 820, "spr_ui_nine03", D_MENU + 1)->image_blend = plat::make_color_rgb(60, 50, 54);
    const std::string text = "[Translation]\n中文 - Lin Yue\n漢語 - Chen Wei-ting\nTürkçe - Deniz Aksoy";
    // The credits are plain text: brackets show as written.
    label(CX, CY, 1700, 900, plat::text_escape(text), plat::c_white, 1.4, D_MENU - 2)->line_size = 2;
}
