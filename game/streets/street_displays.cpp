/*
 * Points the match controller's level display at a street's own text objects, and copies templates
 * into a street as children of its root.
 */
#include "game/streets/street_displays.h"

#include "engine/scene/scene.h"
#include "game/core/game_manager.h"

namespace game {

void handStreetDisplaysToMatch(const engine::Ref<engine::SceneObject>& ballText,
                               const engine::Ref<engine::SceneObject>& scoreText) {
    // Without a match controller the texts stay unlinked and the call does nothing.
    if (GameManager* gm = GameManager::instance.get()) {
        gm->_LevelHudHandler._BallCountMesh = ballText;
        gm->_LevelHudHandler._ScoreMesh = scoreText;
    }
}

engine::SceneObject* spawnInStreet(engine::SceneObject& street, const engine::TemplateRef& t, bool worldPose) {
    if (t.empty()) return nullptr;
    engine::SceneObject& o = street.scene().instantiate(t);
    o.setParent(&street, worldPose);
    return &o;
}

}  // namespace game
