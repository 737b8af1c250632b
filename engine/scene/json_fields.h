#pragma once
// Fields visitors over JSON: the reader loads data into components and structs (errors name the file and the
// JSON path), the writer turns live data back into JSON (copies, the inspector, tests).
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/fields.h"

namespace engine {

class AssetLibrary;

/// What a load run shares across the readers of one file.
struct LoadContext {
    std::string file;
    const AssetLibrary* assets = nullptr;
    /// References wait until the whole tree exists.
    struct PendingRef {
        RefSlot slot;
        nlohmann::json descriptor;
        std::string path;
        SceneObject* scopeRoot;
    };
    std::vector<PendingRef> refs;
    SceneObject* scopeRoot = nullptr;
    /// Every asset name a field names (the checker proves they exist).
    std::function<void(AssetKind, const std::string& name, const std::string& path)> onAsset;
    /// For copies: maps an object of the original tree to its copy (others map to themselves).
    std::function<SceneObject*(SceneObject*)> remap;
    /// Checking a template alone: references from the scene root cannot be resolved and are skipped.
    bool skipRootRefs = false;
};

class JsonFieldReader final : public Fields {
public:
    /// `node` must outlive the reader. `path` is the JSON path of node inside the file.
    JsonFieldReader(const nlohmann::json& node, std::string path, LoadContext& ctx,
                    std::vector<std::string> ignoredKeys = {"type"});
    bool reading() const override { return true; }
    /// Fails on keys of the node that no field consumed.
    void checkUnknown() const;

protected:
    void value(const char* n, bool& v) override;
    void value(const char* n, int& v) override;
    void value(const char* n, float& v) override;
    void value(const char* n, double& v) override;
    void value(const char* n, Vec2& v) override;
    void value(const char* n, Vec3& v) override;
    void value(const char* n, Vec4& v) override;
    void value(const char* n, Quat& v) override;
    void value(const char* n, Color& v) override;
    void value(const char* n, Rect& v) override;
    void text(const char* n, std::string& v, AssetKind kind) override;
    void templateRef(const char* n, TemplateRef& v) override;
    void enumeration(const char* n, int& v, std::span<const char* const> names) override;
    void reference(const char* n, RefSlot& slot) override;
    void list(const char* n, ListSlot& slot) override;
    void structure(const char* n, const std::function<void(Fields&)>& visit) override;

private:
    const nlohmann::json* take(const char* n, std::string& path);
    [[noreturn]] void fail(const std::string& path, const std::string& problem) const;
    template <int N> void floats(const char* n, float* out, const char* what);

    const nlohmann::json& node_;
    std::string path_;
    LoadContext& ctx_;
    std::vector<std::string> consumed_;
    std::vector<std::string> ignored_;
};

class JsonFieldWriter final : public Fields {
public:
    /// `forCopy`: references are written as in-memory object identities instead of paths.
    explicit JsonFieldWriter(bool forCopy = false) : forCopy_(forCopy) {}
    bool reading() const override { return false; }
    nlohmann::json& result() { return out_; }

protected:
    void value(const char* n, bool& v) override { put(n, v); }
    void value(const char* n, int& v) override { put(n, v); }
    void value(const char* n, float& v) override { put(n, v); }
    void value(const char* n, double& v) override { put(n, v); }
    void value(const char* n, Vec2& v) override { put(n, nlohmann::json::array({v.x, v.y})); }
    void value(const char* n, Vec3& v) override { put(n, nlohmann::json::array({v.x, v.y, v.z})); }
    void value(const char* n, Vec4& v) override { put(n, nlohmann::json::array({v.x, v.y, v.z, v.w})); }
    void value(const char* n, Quat& v) override;
    void value(const char* n, Color& v) override { put(n, nlohmann::json::array({v.r, v.g, v.b, v.a})); }
    void value(const char* n, Rect& v) override { put(n, nlohmann::json::array({v.x, v.y, v.width, v.height})); }
    void text(const char* n, std::string& v, AssetKind) override { put(n, v); }
    void templateRef(const char* n, TemplateRef& v) override;
    void enumeration(const char* n, int& v, std::span<const char* const> names) override;
    void reference(const char* n, RefSlot& slot) override;
    void list(const char* n, ListSlot& slot) override;
    void structure(const char* n, const std::function<void(Fields&)>& visit) override;

private:
    void put(const char* n, nlohmann::json v);
    nlohmann::json out_ = nlohmann::json::object();
    bool forCopy_;
};

}  // namespace engine
