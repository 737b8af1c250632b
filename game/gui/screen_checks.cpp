/*
 * Walks the template library and reports screens whose items could not enter, leave or draw as
 * authored. checkScreens() picks the templates that are screens, checkItem() examines each direct
 * child of such a root, and checkAnimation() looks at the timing values. Findings are appended to
 * the shared problem list with the template's file and a slash-separated path into its data.
 */
#include "game/gui/screen_checks.h"

#include <memory>

#include "engine/assets/asset_library.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/load_error.h"
#include "game/gui/gui_items_manager.h"

namespace game {

namespace {

using nlohmann::json;

bool isType(const json& component, const char* type) {
    return component.is_object() && component.value("type", std::string()) == type;
}

// Creates the component through the registry and tests it with a cast, so types derived from
// GUIItemsManager count as well, which comparing type names would miss. The probe object is freed
// on return.
bool isItemsManager(const json& component) {
    if (!component.is_object() || !component.contains("type") || !component["type"].is_string()) return false;
    std::unique_ptr<engine::Component> c = engine::ComponentRegistry::instance().create(component["type"].get<std::string>());
    return dynamic_cast<GUIItemsManager*>(c.get()) != nullptr;
}

void checkAnimation(const json& anim, const std::string& path, const std::string& file, engine::AssetProblems& problems) {
    for (const char* key : {"_duration", "_InitialStartDelay"}) {
        if (!anim.contains(key)) continue;
        const json& v = anim[key];
        // Zero passes, and so does a value that is not a number; only negative numbers are
        // reported here.
        if (v.is_number() && v.get<double>() < 0)
            problems.push_back({file, path + "/" + key, std::string(key) + " must not be negative"});
    }
}

void checkItem(const json& item, const std::string& path, const std::string& file, const engine::AssetLibrary& assets,
               engine::AssetProblems& problems) {
    if (!item.is_object() || item.contains("template")) return;  // nested templates are checked on their own
    const std::string name = item.value("name", std::string("?"));
    bool entry = false, exit = false;
    // Both branches yield a temporary, which the const reference keeps alive until the function
    // ends. An item without components therefore runs no loop and gets both reports below.
    const json& comps = item.contains("components") ? item["components"] : json::array();
    for (std::size_t i = 0; i < comps.size(); ++i) {
        const json& c = comps[i];
        // The path extends the item's own, for example /children/2/components/0.
        const std::string cpath = path + "/components/" + std::to_string(i);
        if (isType(c, "MenuItemEntryAnim")) {
            entry = true;
            checkAnimation(c, cpath, file, problems);
        } else if (isType(c, "MenuItemExitAnim")) {
            exit = true;
            checkAnimation(c, cpath, file, problems);
        } else if (isType(c, "GUIToggleButton") && c.contains("_TextureForState") && c["_TextureForState"].is_array()) {
            const json& textures = c["_TextureForState"];
            // Entries that are not strings are passed over, and t still counts them, so the
            // reported index matches the authored array.
            for (std::size_t t = 0; t < textures.size(); ++t)
                if (textures[t].is_string() && !assets.hasContent(engine::AssetKind::Texture, textures[t].get<std::string>()))
                    problems.push_back({file, cpath + "/_TextureForState/" + std::to_string(t),
                                        "missing texture \"" + textures[t].get<std::string>() + "\""});
        }
    }
    if (!entry)
        problems.push_back({file, path, "item \"" + name + "\" has no MenuItemEntryAnim: the screen would never settle"});
    if (!exit)
        problems.push_back({file, path, "item \"" + name + "\" has no MenuItemExitAnim: the screen would never leave"});
}

}  // namespace

void checkScreens(const engine::AssetLibrary& assets, engine::AssetProblems& problems) {
    for (const std::string& name : assets.templateNames()) {
        const std::string file = assets.templateFile(name);
        // A pointer, because the data is fetched inside the try block and read after it.
        const json* data = nullptr;
        try {
            data = &assets.templateData(name);
        } catch (const engine::LoadError&) {
            continue;  // the template check reports files that do not parse
        }
        if (!data->is_object() || !data->contains("components") || !(*data)["components"].is_array()) continue;
        bool screen = false;
        // Once one manager is found the short circuit stops further components from being created.
        for (const json& c : (*data)["components"]) screen = screen || isItemsManager(c);
        if (!screen || !data->contains("children") || !(*data)["children"].is_array()) continue;
        // Only direct children are treated as items; deeper objects are not visited.
        const json& children = (*data)["children"];
        for (std::size_t i = 0; i < children.size(); ++i)
            checkItem(children[i], "/children/" + std::to_string(i), file, assets, problems);
    }
}

ENGINE_ASSET_CHECK(screens, checkScreens);

}  // namespace game
