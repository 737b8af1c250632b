// The small self-running widgets: the card-turn flip, the pulse, the three-state button texture and the
// plane that fills a camera's view.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "game/gui/change_texture.h"
#include "game/gui/scale_up_scale_down.h"
#include "game/gui/set_front.h"
#include "game/gui/texture_rotation.h"
#include "gui_test_fixture.h"

namespace game::test {
namespace {

// Drives each widget and checks the scale or texture it ends up with. Time runs in two ways: the
// flip test calls start and fixedUpdate itself so that steps can be counted exactly, while the
// pulse test runs whole frames through steps. The button texture is read straight after each
// setter with no frame between, and the plane needs one frame after its camera and the screen size
// are set.
struct Widgets : GuiFixture {
    /// Runs `n` physics steps (0.02 s each: frames of 0.02 s).
    void steps(int n) {
        for (int i = 0; i < n; ++i) rt.frame(0.02);
    }
};

TEST_F(Widgets, TheFlipReachesItsMirrorInAThousandStepsAndTurnsBack) {
    auto& card = rt.scene().createObject("Card");
    auto& flip = card.addComponent<TextureRotation>();
    // Stepped by hand: one call is one physics step.
    flip.start();
    // The x scale goes from 1 to -1 in 1000 steps, so after 999 it must still be short of the
    // mirror.
    for (int i = 0; i < 999; ++i) flip.fixedUpdate();
    EXPECT_GT(card.transform().localScale().x, -1.f);
    flip.fixedUpdate();
    EXPECT_NEAR(card.transform().localScale().x, -1.f, 1e-4);
    for (int i = 0; i < 10; ++i) flip.fixedUpdate();
    EXPECT_FLOAT_EQ(flip.targetValue, 1.f);  // turning back
    EXPECT_GT(card.transform().localScale().x, -1.f);
    EXPECT_FLOAT_EQ(card.transform().localScale().y, 1.f);
}

TEST_F(Widgets, ThePulseSwellsToItsMaximumAndShrinksToItsMinimum) {
    auto& badge = rt.scene().createObject("Badge");
    auto& pulse = badge.addComponent<ScaleUpScaleDown>();
    pulse.MaxValue = {1.2f, 1.2f, 1.f};
    pulse.MinValue = {1.f, 1.f, 1.f};
    pulse.upSpeed = pulse.downSpeed = 1.f;
    pulse.delayTime = 0.1f;
    // Five steps of 0.02 s make 0.1 s, exactly the delay, and the scale must not have moved yet.
    steps(5);
    EXPECT_FLOAT_EQ(badge.transform().localScale().x, 1.f);  // still waiting
    float highest = 0.f;
    for (int i = 0; i < 40; ++i) {
        steps(1);
        // The peak may fall on any step, so the largest scale seen is kept. Comparing it with
        // exactly 1.2 shows that the swelling never overshoots its maximum.
        highest = std::max(highest, badge.transform().localScale().x);
    }
    EXPECT_FLOAT_EQ(highest, 1.2f);
    EXPECT_LT(badge.transform().localScale().x, 1.2f);  // on its way down again
    EXPECT_FLOAT_EQ(badge.transform().localScale().z, 1.f);
}

TEST_F(Widgets, TheButtonTextureFollowsSelectionAndDisabling) {
    auto& button = rt.scene().createObject("IndiaTrayButton");
    button.addComponent<engine::MeshRenderer>();
    auto& tex = button.addComponent<ChangeTexture>();
    tex._NormalTexture = "n";
    tex._SelectedTexture = "s";
    tex._DisabledTexture = "d";
    tex._DisabledSelectTexture = "ds";
    struct Case {
        bool disabled, selected;
        const char* shown;
    };
    for (Case c : {Case{false, false, "n"}, Case{false, true, "s"}, Case{true, false, "d"}, Case{true, true, "ds"}}) {
        tex.setDisabled(c.disabled);
        tex.setSelected(c.selected);
        EXPECT_EQ(tex.shownTexture(), c.shown) << c.disabled << c.selected;
    }
    // The last case left the button disabled and selected. Enabling it shows the normal texture,
    // not the selected one, so the loop sets the selection after the disabling.
    tex.setDisabled(false);
    EXPECT_EQ(tex.shownTexture(), "n");
}

TEST_F(Widgets, ThePlaneFillsTheViewAtNearPlusDepth) {
    // 2 * (0.3 + 5) * tan(30°) = 6.12; at aspect 1.5 the width is 9.18.
    EXPECT_NEAR(SetFront::viewHeight(60.f, 0.3f, 5.f), 6.12f, 0.005f);
    auto& camObj = rt.scene().createObject("MenuCamera");
    auto& cam = camObj.addComponent<engine::Camera>();
    cam.setFieldOfView(60.f);
    cam.setNearClipPlane(0.3f);
    resize(900, 600);  // aspect 1.5
    auto& plane = rt.scene().createObject("Backdrop");
    auto& front = plane.addComponent<SetFront>();
    front.activeCamera = &camObj;
    frames(1);
    EXPECT_NEAR(plane.transform().localScale().x, 9.18f, 0.01f);
    EXPECT_NEAR(plane.transform().localScale().y, 6.12f, 0.01f);
}

}  // namespace
}  // namespace game::test
