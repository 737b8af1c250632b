#pragma once
// IPackTabs: what the level selection offers the interface controller after a pack purchase, so the bought
// pack's level list comes up in place of the locked screen. The level-selection screen component implements
// it; GUIHandler finds it on the object held in LevelSelectionScreen.
namespace game {

class IPackTabs {
public:
    virtual ~IPackTabs() = default;
    /// Select tab 0, 1 or 2 and show the country's first, second or third pack.
    virtual void SetPack1Tab() = 0;
    virtual void SetPack2Tab() = 0;
    virtual void SetPack3Tab() = 0;
};

}  // namespace game
