/*
 * Names the combine modes, maps a material to its data fields and merges two surfaces' values into
 * one.
 */
#include "engine/physics/physic_material.h"

#include <algorithm>
#include <array>

#include "engine/scene/fields.h"

namespace engine {

std::span<const char* const> enumNames(CombineMode) {
    static constexpr std::array<const char*, 4> names{"Average", "Minimum", "Multiply", "Maximum"};
    return names;
}

void PhysicMaterial::fields(Fields& f) {
    f("bounciness", bounciness);
    f("friction", friction);
    f("frictionCombine", frictionCombine);
    f("bounceCombine", bounceCombine);
}

float PhysicMaterial::combine(float a, CombineMode ma, float b, CombineMode mb) {
    // Relies on the enumerators' order: 0.4 with Average against 0.5 with Multiply gives Multiply,
    // so 0.2. Swapping the surfaces changes nothing.
    switch (std::max(ma, mb)) {
        case CombineMode::Average: return (a + b) * 0.5f;
        case CombineMode::Minimum: return std::min(a, b);
        case CombineMode::Multiply: return a * b;
        case CombineMode::Maximum: return std::max(a, b);
    }
    // Reached only by a value outside the enum.
    return (a + b) * 0.5f;
}

}  // namespace engine
