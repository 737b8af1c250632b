#pragma once
// The promoted-apps catalogue as the game keeps it in memory: one record per app of the maker's other apps,
// with the addresses of its pictures and its store page, and the pictures once downloaded.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/fields.h"

namespace game {

enum class PlatformType : std::int32_t {
    EDITOR = 0, IOS = 1, ANDROID = 2, WINDOWS = 3, MAC = 4, TIZEN = 5, TVOS = 6, ANDRIODTV = 7,
};
std::span<const char* const> enumNames(PlatformType);

/// Kind of a downloaded picture.
enum class DataType : std::int32_t { ICON = 0, FEATURE_GRAPHICS = 1 };
std::span<const char* const> enumNames(DataType);

enum class eFileDownloadingState : std::int32_t { None = 0, Downloading = 1, Downloaded = 2 };
std::span<const char* const> enumNames(eFileDownloadingState);

/// The catalogue address for one platform (set in the scene).
struct PlatformURL {
    PlatformType mPlatformType = PlatformType::ANDROID;
    std::string mURL;
    /// mURL for that platform, else "".
    std::string URL(PlatformType pType) const { return pType == mPlatformType ? mURL : std::string(); }
    void fields(engine::Fields& f) {
        f("mPlatformType", mPlatformType);
        f("mURL", mURL);
    }
};

/// A downloaded picture: the texture it was made into (empty until downloaded) and its size.
struct PromoPicture {
    std::string texture;
    int width = 0, height = 0;
    bool loaded() const { return !texture.empty(); }
};

/// One promoted app.
struct AppInfo {
    std::string _Name, _Description, _IconURL;
    PromoPicture _Icon;
    std::string _FeatureGraphicsURL;
    PromoPicture _FeatureGraphics;
    std::string _GameURL;
    int _RewardPoints = 0;
};

struct PromotedApps {
    std::vector<AppInfo> mAppsList;
};

/// One picture to fetch.
struct DownloadData {
    DataType _DataType = DataType::FEATURE_GRAPHICS;
    std::string _strURL;
};

/// Called when a promotion is over, or at once when none is shown.
using CrossPromotionCallBack = std::function<void()>;

}  // namespace game
