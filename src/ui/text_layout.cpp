/*
 * Places a line of text by its top edge, measures its ink and shrinks it when it is too wide. The
 * returning functions wrap the _into ones, which reuse the caller's storage, and fitting is a
 * layout, a measurement and at most one more layout.
 */
#include "ui/text_layout.hpp"

#include <algorithm>
#include <limits>

#include "util/math.hpp"

namespace quillmoor::ui {

std::vector<Glyph> glyphs(const Font& font, std::uint32_t size, std::int32_t x, std::int32_t y,
                          std::string_view text) {
    std::vector<Glyph> out;
    glyphs_into(font, size, x, y, text, out);
    return out;
}

void glyphs_into(const Font& font, std::uint32_t size, std::int32_t x, std::int32_t y, std::string_view text,
                 std::vector<Glyph>& out) {
    auto s = static_cast<float>(size);
    // The descent is negative and lifts the baseline off the bottom edge: y 100, size 20 and
    // descent -5 give 115. The 64-bit sum keeps a negative y from wrapping.
    float baseline = static_cast<float>(std::int64_t{y} + size) + font.descent(s);
    font.layout_into(text, s, static_cast<float>(x), baseline, out);
}

std::int32_t glyphs_width(std::span<const Glyph> glyphs) {
    std::int32_t left = std::numeric_limits<std::int32_t>::max();
    std::int32_t right = std::numeric_limits<std::int32_t>::min();
    for (const Glyph& g : glyphs) {
        if (!g.box) continue;
        left = std::min(left, g.box->x0);
        right = std::max(right, g.box->x1);
    }
    // Without ink the starting extremes remain, right below left, and the width is 0.
    return right < left ? 0 : right - left;
}

std::uint32_t max_line_width(std::uint32_t window_width) {
    return util::saturate_cast<std::uint32_t>(static_cast<float>(window_width) * 0.9f);
}

FittedLine fit_line(const Font& font, std::uint32_t size, std::int32_t x, std::int32_t y, std::string_view text,
                    std::uint32_t max_width) {
    FittedLine line;
    fit_line_into(font, size, x, y, text, max_width, line);
    return line;
}

void fit_line_into(const Font& font, std::uint32_t size, std::int32_t x, std::int32_t y, std::string_view text,
                   std::uint32_t max_width, FittedLine& line) {
    glyphs_into(font, size, x, y, text, line.glyphs);
    line.size = size;
    line.width = glyphs_width(line.glyphs);
    if (line.width > 0 && static_cast<std::uint32_t>(line.width) > max_width) {
        float ratio = static_cast<float>(max_width) / static_cast<float>(line.width);
        line.size = util::saturate_cast<std::uint32_t>(static_cast<float>(size) * ratio);
        glyphs_into(font, line.size, x, y, text, line.glyphs);
        line.width = glyphs_width(line.glyphs);
    }
}

}  // namespace quillmoor::ui
