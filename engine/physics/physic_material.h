#pragma once
// Surface properties of a collider: how bouncy and how rough it is, and how two surfaces combine.
#include <span>

namespace engine {

class Fields;

/// How the values of two touching surfaces combine. When the two differ, the one later in this list wins
/// (Average < Minimum < Multiply < Maximum).
enum class CombineMode { Average, Minimum, Multiply, Maximum };
std::span<const char* const> enumNames(CombineMode);

/// Material of one collider. In data: "material": {"bounciness": 0.6, "friction": 0.4, "bounceCombine": "Maximum"}.
struct PhysicMaterial {
    float bounciness = 0.f;  ///< 0 (no bounce) .. 1 (keeps all its speed)
    float friction = 0.6f;   ///< Coulomb coefficient, 0 = ice
    CombineMode frictionCombine = CombineMode::Average;
    CombineMode bounceCombine = CombineMode::Average;

    void fields(Fields& f);
    /// The value two surfaces use together under the winning combine mode of a and b.
    static float combine(float a, CombineMode ma, float b, CombineMode mb);
    friend bool operator==(const PhysicMaterial&, const PhysicMaterial&) = default;
};

}  // namespace engine
