#include "engine/render/picture_coverage.h"

#include <algorithm>

namespace engine {

PictureCoverage pictureCoverage(const Image& image) {
    return pictureCoverage(image.pixels.data(), image.width, image.height);
}

PictureCoverage pictureCoverage(const std::uint8_t* pixels, int w, int h) {
    PictureCoverage c;
    if (!pixels || w <= 0 || h <= 0) return c;
    int x0 = w, x1 = -1, y0 = h, y1 = -1;
    bool opaque = true;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = pixels + std::size_t(y) * std::size_t(w) * 4;
        for (int x = 0; x < w; ++x) {
            const std::uint8_t a = row[x * 4 + 3];
            if (a != 255) opaque = false;
            if (a == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    c.opaque = opaque;
    if (x1 < 0) {
        c.empty = true;
        c.uv = {0, 0, 0, 0};
        return c;
    }
    // A linear sample reaches the texels within half a texel of it: keep a whole texel of margin round the
    // non-transparent ones. A side stays whole where the opposite edge has non-transparent texels, which the
    // wrapping sampler blends in there.
    const int left = x1 == w - 1 ? 0 : std::max(0, x0 - 1);
    const int right = x0 == 0 ? w : std::min(w, x1 + 2);
    const int top = y1 == h - 1 ? 0 : std::max(0, y0 - 1);       // rows counted from the top
    const int bottom = y0 == 0 ? h : std::min(h, y1 + 2);
    const float fw = float(w), fh = float(h);
    c.uv = {float(left) / fw, 1.f - float(bottom) / fh, float(right - left) / fw, float(bottom - top) / fh};
    return c;
}

bool trimToCoverage(const PictureCoverage& coverage, Rect& rect, Rect& uv) {
    if (coverage.empty) return false;
    const Rect& c = coverage.uv;
    const bool insidePicture =
        uv.width > 0 && uv.height > 0 && uv.x >= 0 && uv.y >= 0 && uv.x + uv.width <= 1 && uv.y + uv.height <= 1;
    if (!insidePicture || c == Rect{0, 0, 1, 1}) return true;
    const float u0 = std::max(uv.x, c.x), u1 = std::min(uv.x + uv.width, c.x + c.width);
    const float v0 = std::max(uv.y, c.y), v1 = std::min(uv.y + uv.height, c.y + c.height);
    if (u0 >= u1 || v0 >= v1) return false;
    const float sx = rect.width / uv.width, sy = rect.height / uv.height;
    rect = {rect.x + (u0 - uv.x) * sx, rect.y + (v0 - uv.y) * sy, (u1 - u0) * sx, (v1 - v0) * sy};
    uv = {u0, v0, u1 - u0, v1 - v0};
    return true;
}

}  // namespace engine
