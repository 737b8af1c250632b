/*
 * Mixes the frame number and the bits of the position into a 64-bit seed, so two effects at the
 * same place in the same frame draw the same numbers.
 */
#include "game/effects/effect_random.h"

#include <cstdint>
#include <cstring>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"

namespace game {

engine::Random effectRandom(const engine::Component& effect) {
    const engine::Vec3 p = effect.transform().position();
    std::uint64_t seed = static_cast<std::uint64_t>(effect.time().frameCount()) * 0x9E3779B97F4A7C15ull;
    for (float v : {p.x, p.y, p.z}) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);  // the float's bits, as bit_cast would give them
        // Multiplying after each axis makes their order count; unsigned overflow just wraps.
        seed = (seed ^ bits) * 0x100000001B3ull;
    }
    return engine::Random(seed);
}

}  // namespace game
