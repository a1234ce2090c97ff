#pragma once
// The game-over sequence and what the result screen is made of, for the run lifecycle (which
// starts the sequence) and the tests.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine.h"

class obj_game_manager;

// Made once when a run is lost; opens the result screen at its 240th frame.
class obj_game_over : public plat::instance {
public:
    std::string_view object_name() const override { return "obj_game_over"; }
    void on_create() override;
    void on_step() override;
    void on_draw() override;

    int now_step = 0;
    int now_frame = 0;
    plat::handle_base ui_chara, ui_label_iq;
    double fade_alpha = 0;
    std::string text, dp_text;
    size_t text_index = 0;
    int text_delay = 4;
    bool isTextEnd = false;
};

// Starts the game-over sequence (what the run's game over calls once).
void game_over_create();

// The TOP 5 USE column: the most used cards, most first, equal counts in record order.
struct result_use_entry { int card_type; int card_index; int count; };
std::vector<result_use_entry> result_top_use_get(const nlohmann::json& use_cnt_st);

// The "rank_upload" request of the run in the game room.
nlohmann::json rank_upload_request(const obj_game_manager& gm, const std::string& save_text);

// The tags and counts drawn over the result screen.
void result_labels_draw(obj_game_manager& gm);
