// Unlock conditions and the character-select room.
#include <algorithm>

#include "catalogues/catalogues.h"
#include "core/click_manager.h"
#include "core/helpers.h"
#include "core/sound_manager.h"
#include "core/text.h"
#include "core/tween.h"
#include "core/user_data.h"
#include "run/menu_kit.h"
#include "run/menus.h"

using nlohmann::json;

namespace {

// The best stages recorded for one character's skills, or for all when char_index is 0.
int top_stage_max(int char_index, bool& any) {
    // Set apart from the result, because a returned 0 may mean a record without stages as well as
    // no record. It turns true at the first matching character whose entry is an object, even an
    // empty one. With {"1": {"4": 12, "7": 30}, "2": {"4": 45}}, char_index 1 gives 30, char_index
    // 0 gives 45, and char_index 3 gives 0 with any false.
    any = false;
    const json st = user_var_get("top_stage_st", NONE_VALUE);
    if (!st.is_object()) return 0;
    int best = 0;
    for (const auto& [ckey, skills] : st.items()) {
        if (char_index != 0 && ckey != std::to_string(char_index)) continue;
        if (!skills.is_object()) continue;
        any = true;
        for (const auto& [skey, stage] : skills.items())
            best = std::max(best, user_number_int(stage, 0));
    }
    return best;
}

// Counts the entries as they are stored, with no check for duplicates; a value that is not an
// array counts as 0.
size_t find_cnt(std::string_view key) {
    const json arr = user_var_get(key, json::array());
    return arr.is_array() ? arr.size() : 0;
}

// Its creation builds the room. The opening sound waits for the same 20 that is given to
// input_on_after.
class obj_chara_select_manager : public plat::instance {
public:
    std::string_view object_name() const override { return "obj_chara_select_manager"; }
    void on_create() override {
        global.manager = plat::handle_base(this);
        chara_select_ui_create();
        menu::input_on_after(20);
        script_alarm([](const json&) { sfx_play("snd_chara_select"); }, NONE_VALUE, 20);
    }
    void on_draw() override {}
};

}  // namespace

// Tests one condition against the player's stored records, without regard to the test flag. A type
// the switch does not know counts as unmet, so an entry with a wrong type stays locked.
bool unlock_check(const unlock_st& c) {
    bool any = false;
    switch (c.unlock_type) {
    case UNLOCK_TYPE::STAGE_ANY: {
        const int best = top_stage_max(0, any);
        return any && best >= c.stage;
    }
    case UNLOCK_TYPE::STAGE_CHAR: {
        const int best = top_stage_max(c.char_index, any);
        return any && best >= c.stage;
    }
    // The size is cast to int so that the comparison stays signed; against a size_t, a negative
    // count would turn into a huge number and could not be met.
    case UNLOCK_TYPE::CHARA_FIND: return int(find_cnt("chara_find_arr")) >= c.count;
    case UNLOCK_TYPE::TOOL_FIND: return int(find_cnt("tool_find_arr")) >= c.count;
    case UNLOCK_TYPE::DIFF_CLEAR: {
        const json v = user_var_get("top_diff", NONE_VALUE);
        return v.is_number() && user_number_int(v, 0) >= c.diff_type;
    }
    case UNLOCK_TYPE::SCORE: {
        // The type is tested before get<double>, which throws on a string; a stored value of the
        // wrong type therefore fails the condition.
        const json v = user_var_get("top_score", NONE_VALUE);
        return v.is_number() && v.get<double>() >= c.score;
    }
    default: return false;
    }
}

// The conditions must hold together, and an empty list is open. The test flag opens everything
// here and nowhere below, so unlock_check still reports the real state of each condition.
bool unlock_arr_check(const std::vector<unlock_st>& list) {
    if (const obj_global_vars* v = vars_get(); v && v->isTest) return true;
    return std::all_of(list.begin(), list.end(), [](const unlock_st& c) { return unlock_check(c); });
}

std::string unlock_text_get(const unlock_st& c) {
    // The text table is keyed by the number of the type, so renumbering UNLOCK_TYPE would pair
    // conditions with other texts; the Korean strings are the defaults passed along with the key.
    const std::string key = std::to_string(c.unlock_type);
    auto t = [&](const char* def) { return text_get(TEXT_SECTION::UNLOCK, key, def); };
    switch (c.unlock_type) {
    case UNLOCK_TYPE::STAGE_ANY:
        return text_value_create(t("아무 난이도 스테이지 {stage}단계 클리어"), {{"stage", c.stage}});
    case UNLOCK_TYPE::STAGE_CHAR:
        return text_value_create(t("[c_green][[{name}][/c]로 아무 난이도 스테이지 {stage}단계 클리어"),
                                 {{"name", meta_char_get(c.char_index).name}, {"stage", c.stage}});
    case UNLOCK_TYPE::CHARA_FIND:
        return text_value_create(t("캐릭터 카드 {count} 종류 수집"), {{"count", c.count}});
    case UNLOCK_TYPE::TOOL_FIND:
        return text_value_create(t("도구 카드 {count} 종류 수집"), {{"count", c.count}});
    case UNLOCK_TYPE::DIFF_CLEAR:
        return text_value_create(t("[c_green][[{name}][/c] 난이도 클리어"),
                                 {{"name", meta_diff_get(c.diff_type).text}});
    case UNLOCK_TYPE::SCORE:
        return text_value_create(t("점수 {score} 달성 후 클리어"), {{"score", c.score}});
    default: return "";
    }
}

// Opens a popup with one row for each condition. A transparent button over the whole screen closes
// it, so a click anywhere outside a control in front of it is enough.
void unlock_ui_create(const std::vector<unlock_st>& list) {
    sfx_play("snd_beep_up");
    if (obj_click_manager* cm = click_manager()) {
        // Saved before it is overwritten, as the closer reads it to give the focus back. There is
        // a single slot, not a stack.
        cm->bef_focus_type = cm->focus_type;
        cm->focus_type = FOCUS_TYPE::POPUP;
    }
    // Smaller depths lie nearer the viewer: the fade at -400, the closer at -401, heading and
    // panels at -402, texts and icons at -403.
    constexpr double depth = -400;
    menu::fade(FOCUS_TYPE::POPUP, 0, 0.75, 0.05, depth);
    auto* closer = menu::but(menu::CX, menu::CY, menu::W, menu::H, "", 1, [](const json&) {
        focus_destroy(FOCUS_TYPE::POPUP);
        sfx_play_pitch("snd_beep_up", 0.8);
        if (obj_click_manager* cm = click_manager()) {
            // With no focus saved, the room's base focus is restored, so the screen below does not
            // stay shut out.
            cm->focus_type = cm->bef_focus_type == NONE_VALUE ? FOCUS_TYPE::BASE : cm->bef_focus_type;
            cm->bef_focus_type = NONE_VALUE;
        }
    }, depth - 1);
    closer->image_alpha = 0;
    menu::label(menu::CX, 160, 1200, 140, text_get(TEXT_SECTION::UI, "unlock_cond", "해금조건"), plat::c_white,
                3.5, depth - 2)->line_size = 2;
    const int n = int(list.size());
    for (int i = 0; i < n; ++i) {
        const double y = menu::CY + term_calc(n, 144, i) + 64;
        ui_panel_create(menu::CX, y, 1280, 96, "spr_ui_nine00", depth - 2);
        menu::label(menu::CX - 64, y, 1152, 96, unlock_text_get(list[size_t(i)]), plat::c_black, 1.3, depth - 3);
        auto* icon = plat::create<obj_ui_panel>(menu::CX + 640 - 48, y, depth - 3);
        icon->image_xscale = icon->image_yscale = 1;
        // Judged row by row, so a partly met list shows which conditions are still missing.
        icon->sprite_index = unlock_check(list[size_t(i)]) ? "spr_success" : "spr_card_delete";
        icon->image_xscale = icon->image_yscale = 0.5;
    }
}

void chara_select_ui_create() {
    using namespace menu;
    auto* bg = plat::create<obj_background>(CX, CY, D_BG);
    bg->sprite_index = "spr_bg00";
    ui_panel_create(CX, CY + 40, W - 120, H - 200, "spr_ui_nine00", D_BG - 1)->image_alpha = 0.5;
    auto* title = label(CX, 110, 1200, 160, text_get(TEXT_SECTION::UI, "chara_select", "캐릭터 선택"),
                        plat::c_white, 7, D_BASE);
    title->line_size = 3;
    title->line_color = global.text_color_brown;
    back(158, 48, 300, 80, [](const json&) { rm_go(RM_TITLE); });

    for (int i = 0; i < 3; ++i) {
        // Characters are numbered from 1, the loop from 0; the handlers keep ci by value because
        // they run after the loop has ended.
        const int ci = i + 1;
        const meta_char chara = meta_char_get(ci);
        const double x = CX + term_calc(3, 600, i);
        const double base_y = CY + 330;
        ui_panel_create(x, base_y, 460, 110, "spr_ui_nine00", D_BASE + 2);
        auto* dia = plat::create<obj_ui_panel>(x - 60, base_y, D_BASE);
        dia->image_xscale = dia->image_yscale = 1;
        dia->sprite_index = "spr_mana";
        dia->image_blend = global.text_color_rare_blue;
        label(x + 40, base_y, 200, 80, std::to_string(user_dia_char_get(ci)), plat::c_white, 2.5, D_BASE)
            ->line_size = 2;

        const bool open = unlock_arr_check(chara.unlock_arr);
        auto* portrait = plat::create<obj_ui_but>(x, CY - 20, D_BASE + 1);
        portrait->sprite_index = chara.sprite;
        const double pw = plat::sprite_get_width(chara.sprite), ph = plat::sprite_get_height(chara.sprite);
        // Fits the art into 480 by 560 without distorting it: 960 by 1400 gives min(0.5, 0.4) =
        // 0.4, so 384 by 560. Smaller art is enlarged, and a size of zero keeps scale 1 instead of
        // dividing by it.
        const double s = pw > 0 && ph > 0 ? std::min(480.0 / pw, 560.0 / ph) : 1;
        portrait->image_xscale = portrait->image_yscale = s;
        portrait->text.clear();
        if (open) {
            portrait->onClickScript = [ci](const json&) {
                // The hand-over to the next room, whose manager reads main_char_index on creation;
                // it has to be written before the room change.
                if (obj_global_vars* v = vars_get()) v->main_char_index = ci;
                rm_go(RM_CHARA_SETTING);
            };
        } else {
            portrait->image_blend = plat::c_black;
            // The list is copied into the handler, since chara belongs to this pass of the loop
            // and is gone by the time of a click.
            portrait->onClickScript = [list = chara.unlock_arr](const json&) { unlock_ui_create(list); };
            auto* lock = plat::create<obj_ui_panel>(x, CY - 20, D_BASE);
            lock->image_xscale = lock->image_yscale = 1;
            lock->sprite_index = "spr_unlock";
        }
    }
    fade_in();
}

void chara_select_room_add() {
    plat::room_add({RM_CHARA_SELECT, 0x000000, [] { plat::create<obj_chara_select_manager>(0, 0, -151); }});
}
