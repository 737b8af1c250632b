#pragma once
// SurfBoardsHandler: the surf boards standing in the sand. The set (PARENTOBJ, six child markers) puts up
// three boards at a time, alternating between markers 0-2 and 3-5; each board (BOARD) rises out of the sand
// and can then be hit once. Three boards of a set hit bring the next set a second later.
#include <span>
#include <vector>

#include "game/streets/sa_scoring_objects.h"

namespace game {

class SurfBoardsHandler : public SAScoringObjects {
public:
    enum class SURFBOARDTYPE : int { PARENTOBJ = 0, BOARD = 1 };
    friend std::span<const char* const> enumNames(SURFBOARDTYPE) {
        static constexpr const char* k[] = {"PARENTOBJ", "BOARD"};
        return k;
    }

    SURFBOARDTYPE _eSURFBOARDTYPE = SURFBOARDTYPE::BOARD;
    std::vector<engine::TemplateRef> SurfBoard;  ///< set: the two board templates
    int CountIndex = 0;                          ///< set: sets put up so far
    std::vector<engine::Ref<engine::SceneObject>> PosToGenerate;  ///< set: the markers (its children when empty)
    engine::Transform* mytransform = nullptr;
    engine::Transform* parentTransform = nullptr;  ///< board: the outer object that rises
    float yPos = 0;                                ///< board: height of its place

    void CollidedThis(engine::Transform& other, engine::Vec3 PointCollided, POWERUPTYPE _curPowerUp) override;
    /// Set: puts up the next three boards (added to the street's _createBoards list).
    void createBoardObjectsevent();
    void Replay();  ///< Replay, GameOver, Quit: unsubscribe (a board also removes itself)

    void start() override;
    void fixedUpdate() override;
    void onDestroy() override;
    void onCollisionEnter(const engine::Collision& c) override;
    void fields(engine::Fields& f) override;

private:
    void subscribe(bool on);
    engine::SceneObject* marker(int i) const;
    bool listening_ = false;
};

}  // namespace game
