/*
 * Keeps the coin wallet and the ownership of players and bats in step with the store. The
 * catalogue is settled on awake and its default statuses are copied; at the end of the first
 * enabled frame the start-up either saves those defaults with the starting coins or loads earlier
 * progress over them. Purchases pass through the wallet first and then through a status step,
 * which ends in saveLoad. That shared template leaves one record worn per non-empty list, and the
 * apply methods then copy its texture and score percentage out and notify listeners.
 */
#include "game/play/player_manager.h"

#include <climits>

#include "engine/app/log.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/fields.h"
#include "engine/scene/load_error.h"
#include "engine/scene/scene.h"
#include "engine/storage/store.h"
#include "engine/ui/screen_text.h"
#include "game/play/data_save_device.h"

namespace game {

ENGINE_COMPONENT(PlayerManager);

namespace {

// These strings are keys in the player's saved data. Changing one orphans what is stored under the
// old key: the wallet would read as 0, or a first-worn achievement would be reported again.
constexpr const char* kTotalCoin = "TotalCoin";
constexpr const char* kFirstPlayerWorn = "CHAMELEON";
constexpr const char* kFirstBatWorn = "MASTER BLASTER ";  // the key ends with a space

// Overloads for both record types let indexOf and saveLoad be written once for players and bats.
const std::string& nameOf(const Player& p) { return p.PlayerName; }
const std::string& nameOf(const Bat& b) { return b.BatName; }
std::string statusKey(const Player& p) { return PlayerManager::playerStatusKey(p.PlayerName); }
std::string statusKey(const Bat& b) { return PlayerManager::batStatusKey(b.BatName); }

template <class T>
int indexOf(const std::vector<T>& list, const std::string& name) {
    // The match is exact and the first one wins. Names should be unique within a list, since the
    // status key is built from the name too and two records sharing it would share one stored
    // status.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (nameOf(list[i]) == name) return static_cast<int>(i);
    return -1;
}

// The stored status text of one record; nullopt-like -1 when it is not one of "0", "1", "2".
int parseStatus(const std::string& s) {
    // The whole text must match, so "01" or "1 " is rejected. The result is cast straight to
    // eStatus on loading, which ties the enum's numeric values to saved data.
    if (s == "0") return 0;
    if (s == "1") return 1;
    if (s == "2") return 2;
    return -1;
}

}  // namespace

void PlayerManager::fields(engine::Fields& f) {
    f("BatType", BatType);
    f("Playertype", Playertype);
    f("CoinType", CoinType);
    f("_CurPlayerIndex", _CurPlayerIndex);
    f("_CurBatIndex", _CurBatIndex);
    f("miBatExtraBall", miBatExtraBall);
    f("miPlayerMultiplier", miPlayerMultiplier);
    f("miPlayerExtraBall", miPlayerExtraBall);
    f("sDataSaveDevice", sDataSaveDevice);
    f("mStrRosterFolder", mStrRosterFolder);
}

void PlayerManager::loadRosterIfEmpty() {
    // One filled list is enough to keep the scene's catalogue, so players and bats are never mixed
    // from two sources. Coin packs are judged separately below.
    if (!Playertype.empty() || !BatType.empty() || !context().assets) return;
    const auto dir = context().assets->assetsDir() / mStrRosterFolder;
    try {
        Roster roster = loadRoster(dir);
        Playertype = std::move(roster.players);
        BatType = std::move(roster.bats);
        if (CoinType.empty()) CoinType = std::move(roster.coinPacks);
    } catch (const engine::LoadError& e) {
        engine::logLine(std::string("PlayerManager: the shop catalogue could not be read: ") + e.what());
    }
}

void PlayerManager::awake() {
    if (!sDataSaveDevice) sDataSaveDevice = getComponent<DataSaveDevice>();
    if (!sDataSaveDevice) sDataSaveDevice = scene().findComponent<DataSaveDevice>(true);
    loadRosterIfEmpty();
    // The copies must be taken after the catalogue is in place and before start-up, because
    // loading overwrites eStatusType and these are then the only record of the defaults.
    defaultPlayerStatus_.clear();
    defaultBatStatus_.clear();
    for (auto& p : Playertype) defaultPlayerStatus_.push_back(p.eStatusType);
    for (auto& b : BatType) defaultBatStatus_.push_back(b.eStatusType);
}

void PlayerManager::onEnable() {
    // Enabling the component again must not repeat the start-up, which could add the starting
    // coins a second time.
    if (startUpRequested_) return;
    startUpRequested_ = true;
    startRoutine(startUpRoutine());
}

engine::Routine PlayerManager::startUpRoutine() {
    // Until the frame ends, ready() is false and the statuses are still the catalogue's, so code
    // running earlier in that frame must not rely on saved progress.
    co_await engine::endOfFrame();
    startUp();
}

void PlayerManager::startUp() {
    // Without a DataSaveDevice the launch counts as a later one, so no starting coins are given
    // and the statuses are loaded.
    const bool first = sDataSaveDevice && sDataSaveDevice->isFirstLaunch();
    if (first) {
        SetTotalCoinStatus(eOperation::Add, kStartingCoins);
        PlayerStatusSaveLoad(0);
        BatStatusSaveLoad(0);
    } else {
        GetTotalCoinStatus();
        PlayerStatusSaveLoad(1);
        BatStatusSaveLoad(1);
    }
    SetLocalPrice();
    ready_ = true;
}

int PlayerManager::GetTotalCoinStatus() {
    engine::Store* store = context().store;
    if (!store) return TotalCoin;
    int coins = store->getInt(kTotalCoin, 0);
    // A key of another type reads as whichever default is asked for.
    const bool notAnInt = store->hasKey(kTotalCoin) && store->getInt(kTotalCoin, 1) == 1 && store->getInt(kTotalCoin, 2) == 2;
    if (notAnInt) {
        engine::logLine("PlayerManager: \"TotalCoin\" does not hold a whole number; read as 0");
        coins = 0;
    } else if (coins < 0) {
        engine::logLine("PlayerManager: \"TotalCoin\" holds " + std::to_string(coins) + "; read as 0");
        coins = 0;
    }
    TotalCoin = coins;
    return coins;
}

bool PlayerManager::SetTotalCoinStatus(eOperation OperationType, int miValue) {
    // The wallet is read afresh, so the sum starts from the stored amount, already raised to at
    // least 0. The overflow test below depends on that.
    const int before = GetTotalCoinStatus();
    if (miValue < 0) {
        engine::logLine("PlayerManager: refused a negative coin amount " + std::to_string(miValue));
        return false;
    }
    int after = before;
    if (OperationType == eOperation::Add) {
        // Comparing against the room left avoids signed overflow: with 10 coins of room, adding 50
        // gives INT_MAX.
        after = miValue > INT_MAX - before ? INT_MAX : before + miValue;
    } else {
        if (miValue > before) {
            engine::logLine("PlayerManager: cannot take " + std::to_string(miValue) + " coins from a wallet of " +
                            std::to_string(before) + "; nothing taken");
            return false;
        }
        after = before - miValue;
    }
    // Store and field are updated before the hook runs, so a listener that asks for the wallet
    // gets the new amount.
    if (context().store) context().store->setInt(kTotalCoin, after);
    TotalCoin = after;
    if (onWalletChanged) onWalletChanged(after);
    return true;
}

// Works in four steps: read the statuses (mode 1 only), pick the worn record, demote other Active
// ones, then write back. Returns the worn index, or -1 for an empty list. Without a store, the
// statuses in memory are still put in order.
template <class T>
int PlayerManager::saveLoad(std::vector<T>& list, const std::vector<eStatus>& defaults, int mode, const char* what) {
    engine::Store* store = context().store;
    // Which statuses came from the store (all of them when saving): a worn record read from the store wins
    // over one that is worn only by the catalogue's default.
    std::vector<bool> stored(list.size(), mode == 0);
    if (mode == 1 && store) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string key = statusKey(list[i]);
            const eStatus fallback = i < defaults.size() ? defaults[i] : eStatus::locked;
            if (!store->hasKey(key)) {
                list[i].eStatusType = fallback;
                continue;
            }
            stored[i] = true;
            const int s = parseStatus(store->getString(key, ""));
            if (s < 0) engine::logLine(std::string("PlayerManager: \"") + key + "\" is not a status; read as locked");
            list[i].eStatusType = s < 0 ? eStatus::locked : static_cast<eStatus>(s);
        }
    }
    // Exactly one record is worn: the first Active one (read from the store first), else the default.
    int current = -1;
    // The first pass accepts only stored statuses, the second any. If record 0 is Active by
    // default with no key and record 3 is stored as "2", record 3 is chosen although it comes
    // later.
    for (int pass = 0; pass < 2 && current < 0; ++pass)
        for (std::size_t i = 0; i < list.size() && current < 0; ++i)
            if (list[i].eStatusType == eStatus::Active && (pass == 1 || stored[i])) current = static_cast<int>(i);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (static_cast<int>(i) == current || list[i].eStatusType != eStatus::Active) continue;
        if (stored[i])
            engine::logLine(std::string("PlayerManager: more than one ") + what + " is worn; \"" + nameOf(list[i]) +
                            "\" is read as purchased");
        // The surplus record drops to Purchased rather than locked, so the player keeps owning it.
        // One that was Active only by default is demoted without a log line.
        list[i].eStatusType = eStatus::Purchased;
    }
    if (current < 0 && !list.empty()) {
        // With nothing worn, the catalogue's default takes over, or record 0 when no default is
        // Active. Its status is overwritten even if it was locked.
        for (std::size_t i = 0; i < defaults.size() && i < list.size(); ++i)
            if (defaults[i] == eStatus::Active) current = static_cast<int>(i);
        if (current < 0) current = 0;
        engine::logLine(std::string("PlayerManager: no ") + what + " is worn; \"" + nameOf(list[current]) +
                        "\" is worn again");
        list[current].eStatusType = eStatus::Active;
    }
    if (store)
        for (auto& r : list) {
            // Saving writes every status; loading rewrites only what it had to correct.
            const std::string text = std::to_string(static_cast<int>(r.eStatusType));
            if (mode == 0 || store->getString(statusKey(r), "") != text) store->setString(statusKey(r), text);
        }
    return current;
}

void PlayerManager::PlayerStatusSaveLoad(int mode) {
    const int current = saveLoad(Playertype, defaultPlayerStatus_, mode, "player");
    if (current >= 0) _CurPlayerIndex = current;
    applyCurrentPlayer();
}

void PlayerManager::BatStatusSaveLoad(int mode) {
    const int current = saveLoad(BatType, defaultBatStatus_, mode, "bat");
    if (current >= 0) _CurBatIndex = current;
    applyCurrentBat();
}

void PlayerManager::applyCurrentPlayer() {
    // An empty catalogue leaves the index at 0, which is already out of range, so this check
    // guards the access below.
    if (_CurPlayerIndex < 0 || _CurPlayerIndex >= static_cast<int>(Playertype.size())) return;
    const Player& p = Playertype[_CurPlayerIndex];
    tPlayertexture = p.PlayerTexture;
    miPlayerMultiplier = p.ScorePercentage;
    if (onTexturesChanged) onTexturesChanged();
}

void PlayerManager::applyCurrentBat() {
    if (_CurBatIndex < 0 || _CurBatIndex >= static_cast<int>(BatType.size())) return;
    const Bat& b = BatType[_CurBatIndex];
    tBattexture = b.BatTexture;
    miBatMultiplier = b.ScorePercentage;
    if (onTexturesChanged) onTexturesChanged();
}

int PlayerManager::playerIndex(const std::string& name) const { return indexOf(Playertype, name); }
int PlayerManager::batIndex(const std::string& name) const { return indexOf(BatType, name); }

void PlayerManager::ActivateAndUnlockPlayer(const std::string& msPlayername) {
    const int i = playerIndex(msPlayername);
    if (i < 0) {
        engine::logLine("PlayerManager: no player named \"" + msPlayername + "\"");
        return;
    }
    Player& p = Playertype[i];
    switch (p.eStatusType) {
    case eStatus::locked: p.eStatusType = eStatus::Purchased; break;
    case eStatus::Purchased:
        // The old record must be demoted before the save below. saveLoad keeps the first Active
        // record, so an earlier one left Active would win over the new choice.
        for (auto& other : Playertype)
            if (other.eStatusType == eStatus::Active) other.eStatusType = eStatus::Purchased;
        p.eStatusType = eStatus::Active;
        // The flag in the store limits the achievement to one report across sessions; without a
        // store it is not reported.
        if (context().store && context().store->getInt(kFirstPlayerWorn, 0) != 1) {
            context().store->setInt(kFirstPlayerWorn, 1);
            if (onAchievement) onAchievement("3");
        }
        break;
    case eStatus::Active: tPlayertexture = p.PlayerTexture; break;
    }
    PlayerStatusSaveLoad(0);
}

void PlayerManager::ActivateAndUnlockBat(const std::string& msBatname) {
    const int i = batIndex(msBatname);
    if (i < 0) {
        engine::logLine("PlayerManager: no bat named \"" + msBatname + "\"");
        return;
    }
    Bat& b = BatType[i];
    switch (b.eStatusType) {
    case eStatus::locked: b.eStatusType = eStatus::Purchased; break;
    case eStatus::Purchased:
        for (auto& other : BatType)
            if (other.eStatusType == eStatus::Active) other.eStatusType = eStatus::Purchased;
        b.eStatusType = eStatus::Active;
        miBatMultiplier = b.ScorePercentage;
        if (context().store && context().store->getInt(kFirstBatWorn, 0) != 1) {
            context().store->setInt(kFirstBatWorn, 1);
            if (onAchievement) onAchievement("4");
        }
        break;
    case eStatus::Active: break;
    }
    // Runs after each kind of step: it writes the statuses, sets the current index and applies the
    // worn bat's texture and percentage.
    BatStatusSaveLoad(0);
}

bool PlayerManager::PurchasePlayer(const std::string& msPlayername) {
    const int i = playerIndex(msPlayername);
    // Checked before any coins move, so an owned or unknown record costs nothing.
    if (i < 0 || Playertype[i].eStatusType != eStatus::locked) return false;
    // The price is taken first and a refusal stops here, leaving the record locked. With 200 coins
    // and a price of 150, 50 remain and the step below moves it to Purchased, not yet worn.
    if (!SetTotalCoinStatus(eOperation::Substract, Playertype[i].PurchasedCoinRequired)) return false;
    ActivateAndUnlockPlayer(msPlayername);
    return true;
}

bool PlayerManager::PurchaseBat(const std::string& msBatname) {
    const int i = batIndex(msBatname);
    if (i < 0 || BatType[i].eStatusType != eStatus::locked) return false;
    if (!SetTotalCoinStatus(eOperation::Substract, BatType[i].PurchasedCoinRequired)) return false;
    ActivateAndUnlockBat(msBatname);
    return true;
}

void PlayerManager::SetLocalPrice() {
    // Object names and keys count from 1. A missing object or text component is skipped, so a
    // scene may show only some of the packs.
    for (int n = 1; n <= kCoinPackTexts; ++n) {
        engine::SceneObject* o = scene().find("CoinCost" + std::to_string(n));
        if (!o) continue;
        auto* text = o->getComponent<engine::ScreenText>();
        if (text && context().store) text->setText(context().store->getString("Cricket100" + std::to_string(n), ""));
    }
}

}  // namespace game
