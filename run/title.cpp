// The title room: hand-over of the next run, music, the version check, the main column, the
// icon column, the footer and the name change.
#include <algorithm>

#include "battle/game_manager.h"
#include "core/click_manager.h"
#include "core/draw_kit.h"
#include "core/house_ad.h"
#include "core/msg.h"
#include "core/network.h"
#include "core/sound_manager.h"
#include "core/text.h"
#include "core/tween.h"
#include "core/user_data.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/random.h"
#include "platform/system.h"
#include "platform/text.h"
#include "run/game_save.h"
#include "run/menu_kit.h"
#include "run/menus.h"

using nlohmann::json;

namespace {

class obj_title_manager : public plat::instance {
public:
    std::string_view object_name() const override { return "obj_title_manager"; }
    void on_create() override;
    void on_draw() override;
    void on_async(const plat::async_event& ev) override;

    // The id of the name dialog being waited for, or NONE_VALUE when no answer is expected.
    int async_id_name_change = NONE_VALUE;
};

void obj_title_manager::on_create() {
    depth = -150;
    // Debug builds keep the platform's fixed seed, so a debug run repeats.
    if constexpr (!plat::debug_mode()) plat::randomize();
    // The seed is drawn after randomize, so release builds get a different one on each visit.
    // Clearing isLoad drops an earlier choice to continue; the continue button sets it again.
    if (obj_global_vars* v = vars_get()) {
        v->start_seed = plat::irandom_range(0, 2147483647);
        v->isLoad = false;
    }
    async_id_name_change = NONE_VALUE;
    // title_name_change_open finds this object through global.manager to leave its dialog id here.
    global.manager = plat::handle_base(this);
    focus_type_set(FOCUS_TYPE::BASE);
    title_ui_create();
    if (user_var_bool("isBgm", true))
        if (obj_sound_manager* sm = sound_manager()) sm->bgm_play();
    net_request({{"php_func_name", "title_data_get"}});
    plat::achievement_set("START_GAME");
    menu::input_on_after(50);
    user_save();
    if (const obj_global_vars* v = vars_get(); v && v->isMobileAD && v->isTitleAD) ad_show(15);
}

// Alignment and colour are shared drawing state, so the old values are kept and put back for
// whatever draws next.
void obj_title_manager::on_draw() {
    plat::draw_sprite("spr_title_npc", 0, 1400, menu::H);
    const plat::halign h = draw_get_halign();
    const plat::valign v = draw_get_valign();
    const plat::color c = plat::draw_get_color();
    draw_set_halign(plat::halign::right);
    draw_set_valign(plat::valign::bottom);
    plat::draw_set_color(plat::c_black);
    const obj_global_vars* vars = vars_get();
    draw_text_plain(menu::W - 16, menu::H - 14, "Nickname : " + menu::nickname_shown());
    draw_text_plain(menu::W - 16, menu::H - 14 - 32,
                    "VER." + std::to_string(vars ? vars->game_version : 225));
    plat::draw_set_color(c);
    draw_set_halign(h);
    draw_set_valign(v);
}

void obj_title_manager::on_async(const plat::async_event& ev) {
    // Other kinds of event, and dialogs this object did not open, are left alone.
    if (ev.kind != plat::async_kind::dialog || ev.id != async_id_name_change) return;
    // Cleared before the answer is judged, so one dialog is answered at most once, whichever way
    // the checks below go.
    async_id_name_change = NONE_VALUE;
    // A cancelled or empty answer keeps the old nickname and shows no message.
    if (ev.status != 1 || ev.result.empty()) return;
    if (const auto name = nickname_check(ev.result)) {
        msg_create(text_get(TEXT_SECTION::UI, "success_input", "입력 성공"));
        // Stores the name that nickname_check returned, not the raw input.
        user_var_set("nickname", *name);
    } else {
        msg_create(text_get(TEXT_SECTION::UI, "wrong_format", "잘못된 형식입니다"));
    }
}

obj_ui_but* icon_but(double y, const char* sprite, callback cb) {
    auto* b = plat::create<obj_ui_but>(56, y, menu::D_BASE);
    b->sprite_index = sprite;
    b->image_xscale = b->image_yscale = 1;
    b->text.clear();
    b->onClickScript = std::move(cb);
    return b;
}

}  // namespace

void title_ui_create() {
    using namespace menu;
    auto* bg = plat::create<obj_background>(CX, CY, D_BG);
    bg->sprite_index = "spr_bg01";
    auto* logo = plat::create<obj_background>(510, 280, D_BG - 1);
    logo->sprite_index = global.lang_type == LANG_TYPE::KR ? "spr_title_logo_kr" : "spr_title_logo_en";

    struct entry { const char* key; const char* def; callback cb; };
    std::vector<entry> column;
    column.push_back({"game_start", "게임시작", [](const json&) { rm_go(RM_CHARA_SELECT); }});
    // Continue is offered only when a saved run loads, and its entry pushes the later ones down:
    // the dictionary button sits at y 732 (620 + 112) without it and at 844 with it.
    if (game_load_json())
        column.push_back({"continue", "이어하기", [](const json&) {
            // Set before the room change, so the flag is already up when the game room starts.
            if (obj_global_vars* v = vars_get()) v->isLoad = true;
            rm_go(RM_GAME);
        }});
    column.push_back({"dict", "백과사전", [](const json&) { rm_go(RM_DICT); }});
    column.push_back({"game_end", "게임종료", [](const json&) { game_quit(); }});
    for (size_t i = 0; i < column.size(); ++i) {
        auto* b = but(480, 620 + 112.0 * double(i), 480, 76, text_get(TEXT_SECTION::UI, column[i].key, column[i].def),
                      1.2, column[i].cb);
        // Records the button's place in the column, counted from 0 at the top.
        b->vars["title_slot"] = double(i);
    }

    // The icons stack upwards from the bottom edge in steps of 88: 96, 184 and 272 pixels above
    // it.
    icon_but(H - 96, "spr_but_option", [](const json&) { option_ui_create(); });
    icon_but(H - 96 - 88, "spr_but_rank", [](const json&) { rank_list_request(); });
    icon_but(H - 96 - 176, "spr_but_community", [](const json&) { plat::url_open(SEVENLINE_COMMUNITY_URL); });
    but(W - 144, 48, 256, 64, "Credit", 1, [](const json&) { credit_ui_create(); });
    fade_in();
}

void game_quit() {
    // User data changes are held in memory, so they are saved before the program ends.
    user_save();
    plat::game_end();
}

void title_name_change_open() {
    // In a room with another manager, or with none, the cast gives null and no dialog opens.
    auto* m = dynamic_cast<obj_title_manager*>(global.manager.get());
    if (!m) return;
    // A stored nickname that is not a string opens the dialog with an empty field instead of
    // making get throw.
    const json v = user_var_get("nickname", "");
    m->async_id_name_change = plat::get_string_async("Input new name", v.is_string() ? v.get<std::string>() : "");
}

void title_room_add() {
    plat::room_add({RM_TITLE, 0x000000, [] { plat::create<obj_title_manager>(0, 0, -150); }});
}
