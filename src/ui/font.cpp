/*
 * Turns UTF-8 text into positioned glyphs, and a glyph into coverage bytes, through stb_truetype.
 * Layout decodes one code point at a time, moves a caret by kerning and advance, and works out the
 * pixel box of each glyph with ink. Rasterizing relies on that box and on the glyph's fractional
 * origin, so a glyph must be drawn with the font that laid it out.
 */
#include "ui/font.hpp"

#include <cmath>

#include "util/math.hpp"

namespace quillmoor::ui {
namespace {

// The next code point of UTF-8 text; a malformed sequence reads as U+FFFD.
char32_t next_code_point(std::string_view text, std::size_t& i) {
    auto b = static_cast<unsigned char>(text[i++]);
    if (b < 0x80) return b;
    int extra = (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : 0;
    // A bad sequence consumes only its lead byte, so decoding resumes at the next byte and the
    // loop in layout_into still moves forward.
    if (extra == 0 || i + extra > text.size()) return 0xFFFD;
    // The lead byte keeps its low 5, 4 or 3 bits: E2 82 AC gives 2, then 0x82, then 0x20AC.
    char32_t c = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        auto cont = static_cast<unsigned char>(text[i + k]);
        if ((cont >> 6) != 0x2) return 0xFFFD;
        c = (c << 6) | (cont & 0x3F);
    }
    i += extra;
    return c;
}

}  // namespace

std::optional<Font> Font::from_bytes(std::span<const std::uint8_t> data) {
    if (data.empty()) return std::nullopt;
    int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
    if (offset < 0 || static_cast<std::size_t>(offset) >= data.size()) return std::nullopt;
    Font font;
    if (!stbtt_InitFont(&font.info_, data.data(), offset)) return std::nullopt;
    return font;
}

float Font::scale(float size) const { return stbtt_ScaleForPixelHeight(&info_, size); }

float Font::ascent(float size) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_, &ascent, &descent, &gap);
    return static_cast<float>(ascent) * scale(size);
}

float Font::descent(float size) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_, &ascent, &descent, &gap);
    return static_cast<float>(descent) * scale(size);
}

std::vector<Glyph> Font::layout(std::string_view text, float size, float x, float baseline) const {
    std::vector<Glyph> glyphs;
    layout_into(text, size, x, baseline, glyphs);
    return glyphs;
}

void Font::layout_into(std::string_view text, float size, float x, float baseline, std::vector<Glyph>& glyphs) const {
    glyphs.clear();
    float s = scale(size);
    float caret = 0.0f;
    int previous = -1;
    for (std::size_t i = 0; i < text.size();) {
        int id = stbtt_FindGlyphIndex(&info_, static_cast<int>(next_code_point(text, i)));
        // Kerning belongs to a pair, so it moves the caret before this glyph is placed and is
        // skipped for the first one.
        if (previous >= 0) caret += static_cast<float>(stbtt_GetGlyphKernAdvance(&info_, previous, id)) * s;
        Glyph g{id, size, s, x + caret, baseline, std::nullopt};
        if (!stbtt_IsGlyphEmpty(&info_, id)) {
            // The box is computed at the fractional origin, then shifted by whole pixels: at x =
            // 10.25 a left edge of 1 becomes 11.
            float ix = std::floor(g.x), iy = std::floor(g.y);
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetGlyphBitmapBoxSubpixel(&info_, id, s, s, g.x - ix, g.y - iy, &x0, &y0, &x1, &y1);
            if (x1 > x0 && y1 > y0) {
                auto ox = util::saturate_cast<std::int32_t>(ix), oy = util::saturate_cast<std::int32_t>(iy);
                g.box = PixelBox{ox + x0, oy + y0, ox + x1, oy + y1};
            }
        }
        glyphs.push_back(g);
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info_, id, &advance, &bearing);
        caret += static_cast<float>(advance) * s;
        previous = id;
    }
}

void Font::rasterize(const Glyph& glyph, std::uint8_t* out, std::int32_t stride) const {
    if (!glyph.box) return;
    const PixelBox& b = *glyph.box;
    // The same fractions as in layout_into make the bitmap match the box; a stride wider than the
    // box lets the cache keep a border.
    stbtt_MakeGlyphBitmapSubpixel(&info_, out, b.x1 - b.x0, b.y1 - b.y0, stride, glyph.scale, glyph.scale,
                                  glyph.x - std::floor(glyph.x), glyph.y - std::floor(glyph.y), glyph.id);
}

}  // namespace quillmoor::ui
