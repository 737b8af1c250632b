#pragma once
// CocoTreeHandler: the coconut tree. The tree (TREE) sways by its clip; a hit on one of its two hit zones
// (COLLIDEROBJECTS1/2) shakes it hard, counts a coconut and drops a coconut (COCO) from that side, which
// releases a bonus where it lands unless it is hit on the way down.
#include <span>
#include <vector>

#include "game/core/level_types.h"
#include "game/streets/sa_scoring_objects.h"

namespace engine {
class Animation;
}

namespace game {

/// Where the coconut of each hit zone appears and how far it falls.
struct COCOTARGETS {
    engine::Vec3 position1ToGenerate{0, 0, 0}, position1ToReach{0, 0, 0};
    engine::Vec3 position2ToGenerate{0, 0, 0}, position2ToReach{0, 0, 0};
    void fields(engine::Fields& f) {
        f("position1ToGenerate", position1ToGenerate);
        f("position1ToReach", position1ToReach);
        f("position2ToGenerate", position2ToGenerate);
        f("position2ToReach", position2ToReach);
    }
};

class CocoTreeHandler : public SAScoringObjects {
public:
    enum class COCOTREETYPE : int { TREE = 0, COCO = 1, COLLIDEROBJECTS1 = 2, COLLIDEROBJECTS2 = 3 };
    friend std::span<const char* const> enumNames(COCOTREETYPE) {
        static constexpr const char* k[] = {"TREE", "COCO", "COLLIDEROBJECTS1", "COLLIDEROBJECTS2"};
        return k;
    }

    COCOTREETYPE _eCOCOTREETYPE = COCOTREETYPE::TREE;
    std::vector<COCOTARGETS> _cocoTargets;     ///< coconut: its places (the first entry is used)
    std::vector<BONUSAMOUNTTYPE> _BonusAmouts;  ///< coconut: the kinds it may release
    engine::Ref<engine::SceneObject> PosRefToReach;  ///< coconut: "coco_tree_animation/BonusTargetPosition"
    engine::Transform* mytransform = nullptr;
    engine::Ref<engine::SceneObject> CocoObj;  ///< zone: the coconut it dropped last

    engine::SceneObject* postoReachStatus() const { return PosRefToReach.get(); }
    void postoReachStatus(engine::SceneObject* o) { PosRefToReach = o; }

    void CollidedThis(engine::Transform& other, engine::Vec3 PointCollided, POWERUPTYPE _curPowerUp) override;
    /// Coconut: which zone dropped it (1 or 2); set right after it is copied.
    void setZone(int zone) { mZone_ = zone; }

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision& c) override;
    void fields(engine::Fields& f) override;

private:
    void shakeTree();
    void dropCoconut();
    void landed();
    engine::Animation* treeAnimation() const;
    int mZone_ = 1;
    float mTargetY_ = 0;
};

}  // namespace game
