// The helpers that draw from a generator.
#include "core/helpers.h"

#include "platform/random.h"

// The draw is 0 to 99, so 30 passes on 0 to 29, 0 never passes and 100 always does.
bool random_check(plat::rng& rng, double percent) { return double(rng.irandom_range(0, 99)) < percent; }

nlohmann::json array_random(plat::rng& rng, const nlohmann::json& arr) {
    if (!arr.is_array() || arr.empty()) return nullptr;
    return arr[size_t(rng.irandom_range(0, int64_t(arr.size()) - 1))];
}
