#pragma once
// The shop's goods as plain data: batsmen ("players"), bats and coin packs, read from assets/roster/ (format in
// assets/roster/README.md). The files are the definition; which records are bought and worn is progress in the
// store, kept by the player manager.
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/math.h"

namespace engine {
class Fields;
}

namespace game {

/// Status of a player or a bat.
enum class eStatus { locked = 0, Purchased = 1, Active = 2 };
std::span<const char* const> enumNames(eStatus);

/// Wallet operation.
enum class eOperation { Add = 0, Substract = 1 };
std::span<const char* const> enumNames(eOperation);

struct Bat {
    std::string BatName;            ///< also the key part of its stored status
    int ScorePercentage = 0;        ///< bat bonus, percent of a won round's score
    int PurchasedCoinRequired = 0;  ///< price in coins
    std::string BatTexture;         ///< texture of the bat face
    eStatus eStatusType = eStatus::locked;
    engine::Color BladeColor{0.96f, 0.84f, 0.55f, 1.f};
    engine::Color GripColor{0.2f, 0.2f, 0.2f, 1.f};
    void fields(engine::Fields& f);
};

struct Player {
    std::string PlayerName;
    int PurchasedCoinRequired = 0;
    int ScorePercentage = 0;
    std::string PlayerTexture;  ///< texture of the kit
    eStatus eStatusType = eStatus::locked;
    engine::Color ShirtColor{1, 1, 1, 1};
    engine::Color TrimColor{0.1f, 0.1f, 0.1f, 1.f};
    engine::Color CapColor{0.1f, 0.1f, 0.1f, 1.f};
    void fields(engine::Fields& f);
};

/// A coin pack of the coin shop.
struct Coin {
    int CoinValue = 0;
    void fields(engine::Fields& f);
};

/// A texture a roster record names, with where it is named (for the asset check).
struct RosterTexture {
    std::string name, file, path;
};

struct Roster {
    std::vector<Player> players;
    std::vector<Bat> bats;
    std::vector<Coin> coinPacks;
    std::vector<RosterTexture> textures;
};

/// Reads players.json, bats.json and coin_packs.json under `dir`. Throws engine::LoadError naming the file,
/// the JSON path and the fault: a missing or empty list, an unknown field, an empty or duplicate name, a
/// negative price, a percentage outside 0-100, a missing texture name, or not exactly one record that is
/// active (and free) on a fresh install.
Roster loadRoster(const std::filesystem::path& dir);

}  // namespace game
