// user.dat as a player may leave it: any bytes in the file, then the start-up read, the
// readers game code uses, and a save.
#include <cstddef>
#include <cstdint>

#include "core/files.h"
#include "core/global.h"
#include "core/user_data.h"
#include "fuzz_support.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setup_env();
    // Three characters with a few starting skills, as the catalogue gives them.
    user_chara_skill_list_set([](int c) { return std::vector<int>{c, c + 1, 7}; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::wipe_data_dir();
    const std::string path = plat::data_path("user.dat");
    if (!plat::file_write(path, fuzz::text_of(data, size))) return 0;
    user_data_start("en");

    for (const char* key : {"nickname", "lang_type", "user_id", "clear_diff_st", "total_dia", "bgm_volume"}) {
        user_var_get(key, 0);
        user_var_get(key, "");
        user_var_get(key, NONE_VALUE);
        user_number_int(user_var_get(key, NONE_VALUE), -1);
    }
    for (int c = -1; c < 4; ++c) {
        user_dia_char_get(c);
        for (int s = -1; s < 9; ++s) {
            user_clear_diff_get(c, s);
            user_dia_char_skill_get(c, s);
        }
    }
    user_dia_get();
    user_clear_diff_set(1, 2, 3);
    user_var_ref("clear_diff_st", nlohmann::json::object());

    // What is saved must load back as the record in memory.
    if (user_save()) {
        auto text = json_load("user.dat");
        auto back = text ? json_parse_object(*text) : std::nullopt;
        if (!back || *back != user_data_st()) __builtin_trap();
    }
    return 0;
}
