#pragma once
// Touches (the mouse is touch 0), keys (Escape is "Escape", used as Back), and scripted input for headless
// runs. Platform events and scripts queue changes; beginFrame applies them, so every component sees the same
// input for the whole simulation frame. Platform events carry the time they happened, so when a slow display
// frame runs several simulation frames, each event still lands in the simulation frame it fell in.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0.f};  ///< pixels from the bottom-left corner
    Vec2 delta{0.f};     ///< movement since the last frame
};

class Input {
public:
    /// An event stamp meaning "at once": delivered by the next simulation frame.
    static constexpr double kDueNow = -1.0;

    // ---- reading (components) ----
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int i) const { return touches_[i]; }
    const Touch* findTouch(int id) const;
    /// Mouse button 0 mirrors touch 0.
    bool mouseButton(int button = 0) const;
    bool mouseButtonDown(int button = 0) const;
    bool mouseButtonUp(int button = 0) const;
    Vec2 mousePosition() const { return mouse_; }
    bool key(const std::string& name) const;
    bool keyDown(const std::string& name) const;
    bool keyUp(const std::string& name) const;
    /// When off, nothing reads as pressed (the GUI switches input off while screens animate).
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }

    // ---- feeding (platform, scripts, autoplay) ----
    /// `at`: when it happened, in seconds on the frame loop's clock (kDueNow: at once).
    void pressTouch(int id, Vec2 position, double at = kDueNow);
    void moveTouch(int id, Vec2 position, double at = kDueNow);
    void releaseTouch(int id, Vec2 position, double at = kDueNow);
    void cancelTouch(int id, double at = kDueNow);
    void pressKey(const std::string& name, double at = kDueNow);
    void releaseKey(const std::string& name, double at = kDueNow);
    /// The pointer moved without a press (a mouse hovering).
    void movePointer(Vec2 position, double at = kDueNow);

    /// Loads a script: a JSON list of {"frame", "phase": "began|moved|ended|cancelled", "x", "y", "id"?} and
    /// {"frame", "key": "Escape", "down": true|false}. Throws LoadError naming the file and entry.
    void loadScript(const std::filesystem::path& file);
    /// Applies the queued events stamped no later than `dueBy` (in order: one that is not due yet holds back
    /// those after it), and the script's events for `frame`, at the start of a simulation frame.
    void beginFrame(long frame, double dueBy = kDueNow);

private:
    struct Event {
        long frame = -1;  // -1: as soon as possible
        double at = kDueNow;
        int kind = 0;     // 0 press, 1 move, 2 release, 3 cancel, 4 key down, 5 key up, 6 pointer move
        int id = 0;
        Vec2 pos{0.f};
        std::string key;
    };
    void apply(const Event& e, std::vector<Event>& deferred);

    std::vector<Touch> touches_;
    std::vector<Event> queue_, script_;
    std::vector<Event> pendingScratch_, deferredScratch_, laterScratch_;  // beginFrame's, kept for their room
    std::size_t scriptNext_ = 0;
    std::vector<std::string> held_, down_, up_;
    std::vector<int> began_;
    Vec2 mouse_{0.f};
    bool enabled_ = true;
};

}  // namespace engine
