#pragma once
// PNG images decoded to 8-bit RGBA rows, top row first. The colour type and bit depth
// stored in the file are reported as well, for callers that accept only some of them.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quillmoor::graphics {

enum class PngColorType : std::uint8_t { Grayscale, Rgb, Indexed, GrayscaleAlpha, Rgba };
enum class PngBitDepth : std::uint8_t { One, Two, Four, Eight, Sixteen };

std::string_view name(PngColorType type);
std::string_view name(PngBitDepth depth);

struct PngImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    PngColorType color_type = PngColorType::Rgba;  // as stored in the file
    PngBitDepth bit_depth = PngBitDepth::Eight;    // as stored in the file
    std::vector<std::uint8_t> rgba;                // width × height × 4 bytes
};

// The image, or the decoder's error message.
std::variant<PngImage, std::string> decode_png(std::span<const std::uint8_t> bytes);

}  // namespace quillmoor::graphics
