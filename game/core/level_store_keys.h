#pragma once
// Store keys of level progress. They are part of the saved-game contract: existing saves are read with these
// exact texts, so never rename them. i is the level number - 1 in decimal, appended without a separator.
//   "_LevelsDetails.StarAchieved" + i          int, best stars 0-3
//   "_LevelsDetails.BestScoreCurrentLevel" + i int, best final score
//   "_LevelsDetails.eStatusType" + i           string "1" once the level is won (written, not read)
//   each pack's _PlayerPrefForStoring           int 1 once the pack is unlocked by stars or bought
//   "IndiaStatus"                               int 1 once the India street is bought
#include <string>
#include <string_view>

namespace game::level_store_keys {

inline constexpr std::string_view kStarAchievedPrefix = "_LevelsDetails.StarAchieved";
inline constexpr std::string_view kBestScorePrefix = "_LevelsDetails.BestScoreCurrentLevel";
inline constexpr std::string_view kStatusTypePrefix = "_LevelsDetails.eStatusType";
inline constexpr std::string_view kIndiaStatus = "IndiaStatus";
/// The text stored under statusTypeKey() when a level is won.
inline constexpr std::string_view kStatusAchievedText = "1";

inline std::string keyForLevel(std::string_view prefix, int levelNumber) {
    return std::string(prefix) + std::to_string(levelNumber - 1);
}
/// Key of the best star count of level `levelNumber` (1-90): level 1 -> "_LevelsDetails.StarAchieved0".
inline std::string starAchievedKey(int levelNumber) { return keyForLevel(kStarAchievedPrefix, levelNumber); }
/// Key of the best score of level `levelNumber` (1-90).
inline std::string bestScoreKey(int levelNumber) { return keyForLevel(kBestScorePrefix, levelNumber); }
/// Key of the won mark of level `levelNumber` (1-90).
inline std::string statusTypeKey(int levelNumber) { return keyForLevel(kStatusTypePrefix, levelNumber); }

/// True when `key` is one of the fixed progress keys above (pack keys must not collide with them).
inline bool isReservedProgressKey(std::string_view key) {
    return key == kIndiaStatus || key.starts_with(kStarAchievedPrefix) || key.starts_with(kBestScorePrefix) ||
           key.starts_with(kStatusTypePrefix);
}

}  // namespace game::level_store_keys
