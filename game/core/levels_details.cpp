// Level catalogue loader. Every rule a level designer can break is checked here, with the file, the JSON path
// and the expectation in the message, so asset-check and the game report the same thing. Longer than most
// sources because it checks four file formats and the rules that tie a level's fields together.
#include "game/core/levels_details.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_checks.h"
#include "engine/assets/asset_library.h"
#include "game/core/level_store_keys.h"

namespace game {

// Gives access to a target field by its enum value, so that readLevel can fill the fields in a
// loop and checkObjective can test them without naming each one. It returns a reference to the
// member: assigning to target(LevelTarget::Clock) changes ClockToAchieveLevel. A new LevelTarget
// needs a case here as well as an entry in the name table.
int& LevelsDetails::target(LevelTarget t) {
    using T = LevelTarget;
    switch (t) {
        case T::Score: return ScoreToAchieveLevel;
        case T::Clock: return ClockToAchieveLevel;
        case T::Orland1: return Orland1ToAchieveLevel;
        case T::Orland2: return Orland2ToAchieveLevel;
        case T::Gellate: return GellateToAchieveLevel;
        case T::Blimp: return BlimpToAchieveLevel;
        case T::ArchidChain: return ArchidChainToAchieveLevel;
        case T::CableCar: return CableCarToAchieveLevel;
        case T::BillBoard: return BillBoardToAchieveLevel;
        case T::Car: return CarToAchieveLevel;
        case T::Multiplier: return MultiplierToAchieveLevel;
        case T::Bomb: return BombToAchieveLevel;
        case T::Parachute: return ParachuteToAchieveLevel;
        case T::PirateChain: return PirateChainToAchieveLevel;
        case T::AquaPlane: return AquaPlaneToAchieveLevel;
        case T::Splitter: return SplitterToAchieveLevel;
        case T::ExtraBall: return ExtraBallToAchieveLevel;
        case T::Cloud9: return Cloud9ToAchieveLevel;
        case T::Windmill: return WindmillToAchieveLevel;
        case T::Coconut: return CoconutToAchieveLevel;
        case T::Anchor: return AnchorToAchieveLevel;
        case T::Barrel: return BarrelToAchieveLevel;
        case T::Smoke: return SmokeToAchieveLevel;
        case T::ParachuteDhol: return ParachuteDholToAchieveLevel;
        case T::Train: return TrainToAchieveLevel;
        case T::Colombus: return ColombusToAchieveLevel;
        case T::WelcomeBoard: return WelcomeBoardToachieveLevel;
        case T::GaintWheel: return GaintWheelToAchieveLevel;
        case T::SecondaryBonusObj: return SecondaryBonusObjToAchieveLevel;
        case T::Kites: return KitesToachieveLevel;
        case T::PaniPoori: return PaniPooriToAchieveLevel;
        case T::Hoarding: return HoardingToAchieveLevel;
        case T::Chopper: return ChopperToAchieveLevel;
        case T::Ballons: return BallonsToAchieveLevel;
        case T::Holi: return HoliToAchieveLevel;
    }
    // A reference must refer to something, so a number that is no enumerator ends up at the score
    // field. The callers in this file pass enumerators taken from the slot table or counted from 0
    // to kLevelTargetCount - 1.
    return ScoreToAchieveLevel;
}

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Being noreturn, it lets callers go on to use a pointer or optional right after the check that
// guards it. An empty path means that the problem concerns the file as a whole.
[[noreturn]] void fail(const std::string& file, const std::string& path, const std::string& problem) {
    throw LevelDataError(file, path, problem);
}

// Words a JSON value's type for the "found ..." half of a message. The order of tests matters:
// is_number() is also true for whole numbers, so the integer test has to come first for the
// fraction wording to be right.
std::string kindOf(const json& j) {
    if (j.is_null()) return "null";
    if (j.is_boolean()) return "a true/false value";
    if (j.is_number_integer() || j.is_number_unsigned()) return "a whole number";
    if (j.is_number()) return "a number with a fraction";
    if (j.is_string()) return "a string";
    if (j.is_array()) return "an array";
    return "an object";
}

// Reads the whole text before parsing, because the error branch walks it again to turn a byte
// position into a line and column. Binary mode keeps line endings untranslated, so those positions
// match the file. The parse_error handler has to stand before the one for json::exception, its
// base class.
json readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) fail(file.string(), "", "cannot open file (expected a JSON file here)");
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        std::size_t line = 1, col = 1;
        for (std::size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                col = 1;
            } else {
                ++col;
            }
        }
        fail(file.string(), "", "malformed JSON at line " + std::to_string(line) + ", column " +
                                    std::to_string(col) + " (" + e.what() + ")");
    } catch (const json::exception& e) {
        fail(file.string(), "", std::string("unreadable JSON: ") + e.what());  // e.g. a number out of range
    }
}

// Fields a designer might copy from a saved game or a live record; they belong to progress, not data.
const std::set<std::string>& progressFields() {
    // Obj::finish() looks an unexpected field up here to give a more helpful message than "unknown
    // field"; both cases stop the load. A field name that is read as level data must not be
    // listed.
    static const std::set<std::string> names = {
        "BestScoreCurrentLevel", "StarAchieved", "eStatusType", "StarAchievedTexture",
        "setobjectiveInPackSelection", "setObjectiveinLevelLoading", "_PackLockState",
        "_StarsObtaineedInCurrentLevel", "_IsRotationObjCreated"};
    return names;
}

// Lies below 2147483647, the largest 32-bit int, so the cast in integer() keeps the value once
// this limit has been checked.
constexpr long long kMaxWhole = 100000000;

// One JSON object being read: remembers the fields taken so that anything left over is reported as unknown.
class Obj {
public:
    // Keeps references to the file name and the JSON value, so both must outlive the reader;
    // callers hold them in locals declared before it. The path is owned because it is usually a
    // temporary. After the check here the other methods can rely on j_ being an object.
    Obj(const std::string& file, std::string path, const json& j) : file_(file), path_(std::move(path)), j_(j) {
        if (!j.is_object()) fail(file_, path_, "expected an object, found " + kindOf(j));
    }
    std::string at(const std::string& key) const { return path_ + "/" + key; }
    const std::string& path() const { return path_; }
    const std::string& file() const { return file_; }
    // Does not mark the field as taken. A caller that gets true still has to read it through
    // take() or a typed reader, or finish() will report it.
    bool has(const std::string& key) const { return j_.contains(key); }

    // Marks the key even when it is absent, which is harmless because finish() walks the fields
    // that exist. A field written as null is present and returns a valid pointer, so the optional
    // readers reject null rather than use their default.
    const json* take(const std::string& key) {
        taken_.insert(key);
        auto it = j_.find(key);
        return it == j_.end() ? nullptr : &*it;
    }
    const json& need(const std::string& key) {
        const json* v = take(key);
        // The path is that of the enclosing object, since a missing field has no place of its own
        // in the file.
        if (!v) fail(file_, path_, "missing field \"" + key + "\"");
        return *v;
    }
    // Checks the range in long long before narrowing to int, so a large number is reported with
    // its real value. A number such as 7.0 is stored as a fraction by the parser and is refused.
    // It does not mark the key, so callers pass a value obtained from need() or take().
    int integer(const std::string& key, const json& v, int min) const {
        if (!v.is_number_integer()) fail(file_, at(key), "expected a whole number, found " + kindOf(v));
        const auto n = v.get<long long>();
        if (n < min)
            fail(file_, at(key), "expected a whole number of at least " + std::to_string(min) + ", found " +
                                     std::to_string(n));
        if (n > kMaxWhole)
            fail(file_, at(key), "expected a whole number of at most " + std::to_string(kMaxWhole) + ", found " +
                                     std::to_string(n));
        return static_cast<int>(n);
    }
    int integer(const std::string& key, int min = 0) { return integer(key, need(key), min); }
    // The default is returned as it is, without being held against min.
    int integerOr(const std::string& key, int def, int min = 0) {
        const json* v = take(key);
        return v ? integer(key, *v, min) : def;
    }
    float number(const std::string& key, float min) {
        const json& v = need(key);
        return numberValue(key, v, min);
    }
    float numberOr(const std::string& key, float def, float min) {
        const json* v = take(key);
        return v ? numberValue(key, *v, min) : def;
    }
    // Empty text is refused unless the caller asks for it, so the names, file names and store keys
    // read here have at least one character.
    std::string text(const std::string& key, bool allowEmpty = false) {
        const json& v = need(key);
        if (!v.is_string()) fail(file_, at(key), "expected a string, found " + kindOf(v));
        auto s = v.get<std::string>();
        if (!allowEmpty && s.empty()) fail(file_, at(key), "expected a non-empty string");
        return s;
    }
    bool flagOr(const std::string& key, bool def) {
        const json* v = take(key);
        if (!v) return def;
        if (!v->is_boolean()) fail(file_, at(key), "expected true or false, found " + kindOf(*v));
        return v->get<bool>();
    }
    // Returns a reference into the parsed document, valid as long as that document is.
    const json& array(const std::string& key) {
        const json& v = need(key);
        if (!v.is_array()) fail(file_, at(key), "expected an array, found " + kindOf(v));
        return v;
    }
    // Like integer(), it takes a value already fetched and leaves marking to the caller. A wrong
    // shape is reported at the field, a wrong element at its index, for example "/SA/p/position/1"
    // for the y value of a point p.
    engine::Vec3 vec3(const std::string& key, const json& v) const {
        if (!v.is_array() || v.size() != 3) fail(file_, at(key), "expected an array of 3 numbers [x, y, z]");
        engine::Vec3 out;
        for (int i = 0; i < 3; ++i) {
            if (!v[i].is_number() || !std::isfinite(v[i].get<double>()))
                fail(file_, at(key) + "/" + std::to_string(i), "expected a number, found " + kindOf(v[i]));
            out[i] = v[i].get<float>();
        }
        return out;
    }
    /// Every field not taken is an error.
    void finish() const {
        // Has to run after the last read of the object: a valid field not taken by then would be
        // reported as unknown. This is how a misspelt optional field comes to light instead of
        // silently leaving its default in force.
        for (auto it = j_.begin(); it != j_.end(); ++it) {
            if (taken_.count(it.key())) continue;
            if (progressFields().count(it.key()))
                fail(file_, at(it.key()), "\"" + it.key() + "\" is progress kept in the store, not level data");
            fail(file_, at(it.key()), "unknown field \"" + it.key() + "\"");
        }
    }

private:
    float numberValue(const std::string& key, const json& v, float min) const {
        if (!v.is_number() || !std::isfinite(v.get<double>()))
            fail(file_, at(key), "expected a number, found " + kindOf(v));
        const float f = v.get<float>();
        // The minimum itself is accepted, so a caller that needs strictly more than it has to test
        // again, as readSets does for the lifetime.
        if (f < min) {
            // A stream prints -0.5 as "-0.5", where std::to_string would give "-0.500000".
            std::ostringstream least;
            least << "expected a number of at least " << min << ", found " << f;
            fail(file_, at(key), least.str());
        }
        return f;
    }

    const std::string& file_;
    std::string path_;
    const json& j_;
    std::set<std::string> taken_;
};

// Indices count from 0 as in JSON Pointer, so the fifth level of a file is "/levels/4".
std::string itemPath(const std::string& base, std::size_t i) { return base + "/" + std::to_string(i); }

using PointTable = std::map<std::string, CollectablePoint>;  // by name, per street

// Builds one table of named points per street, indexed by the COUNTRY value. Points are kept apart
// by street so that a level cannot name a point of another one. All three streets must be present
// and hold at least one point.
std::array<PointTable, kCountryCount> readPoints(const fs::path& dir) {
    const std::string file = (dir / "collectable_points.json").string();
    const json j = readFile(file);
    Obj root(file, "", j);
    std::array<PointTable, kCountryCount> out;
    for (int c = 0; c < kCountryCount; ++c) {
        const std::string key(to_string(static_cast<COUNTRY>(c)));
        Obj street(file, root.at(key), root.need(key));
        for (auto it = root.need(key).begin(); it != root.need(key).end(); ++it) {
            // Fetching through street.need() marks the name as taken. Since the loop visits every
            // key, finish() on the street then has nothing left to report.
            Obj p(file, street.at(it.key()), street.need(it.key()));
            CollectablePoint pt;
            pt.name = it.key();
            pt.position = p.vec3("position", p.need("position"));
            // Angles are optional and default to zero, while the position is required. take() both
            // fetches the value and marks it, which has() alone would not do.
            pt.eulerAngles = p.has("angles") ? p.vec3("angles", *p.take("angles")) : engine::Vec3{0, 0, 0};
            p.finish();
            out[c][pt.name] = pt;
        }
        street.finish();
        if (out[c].empty()) fail(file, root.at(key), "expected at least one named point");
    }
    root.finish();
    return out;
}

// Appends one record for each pack position within a street, so index 0 serves the first pack of
// all three streets. It runs once for first-time coins and once for replay coins, with a separate
// output list each time.
void readCoinTable(Obj& root, const std::string& key, std::vector<CoinDetails>& out) {
    const json& arr = root.array(key);
    if (arr.size() != kPacksPerCountry)
        fail(root.file(), root.at(key), "expected 3 records (pack positions 1, 2 and 3), found " +
                                            std::to_string(arr.size()));
    for (std::size_t i = 0; i < arr.size(); ++i) {
        Obj r(root.file(), itemPath(root.at(key), i), arr[i]);
        CoinDetails c;
        c.Name = r.text("Name");
        c.CoinValue1StarAchieved = r.integer("CoinValue1StarAchieved");
        c.CoinValue2StarAchieved = r.integer("CoinValue2StarAchieved");
        c.CoinValue3StarAchieved = r.integer("CoinValue3StarAchieved");
        c.PlayCoinReq = r.integer("PlayCoinReq");
        r.finish();
        // Equal rewards are allowed: 50, 50, 80 passes, while 50, 40, 80 fails because two stars
        // would pay less than one.
        if (c.CoinValue2StarAchieved < c.CoinValue1StarAchieved ||
            c.CoinValue3StarAchieved < c.CoinValue2StarAchieved)
            fail(root.file(), r.path(), "expected coin rewards that do not fall with more stars (1 <= 2 <= 3)");
        out.push_back(c);
    }
}

// Pairs a pack's record with the name of its level file, which the loader needs just while reading
// and does not put into the catalogue.
struct PackSource {
    PackDetails pack;
    std::string levelsFile;
};

std::vector<PackSource> readPacks(const fs::path& dir) {
    const std::string file = (dir / "packs.json").string();
    const json j = readFile(file);
    Obj root(file, "", j);
    const json& arr = root.array("packs");
    if (arr.size() != kPackCount)
        fail(file, "/packs", "expected 9 pack records (3 per street), found " + std::to_string(arr.size()));
    std::vector<PackSource> out;
    std::map<std::string, std::size_t> keys, files;
    for (std::size_t i = 0; i < arr.size(); ++i) {
        Obj r(file, itemPath("/packs", i), arr[i]);
        // Packs are stored street by street, so the index decides the street: pack 4 gives 4 / 3 =
        // 1, which is WI.
        const auto expected = static_cast<COUNTRY>(i / kPacksPerCountry);
        const std::string country = r.text("COUNTRY");
        // An unknown name parses to nullopt, which differs from any country, so this one test
        // catches misspelt and misplaced streets alike.
        if (parseCountry(country) != expected)
            fail(file, r.at("COUNTRY"), "pack " + std::to_string(i) + " belongs to " +
                                            std::string(to_string(expected)) + ", found \"" + country + "\"");
        PackSource s;
        s.levelsFile = r.text("levels");
        const auto& lf = s.levelsFile;
        // The name is joined to the levels folder, so separators, a colon or a leading dot are
        // refused to keep it inside that folder. front() is valid because text() has already
        // rejected an empty string.
        if (lf.find_first_of("/\\:") != std::string::npos || lf.front() == '.' || !lf.ends_with(".json"))
            fail(file, r.at("levels"), "expected a plain file name in this folder ending in .json, found \"" +
                                           lf + "\"");
        // emplace() leaves an existing entry alone, so after a failed insert files[lf] still holds
        // the index of the pack that used the name first. The store keys below are checked in the
        // same way.
        if (!files.emplace(lf, i).second)
            fail(file, r.at("levels"), "\"" + lf + "\" is already the level file of pack " +
                                           std::to_string(files[lf]));
        s.pack._StarsNeededInPrevLevel = r.integer("_StarsNeededInPrevLevel");
        // Index modulo 3 is 0 for packs 0, 3 and 6, which have no previous pack in their street to
        // earn stars in.
        if (i % kPacksPerCountry == 0 && s.pack._StarsNeededInPrevLevel != 0)
            fail(file, r.at("_StarsNeededInPrevLevel"), "the first pack of a street is always open; expected 0");
        // A higher demand could not be met by stars: ten levels at three stars each give 30.
        if (s.pack._StarsNeededInPrevLevel > 3 * kLevelsPerPack)
            fail(file, r.at("_StarsNeededInPrevLevel"), "the previous pack offers at most 30 stars");
        s.pack._PlayerPrefForStoring = r.text("_PlayerPrefForStoring");
        // The test is by prefix, so "_LevelsDetails.StarAchieved12" is refused too. Sharing a key
        // would let a pack's unlock mark and a level's progress overwrite each other in the store.
        if (level_store_keys::isReservedProgressKey(s.pack._PlayerPrefForStoring))
            fail(file, r.at("_PlayerPrefForStoring"), "\"" + s.pack._PlayerPrefForStoring +
                                                          "\" collides with a level progress key");
        if (!keys.emplace(s.pack._PlayerPrefForStoring, i).second)
            fail(file, r.at("_PlayerPrefForStoring"), "store key already used by pack " +
                                                          std::to_string(keys[s.pack._PlayerPrefForStoring]));
        s.pack._CoinsRequiredForUnlocking = r.integer("_CoinsRequiredForUnlocking");
        r.finish();
        out.push_back(std::move(s));
    }
    root.finish();
    return out;
}

void readSets(Obj& level, const std::string& key, bool secondary, const PointTable& points, COUNTRY street,
              DYNAMIC_COLLECTABLE_SETS& out) {
    // Both kinds of collectable set are optional; without the field, out keeps what it holds.
    if (!level.has(key)) return;
    const json& arr = level.array(key);
    const std::string& file = level.file();
    for (std::size_t i = 0; i < arr.size(); ++i) {
        Obj s(file, itemPath(level.at(key), i), arr[i]);
        SET_OF_COLLECTABLES set;
        set._InitialDelay = s.number("_InitialDelay", 0);
        set._LifeTimeOfCollectable = s.number("_LifeTimeOfCollectable", 0);
        // number() accepts its minimum, so a lifetime of exactly 0 needs this separate test.
        if (set._LifeTimeOfCollectable <= 0) fail(file, s.at("_LifeTimeOfCollectable"), "expected more than 0 s");
        // May be negative, down to -1000, unlike the times and the speed around it.
        set._YDiffForTarget = s.numberOr("_YDiffForTarget", 0, -1000);
        set._SpeedToAnimate = s.numberOr("_SpeedToAnimate", 0, 0);
        set._TimeDelayForNextSet = s.integerOr("_TimeDelayForNextSet", 3);
        // The motion is required for secondary sets and forbidden for the others, so the field's
        // presence is checked against the flag in both directions.
        if (const json* a = s.take("_SecondaryBonusAnimType")) {
            if (!secondary) fail(file, s.at("_SecondaryBonusAnimType"), "only secondary sets have a motion");
            // A value that is not a string becomes nullopt as well, so a wrong type and an unknown
            // name share the message below.
            const auto anim = a->is_string() ? parseSecondaryBonusAnimType(a->get<std::string>()) : std::nullopt;
            if (!anim)
                fail(file, s.at("_SecondaryBonusAnimType"), "expected one of Rotating, MovingUp, MovingDown, "
                                                            "FloatingUpDown, FloatingSideWays");
            set._SecondaryBonusAnimType = *anim;
        } else if (secondary) {
            fail(file, s.path(), "missing field \"_SecondaryBonusAnimType\"");
        }
        const json& props = s.array("Collectable_Props");
        if (props.empty()) fail(file, s.at("Collectable_Props"), "expected at least one collectable");
        for (std::size_t k = 0; k < props.size(); ++k) {
            Obj p(file, itemPath(s.at("Collectable_Props"), k), props[k]);
            COLLECTABLE_PROPS cp;
            const json& kinds = p.array("eBonusValue");
            if (kinds.empty()) fail(file, p.at("eBonusValue"), "expected at least one bonus kind");
            // Kinds are kept in file order, and a repeated kind is kept as well.
            for (std::size_t b = 0; b < kinds.size(); ++b) {
                const auto kind = kinds[b].is_string() ? parseBonusAmountType(kinds[b].get<std::string>())
                                                       : std::nullopt;
                if (!kind)
                    fail(file, itemPath(p.at("eBonusValue"), b),
                         "expected a bonus kind name such as \"_1000score\" or \"_Kites1\", found " +
                             (kinds[b].is_string() ? "\"" + kinds[b].get<std::string>() + "\"" : kindOf(kinds[b])));
                cp.eBonusValue.push_back(*kind);
            }
            const json& pts = p.array("_GeneratingPoint");
            if (pts.empty()) fail(file, p.at("_GeneratingPoint"), "expected at least one point name");
            for (std::size_t g = 0; g < pts.size(); ++g) {
                const std::string name = pts[g].is_string() ? pts[g].get<std::string>() : std::string();
                // The table belongs to the level's own street, so a point that exists elsewhere is
                // reported here as unknown.
                auto it = points.find(name);
                if (it == points.end())
                    fail(file, itemPath(p.at("_GeneratingPoint"), g),
                         "expected a point name of " + std::string(to_string(street)) +
                             " in collectable_points.json, found " +
                             (pts[g].is_string() ? "\"" + name + "\"" : kindOf(pts[g])));
                // Stores the point itself rather than its name, so no lookup by name is needed
                // after loading.
                cp._GeneratingPoint.push_back(it->second);
            }
            p.finish();
            set.Collectable_Props.push_back(std::move(cp));
        }
        s.finish();
        out.Set_Of_Collectables.push_back(std::move(set));
    }
}

// True as soon as one collectable offers one kind that counts for the target: a single _Kites2 is
// enough for Kites. For a target without bonus kinds the innermost loop has nothing to compare and
// the result is false.
bool offers(const DYNAMIC_COLLECTABLE_SETS& sets, LevelTarget t) {
    for (const auto& s : sets.Set_Of_Collectables)
        for (const auto& p : s.Collectable_Props)
            for (auto k : p.eBonusValue)
                for (auto want : bonusKindsForTarget(t))
                    if (k == want) return true;
    return false;
}

// For ClockAndBillBased this gives "ClockToAchieveLevel, BillBoardToAchieveLevel", the field names
// a designer has to look for.
std::string kindList(eLevelType kind) {
    std::string s;
    for (auto t : targetsOfLevelType(kind)) s += (s.empty() ? "" : ", ") + std::string(to_string(t));
    return s;
}

// The rules that tie the objective kind to its targets; `o` is the level object (for paths).
void checkObjective(const Obj& o, const LevelsDetails& l) {
    // Needs a completely read level, since the last checks compare targets with both collectable
    // lists; readLevel therefore calls it at the very end.
    const auto& file = o.file();
    const auto kind = l.eLevelTypeTarget;
    const std::string kindName(to_string(kind));
    const auto slots = targetsOfLevelType(kind);
    // All slots must fit the street, even those whose target is 0. KiteTrainBased in SA fails at
    // Kites, whose mask holds just the IND bit.
    for (auto t : slots)
        if (!targetInStreet(t, l.country()))
            fail(file, o.at("eLevelTypeTarget"),
                 kindName + " counts " + std::string(to_string(t)) + ", which the " +
                     std::string(countryDisplayName(l.country())) + " street has nothing to count");
    int positive = 0;
    // A target of 0 counts as met from the start. One zero among several slots is allowed, all of
    // them zero is not.
    for (auto t : slots) positive += l.target(t) > 0 ? 1 : 0;
    if (positive == 0)
        fail(file, o.path(), "objective " + kindName + " would be met before the first ball: give " +
                                 (slots.size() > 1 ? "at least one of " : "") + kindList(kind) + " a value above 0");
    // GaintWheelChopperBallonbased is the kind that lists Ballons, so such a level must still
    // write the field, as 0, and put a value above 0 on the wheel or the chopper.
    if (l.BallonsToAchieveLevel > 0)
        fail(file, o.at("BallonsToAchieveLevel"), "balloon hits are never counted, so a balloon target above 0 "
                                                  "can never be met; expected 0");
    const bool t1 = l.Orland1ToAchieveLevel > 0, t2 = l.Orland2ToAchieveLevel > 0;
    // With Orland1 at 5 and Orland2 at 0, the 0 would satisfy the either-dome test immediately.
    // The path then points at the zero field, Orland2; when both are 0 it points at Orland1.
    if ((kind == eLevelType::AnyOrlandoBased || kind == eLevelType::AnyOrlandoAndGelatoBased) && !(t1 && t2))
        fail(file, o.at(t1 ? "Orland2ToAchieveLevel" : "Orland1ToAchieveLevel"),
             "an either-dome objective is met at once by a dome target of 0; expected both above 0");
    // Two zeros are accepted here, as the car, clock or billboard target then carries the level;
    // the check for a positive slot above has made sure that one of them does.
    if (kind == eLevelType::CarClockBillAnyOrlandoBased && t1 != t2)
        fail(file, o.at(t1 ? "Orland2ToAchieveLevel" : "Orland1ToAchieveLevel"),
             "with one dome target 0 the either-dome part needs no dome hits; expected both or neither above 0");
    for (auto t : slots) {
        // A zero target asks for nothing, so it needs no source among the collectables.
        if (l.target(t) <= 0) continue;
        const std::string field(to_string(t));
        switch (t) {
            case LevelTarget::Parachute: case LevelTarget::Kites: case LevelTarget::Holi:
                // Either list will do for these three, in contrast to the dhol parachutes below.
                if (!offers(l.Dynamic_Collectables, t) && !offers(l.Secondary_Dynamic_Collectables, t))
                    fail(file, o.at(field), "nothing in this street drops these; the level's collectable sets "
                                            "must offer them");
                break;
            case LevelTarget::ParachuteDhol:
                if (!offers(l.Secondary_Dynamic_Collectables, t))
                    fail(file, o.at(field), "dhol parachutes count only as secondary collectables; "
                                            "Secondary_Dynamic_Collectables must offer _DholParachute");
                break;
            case LevelTarget::SecondaryBonusObj:
                // Any secondary set is sufficient whatever it drops, because readSets has already
                // refused sets without collectables and collectables without kinds.
                if (l.Secondary_Dynamic_Collectables.Set_Of_Collectables.empty())
                    fail(file, o.at(field), "expected Secondary_Dynamic_Collectables to offer secondary bonuses");
                break;
            // Targets such as ExtraBall or Bomb have bonus kinds too, but they are not required to
            // appear in the level's sets.
            default: break;
        }
    }
}

LevelsDetails readLevel(Obj& o, int pack, const PointTable& points) {
    const auto& file = o.file();
    LevelsDetails l;
    // The index is read first because the checks on pack and street that follow depend on it. The
    // type test stands before the range tests so that get() runs on whole numbers only.
    const json& index = o.need("LevelIndex");
    if (!index.is_number_integer() || index.get<long long>() < 1 || index.get<long long>() > kLevelCount)
        fail(file, o.at("LevelIndex"), "expected a level number from 1 to 90, found " +
                                           (index.is_number_integer() ? index.dump() : kindOf(index)));
    l.LevelIndex = index.get<int>();
    // Ties the record to the file it came from: level 47 belongs to pack 4, levels 41 to 50, and
    // is refused in any other pack's file.
    if (packOfLevel(l.LevelIndex) != pack)
        fail(file, o.at("LevelIndex"), "level " + std::to_string(l.LevelIndex) + " belongs to pack " +
                                           std::to_string(packOfLevel(l.LevelIndex)) + "; this file holds pack " +
                                           std::to_string(pack) + " (levels " + std::to_string(pack * 10 + 1) +
                                           " to " + std::to_string(pack * 10 + 10) + ")");
    // The default restarts the shown number in each street of 30 levels: level 47 gives 46 % 30 +
    // 1 = 17, level 30 stays 30 and level 31 shows 1.
    l.LevelIndexToShowInLevelLoading = o.integerOr("LevelIndexToShowInLevelLoading", (l.LevelIndex - 1) % 30 + 1, 1);
    const json& k = o.need("eLevelTypeTarget");
    const auto kind = k.is_string() ? parseLevelType(k.get<std::string>()) : std::nullopt;
    if (!kind)
        fail(file, o.at("eLevelTypeTarget"), "expected an objective kind name such as \"Scorebased\" or "
                                             "\"ClockBased\", found " +
                                                 (k.is_string() ? "\"" + k.get<std::string>() + "\"" : kindOf(k)));
    l.eLevelTypeTarget = *kind;
    l._objectiveTobeShownInPackSelection = o.text("_objectiveTobeShownInPackSelection");
    l._objectiveTobeShownInLevelLoading = o.text("_objectiveTobeShownInLevelLoading");
    l._objToBeShownInHUD = o.text("_objToBeShownInHUD");
    // The minimum is 1, as a level without balls could not be played.
    l.BallsAvailable = o.integer("BallsAvailable", 1);
    l.SplitterPowerUp = o.integerOr("SplitterPowerUp", 0);
    l.BombPowerUp = o.integerOr("BombPowerUp", 0);
    l.BombPowerUpToAdd = o.integerOr("BombPowerUpToAdd", 0);
    l.SplitterPowerUpToAdd = o.integerOr("SplitterPowerUpToAdd", 0);
    const auto slots = targetsOfLevelType(l.eLevelTypeTarget);
    // Goes through all targets, not just the slots of the kind. A target the kind reads must be
    // written even when it is 0, and any other must be absent, so a leftover from a changed
    // objective is caught rather than ignored.
    for (int i = 0; i < kLevelTargetCount; ++i) {
        const auto t = static_cast<LevelTarget>(i);
        const std::string field(to_string(t));
        const bool read = std::find(slots.begin(), slots.end(), t) != slots.end();
        if (read) {
            // Tested before integer(), whose own message for a missing field would not say which
            // targets the objective reads.
            if (!o.has(field))
                fail(file, o.path(), "missing field \"" + field + "\" (objective " +
                                         std::string(to_string(l.eLevelTypeTarget)) + " reads " +
                                         kindList(l.eLevelTypeTarget) + ")");
            l.target(t) = o.integer(field, 0);
        } else if (o.has(field)) {
            fail(file, o.at(field), "objective " + std::string(to_string(l.eLevelTypeTarget)) +
                                        " does not read this target (it reads " + kindList(l.eLevelTypeTarget) +
                                        ")");
        }
    }
    l.ScoreToAchieve1Star = o.integer("ScoreToAchieve1Star", 0);
    l.ScoreToAchieve2Star = o.integer("ScoreToAchieve2Star", 0);
    l.ScoreTOAchieve3Star = o.integer("ScoreTOAchieve3Star", 0);
    // Thresholds must rise strictly: 1000 and 1000 is refused, because two stars would then come
    // with the first.
    if (l.ScoreToAchieve2Star <= l.ScoreToAchieve1Star)
        fail(file, o.at("ScoreToAchieve2Star"), "expected star thresholds that rise: 2 stars (" +
                                                    std::to_string(l.ScoreToAchieve2Star) + ") above 1 star (" +
                                                    std::to_string(l.ScoreToAchieve1Star) + ")");
    if (l.ScoreTOAchieve3Star <= l.ScoreToAchieve2Star)
        fail(file, o.at("ScoreTOAchieve3Star"), "expected star thresholds that rise: 3 stars (" +
                                                    std::to_string(l.ScoreTOAchieve3Star) + ") above 2 stars (" +
                                                    std::to_string(l.ScoreToAchieve2Star) + ")");
    // An absent field selects the "LevelObject" template, but a field that is present must hold
    // non-empty text.
    l.LevelObjectTemplate = o.has("LevelObjectTemplate") ? o.text("LevelObjectTemplate") : "LevelObject";
    l._CreateTutorial = o.flagOr("_CreateTutorial", false);
    // Read and checked even when _CreateTutorial is false. Position and angles that are left out
    // keep the record's initial values.
    if (const json* tv = o.take("_TutorialValues")) {
        Obj t(file, o.at("_TutorialValues"), *tv);
        if (t.has("_PosToCreate")) l._TutorialValues._PosToCreate = t.vec3("_PosToCreate", *t.take("_PosToCreate"));
        if (t.has("_AnglesToCreate"))
            l._TutorialValues._AnglesToCreate = t.vec3("_AnglesToCreate", *t.take("_AnglesToCreate"));
        l._TutorialValues._SpeedToMove = t.integerOr("_SpeedToMove", 7);
        t.finish();
    }
    readSets(o, "Dynamic_Collectables", false, points, l.country(), l.Dynamic_Collectables);
    readSets(o, "Secondary_Dynamic_Collectables", true, points, l.country(), l.Secondary_Dynamic_Collectables);
    // Unknown fields are reported before the objective rules run, so a misspelt collectable list
    // shows up as a spelling problem and not as a target that nothing supplies.
    o.finish();
    checkObjective(o, l);
    return l;
}

}  // namespace

// Reads the points first because levels refer to them by name, then coins, packs and finally the
// level file of each pack. The first broken rule throws LevelDataError; as the catalogue is a
// local until the return, a caller does not receive a partly filled one.
LevelCatalogueData loadLevelCatalogue(const fs::path& levelsDir) {
    LevelCatalogueData data;
    const auto points = readPoints(levelsDir);
    {
        const std::string file = (levelsDir / "coins.json").string();
        const json j = readFile(file);
        Obj root(file, "", j);
        readCoinTable(root, "CoinDetailsFirstTime", data.sCoinDetailsFirstTime);
        readCoinTable(root, "CoinDetailsReplayTime", data.sCoinDetailsReplayTime);
        root.finish();
    }
    const auto packs = readPacks(levelsDir);
    // All slots exist before reading and records are placed by level number, so levels may stand
    // in any order within their file.
    data._LevelsDetails.resize(kLevelCount);
    std::vector<std::string> seenAt(kLevelCount);  // "file /levels/i" of each level read so far
    for (int p = 0; p < kPackCount; ++p) {
        data._PackDetails.push_back(packs[p].pack);
        const std::string file = (levelsDir / packs[p].levelsFile).string();
        const json j = readFile(file);
        Obj root(file, "", j);
        const json& arr = root.array("levels");
        // The check for missing levels below would also stop an empty file, but would name just
        // the first level.
        if (arr.empty())
            fail(file, "/levels", "pack " + std::to_string(p) + " has no levels (expected levels " +
                                      std::to_string(p * 10 + 1) + " to " + std::to_string(p * 10 + 10) + ")");
        for (std::size_t i = 0; i < arr.size(); ++i) {
            Obj o(file, itemPath("/levels", i), arr[i]);
            // p / 3 turns the pack index into its street, so packs 3 to 5 use the point table of
            // WI.
            LevelsDetails l = readLevel(o, p, points[p / kPacksPerCountry]);
            auto& seen = seenAt[l.LevelIndex - 1];
            if (!seen.empty())
                fail(file, o.at("LevelIndex"), "level " + std::to_string(l.LevelIndex) +
                                                   " is defined twice (first at " + seen + ")");
            // Recorded as text with the file name and path, so that a later duplicate can say
            // where the first definition stands.
            seen = packs[p].levelsFile + " " + o.path();
            // std::move is only a cast, so the index is still read from an intact record before
            // the assignment moves its contents.
            data._LevelsDetails[l.LevelIndex - 1] = std::move(l);
        }
        root.finish();
        // readLevel lets in just the ten numbers of this pack and the check above refuses repeats,
        // so finding all ten seen, 41 to 50 for pack 4, means the pack is complete.
        for (int n = p * 10 + 1; n <= p * 10 + 10; ++n)
            if (seenAt[n - 1].empty())
                fail(file, "/levels", "level " + std::to_string(n) + " is missing (this pack holds levels " +
                                          std::to_string(p * 10 + 1) + " to " + std::to_string(p * 10 + 10) + ")");
    }
    return data;
}

// Runs the same loader as the game and discards the catalogue, turning the exception into an entry
// of the problem list. Since loading stops at the first broken rule, one run reports at most one
// level problem.
ENGINE_ASSET_CHECK(levels, [](const engine::AssetLibrary& assets, engine::AssetProblems& problems) {
    const auto dir = assets.assetsDir() / "levels";
    std::error_code ec;
    // A missing levels folder is not reported as a problem. The error_code overload makes a
    // failing folder query return false instead of throwing.
    if (!fs::is_directory(dir, ec)) return;
    try {
        loadLevelCatalogue(dir);
    } catch (const LevelDataError& e) {
        problems.push_back({e.file(), e.jsonPath(), e.what()});
    }
});

}  // namespace game
