// Laying out interface text with the embedded face, fitting it to the window and caching
// its glyphs in a texture that grows.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ui/font.hpp"
#include "ui/glyph_cache.hpp"
#include "ui/text_layout.hpp"
#include "util/embedded.hpp"

namespace quillmoor::ui {
namespace {

const Font& game_font() {
    static const Font font = *Font::from_bytes(util::embedded("fonts/slabo27px.ttf"));
    return font;
}

TEST(Font, LoadsOnlyFonts) {
    EXPECT_TRUE(Font::from_bytes(util::embedded("fonts/slabo27px.ttf")).has_value());
    std::vector<std::uint8_t> junk(1000, 0x41);
    EXPECT_FALSE(Font::from_bytes(junk).has_value());
    EXPECT_FALSE(Font::from_bytes({}).has_value());
}

TEST(Font, LineBoxSpansTheSize) {
    const Font& font = game_font();
    EXPECT_NEAR(font.ascent(40.0f) - font.descent(40.0f), 40.0f, 0.01f);
    EXPECT_LT(font.descent(40.0f), 0.0f);
    // The ink of a line of capitals and descenders stays within its line box.
    std::vector<Glyph> line = glyphs(font, 40, 10, 100, "Hjgy");
    ASSERT_EQ(line.size(), 4u);
    for (const Glyph& g : line) {
        ASSERT_TRUE(g.box);
        EXPECT_GE(g.box->y0, 100 - 1);
        EXPECT_LE(g.box->y1, 140 + 1);
    }
    // Glyphs advance to the right in order.
    for (std::size_t i = 1; i < line.size(); ++i) EXPECT_GT(line[i].x, line[i - 1].x);
    EXPECT_FLOAT_EQ(line[0].x, 10.0f);
}

TEST(Font, ReadsUtf8) {
    const Font& font = game_font();
    // Key names of Central European keyboards: one glyph per character, all in the face.
    std::vector<Glyph> line = font.layout("\xC3\x84\xC5\x81\xC5\xBD", 30.0f, 0.0f, 30.0f);  // "ÄŁŽ"
    ASSERT_EQ(line.size(), 3u);
    for (const Glyph& g : line) EXPECT_NE(g.id, 0);
    // Broken sequences stand for one character each and do not read past the end.
    EXPECT_EQ(font.layout("a\xC3", 30.0f, 0.0f, 30.0f).size(), 2u);
    EXPECT_EQ(font.layout("\xE2\x82", 30.0f, 0.0f, 30.0f).size(), 2u);
    EXPECT_EQ(font.layout("\x80z", 30.0f, 0.0f, 30.0f).size(), 2u);
}

TEST(TextWidth, InkedPartOnly) {
    const Font& font = game_font();
    std::int32_t word = glyphs_width(glyphs(font, 30, 0, 0, "Sound"));
    EXPECT_GT(word, 30);
    // Blanks around a word add no ink; blanks alone have no width and are no error.
    std::vector<Glyph> padded = glyphs(font, 30, 0, 0, " Sound ");
    EXPECT_FALSE(padded.front().box);
    EXPECT_NEAR(glyphs_width(padded), word, 1);  // the word starts at another sub-pixel offset
    EXPECT_EQ(glyphs_width(glyphs(font, 30, 0, 0, "   ")), 0);
    EXPECT_EQ(glyphs_width(glyphs(font, 30, 0, 0, "")), 0);
    EXPECT_EQ(glyphs_width(glyphs(font, 0, 0, 0, "Sound")), 0);
}

TEST(TextFitting, ShrinksToNinetyPercentKeepingTheTop) {
    const Font& font = game_font();
    EXPECT_EQ(max_line_width(1000), 900u);
    EXPECT_EQ(max_line_width(0), 0u);

    const std::string label = "Reset all progress";
    FittedLine natural = fit_line(font, 60, 5, 50, label, 100000);
    EXPECT_EQ(natural.size, 60u);

    // Exactly the allowed width keeps the size.
    FittedLine exact = fit_line(font, 60, 5, 50, label, static_cast<std::uint32_t>(natural.width));
    EXPECT_EQ(exact.size, 60u);
    EXPECT_EQ(exact.width, natural.width);

    // Half the width: about half the size, still starting at the top of the line box.
    auto half = static_cast<std::uint32_t>(natural.width / 2);
    FittedLine fitted = fit_line(font, 60, 5, 50, label, half);
    EXPECT_EQ(fitted.size, static_cast<std::uint32_t>(60.0f * (static_cast<float>(half) / natural.width)));
    EXPECT_LE(fitted.width, static_cast<std::int32_t>(half) + 2);
    float baseline = fitted.glyphs.front().y;
    EXPECT_NEAR(baseline, 50.0f + fitted.size + font.descent(static_cast<float>(fitted.size)), 0.001f);

    // A window without width leaves nothing to draw and nothing to divide by.
    FittedLine none = fit_line(font, 60, 5, 50, label, 0);
    EXPECT_EQ(none.size, 0u);
    EXPECT_EQ(none.width, 0);

    EXPECT_EQ(centre_offset(81), -40);
    EXPECT_EQ(centre_offset(80), -40);
    EXPECT_EQ(centre_offset(0), 0);
}

// Records what the cache uploads, as a texture would receive it.
struct FakeTexture {
    std::uint32_t side;
    std::vector<std::uint8_t> texels;
    std::vector<TexRect> uploads;

    explicit FakeTexture(std::uint32_t s) : side(s), texels(static_cast<std::size_t>(s) * s, 0) {}

    Uploader uploader() {
        return [this](TexRect r, std::span<const std::uint8_t> bytes) {
            ASSERT_LE(r.x + r.width, side);
            ASSERT_LE(r.y + r.height, side);
            ASSERT_EQ(bytes.size(), static_cast<std::size_t>(r.width) * r.height);
            for (std::uint32_t y = 0; y < r.height; ++y) {
                std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(y * r.width), r.width,
                            texels.begin() + static_cast<std::ptrdiff_t>((r.y + y) * side + r.x));
            }
            uploads.push_back(r);
        };
    }
};

bool overlap(TexRect a, TexRect b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Every glyph of the lines, looked up: found ones must point at inked texels of the right size.
void expect_all_found(const GlyphCache& cache, const FakeTexture& texture, const std::vector<Glyph>& line) {
    for (const Glyph& g : line) {
        GlyphLookup found = cache.rect_for(g);
        if (!g.box) {
            EXPECT_EQ(found.status, GlyphLookup::Status::NoBox);
            continue;
        }
        ASSERT_EQ(found.status, GlyphLookup::Status::Found);
        const auto& [x0, y0, x1, y1] = found.rects.screen;
        // A glyph cached at another sub-pixel offset may ink one pixel more or less.
        EXPECT_NEAR(x1 - x0, g.box->x1 - g.box->x0, 1);
        EXPECT_NEAR(y1 - y0, g.box->y1 - g.box->y0, 1);
        EXPECT_NEAR(x0, g.box->x0, 1);
        EXPECT_NEAR(y0, g.box->y0, 1);
        auto side = static_cast<float>(texture.side);
        auto tx0 = static_cast<std::uint32_t>(found.rects.uv[0] * side + 0.5f);
        auto ty0 = static_cast<std::uint32_t>(found.rects.uv[1] * side + 0.5f);
        auto tx1 = static_cast<std::uint32_t>(found.rects.uv[2] * side + 0.5f);
        auto ty1 = static_cast<std::uint32_t>(found.rects.uv[3] * side + 0.5f);
        EXPECT_EQ(static_cast<std::int32_t>(tx1 - tx0), x1 - x0);
        EXPECT_EQ(static_cast<std::int32_t>(ty1 - ty0), y1 - y0);
        int inked = 0;
        for (std::uint32_t y = ty0; y < ty1; ++y)
            for (std::uint32_t x = tx0; x < tx1; ++x) inked += texture.texels[y * texture.side + x] > 0;
        EXPECT_GT(inked, 0);
    }
}

TEST(GlyphCache, CachesOnceAndPacksWithoutOverlap) {
    const Font& font = game_font();
    GlyphCache cache(512, 512, 1.0f, 1.0f);
    FakeTexture texture(512);
    std::vector<Glyph> line = glyphs(font, 32, 10, 10, "Quillmoor settings");

    EXPECT_EQ(cache.rect_for(line[0]).status, GlyphLookup::Status::NotCached);
    for (const Glyph& g : line) cache.queue_glyph(g);
    ASSERT_TRUE(cache.cache_queued(font, texture.uploader()));
    // One upload per distinct inked glyph ("l", "o", "t", "s" repeat; the blank has no ink).
    std::set<int> distinct;
    for (const Glyph& g : line)
        if (g.box) distinct.insert(g.id);
    EXPECT_EQ(texture.uploads.size(), distinct.size());
    for (std::size_t i = 0; i < texture.uploads.size(); ++i)
        for (std::size_t j = i + 1; j < texture.uploads.size(); ++j)
            EXPECT_FALSE(overlap(texture.uploads[i], texture.uploads[j]));
    expect_all_found(cache, texture, line);

    // The next frame draws the same text: nothing is rasterized again.
    texture.uploads.clear();
    for (const Glyph& g : line) cache.queue_glyph(g);
    ASSERT_TRUE(cache.cache_queued(font, texture.uploader()));
    EXPECT_TRUE(texture.uploads.empty());

    // The same text moved by whole pixels lands on the same texels, moved on screen.
    std::vector<Glyph> moved = glyphs(font, 32, 110, 60, "Quillmoor settings");
    GlyphLookup a = cache.rect_for(line[0]), b = cache.rect_for(moved[0]);
    ASSERT_EQ(b.status, GlyphLookup::Status::Found);
    EXPECT_EQ(a.rects.uv, b.rects.uv);
    EXPECT_EQ(b.rects.screen[0] - a.rects.screen[0], 100);
    EXPECT_EQ(b.rects.screen[1] - a.rects.screen[1], 50);
    // Another size is another glyph.
    EXPECT_EQ(cache.rect_for(glyphs(font, 48, 10, 10, "Q")[0]).status, GlyphLookup::Status::NotCached);
    EXPECT_EQ(status_name(GlyphLookup::Status::NotCached), "GlyphNotCached");
}

TEST(GlyphCache, MakesRoomByDroppingGlyphsOfEarlierFrames) {
    const Font& font = game_font();
    GlyphCache cache(256, 256, 1.0f, 1.0f);
    FakeTexture texture(256);
    // Each frame alone fits, both together do not.
    for (const char* text : {"ABCDEFGH", "abcdefgh", "ABCDEFGH"}) {
        std::vector<Glyph> line = glyphs(font, 60, 0, 0, text);
        for (const Glyph& g : line) cache.queue_glyph(g);
        ASSERT_TRUE(cache.cache_queued(font, texture.uploader())) << text;
        expect_all_found(cache, texture, line);
    }
}

TEST(GlyphCache, FailsWhenOneFrameDoesNotFitAndABiggerOneTakesIt) {
    const Font& font = game_font();
    // Many distinct large glyphs: more than a 512 square holds.
    std::vector<std::vector<Glyph>> lines = {glyphs(font, 160, 0, 0, "ABCDEFGHIJKLM"),
                                             glyphs(font, 160, 0, 200, "NOPQRSTUVWXYZ"),
                                             glyphs(font, 160, 0, 400, "abcdefghijklm")};
    GlyphCache small(512, 512, 1.0f, 1.0f);
    FakeTexture small_texture(512);
    for (const auto& line : lines)
        for (const Glyph& g : line) small.queue_glyph(g);
    EXPECT_FALSE(small.cache_queued(font, small_texture.uploader()));

    // What the interface does then: a cache of twice the side, finer tolerances, all queued again.
    GlyphCache grown(small.width() * 2, small.height() * 2, 0.1f, 0.1f);
    FakeTexture texture(grown.width());
    EXPECT_EQ(grown.width(), 1024u);
    for (const auto& line : lines)
        for (const Glyph& g : line) grown.queue_glyph(g);
    ASSERT_TRUE(grown.cache_queued(font, texture.uploader()));
    for (const auto& line : lines) expect_all_found(grown, texture, line);
}

TEST(GlyphCache, PositionToleranceDecidesSubPixelReuse) {
    const Font& font = game_font();
    std::vector<Glyph> at0 = font.layout("W", 40.0f, 10.0f, 50.0f);
    std::vector<Glyph> at_half = font.layout("W", 40.0f, 10.5f, 50.0f);
    for (float tolerance : {1.0f, 0.1f}) {
        GlyphCache cache(256, 256, tolerance, tolerance);
        FakeTexture texture(256);
        cache.queue_glyph(at0[0]);
        ASSERT_TRUE(cache.cache_queued(font, texture.uploader()));
        bool reused = cache.rect_for(at_half[0]).status == GlyphLookup::Status::Found;
        EXPECT_EQ(reused, tolerance == 1.0f);
    }
}

}  // namespace
}  // namespace quillmoor::ui
