/*
 * Keeps the player's record as one JSON object in memory, loads it at start and writes it out
 * whole on each save. Readers pass a default that also sets the kind of value they accept, so a
 * damaged or hand-edited entry reads as absent. user_data_start has to run before the readers can
 * see stored values. A save on mobile with an order id also sends the file's text as a backup,
 * with a total worked out from clear_diff_st and the registered skill list.
 */
#include "core/user_data.h"

#include <cmath>
#include <utility>

#include "core/files.h"
#include "core/global.h"
#include "core/helpers.h"
#include "core/network.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/system.h"

using nlohmann::json;

namespace {

constexpr const char* USER_FILE = "user.dat";

// Has to stay a JSON object: operator[] with a key throws on an array, a string or a number.
// user_data_st_set keeps to this; code that writes through user_data_st must do so itself.
json& record_slot() {
    static json record = json::object();
    return record;
}

user_chara_skill_list& skill_list_slot() {
    static user_chara_skill_list list;
    return list;
}

user_backup_source& backup_source_slot() {
    static user_backup_source source;
    return source;
}

bool is_none_default(const json& def) { return def.is_number() && def == NONE_VALUE; }

// Whether a stored value may stand for the reader's default.
bool same_kind(const json& stored, const json& def) {
    if (stored.is_null()) return false;
    if (def.is_null() || is_none_default(def)) return true;
    // Numbers match whatever their JSON type: a parsed 5 is unsigned and an int default of 0 is
    // signed, so comparing type() would refuse it.
    if (def.is_number()) return stored.is_number();
    return stored.type() == def.type();
}

}  // namespace

int user_number_int(const json& v, int def) {
    if (!v.is_number()) return def;
    const double d = v.get<double>();
    // A hand-edited file may hold anything; out-of-range numbers read as absent.
    if (!std::isfinite(d) || d < -2147483648.0 || d > 2147483647.0) return def;
    // Fractions are cut toward zero, 7.9 to 7. The range test has to come first, because
    // converting an out-of-range double to int is undefined.
    return v.is_number_float() ? int(d) : int(v.get<int64_t>());
}

int user_var_int(std::string_view key, int def) { return user_number_int(user_var_get(key, def), def); }

bool user_var_bool(std::string_view key, bool def) {
    const json v = user_var_get(key, def);
    return v.is_boolean() ? v.get<bool>() : def;
}

json& user_data_st() { return record_slot(); }

void user_data_st_set(json record) {
    if (!record.is_object()) record = json::object();
    record_slot() = std::move(record);
}

json user_var_get(std::string_view key, const json& def) {
    const json& rec = record_slot();
    auto it = rec.find(key);
    if (it == rec.end() || !same_kind(*it, def)) return def;
    return *it;
}

json& user_var_ref(std::string_view key, const json& def) {
    json& slot = record_slot()[std::string(key)];
    // An absent key arrives here as null, which same_kind refuses, so def is stored. A value of
    // the wrong kind is overwritten in the record too, where user_var_get would leave it in place.
    if (!same_kind(slot, def)) slot = def;
    return slot;
}

void user_var_set(std::string_view key, const json& value, bool save) {
    record_slot()[std::string(key)] = value;
    if (save) user_save();
}

std::optional<json> user_backup_request(int version_type, const std::string& order_id,
                                        const std::string& file_text) {
    if (version_type != VERSION_TYPE::MOBILE || order_id.empty()) return std::nullopt;
    return json{{"php_func_name", "user_data_save"},
                {"user_id", user_var_get("user_id", NONE_VALUE)},
                {"order_id", order_id},
                {"nickname", user_var_get("nickname", "error")},
                {"total_dia", user_dia_get()},
                {"user_data", file_text}};
}

// Writes the file first, since the backup reads it back. The answer is that of the local write
// alone; the backup does not change it.
plat::write_answer user_save() {
    // A failed write has already said in its own line what failed and why.
    plat::write_answer written = json_save(USER_FILE, record_slot());

    const auto& source = backup_source_slot();
    const user_backup_settings settings = source ? source() : user_backup_settings{};
    if (settings.version_type == VERSION_TYPE::MOBILE && !settings.order_id.empty()) {
        // The backup carries the file's text as written, read back.
        auto text = json_load(USER_FILE);
        // If the file cannot be read back, the backup falls back to the text of the record in
        // memory.
        if (auto req = user_backup_request(settings.version_type, settings.order_id,
                                           text.value_or(json_text(record_slot()))))
            net_request(*req);
    }
    return written;
}

int user_clear_diff_get(int char_index, int skill_index) {
    auto it = record_slot().find("clear_diff_st");
    if (it == record_slot().end() || !it->is_object()) return NONE_VALUE;
    auto v = it->find(key_two(char_index, skill_index));
    if (v == it->end()) return NONE_VALUE;
    return user_number_int(*v, NONE_VALUE);
}

int user_clear_diff_set(int char_index, int skill_index, int diff_type) {
    json& map = user_var_ref("clear_diff_st", json::object());
    const std::string key = key_two(char_index, skill_index);
    auto it = map.find(key);
    const int current = it == map.end() ? NONE_VALUE : user_number_int(*it, NONE_VALUE);
    // Only raises the stored value: with 2 stored, 1 leaves it at 2 and 3 replaces it. The change
    // stays in memory until the next user_save.
    if (current < diff_type) map[key] = diff_type;
    return diff_type;
}

int user_dia_char_skill_get(int char_index, int skill_index) {
    const int d = user_clear_diff_get(char_index, skill_index);
    return d > 0 ? d : 0;
}

void user_backup_source_set(user_backup_source source) { backup_source_slot() = std::move(source); }

void user_chara_skill_list_set(user_chara_skill_list list) { skill_list_slot() = std::move(list); }

int user_dia_char_get(int char_index) {
    const auto& list = skill_list_slot();
    // Until a skill list is registered, each character's total is 0, and so is user_dia_get.
    if (!list) return 0;
    int sum = 0;
    for (int skill : list(char_index)) sum += user_dia_char_skill_get(char_index, skill);
    return sum;
}

int user_dia_get() {
    int sum = 0;
    for (int c = 1; c <= 3; ++c) sum += user_dia_char_get(c);
    return sum;
}

int lang_type_from_os(std::string_view code) {
    if (code == "ko") return LANG_TYPE::KR;
    if (code == "ja") return LANG_TYPE::JP;
    if (code == "zh") return LANG_TYPE::CNS;
    if (code == "tr") return LANG_TYPE::TR;
    return LANG_TYPE::EN;
}

std::optional<std::string> nickname_check(std::string_view s) {
    int count = 0;
    for (size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length: 0xEA >> 4 is 14, so 3 bytes. A stray continuation byte
        // such as 0x80 matches no case and gives 0, which is refused.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + size_t(len) > s.size()) return std::nullopt;
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k < len; ++k) {
            const unsigned char cb = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((cb & 0xC0) != 0x80) return std::nullopt;
            // Each continuation byte adds six bits: EA B0 80 goes from 0xA to 0x2B0 to 0xAC00, one
            // letter in the count.
            cp = (cp << 6) | (cb & 0x3F);
        }
        static constexpr char32_t min_of_len[] = {0, 0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms, such as C0 80 for 0, as well as surrogates and values past the
        // end of Unicode.
        if (cp < min_of_len[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029) return std::nullopt;
        i += size_t(len);
        ++count;
    }
    if (count == 0 || count > NICKNAME_MAX) return std::nullopt;
    return std::string(s);
}

bool user_data_start(std::string_view os_language) {
    const std::string path = plat::data_path(USER_FILE);
    std::string why;
    auto text = json_try_load_path(path, why);
    std::optional<json> parsed = text ? json_parse_object(*text) : std::nullopt;
    // Also true when a file existed but could not be used. An empty why with no text means there
    // was no file; any other failure goes to the branch that sets the entry aside.
    const bool is_new = !parsed;
    if (parsed) {
        user_data_st_set(std::move(*parsed));
    } else if (!text && why.empty()) {
        plat::log_line("user data: no " + path + ", starting a new record");
        user_data_st_set(json{{"lang_type", lang_type_from_os(os_language)}});
    } else {
        // Keep the unusable entry: a later save must not destroy what may be recovered, and
        // a folder in its place would make every save fail.
        const std::string problem = text ? "is not a JSON object" : "cannot be read (" + why + ")";
        std::string aside_why;
        auto aside = plat::file_set_aside(path, aside_why);
        if (!aside) {
            // The rename failed: keep a copy instead, so the next save cannot destroy it.
            const std::string copy = path + ".bad-copy";
            std::string ignored;
            auto bytes = plat::file_try_read(path, ignored);
            // aside is filled only when both the read and the write succeed, so the log line never
            // names a copy that was not made.
            if (bytes && plat::file_write(copy, *bytes)) aside = copy;
        }
        plat::log_line("user data: " + path + " " + problem + "; " +
                       (aside ? "kept as " + *aside
                              : "it could not be set aside (" + aside_why + ") nor copied") +
                       ", starting a new record");
        user_data_st_set(json{{"lang_type", lang_type_from_os(os_language)}});
    }
    auto nick = record_slot().find("nickname");
    const bool has_name = nick != record_slot().end();
    // The is_string test must stay ahead of get_ref, which throws on any other kind.
    if (!has_name || !nick->is_string() || !nickname_check(nick->get_ref<const std::string&>())) {
        // Only a name typed in the game is checked as it is typed; a hand-edited one (of any
        // length) would otherwise reach every screen that shows it.
        if (has_name)
            plat::log_line("user data: the nickname in " + path +
                           " is not 1 to 11 letters of text; a new name is given");
        // Four letters and five digits make 9 characters, within the limit of 11, so the given
        // name passes nickname_check at the next start.
        user_var_set("nickname", "Pelk" + std::to_string(plat::irandom_range(10000, 60000)));
    }
    return is_new;
}
