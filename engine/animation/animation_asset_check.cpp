// asset-check rules for clips: every clip file parses (known fields, keys in time order, good values), every
// clip an Animation lists exists, and every track path of those clips names an object under the Animation in
// the template or scene that holds it (nested templates expanded, as the loader builds them).
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "engine/animation/animation_clip.h"
#include "engine/assets/asset_checks.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/load_error.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace engine {

namespace {

// Finds clip files that do not parse, listed clips that do not exist and tracks whose path leads
// to no object. checkClips parses the clip files first, then expands each template and scene
// object into a Node tree and lets one Checker walk it. At each Animation the Checker loads the
// named clips and follows their track paths from the owning node. An AnimationDecl only points at
// its JSON, so that JSON must outlive the walk.
struct AnimationDecl {
    const json* data;
    std::string file, path;
};

/// The shape of an object tree as the loader would build it: names, children and Animation components.
struct Node {
    // The name a node keeps when neither its JSON nor its template gives one; track paths are
    // matched against it.
    std::string name = "GameObject";
    std::vector<Node> children;
    std::vector<AnimationDecl> animations;
};

// Declared ahead because addChildren and expand call each other.
Node expand(const AssetLibrary& assets, const json& j, const std::string& file, const std::string& path, int depth);

// Appends the children listed in j after those n already has from a template. Each index goes into
// the JSON path, so the second child of a scene's first object becomes "/objects/0/children/1".
void addChildren(const AssetLibrary& assets, Node& n, const json& j, const std::string& file, const std::string& path, int depth) {
    auto it = j.find("children");
    if (it == j.end() || !it->is_array()) return;
    for (std::size_t i = 0; i < it->size(); ++i)
        n.children.push_back(expand(assets, (*it)[i], file, path + "/children/" + std::to_string(i), depth + 1));
}

Node expand(const AssetLibrary& assets, const json& j, const std::string& file, const std::string& path, int depth) {
    Node n;
    // Each step into a child or template adds one to depth, so a template that contains itself
    // stops here instead of recursing without end.
    if (depth > 64 || !j.is_object()) return n;  // the loader's own check reports these
    if (auto t = j.find("template"); t != j.end()) {
        if (t->is_string() && assets.hasTemplate(t->get<std::string>())) {
            const std::string name = t->get<std::string>();
            try {
                // File and path start afresh at the template, so a problem inside it points at the
                // template's own file, not at the place that uses it. If reading throws, n stays a
                // default node and the name and children below are still applied.
                n = expand(assets, assets.templateData(name), assets.templateFile(name), "", depth + 1);
            } catch (const LoadError&) {
            }
        }
    } else if (auto c = j.find("components"); c != j.end() && c->is_array()) {
        for (std::size_t i = 0; i < c->size(); ++i) {
            const json& cj = (*c)[i];
            if (cj.is_object() && cj.value("type", json()) == "Animation")
                n.animations.push_back({&cj, file, path + "/components/" + std::to_string(i)});
        }
    }
    // Comes after the template is expanded, so a name given where the template is used replaces
    // the template's own. Track paths have to match the replaced name.
    if (auto nm = j.find("name"); nm != j.end() && nm->is_string()) n.name = nm->get<std::string>();
    addChildren(assets, n, j, file, path, depth);
    return n;
}

// Follows child names from n: "Arm/Hand" takes the first child called "Arm", then its first child
// called "Hand". An empty path is n itself, and a part without a match gives null. The result
// points into n's tree.
const Node* findPath(const Node& n, const std::string& path) {
    if (path.empty()) return &n;
    const Node* at = &n;
    std::size_t pos = 0;
    // pos may equal the size after a trailing slash: "Arm/" goes on to look for a child with an
    // empty name under "Arm".
    while (at && pos <= path.size()) {
        const std::size_t slash = path.find('/', pos);
        const std::string part = path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        const Node* next = nullptr;
        for (auto& c : at->children)
            if (c.name == part) {
                next = &c;
                break;
            }
        at = next;
        if (slash == std::string::npos) break;
        pos = slash + 1;
    }
    return at;
}

// One instance serves all templates and scenes, so its clip cache and its set of reported problems
// carry over from one tree to the next.
struct Checker {
    const AssetLibrary& assets;
    AssetProblems& problems;
    std::map<std::string, std::shared_ptr<const AnimationClip>> clips;  // null: missing or broken
    std::set<std::tuple<std::string, std::string, std::string, std::string>> reported;

    std::shared_ptr<const AnimationClip> clip(const std::string& name) {
        if (auto it = clips.find(name); it != clips.end()) return it->second;
        std::shared_ptr<const AnimationClip> c;
        if (assets.hasJsonAsset("clips", name)) {
            try {
                c = AnimationClip::fromJson(assets.jsonAsset("clips", name), name, assets.jsonAssetPath("clips", name).string());
            } catch (const LoadError&) {
                // reported by the clip-file pass
            }
        }
        // Null is stored too, so a missing or broken clip is tried once, however many Animations
        // name it.
        return clips[name] = c;
    }

    void problem(const AnimationDecl& a, const std::string& path, const std::string& what, const std::string& key) {
        // insert fails for a problem already seen. A template used by several scenes is expanded
        // each time with the same file and path, and would otherwise repeat its problems.
        if (!reported.insert({a.file, path, what, key}).second) return;
        problems.push_back({a.file, path, a.file + ": " + path + ": " + what});
    }

    void checkAnimation(const Node& owner, const AnimationDecl& a) {
        std::vector<std::pair<std::string, std::string>> names;  // name, JSON path
        if (auto it = a.data->find("clips"); it != a.data->end() && it->is_array())
            for (std::size_t i = 0; i < it->size(); ++i)
                if ((*it)[i].is_string()) names.push_back({(*it)[i].get<std::string>(), a.path + "/clips/" + std::to_string(i)});
        if (auto it = a.data->find("clip"); it != a.data->end() && it->is_string() && !it->get<std::string>().empty())
            names.push_back({it->get<std::string>(), ""});  // existence: checked with every asset-kind field
        for (auto& [name, path] : names) {
            auto c = clip(name);
            if (!c) {
                // A null clip may be missing or merely broken. Only a missing one is reported
                // here, since a file that exists but does not parse was already listed by
                // checkClips.
                if (!path.empty() && !assets.hasJsonAsset("clips", name)) problem(a, path, "missing clip \"" + name + "\"", name);
                continue;
            }
            // A clip named in both "clips" and "clip" is checked twice, but its track problems
            // carry the same path and text, so they appear once.
            for (auto& tr : c->tracks())
                if (!findPath(owner, tr.path))
                    problem(a, a.path, "clip \"" + name + "\" animates \"" + tr.path + "\", which is not under \"" +
                                           owner.name + "\"", tr.path);
        }
    }

    // Each Animation is checked against the node that holds it, because track paths start there
    // and not at the root of the tree.
    void walk(const Node& n) {
        for (auto& a : n.animations) checkAnimation(n, a);
        for (auto& c : n.children) walk(c);
    }
};

void checkClips(const AssetLibrary& assets, AssetProblems& problems) {
    // With an error code, is_directory answers false for a missing folder instead of throwing, so
    // a project without clips or scenes passes through.
    std::error_code ec;
    const fs::path dir = assets.assetsDir() / "clips";
    if (fs::is_directory(dir, ec)) {
        for (auto& e : fs::directory_iterator(dir, ec)) {
            if (e.path().extension() != ".json") continue;
            try {
                // The parsed clip is dropped; this call is made for the LoadError it throws on bad
                // content.
                AnimationClip::fromJson(AssetLibrary::readJson(e.path()), e.path().stem().string(), e.path().string());
            } catch (const LoadError& err) {
                problems.push_back({err.file(), err.jsonPath(), err.what()});
            }
        }
    }
    Checker checker{assets, problems, {}, {}};
    for (auto& name : assets.templateNames()) {
        try {
            // Each template is also checked as a root of its own, so one that no scene uses is
            // still covered.
            checker.walk(expand(assets, assets.templateData(name), assets.templateFile(name), "", 0));
        } catch (const LoadError&) {
            // a template that does not parse is reported by the scene and template check
        }
    }
    const fs::path scenes = assets.assetsDir() / "scenes";
    if (fs::is_directory(scenes, ec)) {
        for (auto& e : fs::directory_iterator(scenes, ec)) {
            if (e.path().extension() != ".json") continue;
            try {
                // Held in a local for the whole loop, since the nodes' AnimationDecls point into
                // it.
                const json data = AssetLibrary::readJson(e.path());
                if (!data.is_object() || !data.contains("objects") || !data["objects"].is_array()) continue;
                const json& objs = data["objects"];
                // Every entry is a separate root, so a track path cannot reach from one top-level
                // object into another.
                for (std::size_t i = 0; i < objs.size(); ++i)
                    checker.walk(expand(assets, objs[i], e.path().string(), "/objects/" + std::to_string(i), 0));
            } catch (const LoadError&) {
            }
        }
    }
}

}  // namespace

ENGINE_ASSET_CHECK(clips, checkClips);

}  // namespace engine
