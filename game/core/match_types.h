#pragma once
// Small closed sets of a match (its state, the power-up of the ball in play, the phase of the swipe) and the
// match controller's small records: the swipe's ray-cast memory, the stadium lock state and the level-mode HUD
// links. COUNTRY and GAMEMODE live with the level catalogue (level_types.h).
#include <span>
#include <string>

#include "engine/scene/fields.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/screen_text.h"
#include "game/core/level_types.h"

namespace game {

/// State of the match; only GameManager::UpdaatingGameStates changes it. Values are plain, never renumber.
enum class eGameStates : int {
    GameStart = 0, GameRunning = 1, GamePaused = 2, GameResume = 3, GameReplay = 4, GameNextLevel = 5,
    GameQuit = 6, GameTimeOver = 7, GameRoundOff = 8,
};

/// Power-up carried by the ball in play.
enum class POWERUPTYPE : int { NOTHING = 0, BOMB = 1, SPLITTER = 2 };

/// Phase of the swipe being read.
enum class swipeStatus : int { None = 0, started = 1, swiping = 2 };

/// Value names for data files.
inline std::span<const char* const> enumNames(eGameStates) {
    static constexpr const char* k[] = {"GameStart",     "GameRunning", "GamePaused",   "GameResume",  "GameReplay",
                                        "GameNextLevel", "GameQuit",    "GameTimeOver", "GameRoundOff"};
    return k;
}
inline std::span<const char* const> enumNames(POWERUPTYPE) {
    static constexpr const char* k[] = {"NOTHING", "BOMB", "SPLITTER"};
    return k;
}
inline std::span<const char* const> enumNames(swipeStatus) {
    static constexpr const char* k[] = {"None", "started", "swiping"};
    return k;
}

/// Memory of the swipe's ray casts: the object it last passed over and kept, the one under the finger now.
struct OBJECTSTORAGECLASS {
    engine::Ref<engine::SceneObject> PrevTransform;     ///< last non-ground object passed over (or first hit)
    engine::Ref<engine::SceneObject> PresentTransform;  ///< object under the finger now
    engine::Vec3 positionChanged{0, 0, 0};               ///< hit point of the last change of object
    engine::Vec3 prevPositionHittingPoint{0, 0, 0};      ///< remembered hit point on PrevTransform
};

/// Lock state of one stadium (the match controller's _CountryStatus; element 2 is India).
struct CountryStatus {
    enum class eStadiumStatus : int { unLocked = 0, locked = 1 };
    std::string StadiumName;
    eStadiumStatus eStadiumStatusType = eStadiumStatus::unLocked;
    void fields(engine::Fields& f) {
        f("StadiumName", StadiumName);
        f("eStadiumStatusType", eStadiumStatusType);
    }
};

/// The level-mode ball and score texts; only _BallCountMesh is written (the balls left).
struct LEVELHUDHANDLER {
    engine::Ref<engine::ScreenText> _BallCountText;
    engine::Ref<engine::ScreenText> _ScoreText;
    engine::Ref<engine::SceneObject> _BallCountMesh;  ///< object with the 3D text of the balls left
    engine::Ref<engine::SceneObject> _ScoreMesh;
    void fields(engine::Fields& f) {
        f("_BallCountText", _BallCountText);
        f("_ScoreText", _ScoreText);
        f("_BallCountMesh", _BallCountMesh);
        f("_ScoreMesh", _ScoreMesh);
    }
};

}  // namespace game
