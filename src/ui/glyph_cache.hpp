#pragma once
// The glyphs of recent frames, rasterized once into one single-channel texture. A frame
// queues every glyph it draws, `cache_queued` rasterizes the ones not yet cached and hands
// their coverage to an upload function (so the texture can be anything, a fake in tests),
// then `rect_for` tells where each glyph sits in the texture and on the screen.
//
// Glyphs match a cached one when their pixel heights differ by less than the scale
// tolerance and their sub-pixel offsets by less than the position tolerance (both in
// pixels). Glyphs are packed in shelves; when a frame's new glyphs do not fit, the glyphs
// the frame does not use are dropped and the frame's glyphs packed afresh. Only when the
// frame's glyphs alone do not fit does `cache_queued` fail: the owner then needs a bigger cache.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ui/font.hpp"

namespace quillmoor::ui {

// A rectangle of texels: corner (x, y) and extent.
struct TexRect {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Receives one rectangle of the texture and its bytes, row by row, `width` bytes a row.
using Uploader = std::function<void(TexRect rect, std::span<const std::uint8_t> texels)>;

// Where a cached glyph is found: uv = (left, top, right, bottom) in texture coordinates,
// screen = (x0, y0, x1, y1) in pixels.
struct GlyphRects {
    std::array<float, 4> uv{};
    std::array<std::int32_t, 4> screen{};
};

struct GlyphLookup {
    enum class Status : std::uint8_t { Found, NoBox, NotCached };
    Status status = Status::NotCached;
    GlyphRects rects;
};

// The name of a failed lookup's status, for the log.
std::string_view status_name(GlyphLookup::Status status);

class GlyphCache {
public:
    GlyphCache(std::uint32_t width, std::uint32_t height, float scale_tolerance, float position_tolerance);

    std::uint32_t width() const { return width_; }
    std::uint32_t height() const { return height_; }

    // Adds a glyph to this frame's queue; glyphs without a pixel box are ignored.
    void queue_glyph(const Glyph& glyph);

    // Rasterizes and uploads the queued glyphs that are not cached yet; false when the
    // queued glyphs together do not fit the texture. The queue is empty afterwards.
    bool cache_queued(const Font& font, const Uploader& upload);

    GlyphLookup rect_for(const Glyph& glyph) const;

private:
    struct Key {
        int id;
        std::int32_t size;
        std::int32_t sub_x;
        std::int32_t sub_y;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    // A cached glyph: its texels (inside a one-texel blank border) and its pixel box
    // relative to the whole-pixel part of the origin it was rasterized at.
    struct Entry {
        TexRect texels;
        PixelBox offset;
    };
    // Rows of glyphs, filled left to right, opened top to bottom.
    struct Shelf {
        std::uint32_t y;
        std::uint32_t height;
        std::uint32_t used;
    };

    Key key(const Glyph& glyph) const;
    bool place(std::vector<Shelf>& shelves, std::uint32_t w, std::uint32_t h, TexRect& out) const;
    // Packs the glyphs into the given shelves, nothing changed when they do not all fit.
    bool pack(std::vector<Shelf>& shelves, std::vector<std::pair<Key, Glyph>>& glyphs,
              std::vector<std::pair<Key, TexRect>>& placed) const;

    std::uint32_t width_;
    std::uint32_t height_;
    float scale_tolerance_;
    float position_tolerance_;
    std::vector<Shelf> shelves_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::vector<Glyph> queue_;
};

}  // namespace quillmoor::ui
