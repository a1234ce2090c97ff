#pragma once
// The generator for looks: shakes, particles, sound pitches, the mascot's voice, the house
// ad, anything that changes only pixels or sounds.
//
// The battle rules draw from their own generator (battle_state::rng), so a screen effect
// that draws more or fewer numbers never changes a shuffle, a chance or a target. Nothing
// reseeds this one: looks need not repeat.

#include <cstdint>
#include <vector>

#include "platform/random.h"

plat::rng& looks_rng();
int64_t looks_irandom_range(int64_t lo, int64_t hi);   // inclusive
double looks_random_real(double hi);                    // [0, hi)
template <class T>
void looks_shuffle(std::vector<T>& v) { looks_rng().shuffle(v); }
