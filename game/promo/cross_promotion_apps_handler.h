#pragma once
// The cross-promotion of the maker's other apps: a small catalogue (a JSON array of app records) fetched over
// the network once the device is online, kept in memory for the run, and on request one app, drawn at random
// without repetition, shown full screen in "AppPromotionScreen" with its large picture, downloaded on demand
// and kept. Nothing is written to files. The network is outside input: the catalogue and pictures are fetched
// with size caps and time-outs, only http(s) addresses are taken for pictures and app pages, and a catalogue
// entry with a field missing, of the wrong type or with a bad address ends the reading there with a log line
// (the entries before it stay; none means no promotion). The game never waits: every fetch completes in a later
// frame, and a caller whose promotion cannot be shown hears back through its call-back.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/host/web_requests.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/promo/promoted_apps.h"

namespace game {

class CrossPromotionAppsHandler : public engine::Component {
public:
    /// The single handler; later ones remove their own object.
    static CrossPromotionAppsHandler* Instance() { return instance.get(); }

    // Set in the scene.
    std::vector<PlatformURL> mPlatformURLS;      ///< the catalogue address of each platform
    std::string mStrProbeURL = "http://example.com/";  ///< the well-known address that tells the device is online
    std::string mStrPopUpTemplate = "AppPromotionScreen";
    bool _IsDebugMode = false;                   ///< the diagnostic log lines
    int mnCatalogueMaxBytes = 256 * 1024;
    int mnPictureMaxBytes = 4 * 1024 * 1024;
    int mnPictureMaxSide = 4096;
    int mnMaxApps = 100;                         ///< entries of the catalogue beyond these are not read
    float mfConnectTimeout = 5.f;                ///< seconds
    float mfTotalTimeout = 20.f;                 ///< seconds, per fetch

    // State.
    CrossPromotionCallBack mCallBack;
    static double mPrevReqTime;  ///< game-clock time of the last accepted request that asked for the time test
    eFileDownloadingState FileDownloadingState = eFileDownloadingState::None;
    PromotedApps mFinalAppsData;
    PlatformType mCurrentPlatfom = PlatformType::ANDROID;
    bool IsCrossPromotionInitialized = false;
    bool IsUrlInValid = false;
    std::string jsonFileURL;
    int miPromotedGameCount = 0;
    std::vector<int> RandomNumbers;

    /// Starts loading the catalogue (after the online check).
    void Initialize();
    /// Shows a promotion if it can; `pCallback` hears when it is over, or at once when none is shown.
    void GetPromotedApp(bool pIsTimeCheckRequired, CrossPromotionCallBack pCallback);
    /// The next app number (1-based) from the draw pool.
    int GetRandomNumer();
    void SetRandomNumbers(int pArrayLength);
    /// Reads a catalogue document into the list (what a finished download does).
    void ParseCatalogue(const std::string& text);
    bool DeviceOrientation() const;
    float DeviceDiagonalSizeInInches() const;
    /// The promotion screen on show, or nullptr.
    engine::SceneObject* PopUp() const { return mPopUp.get(); }

    void awake() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;
    void fields(engine::Fields& f) override;

private:
    engine::WebRequestLimits Limits(int maxBytes) const;
    void DebugLog(const std::string& line) const;
    /// Fetches the probe address; `then` runs with true when the device is online.
    void Probe(std::function<void(bool online)> then);
    void DownloadCatalogue();
    void DownloadPictures(std::size_t app, std::vector<DownloadData> list, std::size_t index);
    void ShowPopUp(std::size_t app);
    void ReportBack();
    void SaveStore();

    static engine::Ref<CrossPromotionAppsHandler> instance;
    bool mbProbing = false;
    std::vector<std::uint64_t> mRequests;  ///< fetches under way, dropped with the handler
    engine::Ref<engine::SceneObject> mPopUp;
};

}  // namespace game
