// save.dat as a player may leave it: any bytes as the file, read the way "continue" reads it,
// and as the text a ranking row carries. A save that reads must write back to a text that
// reads as the same run; one that does not is set aside byte for byte.
#include <cstddef>
#include <cstdint>

#include "catalogues/catalogues.h"
#include "core/files.h"
#include "fuzz_support.h"
#include "platform/files.h"
#include "run/game_save.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setup_env();
    catalogues_register();   // a save naming a card no catalogue knows is refused
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::text_of(data, size);
    const auto rec = game_data_read(bytes);
    game_data_parse(bytes, 4096);
    if (rec) {
        const std::string text = game_data_text(*rec);
        const auto again = game_data_read(text);
        if (!again || game_data_text(*again) != text) __builtin_trap();
    }

    fuzz::wipe_data_dir();
    const std::string path = plat::data_path(SAVE_FILE);
    if (!plat::file_write(path, bytes)) return 0;
    const auto loaded = game_load_record();
    // A save that cannot be continued is not lost: it is kept whole under another name.
    if (!loaded && plat::file_read(path + ".bad-1") != std::string(bytes)) __builtin_trap();
    // The file read stops at the first 0 byte, so a file that reads is a text that reads.
    if (loaded && game_data_text(*loaded) != game_data_text(*game_data_read(*json_load(SAVE_FILE))))
        __builtin_trap();
    game_save_exists();
    return 0;
}
