#pragma once
// LevelsHandler: the level object of a started level. It releases the level's collectables in timed sets, two
// series side by side: primary sets of level bonuses (through the bonus creator's createBonusForLevel) and
// secondary sets of moving bonuses (createSecondaryBonusForLevel). Each series waits its set's initial delay,
// creates the set, waits the set's life plus mTimeDelayBetweenSets, and moves on to the next set, wrapping
// round; a set collected in full (or, for secondary sets, fully created) calls the next one sooner. Timers are
// TimerCount countdowns polled once per physics step; a pause does not eat into them.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "game/core/levels_details.h"
#include "game/core/timer_count.h"

namespace game {

class GameManager;
class BonusObjectsCreator;

class LevelsHandler : public engine::Component {
public:
    LevelsDetails _CurrentLevelDetails;  ///< the level's record, set by the interface controller
    /// The series in play: copies of the record's sets, taken at GameStart (run-time flags live here).
    DYNAMIC_COLLECTABLE_SETS Dynamic_Collectables, Secondary_Dynamic_Collectables;
    std::vector<engine::Ref<engine::SceneObject>> PowerUpGenerationObj;  ///< scene; not used
    engine::Ref<GameManager> sGameManager;
    int mCurrentLevelIndex = 0;
    engine::Ref<BonusObjectsCreator> sBonusObjectCreator;
    TimerCount SetsTimer, InitialDelayTimer, SetsTimer2, InitialDelayTimer2;
    int msetIndex = 0, msetIndexSecondary = 0, mPrevSetIndex = 0, mPrevSetIndex2 = 0;
    float mTimeDelayBetweenSets = 1;  ///< s between a set's end and the next set's initial delay
    int mPresentSetCollectedIndex = 0, mPresentSetCollectedIndex2 = 0;

    /// Sets the level's record (and LevelIndexStatus); call before GameStart.
    void setLevelDetails(const LevelsDetails& details);

    /// GameStart: takes the series from the record and starts both initial delays.
    void GamePlayEvent();
    void Pause();
    void Resume();
    /// Replay, GameOver and Quit: unsubscribes and destroys the level object.
    void Replay();

    int PresentSetCollectablesHitted() const { return mPresentSetCollectedIndex; }
    /// Adds `v` collects to the present primary set; a set collected in full calls the next one sooner.
    void PresentSetCollectablesHitted(int v);
    int SecondaryElementsCount() const { return mPresentSetCollectedIndex2; }
    /// Adds `v` secondary objects to the present secondary set; a complete set calls the next one sooner.
    void SecondaryElementsCount(int v);
    int LevelIndexStatus() const { return mCurrentLevelIndex; }
    void LevelIndexStatus(int v) { mCurrentLevelIndex = v; }

    /// The point object a collectable point stands for (made under the level object on first use).
    engine::Transform& generatingPoint(const CollectablePoint& p);

    void awake() override;
    void fixedUpdate() override;
    void onDestroy() override;
    void fields(engine::Fields& f) override;

private:
    void subscribe(bool on);
    void startInitialDelay(bool secondary);
    void createSet(bool secondary);
    BonusObjectsCreator* creator() const;
    float now() const;

    bool subscribed_ = false, running_ = false, paused_ = false, removed_ = false;
    float pausedAt_ = 0;
};

}  // namespace game
