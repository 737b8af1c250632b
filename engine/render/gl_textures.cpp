#include "engine/render/gl_textures.h"

#include <algorithm>
#include <cmath>

#include "engine/app/log.h"
#include "engine/assets/asset_library.h"
#include "engine/render/glyph_atlas.h"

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

GlTextures::Texture GlTextures::upload(const Image& image, bool repeat, bool mipmaps, GLuint reuse) {
    Texture t;
    t.id = reuse;
    if (!t.id) glGenTextures(1, &t.id);
    t.width = image.width;
    t.height = image.height;
    t.mipmapped = mipmaps;
    if (!mipmaps) t.coverage = pictureCoverage(image);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        // The smaller levels are made here rather than by the driver: a software rasteriser makes them by
        // compiling and running drawing programs, the largest part of starting up.
        int level = 0;
        Image smaller;
        for (const Image* above = &image; above->width > 1 || above->height > 1; above = &smaller) {
            smaller = halfSize(*above);
            glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, smaller.width, smaller.height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, smaller.pixels.data());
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
    if (it != byName_.end() && (!it->second.id || it->second.mipmapped || !mipmaps))
        return it->second.id ? it->second : white_;
    // Not loaded yet, or loaded for the screen and now wanted in the world: made again with its levels.
    Texture t;
    const auto path = assets_.contentPath(AssetKind::Texture, name);
    Image image;
    std::string error;
    if (!path.empty() && loadImage(path, image, &error))
        t = upload(image, true, mipmaps, it != byName_.end() ? it->second.id : 0);
    else
        logLine("render: texture \"" + name + "\" " + (path.empty() ? std::string("is not in the built content") : error));
    if (it == byName_.end()) it = byName_.emplace(name, t).first;
    else if (t.id) it->second = t;
    return it->second.id ? it->second : white_;
}

Vec2 GlTextures::size(const std::string& name) {
    if (name.empty()) return {0.f, 0.f};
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

GLuint GlTextures::atlas(const GlyphAtlas& a) {
    if (atlasVersion_ != a.version()) {
        if (!atlas_.id) glGenTextures(1, &atlas_.id);
        atlas_.width = atlas_.height = a.size();
        glBindTexture(GL_TEXTURE_2D, atlas_.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
#if defined(__EMSCRIPTEN__)
        // WebGL has no swizzles: white with the coverage as alpha, four bytes a pixel.
        Image white;
        white.resize(a.size(), a.size());
        for (std::size_t i = 0; i < a.coverage().size(); ++i) {
            std::uint8_t* p = &white.pixels[i * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = a.coverage()[i];
        }
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, a.size(), a.size(), 0, GL_RGBA, GL_UNSIGNED_BYTE, white.pixels.data());
#else
        // One byte a pixel, sampled as white with the coverage as alpha.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, a.size(), a.size(), 0, GL_RED, GL_UNSIGNED_BYTE, a.coverage().data());
        const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
#endif
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        atlasVersion_ = a.version();
    }
    return atlas_.id;
}

}  // namespace engine
