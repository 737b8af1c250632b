/*
 * Maps 64-bit draws of one generator onto integer and float ranges, and redraws points until one
 * falls inside the unit sphere or circle. Results depend on the seed and the order of calls.
 */
#include "engine/time/random.h"

namespace engine {

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Plain modulo of 64 random bits: deterministic across standard libraries, unlike the distributions.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    return lo + static_cast<int>(gen_() % span);
}

float Random::range(float lo, float hi) {
    // The top 53 bits convert to double exactly, and dividing by 2^53 - 1 lets unit reach 1.
    const double unit = static_cast<double>(gen_() >> 11) / static_cast<double>((1ull << 53) - 1);
    return static_cast<float>(lo + (hi - lo) * unit);
}

Vec3 Random::insideUnitSphere() {
    for (;;) {
        Vec3 p{range(-1.f, 1.f), range(-1.f, 1.f), range(-1.f, 1.f)};
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

Vec2 Random::insideUnitCircle() {
    for (;;) {
        Vec2 p{range(-1.f, 1.f), range(-1.f, 1.f)};
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

}  // namespace engine
