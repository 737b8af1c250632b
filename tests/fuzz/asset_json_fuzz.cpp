// Asset JSON as the game reads it: the first byte picks a scene, a template (screens are templates) or a clip;
// the rest is the file's text. Bad data must come back as a LoadError naming the place, nothing worse.
#include <nlohmann/json.hpp>

#include "engine/animation/animation_clip.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/json_fields.h"
#include "engine/scene/load_error.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static engine::AssetLibrary assets(STREET_ASSETS_DIR, STREET_CONTENT_DIR);
    static engine::EngineContext context = [] {
        engine::EngineContext c;
        c.assets = &assets;
        return c;
    }();
    const int kind = data[0] % 3;
    const auto json = nlohmann::json::parse(fuzz::text(data + 1, size - 1), nullptr, false);
    if (json.is_discarded()) return 0;  // the reader's own parse errors are tested apart
    try {
        if (kind == 2) {
            engine::AnimationClip::fromJson(json, "fuzz", "fuzz.json");
        } else {
            engine::Scene scratch(context, "fuzz");
            engine::LoadContext lc;
            lc.file = "fuzz.json";
            engine::SceneLoader::checkData(scratch, json, lc, kind == 0);
        }
    } catch (const engine::LoadError&) {
    }
    return 0;
}
