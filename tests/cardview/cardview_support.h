#pragma once
// Shared set-up of the card presentation tests: the catalogues and the built-in text table,
// live values of a pretend game room through the hooks, and a room that paints cards.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "assets/assets.h"
#include "cardview/cardview.h"
#include "catalogues/catalogues.h"
#include "core/lang.h"
#include "core/text.h"

namespace cardview_test {

// A pretend game room: resource counts, growth counters and the lines' own TARVISH bonus.
struct live_room {
    std::map<int, int> resources, buffs;
    int player_line_tarvish = 0, enemy_line_tarvish = 0;

    void enter() {
        card_live_hooks.in_game_room = [] { return true; };
        card_live_hooks.resource_cnt_get = [this](int r) { return resources.count(r) ? resources.at(r) : 0; };
        card_live_hooks.buff_get = [this](int b) { return buffs.count(b) ? buffs.at(b) : 0; };
        card_live_hooks.line_tarvish_get = [this](bool enemy) { return enemy ? enemy_line_tarvish : player_line_tarvish; };
    }
    void leave() { card_live_hooks.in_game_room = [] { return false; }; }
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
        card_live_hooks = {};
    }
    void TearDown() override { card_live_hooks = {}; }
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
