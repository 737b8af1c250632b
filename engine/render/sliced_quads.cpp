#include "engine/render/sliced_quads.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

/// Along one side: a stretch of the rectangle (fractions t0..t1) and the compact texel coordinates at its ends.
struct Span {
    float t0, t1, c0, c1;
};

/// One side of the picture: `whole` texels, borders `low` (from coordinate 0) and `high`, `middle` texels kept.
struct Side {
    int whole, low, high, middle;
    /// The three bands in whole-picture texels: the low border and half a texel of the middle, the middle, and
    /// half a texel of the middle with the high border.
    float cut0() const { return float(low) + 0.5f; }
    float cut1() const { return float(whole - high) - 0.5f; }
    float toCompact(int band, float u) const {
        if (band == 0) return u;
        if (band == 2) return u - float(whole - low - high - middle);
        const float span = cut1() - cut0();
        const float kept = float(middle - 1);
        return cut0() + (span > 0 ? (u - cut0()) * kept / span : 0.f);
    }
};

/// The spans of a side for whole-picture coordinates a (at t = 0) to b (at t = 1), in order of t.
int spans(const Side& side, float a, float b, std::array<Span, 3>& out) {
    if (side.middle == 0 || a == b) {  // that side is kept whole, or the part is a single line of texels
        const int band = side.middle == 0 ? 0 : a < side.cut0() ? 0 : a > side.cut1() ? 2 : 1;
        out[0] = {0.f, 1.f, side.toCompact(band, a), side.toCompact(band, b)};
        return 1;
    }
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float lo[3] = {-inf, side.cut0(), side.cut1()}, hi[3] = {side.cut0(), side.cut1(), inf};
    const float u0 = std::min(a, b), u1 = std::max(a, b);
    int n = 0;
    for (int band = 0; band < 3; ++band) {
        const float from = std::max(u0, lo[band]), to = std::min(u1, hi[band]);
        if (!(from < to)) continue;
        // The ends in t: a band edge inside the part is the same t for both neighbours, so the quads meet exactly.
        float ta = from == a ? 0.f : from == b ? 1.f : (from - a) / (b - a);
        float tb = to == a ? 0.f : to == b ? 1.f : (to - a) / (b - a);
        float ua = from, ub = to;
        if (ta > tb) {
            std::swap(ta, tb);
            std::swap(ua, ub);
        }
        out[n++] = {ta, tb, side.toCompact(band, ua), side.toCompact(band, ub)};
    }
    std::sort(out.begin(), out.begin() + n, [](const Span& x, const Span& y) { return x.t0 < y.t0; });
    return n;
}

}  // namespace

int slicedQuads(const PictureSlice& slice, const Rect& rect, const Rect& uv, std::array<SlicedQuad, 9>& out) {
    if (rect.width == 0 || rect.height == 0 || slice.width <= 0 || slice.height <= 0) return 0;
    // Down the picture the coordinates run from its bottom, so the bottom border is the low one.
    const Side across{slice.width, slice.left, slice.right, slice.middleWidth()};
    const Side down{slice.height, slice.bottom, slice.top, slice.middleHeight()};
    std::array<Span, 3> xs, ys;
    const int nx = spans(across, uv.x * float(slice.width), (uv.x + uv.width) * float(slice.width), xs);
    const int ny = spans(down, uv.y * float(slice.height), (uv.y + uv.height) * float(slice.height), ys);
    const float cw = float(slice.compactWidth()), ch = float(slice.compactHeight());
    int n = 0;
    for (int j = 0; j < ny; ++j) {
        const Span& y = ys[j];
        const float y0 = rect.y + y.t0 * rect.height, y1 = y.t1 == 1.f ? rect.y + rect.height : rect.y + y.t1 * rect.height;
        for (int i = 0; i < nx; ++i) {
            const Span& x = xs[i];
            const float x0 = rect.x + x.t0 * rect.width, x1 = x.t1 == 1.f ? rect.x + rect.width : rect.x + x.t1 * rect.width;
            out[n++] = {{x0, y0, x1 - x0, y1 - y0}, {x.c0 / cw, y.c0 / ch, (x.c1 - x.c0) / cw, (y.c1 - y.c0) / ch}};
        }
    }
    return n;
}

Image wholeFromCompact(const PictureSlice& s, const std::uint8_t* compact) {
    Image whole;
    whole.resize(s.width, s.height);
    const int cw = s.compactWidth();
    // Whole-picture texel to compact texel along one side: the borders as they are, the middle from its first kept
    // texel (they are all alike).
    auto map = [](int i, int whole, int low, int high, int middle) {
        return i < low ? i : i >= whole - high ? i - (whole - low - high - middle) : low;
    };
    for (int y = 0; y < s.height; ++y) {
        const int cy = map(y, s.height, s.top, s.bottom, s.middleHeight());
        for (int x = 0; x < s.width; ++x) {
            const int cx = map(x, s.width, s.left, s.right, s.middleWidth());
            const std::uint8_t* from = compact + (std::size_t(cy) * cw + cx) * 4;
            std::copy(from, from + 4, &whole.pixels[(std::size_t(y) * s.width + x) * 4]);
        }
    }
    return whole;
}

}  // namespace engine
