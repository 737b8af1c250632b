// The bar that eases towards its target: how fast it goes, what each direction cuts from the texture and
// scales on the anchor, and that a screen-image bar shrinks towards its anchor.
#include <gtest/gtest.h>

#include "engine/app/runtime.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/screen_image.h"
#include "game/gui/progrssbar_script.h"

namespace {

struct Bar : ::testing::Test {
    engine::Runtime rt{engine::RuntimeConfig{}};
    engine::SceneObject& obj = rt.scene().createObject("Bar");
    engine::ScreenImage& image = obj.addComponent<engine::ScreenImage>();
    game::ProgrssbarScript& bar = obj.addComponent<game::ProgrssbarScript>();

    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) rt.frame(1.0 / 60);
    }
};

}  // namespace

TEST_F(Bar, EasesAtItsSpeedAndStopsExactlyAtTheTarget) {
    seconds(0.1);
    EXPECT_FLOAT_EQ(bar._Completion, 1.f);
    bar.setTarget(0.5f);  // at the default 0.001 a second, half the bar takes 500 s
    seconds(100);
    EXPECT_NEAR(bar._Completion, 0.9f, 1e-3f);
    bar.speed = 0.5f;
    seconds(2);
    EXPECT_FLOAT_EQ(bar._Completion, 0.5f);
    bar.setTarget(2.f);  // targets are fractions
    EXPECT_FLOAT_EQ(bar._dummyCompletion, 1.f);
    seconds(0.5);
    EXPECT_NEAR(bar._Completion, 0.75f, 0.02f);
}

TEST_F(Bar, EachDirectionCutsTheTextureAndScalesTheAnchor) {
    auto& mesh = obj.addComponent<engine::MeshRenderer>();
    obj.transform().setLocalScale({2, 3, 4});
    seconds(0.1);
    bar.setCompletion(0.25f);
    EXPECT_EQ(image.uvRect(), (engine::Rect{0.75f, 0, 0.25f, 1}));
    EXPECT_EQ(mesh.material().textureOffset, (engine::Vec2{0.75f, 0}));
    EXPECT_EQ(mesh.material().textureScale, (engine::Vec2{0.25f, 1}));
    EXPECT_EQ(obj.transform().localScale(), (engine::Vec3{0.25f, 3, 4}));
    bar._Type = game::ProgressBarType::Vertical;
    bar.setCompletion(0.4f);
    EXPECT_EQ(image.uvRect(), (engine::Rect{0, 0, 1, 0.4f}));
    EXPECT_EQ(obj.transform().localScale(), (engine::Vec3{2, 0.4f, 4}));
}
