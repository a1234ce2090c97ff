// The helpers that draw from the game's one generator.
#include "core/helpers.h"

#include "platform/random.h"

bool random_check(double percent) { return double(plat::irandom_range(0, 99)) < percent; }

nlohmann::json array_random(const nlohmann::json& arr) {
    if (!arr.is_array() || arr.empty()) return nullptr;
    return arr[size_t(plat::irandom_range(0, int64_t(arr.size()) - 1))];
}
