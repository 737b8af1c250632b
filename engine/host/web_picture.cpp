/*
 * Checks a download in steps of rising cost: its byte count, then the picture's header, and the
 * full decode last.
 */
#include "engine/host/web_picture.h"

#include <stb/stb_image.h>

#include <climits>

namespace engine {

bool decodeWebPicture(const std::string& bytes, int maxSide, Image& out, std::string& error) {
    // stb_image takes the length as an int, so a larger count could not be passed on.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "no picture in the download";
        return false;
    }
    int w = 0, h = 0, channels = 0;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    if (!stbi_info_from_memory(data, static_cast<int>(bytes.size()), &w, &h, &channels)) {
        error = "not a picture";
        return false;
    }
    // The limit itself is allowed: with a maxSide of 1024, 1024 x 1024 passes and 1025 x 10 is
    // refused.
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
        error = "a picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is larger than " +
                std::to_string(maxSide) + " a side";
        return false;
    }
    return decodeImage(data, bytes.size(), out, &error);
}

}  // namespace engine
