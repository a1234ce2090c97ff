// net_pending.dat as a crash, an older build or a hand may leave it: any bytes as the file, read
// the way the next start reads it. What the load keeps is at most 20 request records, reads the
// same when loaded again, and a file it cannot use is kept byte for byte under another name.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "core/files.h"
#include "core/global_network.h"
#include "fuzz_support.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setup_env();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::wipe_data_dir();
    const std::string_view bytes = fuzz::text_of(data, size);
    const std::string path = plat::data_path(NET_PENDING_FILE);
    if (!plat::file_write(path, bytes)) return 0;

    const nlohmann::json kept = net_pending_load();
    if (!kept.is_array() || kept.size() > size_t(NET_PENDING_MAX)) __builtin_trap();
    for (const auto& r : kept)
        if (!r.is_object() || !r.contains("php_func_name") || !r["php_func_name"].is_string()) __builtin_trap();
    // Whatever the first load left in place loads as the same requests.
    if (net_pending_load() != kept) __builtin_trap();

    const std::string aside = path + ".bad-1";
    std::error_code ec;
    if (std::filesystem::exists(aside, ec)) {
        // Refused: set aside whole, never cut or rewritten.
        if (plat::file_read(aside) != std::string(bytes)) __builtin_trap();
        if (!kept.empty()) __builtin_trap();
    }
    return 0;
}
