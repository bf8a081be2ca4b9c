// PNG decoding to 8-bit RGBA, with the stored colour type and bit depth reported.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "graphics/png.hpp"

namespace quillmoor::graphics {
namespace {

// Encodes pixels of the given libpng format (e.g. PNG_FORMAT_RGBA) and flags.
std::vector<std::uint8_t> encode(std::uint32_t width, std::uint32_t height, std::uint32_t format,
                                 const std::vector<std::uint8_t>& pixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = format;
    png_alloc_size_t size = 0;
    EXPECT_TRUE(png_image_write_get_memory_size(image, size, 0, pixels.data(), 0, nullptr));
    std::vector<std::uint8_t> out(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr));
    out.resize(size);
    return out;
}

TEST(Png, DecodesRgbaRowsTopFirst) {
    // 2 × 2: red, green / blue, half-transparent white.
    std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    auto result = decode_png(encode(2, 2, PNG_FORMAT_RGBA, pixels));
    ASSERT_TRUE(std::holds_alternative<PngImage>(result)) << std::get<std::string>(result);
    const PngImage& image = std::get<PngImage>(result);
    EXPECT_EQ(image.width, 2u);
    EXPECT_EQ(image.height, 2u);
    EXPECT_EQ(image.color_type, PngColorType::Rgba);
    EXPECT_EQ(image.bit_depth, PngBitDepth::Eight);
    EXPECT_EQ(image.rgba, pixels);
}

TEST(Png, OtherColourTypesAreReportedAndExpanded) {
    struct Case {
        std::uint32_t format;
        std::vector<std::uint8_t> pixels;  // one pixel
        PngColorType type;
        PngBitDepth depth;
        std::vector<std::uint8_t> rgba;
    };
    const std::vector<Case> cases = {
        {PNG_FORMAT_RGB, {10, 20, 30}, PngColorType::Rgb, PngBitDepth::Eight, {10, 20, 30, 255}},
        {PNG_FORMAT_GRAY, {77}, PngColorType::Grayscale, PngBitDepth::Eight, {77, 77, 77, 255}},
        {PNG_FORMAT_GA, {77, 9}, PngColorType::GrayscaleAlpha, PngBitDepth::Eight, {77, 77, 77, 9}},
        {PNG_FORMAT_LINEAR_RGB_ALPHA, {0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF}, PngColorType::Rgba, PngBitDepth::Sixteen,
         {}},
    };
    for (const Case& c : cases) {
        auto result = decode_png(encode(1, 1, c.format, c.pixels));
        ASSERT_TRUE(std::holds_alternative<PngImage>(result));
        const PngImage& image = std::get<PngImage>(result);
        EXPECT_EQ(image.color_type, c.type);
        EXPECT_EQ(image.bit_depth, c.depth);
        ASSERT_EQ(image.rgba.size(), 4u);
        if (!c.rgba.empty()) {
            EXPECT_EQ(image.rgba, c.rgba);
        }
    }
    EXPECT_EQ(name(PngColorType::Rgb), "Rgb");
    EXPECT_EQ(name(PngBitDepth::Sixteen), "Sixteen");
}

TEST(Png, DamagedInputIsAnErrorNotACrash) {
    std::vector<std::uint8_t> good = encode(4, 4, PNG_FORMAT_RGBA, std::vector<std::uint8_t>(64, 200));
    std::vector<std::vector<std::uint8_t>> bad = {
        {},
        {1, 2, 3},
        std::vector<std::uint8_t>(good.begin(), good.begin() + 8),                 // signature only
        std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2),  // cut short
    };
    std::vector<std::uint8_t> corrupt = good;
    corrupt[20] ^= 0xFF;  // the width field: its checksum no longer matches
    bad.push_back(corrupt);
    for (const auto& bytes : bad) {
        auto result = decode_png(bytes);
        ASSERT_TRUE(std::holds_alternative<std::string>(result)) << bytes.size();
        EXPECT_FALSE(std::get<std::string>(result).empty());
    }
}

}  // namespace
}  // namespace quillmoor::graphics
