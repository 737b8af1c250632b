#pragma once
// An RGBA8 picture in memory: loaded from PNG (textures), read from the screen (screenshots), written as PNG.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    /// width * height * 4 bytes, rows from the top of the picture down.
    std::vector<std::uint8_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
    void resize(int w, int h);
    /// RGBA of pixel (x, y), y counted from the top.
    const std::uint8_t* at(int x, int y) const { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
    void flipRows();
};

/// The next level of a mipmap chain: half the size per side (whole pixels, at least 1), each pixel the mean of the
/// 2x2 block it covers (an odd last row or column is averaged with itself).
Image halfSize(const Image& image);
/// The same from width * height RGBA8 pixels.
Image halfSize(const std::uint8_t* pixels, int width, int height);

/// A decoded picture's RGBA8 pixels as the decoder made them, for handing straight to the GPU without a copy.
struct DecodedPixels {
    struct Free {
        void operator()(std::uint8_t* p) const;
    };
    int width = 0;
    int height = 0;
    std::unique_ptr<std::uint8_t[], Free> pixels;  ///< width * height * 4 bytes, rows from the top down
};
/// Loads a PNG (or any picture stb_image reads); false (and `error` set) when it cannot.
bool loadPixels(const std::filesystem::path& file, DecodedPixels& out, std::string* error = nullptr);

/// Loads a PNG (or any picture stb_image reads) as RGBA8; false (and `error` set) when it cannot.
bool loadImage(const std::filesystem::path& file, Image& out, std::string* error = nullptr);
/// Reads only the size of a picture file; false when it is not a readable picture.
bool imageSize(const std::filesystem::path& file, int& width, int& height);
/// Decodes a picture held in memory (downloaded bytes) as RGBA8.
bool decodeImage(const std::uint8_t* data, std::size_t size, Image& out, std::string* error = nullptr);
/// Writes the image as PNG; false when the file cannot be written.
bool writePng(const std::filesystem::path& file, const Image& image);

}  // namespace engine
