// The asset check for the India street template: the street controller reads entry 0 of each reward list
// (entries 0 and 1 for the welcome gate) and finds its parts by name, so a street missing one would lose a
// reward or a chain without a word at play time. Each gap is reported with the file and the JSON path.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_checks.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/load_error.h"

using nlohmann::json;

namespace game {

namespace {

// Looks at direct children only and returns the first match, or nullptr when there is no children
// array. The pointer leads into `o` itself, so it is good only as long as that JSON stays alive
// and unchanged.
const json* childNamed(const json& o, const std::string& name) {
    if (auto kids = o.find("children"); kids != o.end() && kids->is_array())
        for (const json& k : *kids)
            if (k.is_object() && k.value("name", std::string()) == name) return &k;
    return nullptr;
}

// Searches the whole tree below `o`, the direct children before the deeper levels; the name of `o`
// itself is not tested.
bool holdsNamed(const json& o, const std::string& name) {
    if (childNamed(o, name)) return true;
    if (auto kids = o.find("children"); kids != o.end() && kids->is_array())
        for (const json& k : *kids)
            if (k.is_object() && holdsNamed(k, name)) return true;
    return false;
}

// `at` is the JSON path of the handler component, so list and template gaps are reported beneath
// it, while absent scene objects are reported against the root's children.
void checkStreet(const json& root, const json& handler, const std::string& file, const std::string& at,
                 engine::AssetProblems& problems) {
    struct List {
        const char* key;
        std::size_t least;
    };
    // The welcome gate needs two entries in both of its lists because GenerateWelcomeBoardBonus
    // pairs kind 0 with point 0 and kind 1 with point 1. The ferris wheel lists are left out, as
    // the wheel releases no reward.
    const List lists[] = {{"CounterGenerationClass", 1}, {"PaniPooriGenerationClass", 1}, {"ColombusGenerationClass", 1},
                          {"TrainGenerationClass", 1},   {"WelcomeBoardGenerationClass", 2}, {"_CounterBonus", 1},
                          {"_PaniPooriBonus", 1},        {"_ColombusBonus", 1},         {"TrainBonus", 1},
                          {"WelcomeBoardBonus", 2}};
    for (const List& l : lists) {
        auto it = handler.find(l.key);
        // An absent key or a value that is not an array counts as 0 entries and gets the same
        // message as a list that is too short.
        const std::size_t n = it != handler.end() && it->is_array() ? it->size() : 0;
        if (n < l.least)
            problems.push_back({file, at + "/" + l.key,
                                "the street releases its rewards from the first " + std::to_string(l.least) +
                                    (l.least == 1 ? " entry" : " entries") + " of this list: give at least " +
                                    std::to_string(l.least)});
    }
    // Only the presence of the key is tested here, not what it refers to.
    for (const char* key : {"_TrainTemplate", "_ChopperTemplate"})
        if (!handler.contains(key))
            problems.push_back({file, at + "/" + key, "missing: the street brings this template into play"});

    auto missing = [&](const std::string& path, const std::string& what) {
        problems.push_back({file, path, "missing: the street needs " + what});
    };
    const json* gate = childNamed(root, "entrance_1");
    // The sign may sit at any depth under the gate. With the gate itself absent, only the gate is
    // reported.
    if (!gate) missing("/children", "a child \"entrance_1\" (the welcome gate)");
    else if (!holdsNamed(*gate, "Point001")) missing("/children", "\"Point001\" (the welcome sign) under \"entrance_1\"");
    if (!childNamed(root, "ToRotation")) missing("/children", "a child \"ToRotation\" (where the train turns to)");
    const json* hoarding = childNamed(root, "hoarding");
    if (!hoarding) missing("/children", "a child \"hoarding\" with the boxes \"Object068\" to \"Object070\"");
    else
        for (const char* box : {"Object068", "Object069", "Object070"})
            if (!childNamed(*hoarding, box)) missing("/children", std::string("\"") + box + "\" under \"hoarding\"");
    if (!holdsNamed(root, "HeliPath")) missing("/children", "the helicopter's path \"HeliPath\"");
}

}  // namespace

// Goes through every template and checks each IndiaStreetHandler among the components of its root;
// handlers on child objects are not looked for.
ENGINE_ASSET_CHECK(india_street, [](const engine::AssetLibrary& assets, engine::AssetProblems& problems) {
    for (const std::string& name : assets.templateNames()) {
        const json* root = nullptr;
        try {
            root = &assets.templateData(name);
        } catch (const engine::LoadError&) {
            continue;  // the template check reports it
        }
        if (!root->is_object()) continue;
        auto comps = root->find("components");
        if (comps == root->end() || !comps->is_array()) continue;
        for (std::size_t i = 0; i < comps->size(); ++i) {
            const json& c = (*comps)[i];
            // The index makes the path exact: a short TrainBonus in the third component is
            // reported at /components/2/TrainBonus.
            if (c.is_object() && c.value("type", std::string()) == "IndiaStreetHandler")
                checkStreet(*root, c, assets.templateFile(name), "/components/" + std::to_string(i), problems);
        }
    }
});

}  // namespace game
