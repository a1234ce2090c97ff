/*
 * Turns the text columns of the unit, tool and skill rows into typed records and builds finished
 * cards from them. The first lookup parses the rows through tables(); a row that does not parse is
 * reported on stderr and dropped while the others still load. Each family keeps an array from card
 * index to row number, which row_find uses to reach a record. meta_card_create fills a card from
 * its record, meta_card_get then looks up the displayed name, and meta_card_init copies the result
 * into a card_st and sets its working values.
 */
#include "catalogues/card.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <string_view>

#include "catalogues/card_rows.h"
#include "core/text.h"

namespace {

// Highest index a family may hold a row for; the slot tables below are sized by them.
constexpr int unit_index_max = 1040;
// Accepted indices run from 1 to one below the limit, so a tool numbered 100 is left out of the
// tables until this is raised.
constexpr int tool_index_max = 100;
constexpr int skill_index_max = 100;

// One side of a unit, as the player or the enemy has it. isPresent stays false when the stats
// column is "-"; meta_card_create then ignores the statuses, effect and boss flag even if their
// columns were filled.
struct variant_st {
    bool isPresent = false;
    int atk = 0, hp = 0;
    std::vector<int> cc_arr;
    std::optional<effect_st> effect;
    bool isBoss = false;
    int class_type = NONE_VALUE;
};

// Tier, name and picture are shared by both sides. class_type is the class of the row, copied into
// both variants before the notes may change the enemy's.
struct unit_card {
    int tier = NONE_VALUE, class_type = NONE_VALUE;
    std::string name, spr_card;
    variant_st player, enemy;
};

struct tool_card {
    int tier = NONE_VALUE;
    std::string name, spr_card;
    std::vector<int> cc_arr;
    std::optional<effect_st> use_effect;
};

struct skill_card {
    std::string name, spr_card;
    std::optional<effect_st> passive_effect;
    std::vector<unlock_st> unlock_arr;
    // Index of the skill after an upgrade; the card's own index when the row has "-".
    int next_level = 0;
};

// The tables read once. Records are still built anew from these on every lookup.
struct parsed_tables {
    std::vector<unit_card> units;
    std::vector<tool_card> tools;
    std::vector<skill_card> skills;
    std::array<short, unit_index_max> unit_slot{};   // row number + 1; 0 = no row
    std::array<short, tool_index_max> tool_slot{};
    std::array<short, skill_index_max> skill_slot{};
};

// Strips blanks only, not tabs or line ends. The result points into the caller's text, so it must
// not outlive it.
std::string_view trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

void row_log(const char* family, int index, const std::string& why) {
    std::fprintf(stderr, "catalogue: %s row %d left out: %s\n", family, index, why.c_str());
}

// Accepts a whole decimal number or nothing: "12a", an empty text and a value too large for int
// all give nullopt. A minus sign is allowed, so callers check the range themselves.
std::optional<int> number_parse(std::string_view s) {
    int v = 0;
    s = trim(s);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops quietly at the first character it cannot use, so the end must be compared
    // to catch trailing text.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Pads the index to four digits: prefix "spr_card_tool_" with index 7 gives "spr_card_tool_0007".
// The precision argument is needed because a string_view need not end in a null character.
std::string picture_name(std::string_view prefix, int index) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*s%04d", int(prefix.size()), prefix.data(), index);
    return buf;
}

// On failure out keeps its former value and why holds the reason for the log.
bool code_parse(std::span<const code_name> names, std::string_view text, int& out, std::string& why) {
    auto v = code_value_get(names, trim(text));
    if (!v) {
        why = "unknown name " + std::string(text);
        return false;
    }
    out = *v;
    return true;
}

// Reads a comma list of status names into codes in the order written. Both "-" and an empty text
// give an empty list and count as success.
bool cc_list_parse(std::string_view text, std::vector<int>& out, std::string& why) {
    out.clear();
    text = trim(text);
    if (text == "-") return true;
    while (!text.empty()) {
        size_t comma = text.find(',');
        int cc = 0;
        if (!code_parse(CC_TYPE::names, text.substr(0, comma), cc, why)) return false;
        // Compared as codes after the lookup, so blanks around a name cannot hide a repetition.
        for (int have : out)
            if (have == cc) {
                why = "status listed twice";
                return false;
            }
        out.push_back(cc);
        // The last entry needs its own case: npos + 1 wraps to 0, and substr(0) would return the
        // same text again.
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
    return true;
}

// Reads "atk/hp", such as "3/5" for atk 3 and hp 5. Atk may be 0 but hp must be at least 1. For
// "-" it succeeds and leaves v untouched, so isPresent remains false.
bool stats_parse(std::string_view text, variant_st& v, std::string& why) {
    text = trim(text);
    if (text == "-") return true;
    size_t slash = text.find('/');
    auto atk = number_parse(text.substr(0, slash));
    // Without this check a text with no slash, such as "5", would be read as both atk and hp.
    auto hp = slash == std::string_view::npos ? std::nullopt : number_parse(text.substr(slash + 1));
    if (!atk || !hp || *atk < 0 || *hp < 1) {
        why = "bad atk/hp " + std::string(text);
        return false;
    }
    v.isPresent = true;
    v.atk = *atk;
    v.hp = *hp;
    return true;
}

// Success with out empty means the column was "-"; a column that cannot be parsed returns false.
// Callers that require an effect must therefore test out as well.
bool effect_column_parse(std::string_view text, bool use_effect, std::optional<effect_st>& out, std::string& why) {
    out.reset();
    text = trim(text);
    if (text == "-") return true;
    out = effect_parse(text, use_effect, &why);
    return out.has_value();
}

// Columns are read player first, because "as player" in an enemy column copies the player value
// already parsed. On false the card may be half filled, and tables() discards it.
bool unit_parse(const unit_row& row, unit_card& card, std::string& why) {
    if (!code_parse(TIER::names, row.tier, card.tier, why)) return false;
    if (!code_parse(CLASS_TYPE::names, row.class_type, card.class_type, why)) return false;
    card.name = row.name;
    card.spr_card = picture_name("spr_card_chara_", row.card_index);

    variant_st& p = card.player;
    if (!stats_parse(row.player_stats, p, why) || !cc_list_parse(row.player_cc, p.cc_arr, why) ||
        !effect_column_parse(row.player_effect, false, p.effect, why))
        return false;

    variant_st& e = card.enemy;
    const auto as_player = [](const char* text) { return trim(text) == "as player"; };
    if (as_player(row.enemy_stats)) {
        e.isPresent = p.isPresent;
        e.atk = p.atk;
        e.hp = p.hp;
    } else if (!stats_parse(row.enemy_stats, e, why)) {
        return false;
    }
    if (as_player(row.enemy_cc)) e.cc_arr = p.cc_arr;
    else if (!cc_list_parse(row.enemy_cc, e.cc_arr, why)) return false;
    if (as_player(row.enemy_effect)) e.effect = p.effect;
    else if (!effect_column_parse(row.enemy_effect, false, e.effect, why)) return false;

    // Both sides get the row's class before the notes are read; the other way round, this would
    // undo an "enemy class" note.
    p.class_type = e.class_type = card.class_type;
    // Notes are separated by semicolons. Unknown ones reject the row, so a misspelt note shows up
    // in the log instead of being lost. "player only" and "enemy only" change nothing here, since
    // the stats columns decide which sides exist.
    for (std::string_view notes = row.notes; !notes.empty();) {
        size_t semi = notes.find(';');
        std::string_view note = trim(notes.substr(0, semi));
        notes = semi == std::string_view::npos ? std::string_view{} : notes.substr(semi + 1);
        if (note == "-" || note == "player only" || note == "enemy only") continue;
        if (note == "isBoss") e.isBoss = true;
        else if (note.starts_with("enemy class ")) {
            // 12 is the length of "enemy class " with its trailing blank, so what remains is the
            // class name.
            if (!code_parse(CLASS_TYPE::names, note.substr(12), e.class_type, why)) return false;
        } else {
            why = "unknown note " + std::string(note);
            return false;
        }
    }
    return true;
}

bool tool_parse(const tool_row& row, tool_card& card, std::string& why) {
    if (!code_parse(TIER::names, row.tier, card.tier, why)) return false;
    if (!cc_list_parse(row.cc, card.cc_arr, why)) return false;
    // A "-" column parses without an error and leaves why empty, hence the second test and the
    // message below: a tool must have a use effect.
    if (!effect_column_parse(row.use_effect, true, card.use_effect, why) || !card.use_effect) {
        if (why.empty()) why = "no use effect";
        return false;
    }
    card.name = row.name;
    std::string_view notes = trim(row.notes);
    // For tools the notes column is either "-" or the full name of a picture that replaces the
    // numbered one.
    card.spr_card = notes == "-" ? picture_name("spr_card_tool_", row.card_index) : std::string(notes);
    return true;
}

// "start" gives the row's own index; "+1 of 32" gives 32.
std::optional<int> skill_start_parse(const skill_row& row) {
    // A higher level names its start skill, not the level below it. Any other wording gives
    // nullopt, which makes tables() drop the row.
    std::string_view level = trim(row.level);
    if (level == "start") return row.card_index;
    if (level.starts_with("+1 of ") || level.starts_with("+2 of ")) return number_parse(level.substr(6));
    return std::nullopt;
}

bool unlock_list_parse(std::string_view text, std::vector<unlock_st>& out, std::string& why) {
    out.clear();
    text = trim(text);
    if (text == "-") return true;
    // Entries are separated by "; " so that an entry's own commas stay inside it.
    while (!text.empty()) {
        size_t semi = text.find(';');
        auto u = unlock_parse(text.substr(0, semi));
        if (!u) {
            why = "bad unlock " + std::string(text.substr(0, semi));
            return false;
        }
        out.push_back(*u);
        text = semi == std::string_view::npos ? std::string_view{} : text.substr(semi + 1);
    }
    return true;
}

// Built on the first call and kept for the whole run; the language guarantees that a local static
// is initialised once even with several threads. Nothing changes it afterwards, so pointers from
// row_find stay valid.
const parsed_tables& tables() {
    static const parsed_tables t = [] {
        parsed_tables t;
        for (const auto& row : unit_rows_get()) {
            unit_card card;
            std::string why;
            // The range tests must come before the slot is read, or the array would be indexed out
            // of bounds. A slot is filled only by an accepted row, so of two good rows with one
            // index the first wins, while a rejected row leaves the index free.
            if (row.card_index < 1 || row.card_index >= unit_index_max || t.unit_slot[row.card_index])
                why = "index out of range or repeated";
            else if (unit_parse(row, card, why)) {
                t.units.push_back(std::move(card));
                // Taken after push_back, the size is the row number plus one: the first accepted
                // unit stores 1 and lives in units[0].
                t.unit_slot[row.card_index] = short(t.units.size());
                continue;
            }
            row_log("unit", row.card_index, why);
        }
        for (const auto& row : tool_rows_get()) {
            tool_card card;
            std::string why;
            if (row.card_index < 1 || row.card_index >= tool_index_max || t.tool_slot[row.card_index])
                why = "index out of range or repeated";
            else if (tool_parse(row, card, why)) {
                t.tools.push_back(std::move(card));
                t.tool_slot[row.card_index] = short(t.tools.size());
                continue;
            }
            row_log("tool", row.card_index, why);
        }
        // Names of the levels come from their start rows, so starts are known first.
        std::array<const skill_row*, skill_index_max> by_index{};
        for (const auto& row : skill_rows_get())
            if (row.card_index >= 1 && row.card_index < skill_index_max) by_index[row.card_index] = &row;
        for (const auto& row : skill_rows_get()) {
            skill_card card;
            std::string why;
            auto start = skill_start_parse(row);
            const skill_row* start_row = start && *start > 0 && *start < skill_index_max ? by_index[*start] : nullptr;
            std::string_view next = trim(row.next_level);
            // "-" becomes the row's own index, so the last level upgrades to itself.
            auto next_index = next == "-" ? std::optional<int>(row.card_index) : number_parse(next);
            if (row.card_index < 1 || row.card_index >= skill_index_max || t.skill_slot[row.card_index])
                why = "index out of range or repeated";
            else if (!start_row || trim(start_row->level) != "start")
                why = "level names no start skill";
            else if (!next_index)
                why = "bad next level";
            else if (effect_column_parse(row.passive_effect, false, card.passive_effect, why) &&
                     unlock_list_parse(row.unlock, card.unlock_arr, why)) {
                std::string_view level = trim(row.level);
                card.name = start_row->name;
                // Appends the first two characters of the level: "+1 of 32" gives the name of
                // skill 32 followed by "+1". The picture is also that of skill 32, shared by its
                // levels.
                if (level != "start") card.name += std::string(level.substr(0, 2));
                card.spr_card = picture_name("spr_card_skill_", *start);
                card.next_level = *next_index;
                t.skills.push_back(std::move(card));
                t.skill_slot[row.card_index] = short(t.skills.size());
                continue;
            }
            row_log("skill", row.card_index, why);
        }
        return t;
    }();
    return t;
}

// Undoes the plus one of the slots. Null means an index outside the array or one without an
// accepted row, so callers may pass any int.
template <size_t N, class T>
const T* row_find(const std::array<short, N>& slots, const std::vector<T>& rows, int index) {
    if (index < 0 || index >= int(N) || slots[index] == 0) return nullptr;
    return &rows[slots[index] - 1];
}

}  // namespace

// Writes an unlock condition as its type name and the parameters that matter for it, for example
// the STAGE_CHAR name followed by " (char_index 3, stage 5)". Types without parameters get the
// name alone, and a type with no known name is written as its number.
std::string unlock_notation_get(const unlock_st& u) {
    std::string out(code_name_get(UNLOCK_TYPE::names, u.unlock_type));
    if (out.empty()) out = std::to_string(u.unlock_type);
    auto field = [](const char* key, int v) { return std::string(key) + " " + std::to_string(v); };
    switch (u.unlock_type) {
    case UNLOCK_TYPE::STAGE_ANY: return out + " (" + field("stage", u.stage) + ")";
    case UNLOCK_TYPE::STAGE_CHAR: return out + " (" + field("char_index", u.char_index) + ", " + field("stage", u.stage) + ")";
    case UNLOCK_TYPE::CHARA_FIND:
    case UNLOCK_TYPE::TOOL_FIND: return out + " (" + field("count", u.count) + ")";
    case UNLOCK_TYPE::DIFF_CLEAR: {
        std::string_view diff = code_name_get(DIFF_TYPE::names, u.diff_type);
        return out + " (diff_type " + (diff.empty() ? std::to_string(u.diff_type) : std::string(diff)) + ")";
    }
    case UNLOCK_TYPE::SCORE: return out + " (" + field("score", u.score) + ")";
    default: return out;
    }
}

// Reads the bracketed form written above. Brackets are required, and an unknown type, key or value
// rejects the whole text. Keys are not matched against the type: parameters left out keep their
// defaults, and a repeated key takes the last value.
std::optional<unlock_st> unlock_parse(std::string_view text) {
    text = trim(text);
    size_t open = text.find('(');
    if (open == std::string_view::npos || text.back() != ')') return std::nullopt;
    unlock_st u;
    auto type = code_value_get(UNLOCK_TYPE::names, trim(text.substr(0, open)));
    if (!type) return std::nullopt;
    u.unlock_type = *type;
    // Drops both brackets: in "(a 1)" open is 0 and the size 5, which leaves the three characters
    // "a 1".
    std::string_view params = text.substr(open + 1, text.size() - open - 2);
    while (!params.empty()) {
        size_t comma = params.find(',');
        std::string_view item = trim(params.substr(0, comma));
        params = comma == std::string_view::npos ? std::string_view{} : params.substr(comma + 1);
        size_t blank = item.find(' ');
        if (blank == std::string_view::npos) return std::nullopt;
        std::string_view key = item.substr(0, blank), value = trim(item.substr(blank + 1));
        std::optional<int> v = key == "diff_type" ? code_value_get(DIFF_TYPE::names, value) : number_parse(value);
        if (!v) return std::nullopt;
        if (key == "stage") u.stage = *v;
        else if (key == "char_index") u.char_index = *v;
        else if (key == "count") u.count = *v;
        else if (key == "diff_type") u.diff_type = *v;
        else if (key == "score") u.score = *v;
        else return std::nullopt;
    }
    return u;
}

card_family card_family_get(int card_type) {
    switch (card_type) {
    case CARD_TYPE::CHARA:
    case CARD_TYPE::ENEMY:
    case CARD_TYPE::DECK_CHARA:
    case CARD_TYPE::EVENT_CHARA:
    case CARD_TYPE::VIEW_CHARA:
    case CARD_TYPE::LOCK_CHARA: return card_family::unit;
    case CARD_TYPE::TOOL:
    case CARD_TYPE::EVENT_TOOL:
    case CARD_TYPE::LOCK_TOOL:
    case CARD_TYPE::VIEW_TOOL: return card_family::tool;
    case CARD_TYPE::SKILL:
    case CARD_TYPE::VIEW_SKILL:
    case CARD_TYPE::EVENT_SKILL: return card_family::skill;
    default: return card_family::none;
    }
}

// An index without a row still yields a card, with only type, index and side set and the rest at
// defaults. The name is the built-in one from the row.
meta_card meta_card_create(int card_type, int card_index, bool isGold, bool isEnemy) {
    meta_card r;
    r.card_type = card_type;
    r.card_index = card_index;
    r.isEnemy = isEnemy;
    const parsed_tables& t = tables();
    switch (card_family_get(card_type)) {
    case card_family::unit:
        if (const unit_card* row = row_find(t.unit_slot, t.units, card_index)) {
            r.tier = row->tier;
            r.name = row->name;
            r.spr_card = row->spr_card;
            const variant_st& v = isEnemy ? row->enemy : row->player;
            r.class_type = v.class_type;
            // A side that does not exist still gets tier, name, picture and class, but its stats,
            // statuses and effect stay at their defaults.
            if (v.isPresent) {
                r.atk = v.atk;
                r.hp = v.hp;
                r.cc_arr = v.cc_arr;
                r.passive_effect = v.effect;
                r.isBoss = v.isBoss;
            }
        }
        break;
    case card_family::tool:
        if (const tool_card* row = row_find(t.tool_slot, t.tools, card_index)) {
            r.tier = row->tier;
            r.name = row->name;
            r.spr_card = row->spr_card;
            r.cc_arr = row->cc_arr;
            r.use_effect = row->use_effect;
        }
        break;
    case card_family::skill:
        if (const skill_card* row = row_find(t.skill_slot, t.skills, card_index)) {
            r.tier = TIER::BASE;
            r.name = row->name;
            r.spr_card = row->spr_card;
            r.passive_effect = row->passive_effect;
            r.unlock_arr = row->unlock_arr;
        }
        break;
    case card_family::none: break;
    }
    return r;
}

meta_card meta_card_get(int card_type, int card_index, bool isGold, bool isEnemy) {
    meta_card r = meta_card_create(card_type, card_index, isGold, isEnemy);
    int section = 0;
    switch (card_type) {
    case CARD_TYPE::CHARA:
    case CARD_TYPE::ENEMY:
    case CARD_TYPE::DECK_CHARA:
    case CARD_TYPE::EVENT_CHARA:
    case CARD_TYPE::VIEW_CHARA: section = TEXT_SECTION::CHARA_NAME; break;
    case CARD_TYPE::TOOL:
    case CARD_TYPE::EVENT_TOOL:
    case CARD_TYPE::VIEW_TOOL: section = TEXT_SECTION::TOOL_NAME; break;
    case CARD_TYPE::SKILL:
    case CARD_TYPE::VIEW_SKILL:
    case CARD_TYPE::EVENT_SKILL: section = TEXT_SECTION::SKILL_NAME; break;
    default: break;  // silhouettes show no name; other types are no cards
    }
    // The name from the row serves as fallback. Section 0 stands for no lookup, so LOCK_CHARA and
    // LOCK_TOOL cards keep the row's name.
    if (section != 0) r.name = text_get(section, std::to_string(card_index), r.name);
    r.isGold = isGold;
    return r;
}

void meta_card_init(card_st& card, int card_type, int card_index, bool isGold, bool isEnemy) {
    // Replaces only the meta_card part. The fields that card_st adds keep their old values unless
    // the switch sets them, so a reused card can carry some over. It must run first, since the
    // cases below copy the new atk and hp.
    static_cast<meta_card&>(card) = meta_card_get(card_type, card_index, isGold, isEnemy);
    switch (card_type) {
    case CARD_TYPE::LOCK_TOOL:
    // Falls through on purpose: these types differ from the plain ones only in being
    // uncontrollable and share their cost.
    case CARD_TYPE::VIEW_TOOL: card.isControllable = false; [[fallthrough]];
    case CARD_TYPE::TOOL:
    case CARD_TYPE::EVENT_TOOL:
        card.cost = card.cost_origin = 1;
        break;
    case CARD_TYPE::VIEW_CHARA:
    case CARD_TYPE::LOCK_CHARA: card.isControllable = false; [[fallthrough]];
    case CARD_TYPE::DECK_CHARA:
    case CARD_TYPE::EVENT_CHARA:
        card.cost = card.cost_origin = 1;
        card.atk_bonus = card.hp_bonus = 0;
        card.atk_origin = card.atk;
        card.hp_origin = card.hp;
        break;
    // Units on this path also get their totals, which start equal to the base stats because the
    // bonuses are zeroed, and are marked live. Cost is not set here.
    case CARD_TYPE::CHARA:
    case CARD_TYPE::ENEMY:
        card.atk_bonus = card.hp_bonus = 0;
        card.total_atk = card.atk;
        card.total_hp = card.hp;
        card.atk_origin = card.atk;
        card.hp_origin = card.hp;
        card.isControllable = false;
        card.isLive = true;
        card.isDead = false;
        break;
    case CARD_TYPE::EVENT_SKILL: card.isControllable = false; break;
    default: break;
    }
}

// Returns the same index both for the last level and for an unknown skill, so a result equal to
// the argument means there is no upgrade.
int skill_upgrade_get(int card_index) {
    const parsed_tables& t = tables();
    const skill_card* row = row_find(t.skill_slot, t.skills, card_index);
    return row ? row->next_level : card_index;
}

// Lists the indices that have an accepted row, in ascending order whatever the order of the rows,
// because it walks the slots. Rows left out while loading do not appear.
std::vector<int> card_index_list_get(card_family family) {
    const parsed_tables& t = tables();
    std::vector<int> out;
    auto collect = [&out](const auto& slots) {
        for (size_t i = 0; i < slots.size(); ++i)
            if (slots[i]) out.push_back(int(i));
    };
    switch (family) {
    case card_family::unit: collect(t.unit_slot); break;
    case card_family::tool: collect(t.tool_slot); break;
    case card_family::skill: collect(t.skill_slot); break;
    case card_family::none: break;
    }
    return out;
}
