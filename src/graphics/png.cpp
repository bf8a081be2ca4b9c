#include "graphics/png.hpp"

#include <csetjmp>
#include <cstring>

#include <png.h>

namespace quillmoor::graphics {
namespace {

struct Source {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos;
    char error[256];
};

void read_bytes(png_structp png, png_bytep out, png_size_t count) {
    auto* src = static_cast<Source*>(png_get_io_ptr(png));
    if (count > src->size - src->pos) png_error(png, "unexpected end of data");
    std::memcpy(out, src->data + src->pos, count);
    src->pos += count;
}

void on_error(png_structp png, png_const_charp message) {
    auto* src = static_cast<Source*>(png_get_error_ptr(png));
    std::strncpy(src->error, message, sizeof src->error - 1);
    png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

bool color_type_of(int png_type, PngColorType& out) {
    switch (png_type) {
        case PNG_COLOR_TYPE_GRAY: out = PngColorType::Grayscale; return true;
        case PNG_COLOR_TYPE_RGB: out = PngColorType::Rgb; return true;
        case PNG_COLOR_TYPE_PALETTE: out = PngColorType::Indexed; return true;
        case PNG_COLOR_TYPE_GRAY_ALPHA: out = PngColorType::GrayscaleAlpha; return true;
        case PNG_COLOR_TYPE_RGB_ALPHA: out = PngColorType::Rgba; return true;
        default: return false;
    }
}

bool bit_depth_of(int depth, PngBitDepth& out) {
    switch (depth) {
        case 1: out = PngBitDepth::One; return true;
        case 2: out = PngBitDepth::Two; return true;
        case 4: out = PngBitDepth::Four; return true;
        case 8: out = PngBitDepth::Eight; return true;
        case 16: out = PngBitDepth::Sixteen; return true;
        default: return false;
    }
}

// Far above the text and colour chunks any image of the game carries; the pixel data is
// streamed and not bound by this.
constexpr png_alloc_size_t MAX_CHUNK_BYTES = 1 << 20;
// Deflate never shrinks data by more than this.
constexpr std::uint64_t MAX_DEFLATE_RATIO = 1032;

// libpng reports errors by jumping back here, so this frame holds only objects whose
// lifetime the jump cannot cut short: everything is created before setjmp.
bool decode(Source& src, PngImage& image, std::vector<png_bytep>& rows) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &src, on_error, on_warning);
    if (!png) {
        std::strncpy(src.error, "out of memory", sizeof src.error - 1);
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::strncpy(src.error, "out of memory", sizeof src.error - 1);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &src, read_bytes);
    // Far above any image of the game; a damaged size field fails here, not in an allocation.
    png_set_user_limits(png, 8192, 8192);
    // libpng allocates a chunk whole before reading it, on the word of its length field:
    // bound that, and make the faults libpng would only warn about (such as a chunk over
    // the bound) errors, so damage never goes on to a half-read image.
    png_set_chunk_malloc_max(png, MAX_CHUNK_BYTES);
    png_set_benign_errors(png, 0);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int depth = 0, type = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &type, nullptr, nullptr, nullptr);
    if (!color_type_of(type, image.color_type) || !bit_depth_of(depth, image.bit_depth)) {
        png_error(png, "unsupported colour type or bit depth");
    }
    // The pixels must fit in what is left of the file at deflate's best ratio before the
    // image is allocated, or a 41-byte header could ask for hundreds of megabytes.
    std::uint64_t pixel_bytes = (static_cast<std::uint64_t>(width) * png_get_channels(png, info) * depth + 7) / 8 *
                                height;
    if (pixel_bytes / MAX_DEFLATE_RATIO > src.size - src.pos) png_error(png, "image data too short for its size");

    // Everything to 8-bit RGBA; no gamma or colour-space conversion.
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) png_error(png, "unexpected row size");

    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = image.rgba.data() + static_cast<std::size_t>(y) * width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

std::string_view name(PngColorType type) {
    switch (type) {
        case PngColorType::Grayscale: return "Grayscale";
        case PngColorType::Rgb: return "Rgb";
        case PngColorType::Indexed: return "Indexed";
        case PngColorType::GrayscaleAlpha: return "GrayscaleAlpha";
        case PngColorType::Rgba: return "Rgba";
    }
    return "Unknown";
}

std::string_view name(PngBitDepth depth) {
    switch (depth) {
        case PngBitDepth::One: return "One";
        case PngBitDepth::Two: return "Two";
        case PngBitDepth::Four: return "Four";
        case PngBitDepth::Eight: return "Eight";
        case PngBitDepth::Sixteen: return "Sixteen";
    }
    return "Unknown";
}

std::variant<PngImage, std::string> decode_png(std::span<const std::uint8_t> bytes) {
    Source src{bytes.data(), bytes.size(), 0, {}};
    PngImage image;
    std::vector<png_bytep> rows;
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return std::string("not a PNG file");
    if (!decode(src, image, rows)) return std::string(src.error);
    return image;
}

}  // namespace quillmoor::graphics
