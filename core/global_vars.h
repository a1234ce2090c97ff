#pragma once
// obj_global_vars: the persistent settings object.
//
// Created once by the boot object; its creation runs the whole start-up of texts, user data
// and language: build kind and version, the game font, the colours, the built-in Korean text
// table (written to lang/lang_kr.json), user.dat (or a new record whose language follows the
// OS), the default nickname, the text table read back and the chosen language overlaid, the
// window size. Every frame it recomputes the card sway that all card faces read.
//
// The text table and the user data record are kept by their own modules for the whole
// program run (core/text.h, core/user_data.h) and reached here through `text_st()` and
// `user_data_st()`. A game font that cannot be loaded is reported in a message box and on
// stderr, and the program ends with a non-zero exit code after the frame.

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/global.h"
#include "platform/engine.h"
#include "platform/text.h"

class obj_global_vars : public plat::instance {
public:
    std::string_view object_name() const override { return "obj_global_vars"; }
    void on_create() override;
    void on_step() override;
    void on_draw() override {}
    void on_room_start() override;

    nlohmann::json& text_st();
    nlohmann::json& user_data_st();

    int version_type = VERSION_TYPE::DESKTOP;
    int game_version = 225;
    bool isMobileAD = false;
    bool isStageAD = false;
    bool isTitleAD = false;
    std::string order_id;                 // the user-data backup key; empty: no backup
    bool isTest = false;
    plat::font_id font_base = plat::NO_FONT;
    double sfx_value = 1;

    // Hand-over of a run from the menu screens to the game room.
    bool isLoad = false;
    int64_t start_seed = NONE_VALUE;
    int main_char_index = NONE_VALUE;
    int skill_index = NONE_VALUE;
    int diff_type = NONE_VALUE;

    double chara_phase_offset = 0.7853981633974483;
    // Whether the player has been told that nothing can be saved (no usable data folder).
    bool isSaveOffShown = false;
};

// The system message shown once, in the first room after the boot, when the data folder
// cannot be made or written: the game plays on, but saves nothing.
constexpr const char* SAVE_OFF_TEXT = "Cannot Save: No Data Folder..";

// The settings object, nullptr before the boot room made it.
obj_global_vars* vars_get();

constexpr const char* GAME_FONT_FILE = "font/NotoSansCJKkr-Medium.ttf";
// Draws the Latin letters the game font lacks (Turkish).
constexpr const char* GAME_FONT_LATIN_FILE = "font/NotoSans-Regular.ttf";
constexpr int GAME_FONT_SIZE = 17;

// The game font from the shipped dir, with its Latin fallback when that ships too; NO_FONT
// when the game font itself cannot be loaded.
plat::font_id game_font_add(int size = GAME_FONT_SIZE);

// The card sway at a clock reading, written into `global`.
void card_sway_update(double ms, double chara_phase_offset);

// Where the start-up learns the OS language; tests put their own answer here.
using os_language_source = std::function<std::string()>;
void os_language_source_set(os_language_source source);   // empty: the platform's answer
std::string os_language_get();

// True once the start-up has failed in a way the program cannot continue from.
bool boot_failed();
