#pragma once
// The game's one random generator: a fixed algorithm (PCG32 seeded through SplitMix64), so a
// seed gives the same numbers on every platform and compiler. `rng` can be owned; the global
// generator is what the game's scripts use.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace plat {

class rng {
public:
    rng() { set_seed(0); }
    explicit rng(uint64_t seed) { set_seed(seed); }
    void set_seed(uint64_t seed);
    uint64_t seed() const { return seed_; }
    uint32_t next_u32();
    int64_t irandom_range(int64_t lo, int64_t hi);   // inclusive; unbiased
    double random_real(double hi);                    // [0, hi)
    template <class T>
    void shuffle(std::vector<T>& v) {
        for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[size_t(irandom_range(0, int64_t(i) - 1))]);
    }
private:
    uint64_t seed_ = 0, state_ = 0, inc_ = 1;
};

rng& random_global();
void random_set_seed(uint64_t seed);
uint64_t random_get_seed();
uint64_t randomize();                                  // seeds from the clock; returns the seed
int64_t irandom_range(int64_t lo, int64_t hi);
double random_real(double hi);
template <class T>
void array_shuffle(std::vector<T>& v) { random_global().shuffle(v); }

}  // namespace plat
