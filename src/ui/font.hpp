#pragma once
// A TrueType face and the one-line layout of text in it. Sizes are pixel heights: a line
// of size s spans s pixels from the ascent to the descent. Pixel coordinates have y
// growing downward; a glyph's position is its origin on the baseline.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <stb_truetype.h>

namespace quillmoor::ui {

// The pixels a glyph inks: x0 <= x < x1, y0 <= y < y1.
struct PixelBox {
    std::int32_t x0 = 0;
    std::int32_t y0 = 0;
    std::int32_t x1 = 0;
    std::int32_t y1 = 0;
};

// One glyph placed on a line.
struct Glyph {
    int id = 0;          // glyph index in the face
    float size = 0.0f;   // line height in pixels
    float scale = 0.0f;  // pixels per font unit at that size
    float x = 0.0f;      // origin on the baseline
    float y = 0.0f;
    std::optional<PixelBox> box;  // absent for glyphs without ink (blanks)
};

class Font {
public:
    // The face in `data`, which must outlive the font; none when the bytes are no font.
    static std::optional<Font> from_bytes(std::span<const std::uint8_t> data);

    // Vertical metrics at a pixel height; the descent is negative.
    float ascent(float size) const;
    float descent(float size) const;

    // The UTF-8 `text` on one line, the first glyph's origin at (x, baseline), spaced by
    // advance widths and kerning.
    std::vector<Glyph> layout(std::string_view text, float size, float x, float baseline) const;
    // The same into `out`, emptied first and keeping its storage.
    void layout_into(std::string_view text, float size, float x, float baseline, std::vector<Glyph>& out) const;

    // The coverage of `glyph` over its pixel box, row by row, one byte per pixel.
    void rasterize(const Glyph& glyph, std::uint8_t* out, std::int32_t stride) const;

private:
    Font() = default;
    float scale(float size) const;

    stbtt_fontinfo info_{};
};

}  // namespace quillmoor::ui
