/*
 * Converts effects between notation text and records. Parsing peels the text from the outside in,
 * taking the trigger before the colon, the parameters in parentheses and the target after the
 * arrow, so that what remains is the function name. Printing writes the same parts back in the
 * same order. Both directions rely on the order of `effect_keys`, whose positions are also the
 * bits of `keys` that record which parameters were given.
 */
#include "catalogues/effect.h"

#include <charconv>

#include "catalogues/codes.h"

namespace {

// Strips blanks only; a tab stays in the text and makes the name lookup fail.
std::string_view trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// A plain number has no name table and gets an empty span, so callers check for that kind first.
std::span<const code_name> names_of(effect_value_kind kind) {
    switch (kind) {
    case effect_value_kind::stat: return STAT_TYPE::names;
    case effect_value_kind::resource: return RESOURCE_TYPE::names;
    case effect_value_kind::cc: return CC_TYPE::names;
    case effect_value_kind::class_type: return CLASS_TYPE::names;
    case effect_value_kind::tier: return TIER::names;
    case effect_value_kind::number: break;
    }
    return {};
}

// The whole text must be one integer that fits an int: "-3" passes, while "12a", "+3" and an empty
// text give nothing.
std::optional<int> number_parse(std::string_view s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Always returns false, so a bool function can report and leave in one statement. effect_parse
// puts nullopt after it with the comma operator for the same purpose.
bool fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

bool params_parse(std::string_view body, effect_st& e, std::string* error) {
    size_t last_key = 0;  // keys must come in notation order, each once
    bool first = true;
    while (!body.empty()) {
        size_t comma = body.find(',');
        std::string_view item = trim(body.substr(0, comma));
        body = comma == std::string_view::npos ? std::string_view{} : body.substr(comma + 1);
        size_t blank = item.find(' ');
        if (blank == std::string_view::npos) return fail(error, "parameter without a value: " + std::string(item));
        std::string_view key = item.substr(0, blank), text = trim(item.substr(blank + 1));
        size_t k = 0;
        while (k < std::size(effect_keys) && effect_keys[k].name != key) ++k;
        if (k == std::size(effect_keys)) return fail(error, "unknown key: " + std::string(key));
        // `first` is needed because `last_key` starts at 0, and without it a list beginning with
        // key 0 would be refused as a repeat.
        if (!first && k <= last_key) return fail(error, "key out of order or repeated: " + std::string(key));
        first = false;
        last_key = k;
        const auto& key_info = effect_keys[k];
        std::optional<int> v = key_info.kind == effect_value_kind::number ? number_parse(text)
                                                                       : code_value_get(names_of(key_info.kind), text);
        if (!v) return fail(error, "bad value for " + std::string(key) + ": " + std::string(text));
        e.*key_info.member = *v;
        // The bit marks the key as given even when its value is 0. Each key needs its own bit, so
        // `effect_keys` must not outgrow the width of an unsigned int.
        e.keys |= 1u << k;
    }
    return true;
}

}  // namespace

bool effect_st::has(std::string_view key) const {
    for (size_t k = 0; k < std::size(effect_keys); ++k)
        if (effect_keys[k].name == key) return (keys >> k) & 1u;
    // Reached for names outside `effect_keys`. Trigger and function count as present whatever they
    // hold, the target only when one is set.
    return key == "card_trigger_type" || key == "card_func_type" || (key == "target_type" && target_type != NONE_VALUE);
}

// "SUMMON: IQ_GAIN -> PLAYER" yields trigger 10, function 14 and target 1. With `use_effect` no
// trigger is split off, so the same text fails as an unknown function. Any failure discards the
// partly filled record.
std::optional<effect_st> effect_parse(std::string_view text, bool use_effect, std::string* error) {
    effect_st e;
    std::string_view rest = trim(text);
    if (!use_effect) {
        size_t colon = rest.find(':');
        if (colon == std::string_view::npos) return fail(error, "no trigger"), std::nullopt;
        auto trigger = code_value_get(CARD_TRIGGER_TYPE::names, trim(rest.substr(0, colon)));
        if (!trigger) return fail(error, "unknown trigger: " + std::string(trim(rest.substr(0, colon)))), std::nullopt;
        e.card_trigger_type = *trigger;
        rest = trim(rest.substr(colon + 1));
    }
    std::string_view params;
    if (size_t open = rest.find('('); open != std::string_view::npos) {
        if (rest.back() != ')') return fail(error, "unclosed parenthesis"), std::nullopt;
        // Drops both parentheses, hence the 2: in a text of 13 characters with the opening one at
        // 8, the 3 characters from 9 on remain.
        params = rest.substr(open + 1, rest.size() - open - 2);
        rest = trim(rest.substr(0, open));
    }
    std::string_view func = rest;
    if (size_t arrow = rest.find("->"); arrow != std::string_view::npos) {
        func = trim(rest.substr(0, arrow));
        auto target = code_value_get(TARGET_TYPE::names, trim(rest.substr(arrow + 2)));
        if (!target) return fail(error, "unknown target: " + std::string(trim(rest.substr(arrow + 2)))), std::nullopt;
        e.target_type = *target;
    }
    auto f = code_value_get(CARD_FUNC_TYPE::names, func);
    if (!f) return fail(error, "unknown function: " + std::string(func)), std::nullopt;
    e.card_func_type = *f;
    if (!params_parse(params, e, error)) return std::nullopt;
    return e;
}

std::string effect_notation_get(const effect_st& e) {
    std::string out;
    if (e.card_trigger_type != NONE_VALUE) {
        out += code_name_get(CARD_TRIGGER_TYPE::names, e.card_trigger_type);
        out += ": ";
    }
    out += code_name_get(CARD_FUNC_TYPE::names, e.card_func_type);
    if (e.target_type != NONE_VALUE) {
        out += " -> ";
        out += code_name_get(TARGET_TYPE::names, e.target_type);
    }
    std::string params;
    // Walking the keys in table order produces the order params_parse demands.
    for (size_t k = 0; k < std::size(effect_keys); ++k) {
        if (!((e.keys >> k) & 1u)) continue;
        const auto& key_info = effect_keys[k];
        int v = e.*key_info.member;
        if (!params.empty()) params += ", ";
        params += key_info.name;
        params += ' ';
        // Numbers, and codes their table lacks, are printed in decimal. For a named kind such a
        // decimal does not parse back.
        std::string_view name = key_info.kind == effect_value_kind::number ? std::string_view{} : code_name_get(names_of(key_info.kind), v);
        params += name.empty() ? std::to_string(v) : std::string(name);
    }
    if (!params.empty()) out += " (" + params + ")";
    return out;
}

// effect_parse does not understand "-", so whoever reads a column must handle that mark before
// calling it.
std::string effect_notation_get(const std::optional<effect_st>& effect) {
    return effect ? effect_notation_get(*effect) : std::string("-");
}

// Keeps the stored order: {2, 5} gives "TAUNT, WIND", and a code without a name appears as its
// number.
std::string cc_arr_notation_get(const std::vector<int>& cc_arr) {
    if (cc_arr.empty()) return "-";
    std::string out;
    for (int cc : cc_arr) {
        if (!out.empty()) out += ", ";
        std::string_view name = code_name_get(CC_TYPE::names, cc);
        out += name.empty() ? std::to_string(cc) : std::string(name);
    }
    return out;
}
