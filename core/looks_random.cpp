/*
 * Hands out one shared generator, built on first use from a fixed seed.
 */
#include "core/looks_random.h"

plat::rng& looks_rng() {
    static plat::rng r(0x5eed10c5);
    return r;
}

int64_t looks_irandom_range(int64_t lo, int64_t hi) { return looks_rng().irandom_range(lo, hi); }

double looks_random_real(double hi) { return looks_rng().random_real(hi); }
