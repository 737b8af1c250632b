/*
 * Opens an SDL window with a GL context, turns its events into touches, keys and pauses for the
 * runtime, and shows the drawn frames at the wanted pace. Events come in through pollEvents(),
 * which stamps each one and hands it to handle(); pictures go out through present(). In late mode
 * present() only flushes and marks the frame pending, and the swap waits for the renderer's hook,
 * the next present() or the destructor. Pointer positions become drawable pixels counted from the
 * bottom left, so updateScreen() must follow each size change.
 */
#include "engine/app/window_sdl.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "engine/app/frame_loop.h"
#include "engine/app/gl_context.h"
#include "engine/app/log.h"
#include "engine/app/runtime.h"
#include "engine/render/renderer_gl33.h"

namespace engine {

// Each failure undoes the steps before it in reverse order, leaves the reason in `error` and gives
// back null.
std::unique_ptr<WindowSdl> WindowSdl::open(Runtime& runtime, int width, int height, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    requestGlContext();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Colour only: the 3D scene is drawn into a picture of its own with its depth buffer, then copied here.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_Window* w = SDL_CreateWindow("Street Cricket", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext gl = SDL_GL_CreateContext(w);
    if (!gl) {
        error = std::string("no ") + glContextName() + " context: " + SDL_GetError();
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(w, gl);
    if (!checkGlContext(error)) {
        SDL_GL_DeleteContext(gl);
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);  // adaptive vsync, else plain vsync
    auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    logLine(std::string("window: ") + std::to_string(width) + "x" + std::to_string(height) + ", OpenGL " +
            reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " + (renderer ? renderer : "?"));
    std::unique_ptr<WindowSdl> out(new WindowSdl(runtime, w, gl));
    out->updateScreen();
    return out;
}

WindowSdl::WindowSdl(Runtime& runtime, SDL_Window* window, void* gl) : runtime_(runtime), window_(window), gl_(gl) {}

WindowSdl::~WindowSdl() {
    // A frame still held back is shown while the window and its context exist.
    showPendingFrame();
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(gl_));
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowSdl::makeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(gl_)); }

void WindowSdl::updateScreen() {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    Screen& s = runtime_.context().screen;
    if (pw > 0 && ph > 0) {
        s.width = pw;
        s.height = ph;
    }
    // Drawable pixels per window unit: 2560 pixels across a 1280 unit window give 2, so a mouse x
    // of 100 becomes 200.
    pointScaleX_ = ww > 0 ? float(pw) / float(ww) : 1.f;
    pointScaleY_ = wh > 0 ? float(ph) / float(wh) : 1.f;
    float ddpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        s.dpi = ddpi * pointScaleX_;
}

void WindowSdl::setFullscreen(bool on) {
    // The flag follows only a switch that SDL accepted, so the next F11 still asks for the
    // opposite of what is on screen.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
    updateScreen();
}

void WindowSdl::setVsync(bool on) {
    if (!on) SDL_GL_SetSwapInterval(0);
    else if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
}

void WindowSdl::setPaused(bool focusLost, bool minimised) {
    // Lost focus and minimising are kept apart, and the runtime hears only when their combination
    // changes: minimising a window that has already lost focus sends nothing, and play resumes
    // once both are over.
    focusLost_ = focusLost;
    minimised_ = minimised;
    const bool paused = focusLost_ || minimised_;
    if (paused != paused_) {
        paused_ = paused;
        runtime_.applicationPause(paused);
    }
}

int WindowSdl::touchIdFor(std::int64_t finger, bool create) {
    for (auto& [f, id] : fingers_)
        if (f == finger) return id;
    // A move or lift of a finger with no recorded press gets -1, and the caller drops it.
    if (!create) return -1;
    // A new finger takes the lowest free id, skipping 0 while the mouse button holds it: with the
    // mouse down and one finger on 1, the next gets 2.
    int id = mouseDown_ ? 1 : 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](auto& p) { return p.second == id; })) ++id;
    fingers_.emplace_back(finger, id);
    return id;
}

void WindowSdl::handle(const SDL_Event& e, double at) {
    Input& in = runtime_.input();
    const Screen& s = runtime_.context().screen;
    auto mousePoint = [&](int x, int y) {
        // SDL counts y downwards and the screen upwards: at height 720 and scale 1, y 20 becomes
        // 700.
        return Vec2(float(x) * pointScaleX_, float(s.height) - float(y) * pointScaleY_);
    };
    switch (e.type) {
    case SDL_QUIT:
        runtime_.requestQuit();
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: setPaused(true, minimised_); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: setPaused(false, minimised_); break;
        case SDL_WINDOWEVENT_MINIMIZED: setPaused(focusLost_, true); break;
        case SDL_WINDOWEVENT_RESTORED: setPaused(focusLost_, false); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: updateScreen(); break;
        default: break;
        }
        break;
    case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_F11) setFullscreen(!fullscreen_);
        in.pressKey(SDL_GetKeyName(e.key.keysym.sym), at);
        break;
    case SDL_KEYUP:
        in.releaseKey(SDL_GetKeyName(e.key.keysym.sym), at);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // the touch events carry these
        if (mouseDown_) in.moveTouch(0, mousePoint(e.motion.x, e.motion.y), at);
        else in.movePointer(mousePoint(e.motion.x, e.motion.y), at);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
        mouseDown_ = true;
        in.pressTouch(0, mousePoint(e.button.x, e.button.y), at);
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouseDown_ = false;
        in.releaseTouch(0, mousePoint(e.button.x, e.button.y), at);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are fractions of the window from its top left, so y 0.25 on a 720 pixel
        // screen becomes 540.
        const Vec2 p(e.tfinger.x * float(s.width), (1.f - e.tfinger.y) * float(s.height));
        const int id = touchIdFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (id < 0) break;
        if (e.type == SDL_FINGERDOWN) in.pressTouch(id, p, at);
        else if (e.type == SDL_FINGERMOTION) in.moveTouch(id, p, at);
        else {
            in.releaseTouch(id, p, at);
            std::erase_if(fingers_, [&](auto& f) { return f.first == e.tfinger.fingerId; });
        }
        break;
    }
    default:
        break;
    }
}

void WindowSdl::pollEvents() {
    // SDL stamps events in milliseconds since it started; they are moved onto the frame loop's clock, so each
    // lands in the simulation frame it happened in.
    const double now = FrameLoop::clockNow();
    const Uint32 ticks = SDL_GetTicks();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // An event stamped after `ticks` was read counts as new; the unsigned subtraction would
        // otherwise wrap to a huge age.
        const Uint32 age = ticks >= e.common.timestamp ? ticks - e.common.timestamp : 0;
        // The age is capped at one second: an event 16 ms old lands at now - 0.016, one 5 s old at
        // now - 1.
        handle(e, now - std::min(age, Uint32(1000)) / 1000.0);
    }
    const bool sleep = runtime_.context().screen.sleepAllowed;
    if (sleep != sleepAllowed_) {
        sleepAllowed_ = sleep;
        if (sleep) SDL_EnableScreenSaver();
        else SDL_DisableScreenSaver();
    }
}

void WindowSdl::setLatePresent(bool on) {
    if (!on) showPendingFrame();
    latePresent_ = on;
}

void WindowSdl::showPendingFrame() {
    if (!framePending_) return;
    // The renderer's hook and present() may both come here for one frame; clearing the flag lets
    // only the first of them swap.
    framePending_ = false;
    SDL_GL_SwapWindow(window_);
}

void WindowSdl::presentLateWith(RendererGl33& renderer) {
    setLatePresent(true);
    // The hook keeps this window's address, so the renderer must not draw once the window is gone.
    renderer.setBeforeWindowDraw([this] { showPendingFrame(); });
}

void WindowSdl::present() {
    showPendingFrame();  // a frame the renderer did not draw into the window (a frame of nothing) goes out first
    if (latePresent_) {
        glFlush();  // the rasteriser starts on this frame's last passes now
        framePending_ = true;
    } else {
        SDL_GL_SwapWindow(window_);
    }
    Screen& screen = runtime_.context().screen;
    const std::uint64_t freq = SDL_GetPerformanceFrequency(), now = SDL_GetPerformanceCounter();
    // The frame's work ends when the picture is out (the software rasteriser finishes it in the swap), or, when
    // presented late, when the last one went out and this one is on its way: from present to present either way.
    screen.frameBusySeconds = frameStartedAt_ ? double(now - frameStartedAt_) / double(freq) : 0.0;
    // The destructor runs on each way out, after any delay below, so pacing sleep is not counted
    // in the next frame's busy time.
    struct StartNext {
        std::uint64_t& at;
        ~StartNext() { at = SDL_GetPerformanceCounter(); }
    } startNext{frameStartedAt_};
    if (screen.vsync != vsync_) {
        vsync_ = screen.vsync;
        setVsync(vsync_);
    }
    int fps = screen.targetFrameRate;
    // The lower positive limit wins, and 0 means none: target 60 with cap 30 gives 30, and so does
    // target 0 with cap 30.
    if (screen.frameRateCap > 0 && (fps <= 0 || fps > screen.frameRateCap)) fps = screen.frameRateCap;
    if (!pacing_ || fps <= 0) return;
    // Sleep off what is left of this frame's share of a second (vsync may already have done so).
    const std::uint64_t period = freq / std::uint64_t(fps);
    // The first frame, or one more than a period late, restarts the schedule at now, so missed
    // frames are not made up in a burst.
    if (nextFrameAt_ == 0 || now > nextFrameAt_ + period) nextFrameAt_ = now;
    // The wait is rounded down to whole milliseconds: 16.6 ms left sleeps 16.
    if (nextFrameAt_ > now) SDL_Delay(Uint32((nextFrameAt_ - now) * 1000 / freq));
    // The next slot counts from the planned time, not from when the sleep ended, so small errors
    // do not add up.
    nextFrameAt_ += period;
}

}  // namespace engine
