#pragma once
// The headless overlay canvas: draws nothing and remembers every call of the frame, so tests can ask what
// the UI drew, where, and with which texture, text and colour.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/render/overlay.h"
#include "engine/render/sliced_quads.h"

namespace engine {

class AssetLibrary;
class Renderer;

struct OverlayDraw {
    enum class Kind { Quad, Text } kind = Kind::Quad;
    Rect rect;
    std::string texture;  ///< quads
    std::string text;     ///< texts
    Color color;
    Rect uv{0, 0, 1, 1};
    float rotation = 0.f;
    TextStyle style;      ///< texts
    bool clipped = false; ///< drawn inside a clip rectangle
    Rect clip;            ///< that rectangle (pixels)
    /// A nine-slice picture's quads over its compact texture, as a drawing canvas draws them (none otherwise).
    std::array<SlicedQuad, 9> sliced{};
    int slicedCount = 0;
};

class OverlayCanvasRecording final : public OverlayCanvas {
public:
    /// With `assets`, a nine-slice picture's draw also records the quads that draw it.
    explicit OverlayCanvasRecording(Renderer& renderer, const AssetLibrary* assets = nullptr)
        : renderer_(renderer), assets_(assets) {}
    void begin(Vec2 screenSize);
    /// This frame's draws, in call order.
    std::span<const OverlayDraw> draws() const { return {draws_.data(), used_}; }

    Vec2 screenSize() const override { return screen_; }
    Vec2 textureSize(const std::string& texture) override;
    void drawQuad(const Rect& rect, const std::string& texture, const Color& color, const Rect& uv,
                  float rotationDegrees) override;
    void drawText(const Rect& rect, const std::string& text, const TextStyle& style) override;
    Vec2 measureText(const std::string& text, const TextStyle& style, float wrapWidth) override;
    void pushClip(const Rect& rect) override;
    void popClip() override;

private:
    /// The next record of the frame; records are reused from frame to frame, so their strings keep room.
    OverlayDraw& next();

    Renderer& renderer_;
    const AssetLibrary* assets_ = nullptr;
    std::size_t used_ = 0;
    Vec2 screen_{0.f};
    std::vector<OverlayDraw> draws_;
    std::vector<Rect> clips_;
};

/// Intersection of two pixel rectangles (empty when they do not overlap).
Rect intersectRects(const Rect& a, const Rect& b);

}  // namespace engine
