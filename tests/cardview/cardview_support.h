#pragma once
// Shared set-up of the card presentation tests: the catalogues and the built-in text table,
// live values of a pretend game room through the hooks, and a room that paints cards.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "assets/assets.h"
#include "cardview/card_live.h"
#include "cardview/cardview.h"
#include "catalogues/catalogues.h"
#include "core/global_vars.h"
#include "core/lang.h"
#include "core/text.h"

namespace cardview_test {

// A pretend game room: resource counts, growth counters and the lines' own TARVISH bonus.
struct live_room : card_live_source {
    std::map<int, int> resources, buffs;
    int player_line_tarvish = 0, enemy_line_tarvish = 0;
    bool inside = false;
    std::function<int(int)> iq_scale;   // unset: IQ amounts unscaled

    ~live_room() override { card_live_source_set(nullptr); }
    void enter() {
        inside = true;
        card_live_source_set(this);
    }
    void leave() { inside = false; }

    bool in_game_room() const override { return inside; }
    int resource_cnt_get(int r) const override { return resources.count(r) ? resources.at(r) : 0; }
    int buff_get(int b) const override { return buffs.count(b) ? buffs.at(b) : 0; }
    int iq_calc(int a) const override { return iq_scale ? iq_scale(a) : a; }
    int line_tarvish_get(bool enemy) const override { return enemy ? enemy_line_tarvish : player_line_tarvish; }
};

inline void texts_ready() {
    static bool done = false;
    if (done) return;
    catalogues_register();
    text_st_set(lang_builtin_table());
    done = true;
}

struct texts : ::testing::Test {
    void SetUp() override {
        texts_ready();
        card_live_source_set(nullptr);
    }
    void TearDown() override { card_live_source_set(nullptr); }
};

// A card instance that is no engine object: what the texts read.
inline card_inst_st card_make(int card_type, int card_index, bool isEnemy = false) {
    card_inst_st card;
    meta_card_init(card, card_type, card_index, false, isEnemy);
    return card;
}

// A player unit holding one effect written in the card tables' notation.
inline meta_card holder(const std::string& notation, bool isEnemy = false, std::vector<int> cc_arr = {}) {
    meta_card card;
    card.card_type = isEnemy ? 8 : 1;
    card.isEnemy = isEnemy;
    card.cc_arr = std::move(cc_arr);
    std::string error;
    card.passive_effect = effect_parse(notation, false, &error);
    EXPECT_TRUE(card.passive_effect) << notation << ": " << error;
    return card;
}

inline std::string describe(const meta_card& card) { return passive_effect_text_get(card, card.passive_effect); }

inline std::string icon(const char* name) { return std::string("[spr_resource_") + name + "24,0,0,2]"; }

}  // namespace cardview_test

// ---- painted cards ----------------------------------------------------------------------------

#include "core/draw_kit.h"
#include "platform/files.h"
#include "platform/harness.h"
#include "platform/text.h"

namespace cardview_test {

// A card that paints its face at its position and scale, as every card host does.
class face_host : public ui_layered, public card_inst_st {
public:
    std::string_view object_name() const override { return "face_host"; }
    void on_draw() override {
        draw_transformed_begin(x, y, 125, 175, 0, card_scale, card_scale);
        draw_card(*this);
        draw_transformed_end();
    }
    plat::rect bbox() const override {
        return {x - 125 * card_scale, y - 175 * card_scale, x + 125 * card_scale, y + 175 * card_scale};
    }
};

// What the card factory and the status update give a card: looks, live stats, status flags
// and the stored texts.
inline void card_dress(card_inst_st& card, int card_type, int card_index, bool isEnemy = false) {
    meta_card_init(card, card_type, card_index, false, isEnemy);
    card.card_sprite = card_bg_sprite_get(card.card_type, card.class_type);
    card.border_color = card_border_color_get(card);
    card.total_atk = card.atk + card.atk_bonus;
    card.total_hp = card.hp + card.hp_bonus;
    const auto has = [&](int cc) { return std::find(card.cc_arr.begin(), card.cc_arr.end(), cc) != card.cc_arr.end(); };
    card.isCcProtect = has(1), card.isCcTaunt = has(2), card.isCcRevive = has(3), card.isCcWind = has(5);
    card.isCcPoison = has(6), card.isCcSacrifice = has(8), card.isCcRecycle = has(25), card.isCcIce = has(26);
    card.isCcDecompo = has(27);
    const card_family family = card_family_get(card_type);
    if (family == card_family::tool) {
        card.card_type_name = text_get(1, "tools");
        card.use_text = passive_effect_text_get(card, card.use_effect);
    } else if (family == card_family::skill) {
        card.card_type_name = text_get(1, "skill");
    }
    card.desc_text = card_desc_text_get(card);
    card.hint_text = card_hint_text_get(card);
}

inline face_host* face_make(double x, double y, int card_type, int card_index, bool isEnemy = false,
                            double scale = 1, double depth = -100) {
    auto* host = plat::create<face_host>(x, y, depth);
    card_dress(*host, card_type, card_index, isEnemy);
    host->card_scale = scale;
    return host;
}

// The engine on dummy drivers with the game's art, font and texts, in an empty grey room.
struct screen : ::testing::Test {
    void SetUp() override {
        texts_ready();
        card_live_source_set(nullptr);
        ASSERT_TRUE(plat::harness::start());
        assets::assets_register_all();
        font = game_font_add();
        plat::font_set_default(font);
        plat::room_add({"rm_cards", 0x303030, {}});
        plat::start_room("rm_cards");
        plat::clock_override(0);
        plat::harness::mouse_move(0, 0);
        plat::harness::run_frames(1);
    }
    void TearDown() override {
        plat::clock_override(-1);
        card_live_source_set(nullptr);
        plat::harness::stop();
    }
    void frames(int n) { plat::harness::run_frames(n); }
    plat::font_id font = plat::NO_FONT;
};

// A pixel of the last frame at a room point (the window is 1600 x 900 for a 1920 x 1080 room).
inline plat::rgba px(const plat::image& img, double rx, double ry) {
    return img.at(int(rx * 1600 / 1920), int(ry * 900 / 1080));
}

inline bool near(const plat::rgba& p, int r, int g, int b, int tol = 12) {
    return std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol;
}

// True when some pixel of the room rectangle is within `tol` of the colour.
inline bool region_has(const plat::image& img, double x1, double y1, double x2, double y2, int r, int g,
                       int b, int tol = 24) {
    for (double y = y1; y <= y2; y += 1.2)
        for (double x = x1; x <= x2; x += 1.2)
            if (near(px(img, x, y), r, g, b, tol)) return true;
    return false;
}

// True when the two frames differ somewhere in the room rectangle.
inline bool region_differs(const plat::image& a, const plat::image& b, double x1, double y1, double x2,
                           double y2) {
    for (double y = y1; y <= y2; y += 1.2)
        for (double x = x1; x <= x2; x += 1.2) {
            const plat::rgba p = px(a, x, y), q = px(b, x, y);
            if (p.r != q.r || p.g != q.g || p.b != q.b) return true;
        }
    return false;
}

}  // namespace cardview_test
