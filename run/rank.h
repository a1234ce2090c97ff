#pragma once
// The ranking overlay's rows as they may be shown. Rows come from the server and are checked
// field by field: a field of the wrong type or out of range is left out of the row, and a row
// that is not a record is skipped.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

constexpr size_t RANK_ROW_MAX = 10;           // two columns of five
constexpr size_t RANK_SAVE_MAX = 64 * 1024;   // bytes of a row's `save` text that are read at all
constexpr size_t RANK_NICKNAME_MAX = 64;      // bytes

struct rank_row_st {
    std::optional<int64_t> rank;
    std::optional<std::string> nickname;      // as typed; escaped when shown
    std::optional<nlohmann::json> save;       // the parsed run record
    std::optional<int> char_index, skill_index, total_dia, stage, version;
    std::optional<int64_t> score;
    std::optional<int> diff_type;             // from the record, 1 to 9
};

std::optional<rank_row_st> rank_row_check(const nlohmann::json& row);
// The rows of a "rank_list_get" reply that can be shown, at most RANK_ROW_MAX.
std::vector<rank_row_st> rank_rows_get(const nlohmann::json& reply);
