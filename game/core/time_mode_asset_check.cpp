// The asset check for the time mode's data on the match controller of every scene: the clock's allowance and
// the four extra-time packs with their prices (the more-time pop-up labels its packs from them).
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_checks.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/load_error.h"

using nlohmann::json;

namespace game {

namespace {

// Both lists must have this length, so that one index names the seconds and the price of the same
// pack.
constexpr std::size_t kPacks = 4;

// A missing key or a wrong length is reported once and ends the check, since entries are only
// worth testing in a list of the right shape. Otherwise each bad entry gets its own problem, with
// its index in the path.
void checkPackList(const json& clock, const char* key, int least, const std::string& file, const std::string& at,
                   engine::AssetProblems& problems) {
    const std::string path = at + "/" + key;
    if (!clock.contains(key)) {
        problems.push_back({file, path, std::string("missing: the time mode needs ") + key + " for its 4 extra-time packs"});
        return;
    }
    const json& list = clock[key];
    if (!list.is_array() || list.size() != kPacks) {
        problems.push_back({file, path, "must list exactly 4 whole numbers, one per extra-time pack"});
        return;
    }
    // With `least` 1, the list [30, 0, 60, 2.5] gives problems at /1 and /3. The integer test
    // comes first because get<long long> throws on text.
    for (std::size_t k = 0; k < list.size(); ++k)
        if (!list[k].is_number_integer() || list[k].get<long long>() < least)
            problems.push_back({file, path + "/" + std::to_string(k),
                                std::string("must be a whole number of at least ") + std::to_string(least)});
}

// Without the clock object there is nothing further to look up, so one problem is reported. After
// that the allowance and both lists are checked independently, and one run can report faults in
// all three.
void checkClock(const json& manager, const std::string& file, const std::string& at, engine::AssetProblems& problems) {
    const std::string path = at + "/_TimeModeController";
    if (!manager.contains("_TimeModeController") || !manager["_TimeModeController"].is_object()) {
        problems.push_back({file, path, "missing: the time mode's clock data (TotalTimeAvailable, TimeTobeAddedValues, "
                                        "CoinsNeededToAddTime)"});
        return;
    }
    const json& clock = manager["_TimeModeController"];
    if (!clock.contains("TotalTimeAvailable") || !clock["TotalTimeAvailable"].is_number() ||
        clock["TotalTimeAvailable"].get<double>() < 1)
        problems.push_back({file, path + "/TotalTimeAvailable", "must be a number of seconds of at least 1"});
    // A pack has to add at least 1 second, but a price of 0 is accepted, so a pack may be free.
    checkPackList(clock, "TimeTobeAddedValues", 1, file, path, problems);
    checkPackList(clock, "CoinsNeededToAddTime", 0, file, path, problems);
}

// Walks the object and its children depth first and extends the path by each index, giving for
// example ".../children/2/components/0/_TimeModeController". Absent lists, and ones that are not
// arrays, are passed over without a problem.
void checkObject(const json& o, const std::string& file, const std::string& path, engine::AssetProblems& problems) {
    if (!o.is_object()) return;
    if (auto comps = o.find("components"); comps != o.end() && comps->is_array())
        for (std::size_t i = 0; i < comps->size(); ++i) {
            const json& c = (*comps)[i];
            // A component without a type yields the null default, fails is_string, and so never
            // reaches the lookup of c["type"].
            if (c.is_object() && c.value("type", json()).is_string() && c["type"] == "GameManager")
                checkClock(c, file, path + "/components/" + std::to_string(i), problems);
        }
    if (auto kids = o.find("children"); kids != o.end() && kids->is_array())
        for (std::size_t i = 0; i < kids->size(); ++i)
            checkObject((*kids)[i], file, path + "/children/" + std::to_string(i), problems);
}

}  // namespace

ENGINE_ASSET_CHECK(time_mode_clock, [](const engine::AssetLibrary& assets, engine::AssetProblems& problems) {
    engine::forEachSceneObject(assets, [&](const json& object, const std::string& file, const std::string& path) {
        checkObject(object, file, path, problems);
    });
});

}  // namespace game
