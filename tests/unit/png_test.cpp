// PNG decoding to 8-bit RGBA, with the stored colour type and bit depth reported.
#include <gtest/gtest.h>

#include <png.h>

#include <sys/resource.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "child_process.hpp"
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

std::uint32_t crc32(const std::vector<std::uint8_t>& bytes, std::size_t from) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        crc ^= bytes[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// A chunk with a correct checksum.
void put_chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    put_u32(out, static_cast<std::uint32_t>(data.size()));
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put_u32(out, crc32(out, start));
}

// The signature and a header for an 8-bit RGBA image of the given size.
std::vector<std::uint8_t> png_header(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> ihdr;
    put_u32(ihdr, width);
    put_u32(ihdr, height);
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    put_chunk(out, "IHDR", ihdr);
    return out;
}

// The most memory the process has held at once, in bytes.
std::int64_t peak_memory() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::int64_t>(usage.ru_maxrss) * 1024;
}

// Files that claim far more than they hold fail before the decoder allocates what they
// claim: each is decoded in a child whose peak memory may grow by 32 MB at most.
TEST(Png, ClaimsLargerThanTheFileAreRefusedBeforeAllocating) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    std::vector<std::uint8_t> text = png_header(1, 1);
    put_u32(text, 0x7FFFFFFF);  // a text chunk declaring 2 GiB, then nothing
    text.insert(text.end(), {'t', 'E', 'X', 't'});
    cases.push_back({"a 2 GiB text chunk in 41 bytes", text});
    std::vector<std::uint8_t> big = png_header(8192, 8192);
    put_chunk(big, "IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
    put_chunk(big, "IEND", {});
    cases.push_back({"8192 x 8192 pixels in a few bytes", big});
    for (const Case& c : cases) {
        auto r = testing::run_child(testing::fresh_dir("png"), [&] {
            std::int64_t before = peak_memory();
            auto result = decode_png(c.bytes);
            std::printf("%s\n%lld\n", std::holds_alternative<std::string>(result) ? "refused" : "decoded",
                        static_cast<long long>(peak_memory() - before));
        });
        ASSERT_EQ(r.status, 0) << c.what << ": " << r.out;
        EXPECT_TRUE(r.out.starts_with("refused\n")) << c.what;
        EXPECT_LT(std::stoll(r.out.substr(r.out.find('\n') + 1)), 32 << 20) << c.what;
    }
    EXPECT_EQ(text.size(), 41u);
}

// The size check leaves real images alone, even ones that compress as well as deflate can.
TEST(Png, ALargeImageOfOneColourStillDecodes) {
    std::vector<std::uint8_t> pixels(2048 * 2048 * 4, 0);
    auto result = decode_png(encode(2048, 2048, PNG_FORMAT_RGBA, pixels));
    ASSERT_TRUE(std::holds_alternative<PngImage>(result)) << std::get<std::string>(result);
    EXPECT_EQ(std::get<PngImage>(result).rgba, pixels);
}

}  // namespace
}  // namespace quillmoor::graphics
