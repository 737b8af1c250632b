#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context. Polls the platform's events once per
// display frame (touches, mouse as touch 0, keys by SDL name, each stamped with when it happened; focus and
// minimise pause the game; closing quits; F11 toggles fullscreen), keeps context().screen current, and presents
// each drawn frame, paced to screen.targetFrameRate (vsync when the display offers it), at once or late (see
// setLatePresent).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/engine_context.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class RendererGl33;
class Runtime;

class WindowSdl final : public Service {
public:
    /// Opens the window and makes its GL context current; nullptr with `error` when there is no display or no
    /// OpenGL 3.3.
    static std::unique_ptr<WindowSdl> open(Runtime& runtime, int width, int height, std::string& error);
    ~WindowSdl() override;

    void pollEvents() override;
    void present() override;

    void setFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    /// Off: frames are presented as fast as they come (screenshot and benchmark runs).
    void setPacing(bool on) { pacing_ = on; }
    /// Waits for the display's refresh when presenting (on by default where the display offers it).
    void setVsync(bool on);
    /// Makes this window's GL context the current one again (after another window's came and went).
    void makeCurrent();
    /// On: present() sends the frame's drawing on its way and leaves the picture in the back buffer; it goes
    /// out at showPendingFrame(), which the renderer calls when it next needs the window's buffer. A software
    /// rasteriser then finishes one frame while the game runs the next one's simulation and first passes.
    void setLatePresent(bool on);
    /// Shows the picture present() left (if any), waiting for its drawing to finish.
    void showPendingFrame();
    /// Presents late with `renderer` drawing into this window: each picture goes out when the next frame first
    /// draws into the window (after its shadow pass, or its whole scaled-down scene), so the rasteriser works on
    /// it while the game simulates.
    void presentLateWith(RendererGl33& renderer);

private:
    WindowSdl(Runtime& runtime, SDL_Window* window, void* gl);
    void handle(const SDL_Event& e, double at);
    void updateScreen();
    void setPaused(bool focusLost, bool minimised);
    int touchIdFor(std::int64_t finger, bool create);

    Runtime& runtime_;
    SDL_Window* window_;
    void* gl_;
    bool fullscreen_ = false, pacing_ = true, mouseDown_ = false;
    bool focusLost_ = false, minimised_ = false, paused_ = false;
    bool sleepAllowed_ = true;
    bool vsync_ = true;  // as last applied from screen.vsync
    bool latePresent_ = false, framePending_ = false;
    float pointScaleX_ = 1.f, pointScaleY_ = 1.f;
    std::vector<std::pair<std::int64_t, int>> fingers_;  // SDL finger id -> touch id
    std::uint64_t nextFrameAt_ = 0;                      // performance-counter ticks
    std::uint64_t frameStartedAt_ = 0;                   // when the previous present ended
};

}  // namespace engine
