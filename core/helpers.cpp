/*
 * Edits JSON arrays and records in place and supplies a few number formulas for layout, damage
 * steps and easing. The functions that add to a container turn null into an empty one first and
 * leave a value of another wrong type untouched, so callers can pass a field that was never set.
 */
#include "core/helpers.h"

#include <algorithm>
#include <cmath>
#include <string>

using nlohmann::json;

// Removes the first match only: [1, 2, 1] without 1 becomes [2, 1].
void array_delete_new(json& arr, const json& value) {
    if (!arr.is_array()) return;
    for (size_t i = 0; i < arr.size(); ++i) {
        if (arr[i] == value) {
            arr.erase(arr.begin() + std::ptrdiff_t(i));
            return;
        }
    }
}

void array_insert_no_zero(json& arr, int64_t index, const json& value) {
    if (arr.is_null()) arr = json::array();
    if (!arr.is_array()) return;
    const int64_t n = int64_t(arr.size());
    // An index outside the array is pulled to its nearest end: with three elements, -3 inserts at
    // the front and 9 appends.
    index = std::clamp<int64_t>(index, 0, n);
    arr.insert(arr.begin() + std::ptrdiff_t(index), value);
}

bool array_contains(const json& arr, const json& value) {
    if (!arr.is_array()) return false;
    return std::find(arr.begin(), arr.end(), value) != arr.end();
}

void array_push_no_dup(json& arr, const json& value) {
    if (arr.is_null()) arr = json::array();
    if (!arr.is_array() || array_contains(arr, value)) return;
    arr.push_back(value);
}

json array_to_struct(const json& flat) {
    json out = json::object();
    if (!flat.is_array()) return out;
    for (size_t i = 0; i + 1 < flat.size(); i += 2) {
        const json& k = flat[i];
        // Keys that are not strings become their JSON text, so [5, "a"] gives {"5": "a"}.
        std::string key = k.is_string() ? k.get<std::string>() : k.dump();
        out[key] = flat[i + 1];
    }
    return out;
}

json struct_get_default(const json& holder, std::string_view name, const json& def) {
    if (!holder.is_object()) return def;
    auto it = holder.find(name);
    if (it == holder.end() || it->is_null()) return def;
    return *it;
}

// A missing name starts as null and takes the amount itself, as does a slot holding something that
// is not a number. Integers stay integers while the amount is whole: 3 plus 2.0 is 5, but 3 plus
// 0.5 is 3.5. The 9.0e15 bound lies just under 2^53, up to which a double holds every whole number
// exactly.
void struct_set_add(json& record, std::string_view name, double amount) {
    if (record.is_null()) record = json::object();
    if (!record.is_object()) return;
    json& slot = record[std::string(name)];
    if (slot.is_number_integer() && amount == std::floor(amount) && std::fabs(amount) < 9.0e15) {
        slot = slot.get<int64_t>() + int64_t(amount);
    } else if (slot.is_number()) {
        slot = slot.get<double>() + amount;
    } else if (amount == std::floor(amount) && std::fabs(amount) < 9.0e15) {
        slot = int64_t(amount);
    } else {
        slot = amount;
    }
}

void struct_array_push(json& record, std::string_view name, const json& value) {
    if (record.is_null()) record = json::object();
    if (!record.is_object()) return;
    json& slot = record[std::string(name)];
    // A value here that is not an array is replaced, not wrapped, so the old value is lost.
    if (!slot.is_array()) slot = json::array();
    slot.push_back(value);
}

void struct_array_push_no_dup(json& record, std::string_view name, const json& value) {
    if (record.is_null()) record = json::object();
    if (!record.is_object()) return;
    json& slot = record[std::string(name)];
    if (!slot.is_array()) slot = json::array();
    if (!array_contains(slot, value)) slot.push_back(value);
}

// Names in both records take the source's value, even a null one; names only in the target stay.
void struct_copy_vars(const json& source, json& target) {
    if (!source.is_object()) return;
    if (target.is_null()) target = json::object();
    if (!target.is_object()) return;
    for (auto it = source.begin(); it != source.end(); ++it) target[it.key()] = it.value();
}

// Offset of item `i` of `n` in a row centred on 0 with spacing `d`. For d = 10, three items give
// -10, 0, 10 and four give -15, -5, 5, 15; the half step is what centres an even count.
double term_calc(int n, double d, int i) {
    if (n <= 0) return 0;
    if (n % 2 == 1) return (i - n / 2) * d;
    return d / 2 + (i - n / 2) * d;
}

// Bounds are inclusive and fractions count: 99 is level 2, 99.5 is level 3.
int damage_level_get(double damage) {
    if (damage <= 0) return 0;
    if (damage <= 20) return 1;
    if (damage <= 99) return 2;
    if (damage <= 499) return 3;
    if (damage <= 999) return 4;
    return 5;
}

// Quadratic curve from `b` to `b + c` over duration `d`, slow at both ends. With b = 0, c = 100, d
// = 20, t = 5 gives 12.5, t = 10 gives 50 and t = 20 gives 100. `d` must not be 0, and `t` is not
// clamped.
double ease_out(double t, double b, double c, double d) {
    double u = t / (d / 2);
    if (u < 1) return c / 2 * u * u + b;
    u -= 1;
    return -c / 2 * (u * (u - 2) - 1) + b;
}

std::string key_two(int64_t a, int64_t b) { return std::to_string(a) + ":" + std::to_string(b); }
