/*
 * Keeps rasterized glyphs on shelves of one texture and answers where each one lies. Glyphs with
 * ink collect in the queue; cache_queued reduces them to one per key, packs the new ones, uploads
 * their texels and records entries, which rect_for finds under the same key. Shelves and entries
 * describe the same texture, so they are cleared together. Look rectangles up after cache_queued,
 * since repacking moves glyphs.
 */
#include "ui/glyph_cache.hpp"

#include <algorithm>
#include <cmath>

#include "util/math.hpp"

namespace quillmoor::ui {
namespace {

// Blank texels around every glyph, so linear filtering never pulls in a neighbour.
constexpr std::uint32_t BORDER = 1;

}  // namespace

std::string_view status_name(GlyphLookup::Status status) {
    switch (status) {
        case GlyphLookup::Status::Found: return "Found";
        case GlyphLookup::Status::NoBox: return "NoBox";
        case GlyphLookup::Status::NotCached: return "GlyphNotCached";
    }
    return "GlyphNotCached";
}

std::size_t GlyphCache::KeyHash::operator()(const Key& k) const {
    // The unsigned casts keep a negative field from setting the upper 32 bits.
    std::uint64_t h = static_cast<std::uint32_t>(k.id);
    h = h * 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint32_t>(k.size);
    h = h * 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint32_t>(k.sub_x);
    h = h * 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint32_t>(k.sub_y);
    return static_cast<std::size_t>(h);
}

// The tolerances are divisors in key, so they are held to at least 0.001.
GlyphCache::GlyphCache(std::uint32_t width, std::uint32_t height, float scale_tolerance, float position_tolerance)
    : width_(width),
      height_(height),
      scale_tolerance_(std::max(scale_tolerance, 0.001f)),
      position_tolerance_(std::max(position_tolerance, 0.001f)) {}

// Size is rounded and the origin's fraction floored to steps of the tolerance: at 0.25, fractions
// 0.30 and 0.45 share bucket 1. The face is not in the key, so one cache serves one Font.
GlyphCache::Key GlyphCache::key(const Glyph& glyph) const {
    auto bucket = [](float v, float tolerance) { return util::saturate_cast<std::int32_t>(std::floor(v / tolerance)); };
    return {glyph.id, util::saturate_cast<std::int32_t>(std::round(glyph.size / scale_tolerance_)),
            bucket(glyph.x - std::floor(glyph.x), position_tolerance_),
            bucket(glyph.y - std::floor(glyph.y), position_tolerance_)};
}

void GlyphCache::queue_glyph(const Glyph& glyph) {
    // pack and cache_queued dereference the box unchecked and rely on this test.
    if (glyph.box) queue_.push_back(glyph);
}

bool GlyphCache::place(std::vector<Shelf>& shelves, std::uint32_t w, std::uint32_t h, TexRect& out) const {
    if (w > width_ || h > height_) return false;
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves) {
        // The lowest shelf that is tall enough wastes the least height; used never exceeds width_,
        // so the subtraction cannot wrap.
        if (shelf.height >= h && width_ - shelf.used >= w && (!best || shelf.height < best->height)) best = &shelf;
    }
    if (!best) {
        // Shelves are stacked in order, so the last one ends the used height: with 500 of 512 rows
        // taken, a new shelf 20 high is refused.
        std::uint32_t bottom = shelves.empty() ? 0 : shelves.back().y + shelves.back().height;
        if (height_ - bottom < h) return false;
        shelves.push_back({bottom, h, 0});
        best = &shelves.back();
    }
    out = {best->used, best->y, w, h};
    best->used += w;
    return true;
}

bool GlyphCache::pack(std::vector<Shelf>& shelves, std::vector<std::pair<Key, Glyph>>& glyphs,
                      std::vector<std::pair<Key, TexRect>>& placed) const {
    // Tallest first keeps the shelves full.
    std::stable_sort(glyphs.begin(), glyphs.end(), [](const auto& a, const auto& b) {
        return a.second.box->y1 - a.second.box->y0 > b.second.box->y1 - b.second.box->y0;
    });
    // Placing on a copy leaves the caller's shelves as they were when a glyph fails to fit midway.
    std::vector<Shelf> trial = shelves;
    placed.clear();
    for (const auto& [k, g] : glyphs) {
        auto w = static_cast<std::uint32_t>(g.box->x1 - g.box->x0) + 2 * BORDER;
        auto h = static_cast<std::uint32_t>(g.box->y1 - g.box->y0) + 2 * BORDER;
        TexRect rect;
        if (!place(trial, w, h, rect)) return false;
        placed.emplace_back(k, rect);
    }
    shelves = std::move(trial);
    return true;
}

bool GlyphCache::cache_queued(const Font& font, const Uploader& upload) {
    // Most frames show only glyphs cached already: those are done without allocating.
    if (std::all_of(queue_.begin(), queue_.end(), [&](const Glyph& g) { return entries_.contains(key(g)); })) {
        queue_.clear();
        return true;
    }
    std::vector<Glyph> queue = std::move(queue_);
    // A moved-from vector has unspecified contents; clearing it leaves the queue empty on failure
    // too.
    queue_.clear();

    // One glyph per key: the first one queued stands for all that match it.
    std::unordered_map<Key, Glyph, KeyHash> wanted;
    for (const Glyph& g : queue) wanted.try_emplace(key(g), g);

    std::vector<std::pair<Key, Glyph>> fresh;
    for (const auto& [k, g] : wanted) {
        if (!entries_.contains(k)) fresh.emplace_back(k, g);
    }
    std::vector<std::pair<Key, TexRect>> placed;
    if (!pack(shelves_, fresh, placed)) {
        // Make room: keep only this frame's glyphs, packed from scratch.
        entries_.clear();
        shelves_.clear();
        fresh.assign(wanted.begin(), wanted.end());
        // Failing here leaves the cache empty, so rect_for finds no glyph until a later call
        // succeeds.
        if (!pack(shelves_, fresh, placed)) return false;
    }

    std::vector<std::uint8_t> texels;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const auto& [k, rect] = placed[i];
        // pack sorted fresh in place and filled placed in that order, so index i means the same
        // glyph in both.
        const Glyph& g = fresh[i].second;
        // The blank border is uploaded too, overwriting what an earlier packing left there. A 10
        // by 12 glyph gets 12 by 14 texels and its ink starts at byte 13.
        texels.assign(static_cast<std::size_t>(rect.width) * rect.height, 0);
        font.rasterize(g, texels.data() + BORDER * rect.width + BORDER, static_cast<std::int32_t>(rect.width));
        upload(rect, texels);
        // Offsets from the whole-pixel origin let one entry serve many positions: a box starting
        // at 11 for x = 10.25 is stored as 1, and rect_for puts it at 201 for x = 200.6.
        auto ox = util::saturate_cast<std::int32_t>(std::floor(g.x));
        auto oy = util::saturate_cast<std::int32_t>(std::floor(g.y));
        const PixelBox& b = *g.box;
        entries_[k] = {{rect.x + BORDER, rect.y + BORDER, rect.width - 2 * BORDER, rect.height - 2 * BORDER},
                       {b.x0 - ox, b.y0 - oy, b.x1 - ox, b.y1 - oy}};
    }
    return true;
}

GlyphLookup GlyphCache::rect_for(const Glyph& glyph) const {
    if (!glyph.box) return {GlyphLookup::Status::NoBox, {}};
    auto found = entries_.find(key(glyph));
    if (found == entries_.end()) return {GlyphLookup::Status::NotCached, {}};
    const Entry& e = found->second;
    auto w = static_cast<float>(width_), h = static_cast<float>(height_);
    auto ox = util::saturate_cast<std::int32_t>(std::floor(glyph.x));
    auto oy = util::saturate_cast<std::int32_t>(std::floor(glyph.y));
    GlyphRects rects;
    rects.uv = {static_cast<float>(e.texels.x) / w, static_cast<float>(e.texels.y) / h,
                static_cast<float>(e.texels.x + e.texels.width) / w,
                static_cast<float>(e.texels.y + e.texels.height) / h};
    rects.screen = {ox + e.offset.x0, oy + e.offset.y0, ox + e.offset.x1, oy + e.offset.y1};
    return {GlyphLookup::Status::Found, rects};
}

}  // namespace quillmoor::ui
