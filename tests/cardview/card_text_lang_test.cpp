// Card texts in every shipped language: every catalogue card's description, hint and effect
// texts are built after switching to the language, in and out of the game room, and nothing
// but the few effect templates that have no text key may be left in Korean. Tooltips in each
// language are written as screens to look at.
#include <set>
#include <string>
#include <vector>

#include "cardview_support.h"
#include "catalogues/pools.h"
#include "core/global.h"
#include "core/user_data.h"
#include "support/hangul.h"

using namespace cardview_test;
using nlohmann::json;

namespace {

struct language {
    int lang_type;
    const char* tag;
};
const language shipped_languages[] = {{2, "en"}, {3, "jp"}, {4, "cns"}, {5, "cnt"}, {6, "tr"}};

// The Korean words of the effect templates that have no text key and read the same in every
// language (cost down, damage by attack percent, several statuses at once, gains per class,
// copies, kills that raise a stat, IQ per resource).
const std::set<std::string> fixed_template_words = {"코스트", "감소",   "에게", "자신의", "공격력",   "만큼",
                                                    "피해",   "부여",   "아군", "수",     "영구",     "증가",
                                                    "복사해서", "생성", "처치하고", "지능"};

// The runs of Korean letters in a text, each once.
std::set<std::string> hangul_words(const std::string& text) {
    std::set<std::string> out;
    std::string word;
    for (size_t i = 0; i <= text.size();) {
        const auto b = i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
        const size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : 4;
        const std::string ch = i < text.size() ? text.substr(i, len) : "";
        if (!ch.empty() && has_hangul(ch)) {
            word += ch;
        } else if (!word.empty()) {
            out.insert(word);
            word.clear();
        }
        i += len;
    }
    return out;
}

// Puts the built-in Korean table in place as at a start, then switches to the language.
void language_use(int lang_type) {
    const json builtin = lang_json_create();
    lang_load("lang/lang_kr.json", builtin);
    user_data_st_set(json::object());
    if (lang_type != 1) lang_switch(lang_type);
}

void korean_restore() {
    text_st_set(lang_builtin_table());
    global.lang_type = 1;
    global.iq_text = "지능";
}

// Every text the card presentation builds for every catalogue card, keyed by card and kind.
std::vector<std::pair<std::string, std::string>> every_card_text() {
    std::vector<std::pair<std::string, std::string>> out;
    auto add = [&out](const meta_card& c, const std::string& what) {
        const std::string key = std::to_string(c.card_type) + "/" + std::to_string(c.card_index) + " " + what;
        out.emplace_back(key + " desc", card_desc_text_get(c));
        out.emplace_back(key + " hint", card_hint_text_get(c));
        out.emplace_back(key + " passive", passive_effect_text_get(c, c.passive_effect));
        if (c.use_effect) out.emplace_back(key + " use", passive_effect_text_get(c, c.use_effect));
        card_inst_st inst;
        meta_card_init(inst, c.card_type, c.card_index, false, c.isEnemy);
        out.emplace_back(key + " instance hint", card_hint_text_get(inst));
    };
    for (int index : card_index_list_get(card_family::unit)) {
        add(meta_card_get(CARD_TYPE::CHARA, index), "player");
        add(meta_card_get(CARD_TYPE::ENEMY, index, false, true), "enemy");
        add(meta_card_get(CARD_TYPE::CHARA, index, true), "gold");
    }
    for (int index : card_index_list_get(card_family::tool)) add(meta_card_get(CARD_TYPE::TOOL, index), "tool");
    for (int index : card_index_list_get(card_family::skill)) add(meta_card_get(CARD_TYPE::SKILL, index), "skill");
    return out;
}

struct card_text_languages : texts {
    void TearDown() override {
        korean_restore();
        texts::TearDown();
    }
};

}  // namespace

TEST_F(card_text_languages, every_card_text_reads_in_the_chosen_language) {
    live_room room;
    room.resources = {{1, 2}, {2, 3}, {3, 1}, {4, 2}, {5, 1}, {6, 4}, {7, 3}, {8, 2}, {9, 1}};
    room.buffs = {{1, 2}, {2, 1}};
    for (const bool in_game : {false, true}) {
        if (in_game) room.enter();
        language_use(1);
        const auto korean = every_card_text();
        ASSERT_GT(korean.size(), 500u);
        for (const auto& [lang_type, tag] : shipped_languages) {
            SCOPED_TRACE(std::string(tag) + (in_game ? " in the game room" : ""));
            language_use(lang_type);
            const auto texts = every_card_text();
            ASSERT_EQ(texts.size(), korean.size());
            for (size_t i = 0; i < texts.size(); ++i) {
                const auto& [key, text] = texts[i];
                const std::string& ko = korean[i].second;
                for (const auto& word : hangul_words(text))
                    EXPECT_TRUE(fixed_template_words.count(word)) << key << " shows the Korean \"" << word << "\": " << text;
                // A text with words was translated; one of icons and numbers alone reads the same.
                if (has_hangul(ko)) {
                    EXPECT_NE(text, ko) << key;
                }
                if (ko.find("missing") == std::string::npos) {
                    EXPECT_EQ(text.find("missing"), std::string::npos) << key << ": " << text;
                }
            }
        }
        room.leave();
    }
}

namespace {

class hover_card : public face_host {
public:
    void on_mouse_enter() override { isMouseOver = true; }
    void on_mouse_leave() override { isMouseOver = false; }
};

class tooltip_drawer : public plat::instance {
public:
    void on_draw() override { draw_card_desc_topmost(); }
};

struct tooltip_languages : screen {
    void TearDown() override {
        korean_restore();
        screen::TearDown();
    }
};

}  // namespace

// A unit with statuses, a summon line and a resource hint, and a tool, hovered in turn.
TEST_F(tooltip_languages, a_unit_and_a_tool_tooltip_in_each_language) {
    live_room room;
    room.resources = {{RESOURCE_TYPE::SKULL, 2}, {RESOURCE_TYPE::TARVISH, 1}};
    room.enter();
    for (const auto& [lang_type, tag] : shipped_languages) {
        SCOPED_TRACE(tag);
        language_use(lang_type);
        for (auto* old : plat::all<hover_card>()) old->destroy();
        const int units[] = {3, 21, 86, 48};
        for (int i = 0; i < 4; ++i) {
            auto* c = plat::create<hover_card>(560 + 260 * i, 560, -100);
            card_dress(*c, CARD_TYPE::CHARA, units[i]);
            c->card_scale = 0.6;
        }
        auto* tool = plat::create<hover_card>(960, 900, -110);
        card_dress(*tool, CARD_TYPE::TOOL, 65);
        tool->card_scale = 0.6;
        if (plat::all<tooltip_drawer>().empty()) plat::create<tooltip_drawer>(0, 0, -300);
        plat::harness::mouse_move(560 + 260, 560);
        frames(2);
        EXPECT_NE(plat::harness::save_screen(std::string("lang_tooltip_unit_") + tag), "");
        plat::harness::mouse_move(960, 900);
        frames(2);
        EXPECT_NE(plat::harness::save_screen(std::string("lang_tooltip_tool_") + tag), "");
        plat::harness::mouse_move(0, 0);
        frames(1);
    }
    room.leave();
}
