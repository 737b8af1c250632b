/*
 * Fades a colour along a straight line in four dimensions, with the stepping in CColorChangeAction
 * and access to the target left to its subclasses. actionWith stores target, end colour and
 * duration; runAction reads the starting colour; update then advances progress and passes it to
 * setCompletion, which computes and writes the colour.
 */
#include "game/actions/action_change_color.h"

#include "engine/app/log.h"
#include "engine/render/render_settings.h"
#include "engine/scene/scene.h"

namespace game {

namespace {
engine::Vec4 toVec(engine::Color c) { return {c.r, c.g, c.b, c.a}; }
engine::Color toColor(engine::Vec4 v) { return {v.x, v.y, v.z, v.w}; }
}  // namespace

void CColorChangeAction::configure(engine::Color endColor, float duration) {
    _EndColor = toVec(endColor);
    _duration = duration;
}

void CColorChangeAction::runAction() {
    if (!hasTarget()) {
        engine::logLine(kMissingTarget);
        return;
    }
    _StartColor = toVec(readColor());
    mvColor4d = _StartColor;
    mColor = toColor(_StartColor);
    engine::Vec4 direction = _EndColor - _StartColor;
    mfDistanceMagnitude = glm::length(direction);
    // Equal start and end colours give length 0; the zero direction avoids a division by zero, and
    // the change still runs its full time.
    mvNormalized = mfDistanceMagnitude > 0.f ? direction / mfDistanceMagnitude : engine::Vec4{0.f};
    mfMagnitudeDisplacement = 0.f;
    mfRate = rateFor(_duration);
    meState = ActionState::ActionRun;
    noteRun();
}

void CColorChangeAction::setCompletion(float completion) {
    mfMagnitudeDisplacement = completion;
    // From 1 upwards the stored end colour is used as it is, so the result has no rounding error
    // and never overshoots. The start and direction come from runAction, which has to come first.
    mvColor4d = completion >= 1.f ? _EndColor : _StartColor + mvNormalized * (mfDistanceMagnitude * completion);
    mColor = toColor(mvColor4d);
    writeColor(mColor);
}

void CColorChangeAction::update() {
    if (!_SelfUpdate || meState != ActionState::ActionRun || !mayAdvance()) return;
    // A duration of 2 gives a rate of 0.5 and a step of 0.01, so about 100 frames. A duration of 0
    // reaches 1 at the first step.
    float progress = stepped(mfMagnitudeDisplacement, kFixedStep, mfRate);
    if (reachedEnd(progress)) {
        setCompletion(1.f);
        // Set before the report, so that a handler may run the action again without its new state
        // being overwritten.
        meState = ActionState::ActionComplete;
        reportCompletion();
    } else if (progress > 0.f) {
        setCompletion(progress);
    } else {
        // Reached when setCompletion left progress below zero: the count moves on, but no colour
        // is written until it passes 0.
        mfMagnitudeDisplacement = progress;
    }
}

void setTextColor(engine::ScreenText& text, engine::Color c) {
    text.setColor(c);
    // A text without an outline keeps its outline settings untouched.
    if (text.outlineWidth() > 0.f) {
        engine::Color o = text.outlineColor();
        o.a = c.a;
        text.setOutline(o, text.outlineWidth());
    }
}

void CChangeColor::actionWith(engine::Component* pSprite, engine::Color pEndColor, float pDuration) {
    pTargetObjectSprite = pSprite;
    configure(pEndColor, pDuration);
}

bool CChangeColor::hasTarget() const {
    // The cast also rejects a component that is not a ColoredSprite, so runAction logs it as a
    // missing target.
    return pTargetObjectSprite && dynamic_cast<const ColoredSprite*>(pTargetObjectSprite.get());
}

engine::Color CChangeColor::readColor() const {
    // Dereferences the cast unchecked, which relies on hasTarget having passed, as runAction makes
    // sure.
    return dynamic_cast<const ColoredSprite*>(pTargetObjectSprite.get())->spriteColor();
}

void CChangeColor::writeColor(engine::Color c) {
    // Tested on each write, since the sprite may disappear while the change is running.
    if (auto* s = dynamic_cast<ColoredSprite*>(pTargetObjectSprite.get())) s->setSpriteColor(c);
}

void CChangeColorImage::actionWith(engine::ScreenImage* pImage, engine::Color pEndColor, float pDuration) {
    pTexture = pImage;
    configure(pEndColor, pDuration);
}

void CChangeColorMat::actionWith(engine::ScreenText* pTextTarget, engine::Color pEndColor, float pDuration) {
    pText = pTextTarget;
    configure(pEndColor, pDuration);
}

void CScreenChangeColor::actionWith(engine::Color pEndColor, float pDuration) { configure(pEndColor, pDuration); }

engine::Color CScreenChangeColor::readColor() const {
    if (auto* rs = scene().findComponent<engine::RenderSettings>()) return rs->ambientSky;
    // Without settings the change starts from the colour it last computed.
    return mColor;
}

void CScreenChangeColor::writeColor(engine::Color c) {
    if (auto* rs = scene().findComponent<engine::RenderSettings>()) rs->ambientSky = c;
}

}  // namespace game
