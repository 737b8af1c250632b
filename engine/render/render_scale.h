#pragma once
// How large the 3D scene is drawn, chosen from how long display frames take: when frames run over their share
// of a second the scene is drawn at fewer pixels (then scaled up to the window), and it goes back to full size
// once there is room again. Screen-space UI is always drawn at full size, so the HUD stays sharp.
namespace engine {

class RenderScale {
public:
    static constexpr float kMin = 0.5f;  ///< the floor on a screen up to kMinRows / kMin rows high
    /// A taller screen may go lower, down to a picture of this many rows (a phone's pixels are small)...
    static constexpr int kMinRows = 360;
    /// ...but never below this scale per side.
    static constexpr float kLowest = 1.f / 3.f;

    /// A taller screen draws its scene at most this many rows high when the scale is chosen from frame times,
    /// and starts there: on a phone's small pixels a 720-row picture under a sharp HUD looks the same as a full
    /// one, and a full-size picture (with its depth buffer) would cost twice the memory and the fill.
    static constexpr int kMaxRows = 720;

    /// The screen's height in pixels, which sets the floor (kMin, or lower on a tall screen), the ceiling (1, or
    /// kMaxRows on a tall screen) and, the first time, where an automatic scale starts (the ceiling).
    void setScreenHeight(int pixels);
    float floor() const { return floor_; }
    /// Fixed scale (1 keeps the full size); 0 chooses it from frame times. Clamped to [floor(), 1].
    void setFixed(float scale);
    bool automatic() const { return fixed_ <= 0.f; }
    /// The scale for the next frame, given how long the last display frame's work took (seconds, without any
    /// sleep that paced it; <= 0: unknown) and the frame rate the game aims for.
    float update(double busySeconds, int targetFps);
    float scale() const { return scale_; }
    /// The largest scale update() may return at this screen height: the ceiling, or the fixed scale.
    float largest() const { return automatic() ? ceiling_ : scale_; }

private:
    float floor_ = kMin;
    float ceiling_ = 1.f;
    float fixed_ = 0.f;
    float scale_ = 1.f;
    double average_ = 0.0;
    int sinceChange_ = 0;
    int slowRun_ = 0;
    bool started_ = false;  // the start scale has been set from the screen
};

}  // namespace engine
