/*
 * Links a street's text objects to the match's level display, parents template copies to the
 * object a street component sits on, and requests that object's destruction.
 */
#include "game/streets/street_root.h"

#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "game/core/game_manager.h"

namespace game {

void linkStreetDisplays(const engine::Ref<engine::SceneObject>& ballText,
                        const engine::Ref<engine::SceneObject>& scoreText) {
    if (GameManager* gm = GameManager::instance.get()) {
        gm->_LevelHudHandler._BallCountMesh = ballText;
        gm->_LevelHudHandler._ScoreMesh = scoreText;
    }
}

engine::SceneObject* spawnInStreet(engine::Component& street, const engine::TemplateRef& t, bool worldPose) {
    if (t.empty()) return nullptr;
    engine::SceneObject& o = street.scene().instantiate(t);
    o.setParent(&street.object(), worldPose);
    return &o;
}

void endStreet(engine::Component& street) {
    // A root already marked for destruction is left alone, so repeated calls make one request.
    if (!street.object().destroyRequested()) street.scene().destroy(street.object());
}

}  // namespace game
