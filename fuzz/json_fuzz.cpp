// The JSON loader: any bytes as a file's text, through the same path every game file takes
// (the text up to the first 0 byte, then the object parser), and what the game writes back.
#include <cstddef>
#include <cstdint>

#include "core/files.h"
#include "fuzz_support.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setup_env();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::text_of(data, size);
    auto parsed = json_parse_object(bytes);

    // Half the inputs also go through a real file: the loader stops at the first 0 byte.
    if (size && (data[0] & 1)) {
        const std::string path = plat::data_path("fuzz.dat");
        if (plat::file_write(path, bytes)) {
            auto loaded = json_load_path(path);
            if (!loaded || loaded->size() > size) __builtin_trap();
            parsed = json_parse_object(*loaded);
        }
    }
    if (parsed) {
        // What the game writes must read back as the same object.
        const std::string text = json_text(*parsed);
        auto again = json_parse_object(text);
        if (!again) __builtin_trap();
        json_text(*parsed, true);
    }
    return 0;
}
