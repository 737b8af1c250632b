#pragma once
// Which quads of a sprite stream share a draw: a batch is a run of quads with one texture, blend mode and clip.
// Quads of the world keep their call order (they are depth-tested and sorted by their drawers). A quad of the
// screen overlay, whose pixel bounds are known, joins the latest batch of its state that nothing drawn since
// overlaps: drawing it earlier changes no pixel, and pictures and texts that do not overlap share draws.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/math.h"

namespace engine {

enum class SpriteBlend { Alpha, Additive, None };

struct SpriteState {
    unsigned texture = 0;
    SpriteBlend blend = SpriteBlend::Alpha;
    bool clipOn = false;
    Rect clip;  ///< pixels, when clipOn
    bool operator==(const SpriteState& o) const {
        return texture == o.texture && blend == o.blend && clipOn == o.clipOn && (!clipOn || clip == o.clip);
    }
};

class SpriteBatches {
public:
    struct Batch {
        SpriteState state;
        Rect bounds;            ///< pixels covered by its screen quads
        bool unbounded = false; ///< holds world quads: nothing is moved across it
        std::size_t first = 0;  ///< its first quad in draw order (set by drawOrder)
        std::size_t count = 0;
    };

    void clear();
    /// Starts a batch unless the last one has this state; the quads added next go there, in call order.
    void setState(const SpriteState& state);
    /// One more quad in the current batch (quads added before any state go nowhere).
    void addQuad();
    /// A screen quad covering `bounds` (pixels): into the latest batch of `state` that no later batch overlaps.
    void addScreenQuad(const SpriteState& state, const Rect& bounds);
    std::size_t quadCount() const { return quadBatch_.size(); }
    /// Whether any quad joined a batch other than the last, so quads are not drawn in the order they came.
    bool reordered() const { return reordered_; }
    /// Quad numbers (in the order they were added) in the order to draw them; fills in each batch's `first`.
    const std::vector<std::uint32_t>& drawOrder();
    const std::vector<Batch>& batches() const { return batches_; }

private:
    std::vector<Batch> batches_;
    std::vector<std::uint32_t> quadBatch_;  // each quad's batch
    std::vector<std::uint32_t> order_;
    bool reordered_ = false;
};

}  // namespace engine
