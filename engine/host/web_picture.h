#pragma once
// Pictures downloaded from the network: decoded only when their size, read from the header first, is within
// the caps, so that a small file claiming a huge picture cannot take the memory of the game.
#include <cstdint>
#include <string>

#include "engine/render/image.h"

namespace engine {

/// Decodes `bytes` as a picture of at most `maxSide` pixels a side; false (with `error`) otherwise.
bool decodeWebPicture(const std::string& bytes, int maxSide, Image& out, std::string& error);

}  // namespace engine
