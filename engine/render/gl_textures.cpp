#include "engine/render/gl_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/app/log.h"
#include "engine/assets/asset_library.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/sliced_quads.h"

namespace engine {

GlTextures::GlTextures(const AssetLibrary& assets) : assets_(assets) {
    Image w;
    w.resize(1, 1);
    std::fill(w.pixels.begin(), w.pixels.end(), 255);
    white_ = upload(w, true, false);
    Image d;
    const int n = 64;
    d.resize(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp(1.f - r, 0.f, 1.f);
            std::uint8_t* p = &d.pixels[(std::size_t(y) * n + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = std::uint8_t(255.f * std::min(1.f, a * a * 1.6f));
        }
    dot_ = upload(d, false, true);
}

GlTextures::~GlTextures() {
    for (auto& [name, t] : byName_)
        if (t.id) glDeleteTextures(1, &t.id);
    for (GLuint id : {white_.id, dot_.id, atlas_.id})
        if (id) glDeleteTextures(1, &id);
}

namespace {
bool opaque(const std::uint8_t* pixels, int width, int height) {
    const std::size_t n = std::size_t(width) * height * 4;
    for (std::size_t i = 3; i < n; i += 4)
        if (pixels[i] != 255) return false;
    return true;
}

// One level of a picture, as RGBA8 or packed to 16 bits a pixel (5-6-5, for a picture without transparency).
void uploadLevel(int level, const std::uint8_t* pixels, int width, int height, bool packed,
                 std::vector<std::uint16_t>& scratch) {
    if (!packed) {
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        return;
    }
    scratch.resize(std::size_t(width) * height);
    const std::uint8_t* p = pixels;
    for (std::uint16_t& out : scratch) {
        const unsigned r = (p[0] * 31u + 127u) / 255u, g = (p[1] * 63u + 127u) / 255u, b = (p[2] * 31u + 127u) / 255u;
        out = std::uint16_t(r << 11 | g << 5 | b);
        p += 4;
    }
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGB565, width, height, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, scratch.data());
}
}  // namespace

GlTextures::Texture GlTextures::upload(const Image& image, bool repeat, bool mipmaps, GLuint reuse) {
    return upload(image.pixels.data(), image.width, image.height, repeat, mipmaps, reuse);
}

GlTextures::Texture GlTextures::upload(const std::uint8_t* pixels, int width, int height, bool repeat, bool mipmaps,
                                       GLuint reuse) {
    Texture t;
    t.id = reuse;
    if (!t.id) glGenTextures(1, &t.id);
    t.width = width;
    t.height = height;
    t.mipmapped = mipmaps;
    if (!mipmaps) t.coverage = pictureCoverage(pixels, width, height);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool packed = mipmaps && opaque(pixels, width, height);
    std::vector<std::uint16_t> scratch;
    uploadLevel(0, pixels, width, height, packed, scratch);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        // The smaller levels are made here rather than by the driver: a software rasteriser makes them by
        // compiling and running drawing programs, the largest part of starting up.
        int level = 0;
        Image smaller;
        for (int w = width, h = height; w > 1 || h > 1; w = smaller.width, h = smaller.height) {
            smaller = halfSize(level == 0 ? pixels : smaller.pixels.data(), w, h);
            uploadLevel(++level, smaller.pixels.data(), smaller.width, smaller.height, packed, scratch);
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return t;
}

const GlTextures::Texture& GlTextures::get(const std::string& name, bool mipmaps) {
    if (name.empty()) return white_;
    auto it = byName_.find(name);
    if (it != byName_.end() && (!it->second.id || it->second.mipmapped || !mipmaps)) {
        it->second.lastUsed = frame_;
        return it->second.id ? it->second : white_;
    }
    // Not loaded yet, or loaded for the screen and now wanted in the world: made again with its levels.
    Texture t;
    const auto path = assets_.contentPath(AssetKind::Texture, name);
    DecodedPixels picture;  // handed to the GPU as decoded, and let go at once
    std::string error;
    const bool loaded = !path.empty() && loadPixels(path, picture, &error);
    // A nine-slice picture's file is its compact texture, unless it is not the one the manifest describes.
    const PictureSlice* slice = loaded ? assets_.pictureSlice(name) : nullptr;
    if (slice && (picture.width != slice->compactWidth() || picture.height != slice->compactHeight())) slice = nullptr;
    if (slice && mipmaps) {
        t = upload(wholeFromCompact(*slice, picture.pixels.get()), true, true,  // a nine-slice picture in the world
                   it != byName_.end() ? it->second.id : 0);
    } else if (loaded) {
        t = upload(picture.pixels.get(), picture.width, picture.height, true, mipmaps,
                   it != byName_.end() ? it->second.id : 0);
        t.slice = slice;
    } else
        logLine("render: texture \"" + name + "\" " + (path.empty() ? std::string("is not in the built content") : error));
    if (loaded) {
        t.fromContent = true;
        t.lastUsed = frame_;
    }
    if (it == byName_.end()) it = byName_.emplace(name, t).first;
    else if (t.id) it->second = t;
    return it->second.id ? it->second : white_;
}

Vec2 GlTextures::size(const std::string& name) {
    if (name.empty()) return {0.f, 0.f};
    // A nine-slice picture has the whole picture's size, whatever its compact texture's is.
    if (const PictureSlice* s = assets_.pictureSlice(name)) return {float(s->width), float(s->height)};
    if (auto it = byName_.find(name); it != byName_.end())
        return it->second.id ? Vec2(float(it->second.width), float(it->second.height)) : Vec2(0.f);
    // Asking a picture's size does not load it: only the file's header is read.
    if (auto it = headerSizes_.find(name); it != headerSizes_.end()) return it->second;
    int w = 0, h = 0;
    const auto path = assets_.contentPath(AssetKind::Texture, name);
    if (!path.empty() && imageSize(path, w, h) && w > 0 && h > 0)
        return headerSizes_.emplace(name, Vec2(float(w), float(h))).first->second;
    const Texture& t = get(name);  // says what is wrong, once
    return t.id == white_.id ? Vec2(0.f) : Vec2(float(t.width), float(t.height));
}

void GlTextures::set(const std::string& name, const Image& image) {
    if (image.empty()) return;
    auto it = byName_.find(name);
    const GLuint reuse = it != byName_.end() ? it->second.id : 0;
    byName_[name] = upload(image, true, true, reuse);
}

void GlTextures::beginFrame(long frame) {
    frame_ = frame;
    if (frame % 300 != 0) return;
    for (auto it = byName_.begin(); it != byName_.end();) {
        const Texture& t = it->second;
        if (t.id && t.fromContent && frame - t.lastUsed >= kUnusedFrames) {
            glDeleteTextures(1, &t.id);
            it = byName_.erase(it);  // its size stays known from the header, read again if asked
        } else {
            ++it;
        }
    }
}

GLuint GlTextures::atlas(GlyphAtlas& a) {
    if (atlasVersion_ == a.version()) return atlas_.id;
    atlasVersion_ = a.version();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!atlas_.id || atlasGeneration_ != a.generation()) {
        // Made again, all zeros, for each start-over; the glyphs then come in as patches.
        if (!atlas_.id) glGenTextures(1, &atlas_.id);
        atlasGeneration_ = a.generation();
        atlas_.width = atlas_.height = a.size();
        glBindTexture(GL_TEXTURE_2D, atlas_.id);
#if defined(__EMSCRIPTEN__)
        // WebGL has no swizzles: white with the coverage as alpha, four bytes a pixel. A texture made without
        // data is all zeros there.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, a.size(), a.size(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
#else
        // One byte a pixel, sampled as white with the coverage as alpha.
        const std::vector<std::uint8_t> zeros(std::size_t(a.size()) * a.size(), 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, a.size(), a.size(), 0, GL_RED, GL_UNSIGNED_BYTE, zeros.data());
        const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
#endif
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    } else {
        glBindTexture(GL_TEXTURE_2D, atlas_.id);
    }
    for (const GlyphAtlas::Patch& p : a.takePatches()) {
#if defined(__EMSCRIPTEN__)
        std::vector<std::uint8_t> white(p.coverage.size() * 4, 255);
        for (std::size_t i = 0; i < p.coverage.size(); ++i) white[i * 4 + 3] = p.coverage[i];
        glTexSubImage2D(GL_TEXTURE_2D, 0, p.x, p.y, p.width, p.height, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
#else
        glTexSubImage2D(GL_TEXTURE_2D, 0, p.x, p.y, p.width, p.height, GL_RED, GL_UNSIGNED_BYTE, p.coverage.data());
#endif
    }
    return atlas_.id;
}

}  // namespace engine
