#pragma once
// The game's one seeded random generator (--seed). Whole-number ranges exclude the upper bound;
// fractional ranges include both bounds.
#include <cstdint>
#include <random>

#include "engine/scene/math.h"

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
    void seed(std::uint64_t s) { gen_.seed(s); }
    /// An integer in [lo, hi); returns lo when hi <= lo.
    int range(int lo, int hi);
    /// A float in [lo, hi].
    float range(float lo, float hi);
    /// A float in [0, 1].
    float value() { return range(0.f, 1.f); }
    Vec3 insideUnitSphere();
    Vec2 insideUnitCircle();
    std::uint64_t nextBits() { return gen_(); }

private:
    std::mt19937_64 gen_;
};

}  // namespace engine
