#pragma once
// One line of interface text laid out for drawing and for hit-testing alike, so a text
// button reacts exactly where its label is drawn.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "ui/font.hpp"

namespace quillmoor::ui {

// The line of `text` whose line box spans y to y + size, its first glyph starting at x.
std::vector<Glyph> glyphs(const Font& font, std::uint32_t size, std::int32_t x, std::int32_t y,
                          std::string_view text);
// The same into `out`, keeping its storage.
void glyphs_into(const Font& font, std::uint32_t size, std::int32_t x, std::int32_t y, std::string_view text,
                 std::vector<Glyph>& out);

// The inked width: largest right edge minus smallest left edge of the glyphs' pixel boxes;
// 0 when no glyph has ink.
std::int32_t glyphs_width(std::span<const Glyph> glyphs);

// The widest a line may be on a window `window_width` wide: 90 % of it.
std::uint32_t max_line_width(std::uint32_t window_width);

struct FittedLine {
    std::vector<Glyph> glyphs;
    std::uint32_t size = 0;   // the line height after fitting
    std::int32_t width = 0;   // the inked width after fitting
};

// The line at `size`, or, when it is wider than `max_width`, at the integer size that
// scales it down to that width, keeping its top edge at y.
FittedLine fit_line(const Font& font, std::uint32_t size, std::int32_t x, std::int32_t y, std::string_view text,
                    std::uint32_t max_width);
// The same into `line`, keeping the storage of its glyphs: how a frame lays out its texts
// without allocating.
void fit_line_into(const Font& font, std::uint32_t size, std::int32_t x, std::int32_t y, std::string_view text,
                   std::uint32_t max_width, FittedLine& line);

// How far a centred line is shifted from its anchor: half its width, rounded toward zero.
inline std::int32_t centre_offset(std::int32_t width) { return -(width / 2); }

}  // namespace quillmoor::ui
