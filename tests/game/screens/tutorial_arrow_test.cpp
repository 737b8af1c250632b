// A tutorial level's loaded screen brings the bobbing arrow where the level record puts it; the arrow moves
// along its own up direction and back every 0.2 s at the record's speed, and goes when the screen is closed.
// It shows in front of the screen's dimming layer (under its panel), where the game camera sees it.
#include "screens_fixture.h"

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/play/tutorial_arrow_on_screen.h"
#include "game/play/tutorial_movement.h"

namespace {

using screens_test::Screens;

TEST_F(Screens, TheTutorialArrowBobsOnTheLoadedScreenAndGoesWithIt) {
    build(1, false, [&] { gui->_TutorialArrowObj = {"TutorialArrow"}; });  // the first level teaches the swipe
    ASSERT_TRUE(waitFor("LevelLoadedScreen"));
    const game::TutorialValues values = level(1)._TutorialValues;
    ASSERT_TRUE(level(1)._CreateTutorial);
    engine::SceneObject* arrow = gui->_CreatedTutorialObj.get();
    ASSERT_TRUE(arrow);
    auto* move = arrow->getComponent<game::TutorialMovement>();
    ASSERT_TRUE(move);
    EXPECT_EQ(move->_TutorialValues._SpeedToMove, values._SpeedToMove);
    const float speed = static_cast<float>(values._SpeedToMove);
    const engine::Vec3 up = arrow->transform().up();
    const engine::Vec3 expectedUp = engine::quatFromEuler(values._AnglesToCreate) * engine::Vec3(0, 1, 0);
    EXPECT_LT(glm::length(up - expectedUp), 1e-4f) << "turned by the record's angles";

    // Out along its up direction for 0.2 s, back for 0.2 s, over and over.
    std::vector<float> along;
    const engine::Vec3 origin = arrow->transform().position();
    for (int i = 0; i < 48; ++i) {
        rt->frame(screens_test::kFrame);
        along.push_back(glm::dot(arrow->transform().position() - origin, up));
    }
    const auto [low, high] = std::minmax_element(along.begin(), along.end());
    EXPECT_NEAR(*high - *low, speed * 0.2f, speed * 0.03f) << "0.2 s each way, never drifting off";
    EXPECT_NEAR(glm::length(arrow->transform().position() - origin -
                            up * glm::dot(arrow->transform().position() - origin, up)), 0.f, 1e-4f)
        << "only along its up direction";

    // Its picture stands between the dim and the panel, over the arrow's middle as the camera sees it, and
    // the arrow itself is not drawn beneath the dim.
    auto* onScreen = arrow->getComponent<game::TutorialArrowOnScreen>();
    ASSERT_TRUE(onScreen && onScreen->mgPicture);
    auto* picture = onScreen->mgPicture->getComponent<engine::ScreenImage>();
    ASSERT_TRUE(picture && picture->isActiveAndEnabled());
    engine::SceneObject* screen = rt->scene().find("LevelLoadedScreen(Clone)");
    EXPECT_GT(picture->depth(), screen->find("Dim")->getComponent<engine::ScreenImage>()->depth());
    EXPECT_LT(picture->depth(), screen->find("Panel")->getComponent<engine::ScreenImage>()->depth());
    const engine::Vec3 middle = engine::Camera::main(rt->scene())->worldToScreenPoint(
        arrow->transform().position() + arrow->transform().up() * (onScreen->mfLength * 0.5f));
    EXPECT_NEAR(picture->pixelRect().center().x, middle.x, 1.f);
    EXPECT_NEAR(picture->pixelRect().center().y, middle.y, 1.f);
    EXPECT_GT(picture->pixelRect().width, picture->pixelRect().height) << "pointing sideways, as the record turns it";
    std::vector<engine::MeshRenderer*> meshes;
    arrow->getComponentsInChildren(meshes, true);
    for (engine::MeshRenderer* m : meshes) EXPECT_FALSE(m->enabled());

    engine::Ref<engine::SceneObject> alive = arrow;
    engine::Ref<engine::SceneObject> shown = onScreen->mgPicture;
    tap("StartButton");
    ASSERT_TRUE(waitFor("TimeAttackHUDScreen"));
    EXPECT_FALSE(alive);
    EXPECT_FALSE(shown) << "the picture goes with the arrow";
}

}  // namespace
