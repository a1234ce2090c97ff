// PCG32 (XSH RR) with its state and stream drawn from the seed through SplitMix64, so that
// nearby seeds (0, 1, 2 ...) still start far apart.
#include "platform/random.h"

#include <chrono>
#include <cmath>

namespace plat {
namespace {

uint64_t splitmix64(uint64_t& s) {
    uint64_t z = (s += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

constexpr uint64_t PCG_MULT = 6364136223846793005ULL;

}  // namespace

void rng::set_seed(uint64_t seed) {
    seed_ = seed;
    uint64_t s = seed;
    const uint64_t init_state = splitmix64(s);
    const uint64_t init_seq = splitmix64(s);
    state_ = 0;
    inc_ = (init_seq << 1) | 1;
    next_u32();
    state_ += init_state;
    next_u32();
}

uint32_t rng::next_u32() {
    const uint64_t old = state_;
    state_ = old * PCG_MULT + inc_;
    const uint32_t xorshifted = uint32_t(((old >> 18) ^ old) >> 27);
    const uint32_t rot = uint32_t(old >> 59);
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

int64_t rng::irandom_range(int64_t lo, int64_t hi) {
    if (lo > hi) std::swap(lo, hi);
    // Width of the range minus one, computed without signed overflow.
    const uint64_t span = uint64_t(hi) - uint64_t(lo);
    if (span == 0) return lo;
    if (span < 0xFFFFFFFFULL) {
        const uint32_t n = uint32_t(span + 1);
        // Values below the threshold would make the low residues more likely: draw again.
        const uint32_t threshold = uint32_t(-n) % n;
        for (;;) {
            const uint32_t r = next_u32();
            if (r >= threshold) return int64_t(uint64_t(lo) + r % n);
        }
    }
    auto next64 = [this] { return (uint64_t(next_u32()) << 32) | next_u32(); };
    if (span == ~0ULL) return int64_t(uint64_t(lo) + next64());
    const uint64_t n = span + 1;
    const uint64_t threshold = (0 - n) % n;
    for (;;) {
        const uint64_t r = next64();
        if (r >= threshold) return int64_t(uint64_t(lo) + r % n);
    }
}

double rng::random_real(double hi) {
    const uint64_t a = next_u32() >> 5, b = next_u32() >> 6;   // 27 + 26 = 53 bits
    const double unit = (double(a) * 67108864.0 + double(b)) * (1.0 / 9007199254740992.0);
    const double r = unit * hi;
    // Rounding of the product may land on hi itself; the range is half-open.
    if (hi > 0 && r >= hi) return std::nextafter(hi, 0.0);
    if (hi < 0 && r <= hi) return std::nextafter(hi, 0.0);
    return r;
}

rng& random_global() {
    static rng g(0);
    return g;
}

void random_set_seed(uint64_t seed) { random_global().set_seed(seed); }
uint64_t random_get_seed() { return random_global().seed(); }

uint64_t randomize() {
    uint64_t s = uint64_t(std::chrono::system_clock::now().time_since_epoch().count()) ^
                 uint64_t(std::chrono::steady_clock::now().time_since_epoch().count() << 17);
    const uint64_t seed = splitmix64(s);
    random_set_seed(seed);
    return seed;
}

int64_t irandom_range(int64_t lo, int64_t hi) { return random_global().irandom_range(lo, hi); }
double random_real(double hi) { return random_global().random_real(hi); }

}  // namespace plat
