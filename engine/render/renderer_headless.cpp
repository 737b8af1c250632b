/*
 * Texture sizes live in a cache by name, written by setTexture or filled by the first textureSize
 * request, so later requests read no file. Each render call resets the counts, then runs the
 * overlay drawers on the canvas and takes the quad count from what they recorded.
 */
#include "engine/render/renderer_headless.h"

#include "engine/app/log.h"
#include "engine/assets/asset_library.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_lists.h"
#include "engine/scene/scene.h"

namespace engine {

RendererHeadless::RendererHeadless(EngineContext& context)
    : context_(context), fonts_(context.assets), canvas_(*this, context.assets) {}

Vec2 RendererHeadless::textureSize(const std::string& name) {
    if (name.empty()) return {0.f, 0.f};
    auto it = sizes_.find(name);
    if (it != sizes_.end()) return it->second;
    Vec2 size{0.f};
    // A nine-slice picture has the whole picture's size, whatever its compact texture's is.
    if (const PictureSlice* s = context_.assets ? context_.assets->pictureSlice(name) : nullptr)
        return sizes_[name] = {float(s->width), float(s->height)};
    const auto path = context_.assets->contentPath(AssetKind::Texture, name);
    int w = 0, h = 0;
    if (!path.empty() && imageSize(path, w, h)) size = {float(w), float(h)};
    else logLine("render: texture \"" + name + "\" is not in the built content");
    // A miss is stored too, as {0, 0}, so a missing name asked for every frame is logged once.
    sizes_[name] = size;
    return size;
}

void RendererHeadless::setTexture(const std::string& name, const Image& image) {
    // Replaces any cached size, even a stored miss, so a size set by code wins over a picture
    // file's; the pixels are not kept.
    sizes_[name] = {float(image.width), float(image.height)};
}

void RendererHeadless::render(Scene& scene, float /*interpolation*/) {
    stats_ = {};
    if (auto* lists = scene.findSystem<RenderLists>()) {
        for (Camera* c : lists->cameras)
            if (c->isActiveAndEnabled()) ++stats_.cameras;
    }
    canvas_.begin({float(context_.screen.width), float(context_.screen.height)});
    if (auto* overlays = scene.findSystem<OverlayRegistry>()) overlays->drawAll(canvas_);
    stats_.overlayQuads = static_cast<int>(canvas_.draws().size());
}

}  // namespace engine
