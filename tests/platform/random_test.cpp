// The generator must give the same numbers for a seed on every platform and build: saved
// runs and replays depend on it.
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "platform/random.h"

namespace {

// The published PCG32 reference, written out independently of the game's code.
struct reference_pcg32 {
    uint64_t state = 0, inc = 0;
    reference_pcg32(uint64_t initstate, uint64_t initseq) {
        // The increment must be odd for the generator to run through its full period, so the
        // sequence number is shifted up and the low bit set.
        inc = (initseq << 1u) | 1u;
        // Seeding is step, add, step, with both outputs thrown away. The order is part of the
        // algorithm: adding initstate before the first step would give another stream.
        next();
        state += initstate;
        next();
    }
    uint32_t next() {
        // The output is made from the state before the step, so the old value is kept while the
        // state moves on.
        uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
        uint32_t rot = uint32_t(old >> 59u);
        // Rotates right by rot. The mask keeps the left shift below 32: with rot 0 it shifts by 0,
        // where a plain 32 - rot would shift by the full width, which is undefined.
        return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
    }
};

// Moves the caller's x forward as well as returning a value, so repeated calls on one variable
// give successive numbers.
uint64_t reference_splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

TEST(random_generator, matches_pcg32_seeded_through_splitmix64) {
    // The reference itself, against the numbers published with PCG (pcg32-demo, 42/54).
    reference_pcg32 demo(42, 54);
    for (uint32_t want : {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu})
        EXPECT_EQ(demo.next(), want);
    uint64_t sm = 0;
    EXPECT_EQ(reference_splitmix(sm), 0xe220a8397b1dcdafULL);

    for (uint64_t seed : {0ULL, 1ULL, 12345ULL, 0xFFFFFFFFFFFFFFFFULL}) {
        uint64_t s = seed;
        // The first number becomes the state and the second the sequence. They are drawn in
        // separate statements because C++ does not fix the order in which function arguments are
        // evaluated.
        const uint64_t st = reference_splitmix(s);
        const uint64_t seq = reference_splitmix(s);
        reference_pcg32 ref(st, seq);
        plat::rng r(seed);
        for (int i = 0; i < 100; ++i) ASSERT_EQ(r.next_u32(), ref.next()) << "seed " << seed << " draw " << i;
    }
}

TEST(random_generator, fixed_seed_gives_the_golden_sequence) {
    plat::rng r(20240601);
    const std::vector<uint32_t> golden{0xa63c310eu, 0xc3d415a1u, 0xa91a4fd9u, 0xe42ef1beu, 0x9dab831du,
                                       0x693a1201u, 0x6c65a77cu, 0x2a6460c0u, 0x3e6279fbu, 0x807cfabau};
    for (uint32_t want : golden) EXPECT_EQ(r.next_u32(), want);

    plat::rng q(7);
    // The dice pin down how raw draws are turned into a range, which the comparison with the
    // reference does not touch. A change there would alter saved runs even with next_u32 intact.
    const std::vector<int64_t> golden_dice{5, 6, 6, 6, 2, 4, 6, 5, 3, 3, 3, 2, 2, 4, 4, 4, 1, 3, 2, 1};
    for (int64_t want : golden_dice) EXPECT_EQ(q.irandom_range(1, 6), want);
}

TEST(random_generator, reseeding_repeats_and_seed_is_remembered) {
    plat::rng r(99);
    std::vector<uint32_t> first;
    for (int i = 0; i < 8; ++i) first.push_back(r.next_u32());
    r.set_seed(99);
    for (uint32_t v : first) EXPECT_EQ(r.next_u32(), v);
    EXPECT_EQ(r.seed(), 99u);

    plat::random_set_seed(5);
    const int64_t a = plat::irandom_range(0, 1000000);
    EXPECT_EQ(plat::random_get_seed(), 5u);
    plat::random_set_seed(5);
    EXPECT_EQ(plat::irandom_range(0, 1000000), a);

    // The seed that randomize picks is returned and remembered, so a run started from it can be
    // repeated.
    const uint64_t s = plat::randomize();
    EXPECT_EQ(plat::random_get_seed(), s);
}

TEST(random_range, stays_inclusive_within_bounds_and_reaches_both_ends) {
    struct range_case { int64_t lo, hi; };
    // The wide cases sit where counting the values overflows: 0 to 0xFFFFFFFF holds 2^32 values,
    // one more than 32 bits can express, and the full int64 range holds 2^64, which wraps to 0 in
    // a uint64_t.
    const range_case cases[] = {
        {0, 1}, {1, 6}, {-3, 3}, {5, 5}, {6, 1},   // reversed bounds count as the same range
        {INT64_MIN, INT64_MAX}, {0, 0xFFFFFFFFLL}, {-(1LL << 40), 1LL << 40},
    };
    plat::rng r(3);
    for (const auto& c : cases) {
        const int64_t lo = std::min(c.lo, c.hi), hi = std::max(c.lo, c.hi);
        bool saw_lo = false, saw_hi = false;
        for (int i = 0; i < 4000; ++i) {
            const int64_t v = r.irandom_range(c.lo, c.hi);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            saw_lo |= v == lo;
            saw_hi |= v == hi;
        }
        // Subtracted as unsigned because hi - lo overflows int64_t for the full range. Only narrow
        // ranges are expected to hit both ends within 4000 draws.
        if (uint64_t(hi) - uint64_t(lo) < 16) {
            EXPECT_TRUE(saw_lo) << c.lo << ".." << c.hi;
            EXPECT_TRUE(saw_hi) << c.lo << ".." << c.hi;
        }
    }
}

TEST(random_range, small_ranges_are_not_biased) {
    // A range of 3 out of 2^32 is where a plain modulo would show its lean; a chi-square of
    // 60000 draws over 3 cells stays far below 20 when fair.
    plat::rng r(11);
    std::array<int, 3> cnt{};
    for (int i = 0; i < 60000; ++i) ++cnt[size_t(r.irandom_range(0, 2))];
    double chi = 0;
    // 20000 draws are expected in each cell. Counts of 20200, 19900 and 19900 would give 2 + 0.5 +
    // 0.5 = 3.
    for (int c : cnt) chi += (c - 20000.0) * (c - 20000.0) / 20000.0;
    EXPECT_LT(chi, 20.0);
}

TEST(random_real, stays_in_the_half_open_range) {
    plat::rng r(8);
    for (double hi : {1.0, 0.2, 7.5, 1e-300}) {
        // Both start at the opposite end, so the first draw replaces them.
        double lo_seen = hi, hi_seen = 0;
        for (int i = 0; i < 20000; ++i) {
            const double v = r.random_real(hi);
            ASSERT_GE(v, 0.0);
            ASSERT_LT(v, hi);
            lo_seen = std::min(lo_seen, v);
            hi_seen = std::max(hi_seen, v);
        }
        // About 200 of the 20000 draws should fall into the lowest hundredth of the range, and as
        // many into the highest.
        EXPECT_LT(lo_seen, hi * 0.01);
        EXPECT_GT(hi_seen, hi * 0.99);
    }
}

TEST(random_shuffle, reaches_every_order_evenly) {
    plat::rng r(2024);
    std::map<std::vector<int>, int> seen;
    const int trials = 24000;
    for (int i = 0; i < trials; ++i) {
        std::vector<int> v{0, 1, 2, 3};
        r.shuffle(v);
        ++seen[v];
    }
    // Four items have 4! = 24 orders. This has to be checked apart from the loop, since an order
    // that never came up has no entry to count.
    ASSERT_EQ(seen.size(), 24u);
    for (const auto& [order, n] : seen) {
        // 24000 / 24 = 1000 are expected for each order, with a standard deviation of about 31, so
        // the limits lie more than six deviations away.
        EXPECT_GT(n, 800) << "an order comes up too rarely";
        EXPECT_LT(n, 1200) << "an order comes up too often";
    }
    // The global shuffle draws from the global generator: a seed repeats it.
    std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8}, b = a;
    plat::random_set_seed(77);
    plat::array_shuffle(a);
    plat::random_set_seed(77);
    plat::array_shuffle(b);
    EXPECT_EQ(a, b);
    // Sorting brings back 1 to 8 only if the shuffle neither lost nor repeated an element.
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

}  // namespace
