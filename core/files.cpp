/*
 * Loads, saves and parses JSON text on top of the platform file calls, and writes debug lines. The
 * named forms turn a name into a full path and hand over to the path forms. Loading cuts the bytes
 * at the first 0 byte and does not parse; json_parse_object is a separate step that turns the text
 * into an object.
 */
#include "core/files.h"

#include <cmath>
#include <filesystem>
#include <system_error>
#include <string>

#include "platform/engine.h"
#include "platform/files.h"
#include "platform/system.h"

namespace {
// A failed read passes through as nothing. Bytes without a 0 stay whole, and a 0 at the very start
// gives an empty string, not nothing.
std::optional<std::string> up_to_zero(std::optional<std::string> bytes) {
    if (!bytes) return std::nullopt;
    const size_t zero = bytes->find('\0');
    if (zero != std::string::npos) bytes->resize(zero);
    return bytes;
}
}  // namespace

std::optional<std::string> json_load_path(const std::string& path, size_t max_bytes) {
    return up_to_zero(plat::file_read(path, max_bytes));
}

std::optional<std::string> json_try_load_path(const std::string& path, std::string& why, size_t max_bytes) {
    return up_to_zero(plat::file_try_read(path, why, max_bytes));
}

std::optional<std::string> json_load(std::string_view name, size_t max_bytes) {
    return json_load_path(plat::data_path(name), max_bytes);
}

std::string json_text(const nlohmann::json& value, bool pretty) {
    return value.dump(pretty ? 4 : -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

plat::write_answer json_save_path(const std::string& path, const nlohmann::json& value, bool pretty) {
    std::string bytes = json_text(value, pretty);
    // dump escapes control characters inside strings, so this is the first 0 byte in the file and
    // loading cuts exactly here.
    bytes.push_back('\0');
    // lang/ may not exist yet in a fresh data dir.
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent and needs no directory. The error_code overload reports
    // through ec instead of throwing.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    return plat::file_write_behind(path, std::move(bytes));
}

plat::write_answer json_save(std::string_view name, const nlohmann::json& value, bool pretty) {
    return json_save_path(plat::data_path(name), value, pretty);
}

namespace {
// Our files nest a few levels; a file nested deeper than this is damaged or hostile, and
// writing it back out would recurse once per level.
constexpr int JSON_DEPTH_MAX = 64;

// Counts open brackets outside strings: 64 nested arrays pass, a 65th fails. Pairing is not
// checked; mismatched brackets are left to the parser.
bool json_depth_ok(std::string_view text) {
    int depth = 0;
    bool in_string = false, escaped = false;
    for (const char ch : text) {
        if (in_string) {
            if (escaped) escaped = false;
            else if (ch == '\\') escaped = true;
            else if (ch == '"') in_string = false;
            continue;
        }
        if (ch == '"') in_string = true;
        else if (ch == '{' || ch == '[') {
            if (++depth > JSON_DEPTH_MAX) return false;
        } else if (ch == '}' || ch == ']') --depth;
    }
    return true;
}
}  // namespace

std::optional<nlohmann::json> json_parse_object(std::string_view text) {
    if (!json_depth_ok(text)) return std::nullopt;
    // With exceptions off, bad text comes back as a discarded value, tested below.
    nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return parsed;
}

bool debug_log(const nlohmann::json& value) {
    if constexpr (plat::debug_mode()) {
        const auto ms = static_cast<long long>(std::floor(plat::current_time_ms()));
        // A string is taken raw, since dump would put quotes around it.
        const std::string text = value.is_string() ? value.get<std::string>() : json_text(value);
        plat::debug_console_write("[" + std::to_string(ms) + "]" + text);
    }
    return true;
}
