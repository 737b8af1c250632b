#pragma once
// ProgrssbarScript: a bar that eases towards a target fraction. Its owner writes the target
// (`_dummyCompletion`); every physics step the shown fraction (`_Completion`) moves towards it by at most
// `speed` per second, and the bar shows it: the texture is cut to the shown fraction (a horizontal bar keeps
// the texture's right end) and the anchor object is scaled to it along the bar. On a screen image the cut is
// its texture rectangle and the scale shrinks the item towards its anchor: author a horizontal bar's inset to
// end at the anchor (x = -width) and it empties from its left end like a cut-off picture. On a 3D object the
// cut is the material's texture offset and scale.
#include <span>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"

namespace game {

enum class ProgressBarType : int { Horizontal = 0, Vertical = 1 };
std::span<const char* const> enumNames(ProgressBarType);

class ProgrssbarScript : public engine::Component {
public:
    engine::Ref<engine::SceneObject> _AnchorObjectTransform;  ///< object scaled by the bar; default its own
    ProgressBarType _Type = ProgressBarType::Horizontal;
    float _Completion = 1;                   ///< fraction shown, 0..1
    engine::Vec2 mvTextureScale{1, 1};       ///< texture cut last shown
    engine::Vec2 mvTextureOffset{0, 0};
    engine::Vec3 mvAnchorScale{1, 1, 1};     ///< the anchor's local scale when the bar started
    float _dummyCompletion = 1;              ///< target fraction, written by the owner
    float speed = 0.001f;                    ///< fraction per second the shown value moves

    /// Shows fraction `completion` (clamped to 0..1) at once: texture cut and anchor scale.
    void setCompletion(float completion);
    /// Sets the target the bar eases to (clamped to 0..1).
    void setTarget(float completion);

    void start() override;
    void fixedUpdate() override;
    void fields(engine::Fields& f) override;

private:
    bool started_ = false;
};

}  // namespace game
