#include "engine/render/sprite_batches.h"

#include <algorithm>

namespace engine {

namespace {
// Strictly overlapping: rectangles that only touch cover no pixel in common.
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

Rect unite(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// How far back a quad looks for a batch to join: the overlay has a few dozen batches at the most, and a batch
// far back is rarely free of everything drawn since.
constexpr std::size_t kLookBack = 16;
}  // namespace

void SpriteBatches::clear() {
    batches_.clear();
    quadBatch_.clear();
    reordered_ = false;
}

void SpriteBatches::setState(const SpriteState& state) {
    if (!batches_.empty()) {
        Batch& b = batches_.back();
        if (b.state == state) {
            b.unbounded = true;
            return;
        }
        if (b.count == 0) batches_.pop_back();
    }
    Batch b;
    b.state = state;
    b.unbounded = true;
    batches_.push_back(b);
}

void SpriteBatches::addQuad() {
    if (batches_.empty()) return;
    ++batches_.back().count;
    quadBatch_.push_back(std::uint32_t(batches_.size() - 1));
}

void SpriteBatches::addScreenQuad(const SpriteState& state, const Rect& bounds) {
    std::size_t join = batches_.size();
    for (std::size_t k = batches_.size(), steps = 0; k-- > 0 && steps < kLookBack; ++steps) {
        const Batch& b = batches_[k];
        if (b.state == state && !b.unbounded) {
            join = k;
            break;
        }
        if (b.unbounded || (b.count > 0 && overlap(b.bounds, bounds))) break;
    }
    if (join == batches_.size()) {
        if (!batches_.empty() && batches_.back().count == 0) batches_.pop_back();
        join = batches_.size();
        Batch b;
        b.state = state;
        b.bounds = bounds;
        batches_.push_back(b);
    } else {
        Batch& b = batches_[join];
        b.bounds = b.count > 0 ? unite(b.bounds, bounds) : bounds;
        if (join + 1 != batches_.size()) reordered_ = true;
    }
    ++batches_[join].count;
    quadBatch_.push_back(std::uint32_t(join));
}

const std::vector<std::uint32_t>& SpriteBatches::drawOrder() {
    std::size_t first = 0;
    for (Batch& b : batches_) {
        b.first = first;
        first += b.count;
    }
    order_.resize(quadBatch_.size());
    if (!reordered_) {
        for (std::size_t q = 0; q < order_.size(); ++q) order_[q] = std::uint32_t(q);
        return order_;
    }
    // Quads of each batch in the order they came, batch after batch.
    for (Batch& b : batches_) b.count = 0;
    for (std::size_t q = 0; q < quadBatch_.size(); ++q) {
        Batch& b = batches_[quadBatch_[q]];
        order_[b.first + b.count++] = std::uint32_t(q);
    }
    return order_;
}

}  // namespace engine
