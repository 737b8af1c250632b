/*
 * Name tables for the promotion enums, each in the order of its enum's values; these run from 0
 * without gaps, so ANDROID = 2 finds its name at index 2.
 */
#include "game/promo/promoted_apps.h"

namespace game {

std::span<const char* const> enumNames(PlatformType) {
    static const char* const names[] = {"EDITOR", "IOS", "ANDROID", "WINDOWS", "MAC", "TIZEN", "TVOS", "ANDRIODTV"};
    return names;
}

std::span<const char* const> enumNames(DataType) {
    static const char* const names[] = {"ICON", "FEATURE_GRAPHICS"};
    return names;
}

std::span<const char* const> enumNames(eFileDownloadingState) {
    static const char* const names[] = {"None", "Downloading", "Downloaded"};
    return names;
}

}  // namespace game
