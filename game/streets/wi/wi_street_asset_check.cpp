// The asset check of the West Indies street's data: the parts its objects find by name and the reward points
// they read, so a street that would play without its dome rewards or with a dark board is refused up front.
#include <exception>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_checks.h"
#include "engine/assets/asset_library.h"

using nlohmann::json;

namespace game {

namespace {

// Holds references only, so the file name and the problem list must outlive it.
struct Where {
    const std::string& file;
    engine::AssetProblems& problems;
    void add(const std::string& path, std::string problem) const { problems.push_back({file, path, std::move(problem)}); }
};

// Gathers names into a set, so duplicates count once. Without deep only direct children are read;
// with it the call repeats for each child and merges the results. A missing or malformed child
// list gives an empty set.
std::set<std::string> childNames(const json& o, bool deep) {
    std::set<std::string> out;
    if (auto kids = o.find("children"); kids != o.end() && kids->is_array())
        for (const json& k : *kids) {
            if (!k.is_object()) continue;
            // The null default makes a missing name fail the string test instead of throwing.
            if (k.value("name", json()).is_string()) out.insert(k["name"].get<std::string>());
            if (deep)
                for (const auto& n : childNames(k, true)) out.insert(n);
        }
    return out;
}

std::size_t childCount(const json& o) {
    auto kids = o.find("children");
    return kids != o.end() && kids->is_array() ? kids->size() : 0;
}

// A missing key or a value that is no array counts as 0, so one length test covers absent,
// mistyped and short lists.
std::size_t listSize(const json& c, const char* key) {
    auto it = c.find(key);
    return it != c.end() && it->is_array() ? it->size() : 0;
}

// Point lists may be longer than needed, but each tower group must name exactly three.
void checkStreet(const json& c, const std::string& at, const Where& w) {
    const std::string gen = at + "/OrlandoGenerationClass";
    if (listSize(c, "OrlandoGenerationClass") < 2) {
        w.add(gen, "needs two entries: the reward points of dome group 1 and of dome group 2");
    } else {
        // Indexing is allowed here because the branch above has already ruled out fewer than two
        // entries. Further entries are not looked at.
        for (std::size_t e = 0; e < 2; ++e)
            if (listSize(c["OrlandoGenerationClass"][e], "_GenerationPoints") < 6)
                w.add(gen + "/" + std::to_string(e) + "/_GenerationPoints",
                      "needs six points: two rewards for each of the three bonus rounds");
    }
    for (const char* group : {"_gOrlandoHouseObjects1", "_gOrlandoHouseObjects2"})
        if (listSize(c, group) != 3) w.add(at + "/" + group, "must name the three towers of the dome group");
    for (const char* key : {"_gConeObject", "_sTargetManHandler", "_ScoreText", "_BallText"})
        if (!c.contains(key)) w.add(at + "/" + key, "missing: the street needs it");
}

void checkArch(const json& object, const json& c, const std::string& at, const Where& w) {
    // An object that does not state its type is checked as a clock.
    const std::string type = c.value("_eanimType", std::string("_tClock"));
    if (type == "_tClock" && childCount(object) < 3)
        w.add(at, "a clock turns its first three children as its second, minute and hour hands");
    if (type != "_tBoard") return;
    // Board parts may sit at any depth, so the whole subtree is searched; each missing name gets
    // its own entry.
    const std::set<std::string> names = childNames(object, true);
    for (const char* n : {"1", "2", "3", "4", "5", "6", "cone_animation", "ArchGenerationPoint"})
        if (!names.count(n)) w.add(at, std::string("a light board needs a part named \"") + n + "\"");
    if (listSize(c, "_GenerationValues") < 4)
        w.add(at + "/_GenerationValues", "a light board needs four reward slots");
}

// Walks the object tree depth first and builds the path as it goes, so a problem in the first
// component of the third child is reported under /children/2/components/0.
void checkObject(const json& o, const std::string& path, const Where& w) {
    if (!o.is_object()) return;
    if (auto comps = o.find("components"); comps != o.end() && comps->is_array())
        for (std::size_t i = 0; i < comps->size(); ++i) {
            const json& c = (*comps)[i];
            // The object test must come first, since value() throws on anything else. Entries
            // without a type string are passed over.
            if (!c.is_object() || !c.value("type", json()).is_string()) continue;
            const std::string type = c["type"].get<std::string>(), at = path + "/components/" + std::to_string(i);
            if (type == "WiStreetHandler") checkStreet(c, at, w);
            else if (type == "ArchHandler") checkArch(o, c, at, w);
            else if (type == "TargetManHandler" && c.value("_Index", 0) != 0) {
                if (childCount(o) < 6) w.add(at, "the board-men group needs its six markers as its first children");
                if (!c.contains("_gManTarget")) w.add(at + "/_gManTarget", "missing: the board man to copy");
            }
        }
    if (auto kids = o.find("children"); kids != o.end() && kids->is_array())
        for (std::size_t i = 0; i < kids->size(); ++i) checkObject((*kids)[i], path + "/children/" + std::to_string(i), w);
}

}  // namespace

// The try block sits inside the loop, so a template that throws ends only its own check and the
// rest are still examined. Problems found before the throw stay in the list.
ENGINE_ASSET_CHECK(wi_street, [](const engine::AssetLibrary& assets, engine::AssetProblems& problems) {
    for (const std::string& name : assets.templateNames()) {
        // Kept in a named variable because Where stores a reference to it for the whole walk.
        const std::string file = assets.templateFile(name);
        try {
            checkObject(assets.templateData(name), "", Where{file, problems});
        } catch (const std::exception&) {
            // A template that does not parse is reported by the template check.
        }
    }
});

}  // namespace game
