#pragma once
// Builds object trees from JSON scenes and templates, and deep-copies live trees, through fields().
// Object data: {"name", "tag", "layer" (number or name), "active", "transform": {"position", "rotation"
// (Euler degrees), "scale" (number or [x,y,z])}, "components": [{"type": "...", <fields>...}], "children": [...]}
// or a nested template: {"template": "Name", <overrides of name/tag/layer/active/transform>, "children": [...]}.
// A scene file: {"objects": [...]} (optionally "name", "description").
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/json_fields.h"

namespace engine {

class Scene;

class SceneLoader {
public:
    /// Loads assets/scenes/<name>.json into the scene. Throws LoadError naming the file and JSON path.
    static void loadScene(Scene& scene, const std::string& sceneName);
    static void loadSceneData(Scene& scene, const nlohmann::json& data, const std::string& file);
    /// Builds one template's tree under `parent`; everything exists and every reference is resolved before
    /// any awake runs. On error nothing of the tree remains.
    static SceneObject& buildTemplate(Scene& scene, const nlohmann::json& data, const std::string& file,
                                      const std::string& templateName, SceneObject* parent);
    static SceneObject& copyTree(Scene& scene, const SceneObject& original, SceneObject* parent);
    /// Reads a component's fields from JSON data; references are left in ctx.refs for the caller.
    static void readComponent(Component& c, const nlohmann::json& data, const std::string& path, LoadContext& ctx);
    /// Builds scene data (isScene) or template data without running any hook, then removes it again: for the
    /// asset checker. References from the scene root inside templates are not checked (they name scene objects).
    static void checkData(Scene& scene, const nlohmann::json& data, LoadContext& ctx, bool isScene);
    /// Resolves the references collected while loading (throws LoadError on a dangling one).
    static void resolveReferences(Scene& scene, LoadContext& ctx);
};

}  // namespace engine
