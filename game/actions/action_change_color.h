#pragma once
// Colour changes: a straight line in (r, g, b, a) from the target's colour at runAction to an end colour.
// Unlike the other timed actions they step by a fixed 0.02 × rate per frame, whatever the frame's length
// (a 1 s change takes about 50 frames). One class per kind of target.
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "engine/ui/screen_image.h"
#include "engine/ui/screen_text.h"
#include "game/actions/action.h"

namespace game {

/// The common part of the colour changes; each kind says how its target is read and written.
class CColorChangeAction : public CAction {
public:
    engine::Vec4 _StartColor{1.f};
    engine::Vec4 _EndColor{1.f};
    engine::Vec4 mvNormalized{0.f};
    float mfDistanceMagnitude = 0.f;
    float mfMagnitudeDisplacement = 0.f;
    float mfRate = 1.f;
    /// The colour last computed, as a vector and as a colour.
    engine::Vec4 mvColor4d{1.f};
    engine::Color mColor;
    ActionState meState = ActionState::ActionNotRunning;

    /// Logs and stays not running when the target is missing.
    void runAction() override;
    void pauseAction() override { pauseState(meState); }
    void resumeAction() override { resumeState(meState); }
    void setCompletion(float completion) override;
    void start() override { _SelfUpdate = true; }
    void update() override;

    /// Per-frame progress step at a rate of 1 per second.
    static constexpr float kFixedStep = 0.02f;

protected:
    void configure(engine::Color endColor, float duration);
    virtual bool hasTarget() const = 0;
    virtual engine::Color readColor() const = 0;
    virtual void writeColor(engine::Color c) = 0;
};

/// A sprite whose colour a colour change can drive (implemented by the flip-book sprites).
class ColoredSprite {
public:
    virtual ~ColoredSprite() = default;
    virtual engine::Color spriteColor() const = 0;
    virtual void setSpriteColor(engine::Color c) = 0;
};

/// The colour of a sprite: `pTargetObjectSprite` is a component that is also a ColoredSprite.
class CChangeColor : public CColorChangeAction {
public:
    engine::Ref<engine::Component> pTargetObjectSprite;
    void actionWith(engine::Component* pSprite, engine::Color pEndColor, float pDuration);

protected:
    bool hasTarget() const override;
    engine::Color readColor() const override;
    void writeColor(engine::Color c) override;
};

/// The colour of a screen-space image (written only while the image exists).
class CChangeColorImage : public CColorChangeAction {
public:
    engine::Ref<engine::ScreenImage> pTexture;
    void actionWith(engine::ScreenImage* pImage, engine::Color pEndColor, float pDuration);

protected:
    bool hasTarget() const override { return static_cast<bool>(pTexture); }
    engine::Color readColor() const override { return pTexture->color(); }
    void writeColor(engine::Color c) override {
        if (pTexture) pTexture->setColor(c);
    }
};

/// Sets a text's colour; its outline takes the same alpha, so a fading text fades with its outline.
void setTextColor(engine::ScreenText& text, engine::Color c);

/// The colour of a screen-space text (its outline fades with it).
class CChangeColorMat : public CColorChangeAction {
public:
    engine::Ref<engine::ScreenText> pText;
    void actionWith(engine::ScreenText* pTextTarget, engine::Color pEndColor, float pDuration);

protected:
    bool hasTarget() const override { return static_cast<bool>(pText); }
    engine::Color readColor() const override { return pText->color(); }
    void writeColor(engine::Color c) override {
        if (pText) setTextColor(*pText, c);
    }
};

/// The scene's ambient light colour (the sky colour of the scene's RenderSettings; without one the change
/// runs and completes but shows nothing).
class CScreenChangeColor : public CColorChangeAction {
public:
    void actionWith(engine::Color pEndColor, float pDuration);

protected:
    bool hasTarget() const override { return true; }
    engine::Color readColor() const override;
    void writeColor(engine::Color c) override;
};

}  // namespace game
