#pragma once
// The coin wallet and the shop's batsmen and bats with the one player and the one bat worn. Sits on the match
// controller's object beside the DataSaveDevice. The catalogue comes from the scene, or from assets/roster/
// when the scene gives none; each record's status is progress in the store.
//
// Store keys: "TotalCoin" (int), "Player.eStatus" + name and "Bat.eStatus" + name (strings "0", "1", "2"),
// "CHAMELEON" / "MASTER BLASTER " (1 once a player / bat was first worn), "Cricket100" + n (store price texts).
// Stored values out of range are read as the nearest safe value with one log line: a negative or unreadable
// wallet as 0, an unknown status as locked (a missing one as the catalogue's default), more than one worn record
// as the first of them, none as the catalogue's default record.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/play/roster.h"

namespace game {

class DataSaveDevice;

class PlayerManager : public engine::Component {
public:
    static constexpr int kStartingCoins = 200;
    static constexpr int kCoinPackTexts = 7;

    std::vector<Bat> BatType;
    std::vector<Player> Playertype;
    std::vector<Coin> CoinType;
    int _CurPlayerIndex = 0;
    int _CurBatIndex = 0;
    int TotalCoin = 0;  ///< the wallet as last read
    int miBatMultiplier = 0;
    int miBatExtraBall = 0;
    int miPlayerMultiplier = 0;
    int miPlayerExtraBall = 0;
    std::string tPlayertexture, tBattexture;
    engine::Ref<DataSaveDevice> sDataSaveDevice;
    int mnTempPlayerCount = 0, mnTempBatCount = 0;
    /// Folder under assets/ the catalogue is read from when the scene lists no players and bats.
    std::string mStrRosterFolder = "roster";

    /// Told the new wallet after every change (the interface controller refreshes its coin texts).
    std::function<void(int)> onWalletChanged;
    /// Told an achievement identifier ("3" first player worn, "4" first bat worn) for the request hub.
    std::function<void(const std::string&)> onAchievement;
    /// Told when the worn player's or bat's texture may have changed (the batsman re-applies them).
    std::function<void()> onTexturesChanged;

    /// Reads "TotalCoin" (a negative or unreadable value reads as 0).
    int GetTotalCoinStatus();
    /// Adds or takes coins. A subtraction larger than the wallet, or a negative amount, changes nothing, is
    /// logged and returns false; an addition stops at the largest int. True when the wallet changed as asked.
    bool SetTotalCoinStatus(eOperation OperationType, int miValue);

    /// One shop step: locked -> Purchased (the caller has taken the price), Purchased -> Active (the one worn
    /// before becomes Purchased), Active stays (the texture is assigned again). Then every status is saved.
    void ActivateAndUnlockPlayer(const std::string& msPlayername);
    void ActivateAndUnlockBat(const std::string& msBatname);
    /// Buys a locked record when the wallet holds its price: takes the price and unlocks it. False otherwise.
    bool PurchasePlayer(const std::string& msPlayername);
    bool PurchaseBat(const std::string& msBatname);

    /// 0 saves every status, 1 loads them; both make the Active record the current one.
    void PlayerStatusSaveLoad(int mode);
    void BatStatusSaveLoad(int mode);
    /// Shows "Cricket100" + n on the screen text of the object "CoinCost" + n, n = 1 to 7, where it exists.
    void SetLocalPrice();

    const std::string& PlayerTexture() const { return tPlayertexture; }
    const std::string& BatTexture() const { return tBattexture; }
    int BatScorePercentage() const { return miBatMultiplier; }
    int BatExtraBall() const { return miBatExtraBall; }
    int PlayerScorePercentage() const { return miPlayerMultiplier; }
    int PlayerExtraBall() const { return miPlayerExtraBall; }

    /// Index of the named record, or -1.
    int playerIndex(const std::string& name) const;
    int batIndex(const std::string& name) const;
    /// The start-up (wallet and statuses) has run.
    bool ready() const { return ready_; }

    static std::string playerStatusKey(const std::string& name) { return "Player.eStatus" + name; }
    static std::string batStatusKey(const std::string& name) { return "Bat.eStatus" + name; }

    void fields(engine::Fields& f) override;
    void awake() override;
    void onEnable() override;

private:
    engine::Routine startUpRoutine();
    void startUp();
    void loadRosterIfEmpty();
    /// Saves or loads the statuses of one list and makes its Active record current; returns that index.
    template <class T>
    int saveLoad(std::vector<T>& list, const std::vector<eStatus>& defaults, int mode, const char* what);
    void applyCurrentPlayer();
    void applyCurrentBat();

    std::vector<eStatus> defaultPlayerStatus_, defaultBatStatus_;
    bool startUpRequested_ = false;
    bool ready_ = false;
};

}  // namespace game
