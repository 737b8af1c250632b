#pragma once
// The OpenGL overlay canvas: screen-space quads and texts collected into one sprite stream and drawn in pixel
// coordinates after every camera. What cannot change a pixel is left out (transparent colours, transparent margins
// of pictures, what lies outside the screen or the clip, what an opaque picture over the whole screen hides);
// opaque pictures draw without blending; quads that do not overlap what came between share draws.
#include <string>
#include <vector>

#include "engine/render/gl_sprite_stream.h"
#include "engine/render/gl_textures.h"
#include "engine/render/overlay.h"
#include "engine/render/text_quads.h"

namespace engine {

class GlyphAtlas;
class FontLibrary;

class OverlayCanvasGl final : public OverlayCanvas {
public:
    OverlayCanvasGl(GlTextures& textures, GlyphAtlas& atlas, FontLibrary& fonts)
        : textures_(textures), atlas_(atlas), fonts_(fonts) {}

    void begin(Vec2 screenSize);
    /// Draws what was collected (the sprite program must be bound with a pixel projection). Returns draw calls.
    int finish();
    std::size_t quadCount() const { return stream_.quadCount(); }

    Vec2 screenSize() const override { return screen_; }
    Vec2 textureSize(const std::string& texture) override;
    void drawQuad(const Rect& rect, const std::string& texture, const Color& color, const Rect& uv,
                  float rotationDegrees) override;
    void drawText(const Rect& rect, const std::string& text, const TextStyle& style) override;
    Vec2 measureText(const std::string& text, const TextStyle& style, float wrapWidth) override;
    void pushClip(const Rect& rect) override;
    void popClip() override;

private:
    /// Laid-out texts of recent frames, relative to their rectangle's corner (outlined texts draw the same
    /// layout nine times; HUD texts repeat every frame), so steady frames lay nothing out again.
    struct CachedText {
        const Font* font = nullptr;
        std::string text;
        float pixelSize = 0, lineSpacing = 0, width = 0, height = 0;
        TextAnchor anchor = TextAnchor::MiddleCenter;
        bool wrap = false;
        unsigned generation = 0;
        long lastUsed = 0;
        std::vector<TextQuad> quads;
    };
    const std::vector<TextQuad>& textQuads(const Font& font, const std::string& text, const TextStyle& style, Vec2 size);
    SpriteState state(unsigned texture, SpriteBlend blend) const;
    /// One quad of a picture: trimmed to where it draws anything, turned about the centre of `whole` (the
    /// rectangle the whole picture fills), left out where it cannot reach the screen.
    void drawPicturePart(const GlTextures::Texture& tex, const Rect& rect, const Color& color, const Rect& uv,
                         float rotationDegrees, const Rect& whole);
    /// Whether anything inside `bounds` (pixels) can reach the screen through the clip.
    bool shown(const Rect& bounds) const;

    GlTextures& textures_;
    GlyphAtlas& atlas_;
    FontLibrary& fonts_;
    GlSpriteStream stream_;
    Vec2 screen_{0.f};
    std::vector<Rect> clips_;
    std::vector<CachedText> cache_;
    std::vector<GlyphPlace> places_;
    long frame_ = 0;
};

}  // namespace engine
