#pragma once
// Stand-ins for the run's save file and score, which the run lifecycle provides. The menu
// rooms and the result screen call them by these names; the definitions in
// game_save_probe.cpp are weak and give way to the real ones when those are linked in.
// (Lead: fold this header into the run lifecycle's header at merge and delete the .cpp.)

#include <cstddef>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

// The record in save.dat, or nothing when the file is missing or cannot be read as a run.
std::optional<nlohmann::json> game_load_json();
// Builds the run's record from the game room, writes save.dat and the user data; the record.
nlohmann::json game_save_json();
void game_save_delete();
double game_total_score_get();
// A run record sent as text (a ranking row's `save`), read by the same rules as save.dat; at
// most max_bytes of text are read at all.
std::optional<nlohmann::json> game_data_parse(std::string_view text, size_t max_bytes = 64 * 1024);
