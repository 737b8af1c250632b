#pragma once
// GPU textures by name: pictures of the built content loaded on first use, textures set by code, and the
// glyph atlas. A name that cannot be loaded logs one line and draws as plain white.
#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/assets/picture_slice.h"
#include "engine/render/image.h"
#include "engine/render/picture_coverage.h"
#include "engine/scene/math.h"

namespace engine {

class AssetLibrary;
class GlyphAtlas;

class GlTextures {
public:
    struct Texture {
        GLuint id = 0;
        int width = 0, height = 0;
        bool mipmapped = false;
        PictureCoverage coverage;  ///< worked out for pictures loaded for the screen (without mipmap levels)
        /// For the compact texture of a nine-slice picture (drawn as the quads that show it whole), its table.
        const PictureSlice* slice = nullptr;
        bool fromContent = false;  ///< loaded from the built content, so it can be let go and loaded again
        long lastUsed = 0;         ///< the frame it was last asked for
    };
    /// A picture of the content not drawn for this many frames is let go (loaded again when next drawn): the
    /// loading screen's panels, a street left behind and a closed menu's pictures do not stay in memory.
    static constexpr long kUnusedFrames = 1800;

    explicit GlTextures(const AssetLibrary& assets);
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    /// The texture (the white one for an empty or missing name), with mipmap levels for drawing at any size.
    const Texture& get(const std::string& name) { return get(name, true); }
    /// The same for a picture drawn on the screen, near its own size: without mipmap levels (a third less
    /// memory, and quicker to sample) unless the world has asked for it too.
    const Texture& getForScreen(const std::string& name) { return get(name, false); }
    /// Size in pixels; {0, 0} when missing. Reads only the picture's header when it is not loaded.
    Vec2 size(const std::string& name);
    void set(const std::string& name, const Image& image);
    GLuint white() const { return white_.id; }
    /// A soft round dot for particles without a texture.
    GLuint dot() const { return dot_.id; }
    /// The glyph atlas's texture, with the glyphs placed since the last call copied in.
    GLuint atlas(GlyphAtlas& atlas);
    /// Called before each frame is drawn (frames count up from 1): now and then lets go the content's pictures
    /// unused for kUnusedFrames.
    void beginFrame(long frame);

private:
    const Texture& get(const std::string& name, bool mipmaps);
    static Texture upload(const Image& image, bool repeat, bool mipmaps, GLuint reuse = 0);
    static Texture upload(const std::uint8_t* pixels, int width, int height, bool repeat, bool mipmaps, GLuint reuse);

    const AssetLibrary& assets_;
    std::unordered_map<std::string, Texture> byName_;  // id 0: missing
    std::unordered_map<std::string, Vec2> headerSizes_;  // pictures whose size was asked before they were drawn
    Texture white_, dot_, atlas_;
    unsigned atlasVersion_ = 0, atlasGeneration_ = 0;
    long frame_ = 0;
};

}  // namespace engine
