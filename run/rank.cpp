// The ranking list: its request from the title and its overlay.
#include "run/rank.h"

#include <algorithm>
#include <charconv>

#include "catalogues/catalogues.h"
#include "core/click_manager.h"
#include "core/draw_kit.h"
#include "core/msg.h"
#include "core/network.h"
#include "core/sound_manager.h"
#include "core/text.h"
#include "core/user_data.h"
#include "platform/text.h"
#include "run/game_save.h"
#include "run/menu_kit.h"
#include "run/menus.h"

using nlohmann::json;

namespace {

// A whole number, or whole-number text, within [lo, hi].
std::optional<int64_t> whole(const json& row, const char* key, int64_t lo, int64_t hi) {
    if (!row.contains(key)) return std::nullopt;
    const json& v = row[key];
    int64_t n = 0;
    if (v.is_number_integer()) {
        // An unsigned value above INT64_MAX would wrap to a negative number in the conversion
        // below, so it is turned away first.
        if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT64_MAX)) return std::nullopt;
        n = v.get<int64_t>();
    } else if (v.is_number_float()) {
        const double d = v.get<double>();
        // The range is tested before the cast, because casting a double that does not fit an
        // int64_t is undefined. Written as a negated "inside" test, it also rejects NaN. 3.0
        // passes as 3, while 3.5 differs from its truncated value and is rejected.
        if (!(d >= double(lo) && d <= double(hi)) || d != double(int64_t(d))) return std::nullopt;
        n = int64_t(d);
    } else if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        // INT64_MAX has 19 digits, so longer text is not even parsed.
        if (s.empty() || s.size() > 19) return std::nullopt;
        const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
        // The number must use up the whole text: for "12a" parsing succeeds but stops at the "a",
        // and the value is refused.
        if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    } else {
        return std::nullopt;
    }
    // The range check for integers and for text; floats have already passed it.
    if (n < lo || n > hi) return std::nullopt;
    return n;
}

// The bounds are ints, so a value that whole lets through fits the narrowing cast.
std::optional<int> small(const json& row, const char* key, int lo, int hi) {
    const auto n = whole(row, key, lo, hi);
    return n ? std::optional<int>(int(*n)) : std::nullopt;
}

// The list is fetched on the first call and kept from then on, so the skill catalogue has to be
// ready by that time.
bool skill_known(int index) {
    static const std::vector<int> skills = card_index_list_get(card_family::skill);
    return std::find(skills.begin(), skills.end(), index) != skills.end();
}

}  // namespace

// Only a value that is not an object gives no row. An object with nothing usable in it, even {},
// still gives a row, with each field empty and shown as "-" or left out.
std::optional<rank_row_st> rank_row_check(const json& row) {
    if (!row.is_object()) return std::nullopt;
    rank_row_st r;
    r.rank = whole(row, "rank", 1, 1'000'000'000);
    if (row.contains("nickname") && row["nickname"].is_string()) {
        const std::string& n = row["nickname"].get_ref<const std::string&>();
        // The length is counted in bytes and tested first, so nickname_check never sees an
        // overlong name.
        if (n.size() <= RANK_NICKNAME_MAX && nickname_check(n)) r.nickname = n;
    }
    if (row.contains("save") && row["save"].is_string()) {
        const std::string& s = row["save"].get_ref<const std::string&>();
        // The size limit is applied before parsing, so the text of an oversized record is dropped
        // unread.
        if (s.size() <= RANK_SAVE_MAX) r.save = game_data_parse(s, RANK_SAVE_MAX);
    }
    r.char_index = small(row, "char_index", 1, 3);
    // Being in range is not enough here: the overlay looks the index up in the card catalogue for
    // its picture, so it must also be a listed skill.
    if (const auto s = small(row, "skill_index", 0, 100000); s && skill_known(*s)) r.skill_index = s;
    r.total_dia = small(row, "total_dia", 0, 1000);
    r.stage = small(row, "stage", 0, 30);
    r.version = small(row, "version", 0, 1'000'000);
    r.score = whole(row, "score", 0, 1'000'000'000'000);
    // The difficulty is taken from the parsed run record and not from the row, so a row without a
    // readable record shows none.
    if (r.save) {
        const auto d = small(*r.save, "diff_type", 1, 9);
        if (d) r.diff_type = d;
    }
    return r;
}

std::vector<rank_row_st> rank_rows_get(const json& reply) {
    std::vector<rank_row_st> out;
    if (!reply.is_object() || !reply.contains("rank_list") || !reply["rank_list"].is_array()) return out;
    for (const json& row : reply["rank_list"]) {
        // Counts accepted rows, so skipped entries do not use up places. Rows keep the order of
        // the reply.
        if (out.size() >= RANK_ROW_MAX) break;
        if (auto r = rank_row_check(row)) out.push_back(std::move(*r));
    }
    return out;
}

void rank_list_request() {
    if (!net_server_available()) {
        msg_create("Server Unavailable");
        return;
    }
    // A stored nickname that is not text is sent as an empty one.
    const json nick = user_var_get("nickname", "");
    net_request({{"php_func_name", "rank_list_get"}, {"nickname", nick.is_string() ? nick : json("")}});
}

void rank_ui_list_create(const json& reply) {
    using namespace menu;
    // A reply that arrives after the player left the title (a slow server) opens nothing.
    if (plat::room_current() != RM_TITLE || focus_type_get() != FOCUS_TYPE::BASE) return;
    sfx_play("snd_beep_up");
    focus_type_set(FOCUS_TYPE::MENU);
    fade(FOCUS_TYPE::MENU, 0, 0.7, 0.05, D_MENU_FADE);
    back(128, 48, 240, 80, [](const json&) { menu_close(); }, D_MENU);
    ui_panel_create(CX, CY + 40, 1700, 760, "spr_ui_nine00", D_MENU + 2);
    ui_panel_create(CX, CY + 40, 1620, 680, "spr_ui_nine03", D_MENU + 1);

    const json own = user_var_get("nickname", "");
    const std::string mine = own.is_string() ? own.get<std::string>() : "";
    // From here on the widgets read only these checked rows and nothing from the reply itself.
    const auto rows = rank_rows_get(reply);
    for (size_t i = 0; i < rows.size(); ++i) {
        const rank_row_st& r = rows[i];
        // Filled column by column, five to a column: i = 7 is column 1, row 2, at (1320, 534).
        const double x = 540 + 780.0 * double(i / 5), y = 310 + 112.0 * double(i % 5);
        auto* b = but(x, y, 740, 100, "", 1, {}, D_MENU - 1);
        plat::color tint = plat::c_white;
        // The later tests win: the player's own row is blue, but takes the medal colour if it
        // ranks 1 to 3. An empty rank equals none of the numbers.
        if (r.nickname && *r.nickname == mine) tint = plat::make_color_rgb(157, 220, 251);
        if (r.rank == 1) tint = plat::make_color_rgb(255, 230, 94);
        if (r.rank == 2) tint = plat::make_color_rgb(224, 221, 235);
        if (r.rank == 3) tint = plat::make_color_rgb(213, 179, 146);
        b->image_blend = tint;
        // Only a row with a readable record reacts to a click. The record is copied into the
        // callback because `rows` ends with this function.
        if (r.save) b->onClickScript = [rec = *r.save](const json&) { save_ui_create(rec); };

        // The row button is 740 wide and placed by its centre, so this is its left edge, from
        // which the row's contents are measured.
        const double left = x - 370;
        if (r.char_index) {
            auto* p = plat::create<obj_ui_panel>(left + 50, y, D_MENU - 2);
            p->image_xscale = p->image_yscale = 1;
            p->sprite_index = meta_char_get(*r.char_index).sprite;
            p->image_xscale = p->image_yscale = 0.15;
        }
        if (r.skill_index) {
            auto* p = plat::create<obj_ui_panel>(left + 130, y, D_MENU - 2);
            p->image_xscale = p->image_yscale = 1;
            p->sprite_index = meta_card_get(CARD_TYPE::SKILL, *r.skill_index).spr_card;
            p->image_xscale = p->image_yscale = 0.18;
        }
        auto* dia = plat::create<obj_ui_panel>(left + 200, y, D_MENU - 2);
        dia->image_xscale = dia->image_yscale = 1;
        dia->sprite_index = "spr_mana";
        dia->image_blend = global.text_color_rare_blue;
        dia->image_xscale = dia->image_yscale = 0.8;
        label(left + 200, y, 60, 40, r.total_dia ? std::to_string(*r.total_dia) : "-", plat::c_white, 1.2, D_MENU - 3)
            ->line_size = 1;
        auto* name = label(left + 240 + 110, y, 220, 90,
                           " Rank." + (r.rank ? std::to_string(*r.rank) : std::string("-")) + "\n" +
                               (r.nickname ? plat::text_escape(*r.nickname) : std::string("-")),
                           global.text_color_brown, 1.1, D_MENU - 2);
        name->text_halign = 0;
        if (r.diff_type) {
            // rank_row_check let only 1 to 9 through, so the lookup gets no other difficulty.
            const meta_diff d = meta_diff_get(*r.diff_type);
            auto* dl = label(left + 530, y - 22, 200, 40, d.text, plat::c_white, 1.2, D_MENU - 2);
            dl->line_size = 1;
            dl->line_color = plat::color(d.line_color);
        }
        // Missing fields become "-", as in "Stage 12 [3400][Ver -]".
        auto dash = [](const auto& v) { return v ? std::to_string(*v) : std::string("-"); };
        label(left + 560, y + 22, 300, 40,
              "Stage " + dash(r.stage) + " [" + dash(r.score) + "][Ver " + dash(r.version) + "]",
              global.text_color_brown, 1, D_MENU - 2);
    }
}
