/*
 * Loads the shop's three JSON lists into plain records and gives up at the first fault by throwing
 * LoadError. loadRoster() takes the files one after another: readList() fills the records through
 * their own fields() and notes the textures they name, then the values are checked before the next
 * file is opened. A fault in the players is therefore reported before one in the bats, and the
 * coin packs come last. The asset check at the end runs the same loader, turns its exception into
 * a reported problem and looks up the noted textures.
 */
#include "game/play/roster.h"

#include <map>

#include "engine/assets/asset_checks.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/fields.h"
#include "engine/scene/json_fields.h"
#include "engine/scene/load_error.h"

namespace fs = std::filesystem;
using engine::LoadError;

namespace game {

namespace {
// The names stand in the order of the eStatus values, so Active (2) is the third. Reordering or
// inserting an enumerator needs the same change here.
constexpr const char* kStatusNames[] = {"locked", "Purchased", "Active"};
constexpr const char* kOperationNames[] = {"Add", "Substract"};
}  // namespace

std::span<const char* const> enumNames(eStatus) { return kStatusNames; }
std::span<const char* const> enumNames(eOperation) { return kOperationNames; }

void Bat::fields(engine::Fields& f) {
    f("BatName", BatName);
    f("ScorePercentage", ScorePercentage);
    f("PurchasedCoinRequired", PurchasedCoinRequired);
    // The Texture kind is what makes readList() note this name for the asset check; a texture
    // field passed without it would not be looked up.
    f("BatTexture", BatTexture, engine::AssetKind::Texture);
    f("eStatusType", eStatusType);
    f("BladeColor", BladeColor);
    f("GripColor", GripColor);
}

void Player::fields(engine::Fields& f) {
    f("PlayerName", PlayerName);
    f("PurchasedCoinRequired", PurchasedCoinRequired);
    f("ScorePercentage", ScorePercentage);
    f("PlayerTexture", PlayerTexture, engine::AssetKind::Texture);
    f("eStatusType", eStatusType);
    f("ShirtColor", ShirtColor);
    f("TrimColor", TrimColor);
    f("CapColor", CapColor);
}

void Coin::fields(engine::Fields& f) { f("CoinValue", CoinValue); }

namespace {

// Reads the one list a roster file holds ({"<key>": [...]}) through the records' fields().
template <class T>
std::vector<T> readList(const fs::path& file, const char* key, Roster& roster) {
    // With an error code, a failed file query gives false instead of throwing a filesystem error,
    // so callers have only LoadError to handle for it.
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) throw LoadError(file.string(), "", "missing roster file");
    const nlohmann::json data = engine::AssetLibrary::readJson(file);
    engine::LoadContext ctx;
    ctx.file = file.string();
    // The path kept here is the place of the name inside the JSON, so a texture missing later can
    // be reported at the record that names it. Other kinds of asset are ignored.
    ctx.onAsset = [&](engine::AssetKind kind, const std::string& name, const std::string& path) {
        if (kind == engine::AssetKind::Texture) roster.textures.push_back({name, file.string(), path});
    };
    std::vector<T> list;
    // The shape is tested before the reader runs, so that a wrong root and a missing list each get
    // their own message.
    if (!data.is_object()) throw LoadError(file.string(), "", "expected an object with a \"" + std::string(key) + "\" list");
    if (!data.contains(key)) throw LoadError(file.string(), "", "missing the \"" + std::string(key) + "\" list");
    engine::JsonFieldReader reader(data, "", ctx, {});
    reader(key, list);
    // This has to follow the read: only then does the reader know which key was asked for and can
    // tell the others as unknown.
    reader.checkUnknown();
    // For coin packs this is the one test that catches an empty list, since the loop over their
    // values would pass with nothing to look at.
    if (list.empty()) throw LoadError(file.string(), std::string("/") + key, "the list is empty");
    return list;
}

// Builds the JSON path of a record or of one of its fields, with indices from 0: at("bats", 2,
// "BatName") gives "/bats/2/BatName", and without a field "/bats/2".
std::string at(const char* key, std::size_t i, const char* field = nullptr) {
    std::string p = std::string("/") + key + "/" + std::to_string(i);
    if (field) p += std::string("/") + field;
    return p;
}

// Checks shared by players and bats: names, prices, percentages, textures and the one record worn at first.
template <class T, class Name, class Texture>
void validate(const std::vector<T>& list, const fs::path& file, const char* key, const char* nameField,
              const char* textureField, Name nameOf, Texture textureOf) {
    // Maps each name to the index where it first occurred. emplace() leaves an existing entry
    // alone, so for the names A, B, A the third fails at index 2 and the message points back to
    // index 0. Names that differ only in case count as different.
    std::map<std::string, std::size_t> seen;
    int active = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const T& r = list[i];
        const std::string& name = nameOf(r);
        if (name.empty()) throw LoadError(file.string(), at(key, i, nameField), "the name is empty");
        if (auto [it, fresh] = seen.emplace(name, i); !fresh)
            throw LoadError(file.string(), at(key, i, nameField),
                            "the name \"" + name + "\" is used twice (first at " + at(key, it->second) + ")");
        if (r.PurchasedCoinRequired < 0)
            throw LoadError(file.string(), at(key, i, "PurchasedCoinRequired"),
                            "negative price " + std::to_string(r.PurchasedCoinRequired));
        // Both ends are allowed: 0 and 100 pass, -1 and 101 throw.
        if (r.ScorePercentage < 0 || r.ScorePercentage > 100)
            throw LoadError(file.string(), at(key, i, "ScorePercentage"),
                            "percentage " + std::to_string(r.ScorePercentage) + " outside 0-100");
        if (textureOf(r).empty()) throw LoadError(file.string(), at(key, i, textureField), "no texture named");
        // The record worn at first has to cost 0, because a fresh install wears it without a
        // purchase. Records with another status may have any price from 0 up.
        if (r.eStatusType == eStatus::Active) {
            ++active;
            if (r.PurchasedCoinRequired != 0)
                throw LoadError(file.string(), at(key, i, "PurchasedCoinRequired"),
                                "the record active on a fresh install must be free");
        }
    }
    // This can be judged only after the whole list. Two free Active records each pass the tests
    // above and are refused here with a count of 2; a list with none is refused with 0.
    if (active != 1)
        throw LoadError(file.string(), std::string("/") + key,
                        std::to_string(active) + " records are \"Active\"; exactly one must be worn on a fresh install");
}

}  // namespace

// The result is built in a local, so a throw at any step discards it whole and the caller never
// sees a partly filled roster.
Roster loadRoster(const fs::path& dir) {
    Roster roster;
    const fs::path players = dir / "players.json", bats = dir / "bats.json", coins = dir / "coin_packs.json";
    roster.players = readList<Player>(players, "players", roster);
    // The lambdas state a reference as return type; without it each call would return a copy of
    // the string.
    validate(roster.players, players, "players", "PlayerName", "PlayerTexture",
             [](const Player& p) -> const std::string& { return p.PlayerName; },
             [](const Player& p) -> const std::string& { return p.PlayerTexture; });
    roster.bats = readList<Bat>(bats, "bats", roster);
    validate(roster.bats, bats, "bats", "BatName", "BatTexture",
             [](const Bat& b) -> const std::string& { return b.BatName; },
             [](const Bat& b) -> const std::string& { return b.BatTexture; });
    roster.coinPacks = readList<Coin>(coins, "coinPacks", roster);
    // Coin packs have no name, texture or status, so they skip validate(). Zero is refused here,
    // unlike a price, where zero means free.
    for (std::size_t i = 0; i < roster.coinPacks.size(); ++i)
        if (roster.coinPacks[i].CoinValue <= 0)
            throw LoadError(coins.string(), at("coinPacks", i, "CoinValue"),
                            "a coin pack must hold a positive number of coins");
    return roster;
}

ENGINE_ASSET_CHECK(roster, [](const engine::AssetLibrary& assets, engine::AssetProblems& problems) {
    const fs::path dir = assets.assetsDir() / "roster";
    std::error_code ec;
    // A missing roster directory is no problem and ends the check, but a directory that lacks one
    // of the three files is reported through loadRoster().
    if (!fs::is_directory(dir, ec)) return;
    try {
        const Roster roster = loadRoster(dir);
        // Every missing texture is reported, not just the first, and a texture named by two
        // records appears once for each, with its own path.
        for (const RosterTexture& t : roster.textures)
            if (!assets.hasContent(engine::AssetKind::Texture, t.name))
                problems.push_back({t.file, t.path, "no texture named \"" + t.name + "\" in the built content"});
    } catch (const LoadError& e) {
        // The loader stops at its first fault, so one run adds at most one problem of this sort,
        // and the textures are then not looked at.
        problems.push_back({e.file(), e.jsonPath(), e.what()});
    }
});

}  // namespace game
