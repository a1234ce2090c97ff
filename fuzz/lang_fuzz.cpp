// The language overlay: any bytes as a language file in the data dir (where debug builds
// rewrite them), switched to over the built-in table, then the texts the game looks up.
#include <cstddef>
#include <cstdint>

#include "core/files.h"
#include "core/global.h"
#include "core/lang.h"
#include "core/text.h"
#include "core/user_data.h"
#include "fuzz_support.h"
#include "platform/files.h"

namespace {
nlohmann::json& builtin() {
    static nlohmann::json table = lang_builtin_table();
    return table;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setup_env();
    // The shipped files are the committed ones, so a broken data dir copy falls back to them.
    plat::shipped_dir_override(SEVENLINE_SOURCE_DIR);
    user_data_st_set(nlohmann::json::object());
    builtin();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    fuzz::wipe_data_dir();
    text_st_set(builtin());
    const int lang_type = 1 + data[0] % 6;
    const bool rewrite = data[0] & 0x80;
    const std::string name = lang_file_name(lang_type);
    std::filesystem::create_directories(plat::data_path("lang"));
    if (!plat::file_write(plat::data_path(name), fuzz::text_of(data + 1, size - 1))) return 0;
    lang_switch_ext(lang_type, rewrite);

    // The overlay straight on the parsed file, as the switch does.
    if (auto file = json_parse_object(fuzz::text_of(data + 1, size - 1))) {
        nlohmann::json table = builtin();
        lang_overlay(table, *file);
        lang_overlay(table, table);
    }
    for (int s = 0; s <= 12; ++s)
        for (const char* key : {"iq", "", "title", "0"}) text_get(s, key);
    if (rewrite) lang_load(name, builtin());
    return 0;
}
