// Flip-book animation over sprite-atlas frames: the atlas maps names to rectangles (from its built table),
// the handler sets itself up one frame after it starts, runs named animations whose FrameAnimation steps the
// texture window through the frames (frame 1 first, frame 0 last), rescales the anchor, repeats and reports.
#include <gtest/gtest.h>

#include "engine/app/log.h"
#include "engine/app/runtime.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/screen_image.h"
#include "game/frames/animation_frame_handler.h"
#include "game/frames/sprite_data.h"

using namespace game;

namespace {

// A 200 x 100 atlas: A and B are 50 x 50, C is twice as wide.
constexpr const char* kTable = R"({"texture": "atlas_test", "width": 200, "height": 100,
  "frames": {"A": [0, 0, 50, 50], "B": [50, 0, 50, 50], "C": [100, 50, 100, 50]}})";

// The log capture lives as long as the test, so a message from any earlier step still satisfies
// log.contains() later on.
struct FrameAnimationTest : ::testing::Test {
    engine::Runtime rt{engine::RuntimeConfig{}};
    engine::LogCapture log{false};
    engine::Scene& scene() { return rt.scene(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(1.0 / 60);
    }

    // The table is parsed straight from the string, so no atlas_test file is needed.
    SpriteAtlasDataHandler& atlas(engine::SceneObject& o) {
        auto& a = o.addComponent<SpriteAtlasDataHandler>();
        a._spriteAtlastextAsset = "atlas_test";
        EXPECT_TRUE(a.ParseWithLightWeightParser(kTable));
        return a;
    }
    /// An object with a mesh, the test atlas and a handler with the animation "Run" over A, B, C.
    AnimationFrameHandler& handler(float fps, int loops, std::string firstFrame = "A") {
        engine::SceneObject& o = scene().createObject("Sprite");
        o.addComponent<engine::MeshRenderer>();
        auto& h = o.addComponent<AnimationFrameHandler>();
        h._SpriteAtlasDataHandler = &atlas(o);
        h._SpriteFrameName = std::move(firstFrame);
        // The fields are name, frames, rate and repeat count. The first entry, Run, is the one
        // that starts by itself.
        h._ArrAnimationdata.push_back({"Run", {"A", "B", "C"}, fps, loops});
        h._ArrAnimationdata.push_back({"Blink", {"B", "A"}, 12, 0});
        return h;
    }
    // Packs the material's texture offset into x and y and its scale into z and w, in the same
    // order as an atlas rectangle in texture units.
    static engine::Vec4 window(const engine::SceneObject& o) {
        const auto& m = o.getComponent<engine::MeshRenderer>()->material();
        return {m.textureOffset.x, m.textureOffset.y, m.textureScale.x, m.textureScale.y};
    }
};

TEST_F(FrameAnimationTest, TheAtlasGivesRectanglesInPixelsAndTextureUnits) {
    engine::SceneObject& o = scene().createObject("Atlas");
    auto& a = atlas(o);
    auto c = a.getLoadedSpriteData("C");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->_iLeftPixel, 100);
    EXPECT_EQ(c->_iBottomPixel, 50);
    EXPECT_EQ(c->_iWidth, 100);
    // Pixels are divided by the atlas size: 100/200, 50/100, 100/200 and 50/100.
    EXPECT_EQ(*a.textureRect("C"), (engine::Vec4{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_FALSE(a.getLoadedSpriteData("D"));
    // The three tables are not JSON, hold a frame 20 wide in a texture 10 wide, and hold a
    // rectangle of three numbers. The atlas already had a frame A from the good table, so a failed
    // parse must also drop what was loaded before.
    for (const char* bad : {"not json", R"({"texture": "t", "width": 10, "height": 10, "frames": {"A": [0, 0, 20, 5]}})",
                            R"({"texture": "t", "width": 10, "height": 10, "frames": {"A": [0, 0, 5]}})"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(a.ParseWithLightWeightParser(bad));
        EXPECT_FALSE(a.getLoadedSpriteData("A")) << "a bad table keeps no frames";
    }
    // The atlases built from the art load by name.
    auto& built = scene().createObject("Built").addComponent<SpriteAtlasDataHandler>();
    built._spriteAtlastextAsset = "atlas_gui_icons";
    ASSERT_TRUE(built.available());
    EXPECT_EQ(built.textureName(), "atlas_gui_icons");
    auto coin = built.getLoadedSpriteData("CoinSpin0");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->_iWidth, 96);
}

TEST_F(FrameAnimationTest, SetUpWaitsOneFrameThenStepsThroughTheFramesAndRepeats) {
    // The rate acts as the length of a whole cycle in sixtieths of a second: 18 gives 18/60 = 0.3
    // s, and three frames share it at 0.1 s each. A larger number therefore plays slower.
    AnimationFrameHandler& h = handler(/*fps: a 0.3 s cycle*/ 18, /*loops*/ 1);
    engine::SceneObject& o = h.object();
    int completed = 0;
    h.animationCompleteCallBack = [&] { ++completed; };
    frames(1);
    EXPECT_FALSE(h.mbInitialized) << "set up one frame after it starts";
    // The default animation's name is already chosen in the first frame, before set-up is done.
    EXPECT_EQ(h.mdefaultAnimation, "Run");
    frames(1);
    ASSERT_TRUE(h.mbInitialized);
    EXPECT_EQ(o.getComponent<AnimationStartUpScr>(), nullptr) << "the start-up helper has gone";
    EXPECT_EQ(o.getComponent<engine::MeshRenderer>()->material().texture, "atlas_test");
    EXPECT_EQ(window(o), (engine::Vec4{0, 0, 0.25f, 0.5f})) << "shows the first frame";
    FrameAnimation* anim = h.mCurFrameAnimation.get();
    ASSERT_TRUE(anim);
    EXPECT_FLOAT_EQ(anim->mfDurationPerFrame, 0.1f);

    // Frames follow 1, 2, 0 every 0.1 s (6 frames at 60 a second), twice over.
    const engine::Vec4 expected[] = {{0.25f, 0, 0.25f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f}, {0, 0, 0.25f, 0.5f}};
    // The count is of repeats after the first play, so 1 means two cycles: 6 steps of 6 frames.
    for (int cycle = 0; cycle < 2; ++cycle)
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE("cycle " + std::to_string(cycle) + " step " + std::to_string(k));
            frames(6);
            EXPECT_EQ(window(o), expected[k]);
            const engine::Vec3 s = o.transform().localScale();
            // C is 100 pixels wide against 50 for the first frame, so x doubles. It returns to 1
            // on A, which shows that the scale is taken from the first frame and does not build
            // up.
            EXPECT_FLOAT_EQ(s.x, k == 1 ? 2.f : 1.f) << "the wide frame widens the anchor";
            EXPECT_FLOAT_EQ(s.y, 1.f);
        }
    // The callback comes once at the very end, not once per cycle.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(anim->meState, ActionState::ActionComplete);
    // Twelve frames would be two more steps if the animation were still running.
    frames(12);
    EXPECT_EQ(window(o), expected[2]) << "stays on its last frame";
}

TEST_F(FrameAnimationTest, EndlessLoopsSwitchingAnimationsAndMissingNames) {
    AnimationFrameHandler& h = handler(18, -1);
    // Two frames for set-up, then 180 frames, which is ten cycles of 18.
    frames(2 + 6 * 30);
    FrameAnimation* run = h.mCurFrameAnimation.get();
    ASSERT_TRUE(run);
    EXPECT_EQ(run->meState, ActionState::ActionRun) << "a negative count never ends";
    h.runAnimationNamed("Blink");
    // The old animation is read through a raw pointer, so this comes before the next frame runs.
    // After that frame the object's FrameAnimation must be the new one.
    EXPECT_EQ(run->meState, ActionState::ActionNotRunning) << "the old animation stops";
    ASSERT_TRUE(h.mCurFrameAnimation);
    EXPECT_EQ(h.mCurFrameAnimation->animationName, "Blink");
    frames(1);
    EXPECT_FALSE(h.object().getComponent<FrameAnimation>() != h.mCurFrameAnimation.get());

    h.runAnimationNamed("Fly");
    EXPECT_TRUE(log.contains("Animation doesnt exist"));
    // An unknown animation gives a list with one zero rectangle, not an empty list, so a caller
    // cannot detect the failure with empty().
    EXPECT_EQ(h.getUVCoordForAnimationName("Fly"), (std::vector<engine::Vec4>{engine::Vec4{0.f}}));
    EXPECT_TRUE(log.contains("No such animation available"));
    EXPECT_EQ(h.getUVCoordForFrame("Z"), engine::Vec4(0.f));
    EXPECT_TRUE(log.contains("Sprite frame named Z unavailable"));
    // Set-up has already run by itself, so this second call must be noticed and logged.
    h.Init();
    EXPECT_TRUE(log.contains("Initiailization more than once"));
}

TEST_F(FrameAnimationTest, WithoutAnAtlasItStaysUnsetAndScreenImagesAnimateToo) {
    engine::SceneObject& bare = scene().createObject("Bare");
    bare.addComponent<engine::MeshRenderer>();
    bare.addComponent<AnimationFrameHandler>();
    // Two frames is when set-up would be finished if there were an atlas.
    frames(2);
    EXPECT_FALSE(bare.getComponent<AnimationFrameHandler>()->mbInitialized);
    EXPECT_TRUE(log.contains("Sprite manager or atlas not available"));

    // A HUD image: its texture window steps and its pixel rectangle follows the frame's size, kept centred.
    engine::SceneObject& icon = scene().createObject("Icon");
    auto& img = icon.addComponent<engine::ScreenImage>();
    img.setPixelInset({-20, -10, 40, 20});
    auto& h = icon.addComponent<AnimationFrameHandler>();
    h._SpriteAtlasDataHandler = &atlas(icon);
    h._SpriteFrameName = "A";
    h._ArrAnimationdata.push_back({"Run", {"A", "C"}, 12, -1});
    // A rate of 12 over two frames gives 0.1 s each. After the two set-up frames, seven more take
    // it past the first step, onto C.
    frames(2 + 7);
    EXPECT_EQ(img.texture(), "atlas_test");
    EXPECT_EQ(img.uvRect().x, 0.5f);
    // C is twice as wide as A, so the width goes from 40 to 80. The left edge moves from -20 to
    // -40 to keep the centre at 0, and the height stays because both frames are 50 high.
    EXPECT_EQ(img.pixelInset().width, 80.f);
    EXPECT_EQ(img.pixelInset().x, -40.f);
    EXPECT_EQ(img.pixelInset().height, 20.f);
}

TEST_F(FrameAnimationTest, ASpriteIsSizedFromItsFrameAndPlaysMadeAnimations) {
    engine::SceneObject& o = scene().createObject("Sprite");
    o.addComponent<engine::MeshRenderer>();
    auto& s = o.addComponent<SpriteData>();
    s._SpriteAtlasDataHandler = &atlas(o);
    s._SpriteFrameName = "C";
    s.mfScale = {2, 1};
    // Spin does not exist yet and set-up has not run; the request must not stop set-up from
    // finishing.
    s.runAnimationWithAnimationName("Spin");
    frames(2);
    ASSERT_TRUE(s.mbInitialized);
    // Size is the frame's pixels divided by 32, times mfScale: 100/32 * 2 = 6.25 wide and 50/32 =
    // 1.5625 high.
    EXPECT_EQ(o.transform().localScale().x, 100.f / 32 * 2);
    EXPECT_EQ(o.transform().localScale().y, 50.f / 32);
    // The repeat count comes before the rate here, the reverse of an _ArrAnimationdata entry. Q is
    // not in the atlas, so it is logged and left out, and A and B share 6/60 = 0.1 s.
    s.createAnimationWithFrameNames({"A", "Q", "B"}, "Spin", 0, 6);
    EXPECT_TRUE(log.contains("No name present for frame please add in animation frame array"));
    int done = 0;
    s.animationCompleteCallBack = [&] { ++done; };
    s.runAnimationWithAnimationName("Spin");
    frames(1 + 6);
    EXPECT_EQ(done, 1) << "two frames in 0.1 s";

    SpriteData low, high;
    low._ZOrder = 1;
    high._ZOrder = 3;
    // The sprite with the higher _ZOrder compares as greater, so an ascending sort puts the lowest
    // first.
    EXPECT_EQ(SpriteDrawLayerComparer(high, low), 1);
    EXPECT_EQ(SpriteDrawLayerComparer(low, high), -1);
    EXPECT_EQ(SpriteDrawLayerComparer(low, low), 0);
}

}  // namespace
