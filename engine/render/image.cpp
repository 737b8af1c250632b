/*
 * Moves pictures between files, memory and RGBA8 pixel arrays through stb, and shrinks or flips
 * them on the CPU. Decoding always asks for four channels, so the rest of the code can count on
 * four bytes a pixel and tightly packed rows. Failures come back as false with an optional
 * message, and the output's size is set only after a successful decode.
 */
#include "engine/render/image.h"

#include <algorithm>
#include <cstring>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace engine {

void Image::resize(int w, int h) {
    width = w;
    height = h;
    // assign, not resize, so that old pixels are wiped too: the picture starts as transparent
    // black.
    pixels.assign(static_cast<std::size_t>(w) * h * 4, 0);
}

void Image::flipRows() {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Swaps rows from both ends towards the middle; with an odd height the middle row stays where
    // it is.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = &pixels[y * row];
        std::uint8_t* b = &pixels[(height - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

Image halfSize(const Image& image) { return halfSize(image.pixels.data(), image.width, image.height); }

Image halfSize(const std::uint8_t* pixels, int width, int height) {
    Image out;
    // A picture without pixels gives an empty one, before the clamps below could form index -1.
    if (width <= 0 || height <= 0) return out;
    out.width = std::max(1, width / 2);
    out.height = std::max(1, height / 2);
    out.pixels.resize(std::size_t(out.width) * out.height * 4);
    const std::size_t row = std::size_t(width) * 4;
    for (int y = 0; y < out.height; ++y) {
        // The clamp matters for a side of 1: the output side is still 1, so 2 * y + 1 would point
        // past the end, and row 0 is read twice instead.
        const std::uint8_t* r0 = &pixels[std::size_t(std::min(2 * y, height - 1)) * row];
        const std::uint8_t* r1 = &pixels[std::size_t(std::min(2 * y + 1, height - 1)) * row];
        std::uint8_t* d = &out.pixels[std::size_t(y) * out.width * 4];
        for (int x = 0; x < out.width; ++x) {
            const std::size_t a = std::size_t(std::min(2 * x, width - 1)) * 4;
            const std::size_t b = std::size_t(std::min(2 * x + 1, width - 1)) * 4;
            // Adding 2 before dividing rounds to nearest: a sum of 7 gives 9 / 4 = 2, where plain
            // division would give 1. The sum is an int, so four bytes cannot overflow it.
            for (int c = 0; c < 4; ++c) d[x * 4 + c] = std::uint8_t((r0[a + c] + r0[b + c] + r1[a + c] + r1[b + c] + 2) / 4);
        }
    }
    return out;
}

namespace {
// Takes over the decoder's buffer: copies it into `out` and frees it, so the caller must not use
// `data` afterwards. On null, `out` is left untouched.
bool take(unsigned char* data, int w, int h, Image& out, std::string* error) {
    if (!data) {
        if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "unreadable picture";
        return false;
    }
    out.width = w;
    out.height = h;
    out.pixels.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    return true;
}
}  // namespace

void DecodedPixels::Free::operator()(std::uint8_t* p) const { stbi_image_free(p); }

bool loadPixels(const std::filesystem::path& file, DecodedPixels& out, std::string* error) {
    int w = 0, h = 0, n = 0;
    // stb keeps this setting between calls, so it is set here to get rows from the top down
    // whatever was chosen before.
    stbi_set_flip_vertically_on_load(0);
    // The 4 forces RGBA; n receives the file's own channel count, which is not needed. reset also
    // frees any picture `out` held before.
    out.pixels.reset(stbi_load(file.string().c_str(), &w, &h, &n, 4));
    if (!out.pixels) {
        if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "unreadable picture";
        return false;
    }
    out.width = w;
    out.height = h;
    return true;
}

bool loadImage(const std::filesystem::path& file, Image& out, std::string* error) {
    DecodedPixels decoded;
    if (!loadPixels(file, decoded, error)) return false;
    out.width = decoded.width;
    out.height = decoded.height;
    out.pixels.assign(decoded.pixels.get(), decoded.pixels.get() + std::size_t(decoded.width) * decoded.height * 4);
    return true;
}

bool decodeImage(const std::uint8_t* data, std::size_t size, Image& out, std::string* error) {
    int w = 0, h = 0, n = 0;
    // stb takes the length as an int, so a larger size would be cut short by the cast below.
    if (size > static_cast<std::size_t>(INT32_MAX)) {
        if (error) *error = "picture too large";
        return false;
    }
    unsigned char* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &n, 4);
    return take(pixels, w, h, out, error);
}

bool imageSize(const std::filesystem::path& file, int& width, int& height) {
    int n = 0;
    return stbi_info(file.string().c_str(), &width, &height, &n) != 0;
}

bool writePng(const std::filesystem::path& file, const Image& image) {
    if (image.empty()) return false;
    return stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) != 0;
}

}  // namespace engine
