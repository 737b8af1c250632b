#pragma once
// A thin front to the persistent store that also decides, once at creation, whether this is the first launch
// of the game. It sits on the match controller's object and must wake before the controllers that read
// `firstTime` in their start-up.
#include <string>

#include "engine/scene/component.h"

namespace engine {
class Store;
}

namespace game {

/// Store keys written at the first launch and read across the game.
namespace store_keys {
inline constexpr const char* kFirstTime = "firstTime";
inline constexpr const char* kRemainingSpins = "RemainingSpins";
inline constexpr const char* kBonusSpinsActive = "ISBonusSpinsActive";
/// 1 while the shop batsman has just turned to the player / bat pose (written by the batsman, read by the shop).
inline constexpr const char* kPlayerSelection = "PlayerSelection";
inline constexpr const char* kBatSelection = "BatSelection";
}  // namespace store_keys

class DataSaveDevice : public engine::Component {
public:
    /// 0 on the first launch, 1 afterwards (set at creation).
    int firstTime = 1;

    /// Plain reads and writes; a missing key reads as 0 or the empty text.
    int getIntDataFromDevice(const std::string& key) const;
    void saveIntDataInDevice(const std::string& key, int id);
    void saveStringDataInDevice(const std::string& key, const std::string& id);
    std::string getStringDataFromDevice(const std::string& key) const;

    /// A 0/1 flag such as "PlayerSelection": anything but 0 or 1 is logged and read as 0.
    int getFlagFromDevice(const std::string& key) const;

    bool isFirstLaunch() const { return firstTime == 0; }

    /// First-launch test on `store`: writes "firstTime" = 1, 3 spins, spins active and the first saved time
    /// when "firstTime" is missing; returns true then. A "firstTime" holding anything else than 1 is logged and
    /// counts as a later launch, so stored progress is never overwritten with the defaults.
    static bool runFirstLaunch(engine::Store& store);

    void awake() override;
    void fields(engine::Fields& f) override;

private:
    engine::Store* store() const;
};

}  // namespace game
