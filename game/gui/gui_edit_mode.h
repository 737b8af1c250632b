#pragma once
// An authoring aid on an item while screens are being built (live, through the inspector): each command flag
// set is carried out once and cleared, one per frame. It fixes the item's scale to its texture's aspect at the
// 4:3 reference, records the item's current state as the start or end of its animations, shows those states,
// wires the item to its screen's manager, and keeps the animations' fade flags in step with one setting.
#include <span>

#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace game {

enum class eFadeConditions { NoFade = 0, FadeInOnly = 1, FadeOutOnly = 2, FadeInAndOut = 3 };
std::span<const char* const> enumNames(eFadeConditions);

class GUIEditMode : public engine::Component {
public:
    engine::Vec2 _ReferenceScreenRatio{4.f, 3.f};
    bool _CorrectWidth = false;
    bool _CorrectHeight = false;
    bool _SaveStartCondition = false;
    bool _SaveEndCondition = false;
    bool _ShowStartConditions = false;
    bool _ShowEndConditions = false;
    eFadeConditions _fadeCondition = eFadeConditions::NoFade;
    bool _GetGUIItemManager = false;
    eFadeConditions _CurFadeCondition = eFadeConditions::NoFade;
    bool _fadeInOnEntry = false;
    bool _fadeOutOnExit = false;
    float mfRefScreenRatio = 0.75f;

    /// Reads the fade flags back from the item's animations.
    void start() override;
    void update() override;
    void fields(engine::Fields& f) override;

private:
    /// Pixel width over height of the item's texture; 0 when unknown.
    float textureAspect() const;
    void runOneCommand();
    void syncFade();
};

}  // namespace game
