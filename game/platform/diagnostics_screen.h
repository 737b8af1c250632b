#pragma once
// The diagnostics screen of development builds (class `Test`, the name its scene data uses): one button per
// host service, laid out in columns of `width` x `height`, each sending its request through the hub and
// logging the result where one comes back; labels show the background-ads state and the coins. It covers the
// screen and takes every tap while it is up; the back key or "Close" removes it.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace engine {
class Scene;
}

namespace game {

class Test : public engine::Component {
public:
    static constexpr const char* kTemplate = "Test";

    float width = 200;   ///< of each button, reference pixels (735 x 550)
    float height = 50;
    int coins = 0;       ///< shown
    bool isGamePlay = false;
    /// What the opener does when the screen goes (the main menu takes its input back).
    std::function<void()> mOnClosed;

    /// Shows the screen; nullptr (logged) when its template does not load.
    static Test* Open(engine::Scene& scene, std::function<void()> onClosed = {});

    /// One entry of the layout: a button (with an action) or a label.
    struct Entry {
        std::string text;
        std::function<void()> action;  ///< empty for a label
        engine::Rect rect;             ///< where it was laid out last, in screen pixels
    };
    /// The entries as laid out in the last drawing.
    const std::vector<Entry>& Entries() const { return mEntries; }
    /// Taps the `occurrence`-th button with this text, as a touch on it would; false when there is none.
    bool Press(const std::string& text, int occurrence = 0);
    void Close();

    void awake() override;
    void lateUpdate() override;
    void onDestroy() override;
    void fields(engine::Fields& f) override;

private:
    void Build();
    void Layout();
    static void LogResult(const std::string& prefix, const std::string& result);
    std::vector<Entry> mEntries;
    bool mbClosed = false;
};

}  // namespace game
