/*
 * Holds the run's text table and turns stored templates and values into display strings. text_get
 * reads a section by its number written as a string, and text_value_create then fills the braces,
 * formatting each value through text_value_string. The table and the provider list live in
 * function-local statics, so both exist from their first use. Storing a table is separate from
 * collecting providers: nothing here runs them.
 */
#include "core/text.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "core/helpers.h"

namespace {

// An empty optional means no table yet, which differs from a table that is an empty object.
std::optional<nlohmann::json>& table_slot() {
    static std::optional<nlohmann::json> table;
    return table;
}

std::vector<lang_builtin_provider>& provider_list() {
    // Function-local so that a catalogue may register from a static initialiser.
    static std::vector<lang_builtin_provider> providers;
    return providers;
}

std::string number_string(double v) {
    if (!std::isfinite(v)) return v != v ? "nan" : (v > 0 ? "inf" : "-inf");
    // Rounding comes first so that the whole-number test sees the displayed value: 2.999 becomes 3
    // and prints as "3", while 2.5 prints as "2.50" and is trimmed to "2.5".
    double rounded = std::round(v * 100.0) / 100.0;
    if (rounded == 0) return "0";  // no "-0" for tiny negatives
    if (rounded == std::floor(rounded) && std::fabs(rounded) < 9.0e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", rounded);
        return buf;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", rounded);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // A whole value such as 9.0e15 skips the branch above: its zeros are trimmed back to the
    // point, then the point goes too.
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

std::string text_value_string(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::string: return value.get_ref<const std::string&>();
    case nlohmann::json::value_t::number_integer: return std::to_string(value.get<int64_t>());
    case nlohmann::json::value_t::number_unsigned: return std::to_string(value.get<uint64_t>());
    case nlohmann::json::value_t::number_float: return number_string(value.get<double>());
    case nlohmann::json::value_t::boolean: return value.get<bool>() ? "1" : "0";
    case nlohmann::json::value_t::null:
    case nlohmann::json::value_t::discarded: return "";
    default: return value.dump();
    }
}

std::string text_get(int section, std::string_view key, std::string_view def) {
    const auto& table = table_slot();
    if (!table || !table->is_object()) return std::string(def);
    auto sec = table->find(std::to_string(section));
    if (sec == table->end() || !sec->is_object()) return std::string(def);
    auto it = sec->find(key);
    // An empty text that is present is returned as it is; only a missing or non-string entry gives
    // the default.
    if (it == sec->end() || !it->is_string()) return std::string(def);
    return it->get<std::string>();
}

// With "{iq} +{value}" and the values 지능 and 3 the result is "지능 +3". A name the record lacks, or
// values that form no record, leaves an empty string in place of the braces.
std::string text_value_create(std::string_view text, const nlohmann::json& values) {
    nlohmann::json record_from_list;
    const nlohmann::json* record = &values;
    if (values.is_array()) {
        record_from_list = array_to_struct(values);
        record = &record_from_list;
    }
    const bool has_record = record->is_object();

    std::string out(text);
    size_t pos = 0;
    while (true) {
        size_t open = out.find('{', pos);
        if (open == std::string::npos) break;
        size_t close = out.find('}', open + 1);
        if (close == std::string::npos) break;  // an unclosed "{" ends the filling and stays
        std::string key = out.substr(open + 1, close - open - 1);
        std::string value;
        if (has_record) {
            auto it = record->find(key);
            if (it != record->end()) value = text_value_string(*it);
        }
        out.replace(open, close - open + 1, value);
        // The search resumes after the inserted value, so braces inside a value are not filled. A
        // template that goes into another one must therefore be filled first.
        pos = open + value.size();
    }
    return out;
}

void lang_builtin_provider_add(lang_builtin_provider provider) {
    if (provider) provider_list().push_back(std::move(provider));
}

const std::vector<lang_builtin_provider>& lang_builtin_providers() { return provider_list(); }

bool text_st_exists() { return table_slot().has_value(); }

nlohmann::json& text_st() {
    auto& table = table_slot();
    if (!table) {
        static nlohmann::json empty;
        empty = nlohmann::json::object();
        return empty;
    }
    return *table;
}

void text_st_set(nlohmann::json table) {
    if (!table.is_object()) table = nlohmann::json::object();
    table_slot() = std::move(table);
}

// This destroys the stored table, so a reference obtained from text_st must not be used
// afterwards.
void text_st_clear() { table_slot().reset(); }
