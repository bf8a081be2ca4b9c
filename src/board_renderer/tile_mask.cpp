/*
 * Keeps one byte per tile and turns the marked tiles back into rectangles. Marking and testing
 * share one step that clamps a box to the grid, and marking also widens a range of rows and
 * columns that bounds later scans. A reset must come first, since the grid has no tiles before it.
 * The rectangle list is built on demand and kept until the marks change; the region list is worked
 * out anew from it on each call.
 */
#include "board_renderer/tile_mask.hpp"

#include <algorithm>
#include <cmath>

namespace quillmoor::board_renderer {

void TileMask::reset(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // Rounded up, so a width of 40 gives 3 columns, the last covering only 8 units.
    columns_ = (width_ + TILE - 1) / TILE;
    rows_ = (height_ + TILE - 1) / TILE;
    std::size_t count = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    tiles_.assign(count, 0);
    // Room for the worst marking, so that no later frame allocates.
    rects_.reserve(count);
    regions_.reserve(count);
    open_.reserve(static_cast<std::size_t>(columns_));
    growing_.reserve(static_cast<std::size_t>(columns_));
    marked_ = 0;
    min_column_ = min_row_ = 0;
    // A highest column of -1 stands for nothing marked, and a highest row of -1 leaves `rects` no
    // row to scan.
    max_column_ = max_row_ = -1;
    rects_current_ = false;
}

void TileMask::clear() {
    if (marked_ == 0) return;
    std::fill(tiles_.begin(), tiles_.end(), std::uint8_t{0});
    marked_ = 0;
    min_column_ = min_row_ = 0;
    max_column_ = max_row_ = -1;
    rects_current_ = false;
}

bool TileMask::tile_range(Box box, float margin, int& c0, int& r0, int& c1, int& r1) const {
    // Written so that a NaN corner fails every comparison and marks nothing.
    if (!(box.x0 <= box.x1 && box.y0 <= box.y1)) return false;
    // Clamped before the casts, since converting a float outside the range of int is undefined. In
    // an area 40 wide, x from 15 to 100 becomes 15 to 39, so columns 0 to 2.
    float x0 = std::max(box.x0 - margin, 0.0f), y0 = std::max(box.y0 - margin, 0.0f);
    float x1 = std::min(box.x1 + margin, static_cast<float>(width_) - 1.0f);
    float y1 = std::min(box.y1 + margin, static_cast<float>(height_) - 1.0f);
    if (!(x0 <= x1 && y0 <= y1)) return false;
    c0 = static_cast<int>(x0) / TILE;
    r0 = static_cast<int>(y0) / TILE;
    c1 = static_cast<int>(x1) / TILE;
    r1 = static_cast<int>(y1) / TILE;
    return true;
}

void TileMask::mark(Box box, float margin) {
    int c0, r0, c1, r1;
    if (!tile_range(box, margin, c0, r0, c1, r1)) return;
    for (int r = r0; r <= r1; ++r) {
        std::uint8_t* row = tiles_.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_);
        for (int c = c0; c <= c1; ++c) {
            // Counted on the first marking alone, so `marked_` stays the number of set tiles when
            // boxes overlap.
            if (row[c] == 0) {
                row[c] = 1;
                ++marked_;
            }
        }
    }
    if (max_column_ < 0) {
        min_column_ = c0, min_row_ = r0, max_column_ = c1, max_row_ = r1;
    } else {
        min_column_ = std::min(min_column_, c0), min_row_ = std::min(min_row_, r0);
        max_column_ = std::max(max_column_, c1), max_row_ = std::max(max_row_, r1);
    }
    rects_current_ = false;
}

bool TileMask::touches(Box box, float margin) const {
    if (marked_ == 0) return false;
    int c0, r0, c1, r1;
    if (!tile_range(box, margin, c0, r0, c1, r1)) return false;
    // No tile is marked outside these bounds; a box that misses them leaves an empty range.
    c0 = std::max(c0, min_column_), r0 = std::max(r0, min_row_);
    c1 = std::min(c1, max_column_), r1 = std::min(r1, max_row_);
    for (int r = r0; r <= r1; ++r) {
        const std::uint8_t* row = tiles_.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_);
        for (int c = c0; c <= c1; ++c) {
            if (row[c] != 0) return true;
        }
    }
    return false;
}

const std::vector<Rect>& TileMask::rects() const {
    if (rects_current_) return rects_;
    rects_.clear();
    open_.clear();
    // In tile units while merging. `open_` holds the rectangles that reach the row below,
    // by x; a run continues one of them when it has the same columns.
    for (int r = min_row_; r <= max_row_; ++r) {
        growing_.clear();
        std::size_t next = 0;
        const std::uint8_t* row = tiles_.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_);
        for (int c = min_column_; c <= max_column_;) {
            if (row[c] == 0) {
                ++c;
                continue;
            }
            int start = c;
            while (c <= max_column_ && row[c] != 0) ++c;
            Rect run{start, r, c - start, 1};
            while (next < open_.size() && open_[next].x < start) rects_.push_back(open_[next++]);
            // Open rectangles further left are closed by now. With columns 2 to 4 marked in rows 0
            // and 1, the second run takes over the first rectangle and makes it 2 tall; a run over
            // 2 to 5 would close it and start a new one.
            if (next < open_.size() && open_[next].x == start) {
                if (open_[next].width == run.width) {
                    run = open_[next];
                    ++run.height;
                } else {
                    rects_.push_back(open_[next]);
                }
                ++next;
            }
            growing_.push_back(run);
        }
        while (next < open_.size()) rects_.push_back(open_[next++]);
        // Runs are found from left to right, so the new open list is sorted by x, as the next
        // row's scan needs.
        open_.swap(growing_);
    }
    rects_.insert(rects_.end(), open_.begin(), open_.end());
    for (Rect& rect : rects_) {
        rect.x *= TILE, rect.y *= TILE, rect.width *= TILE, rect.height *= TILE;
        // Edge tiles may stick out of the area: in a width of 40, column 2 starts at 32 and is cut
        // to 8.
        rect.width = std::min(rect.width, width_ - rect.x);
        rect.height = std::min(rect.height, height_ - rect.y);
    }
    rects_current_ = true;
    return rects_;
}

namespace {

// Widened before the product, which could overflow an int.
long long area(const Rect& r) { return static_cast<long long>(r.width) * r.height; }

Rect joined(const Rect& a, const Rect& b) {
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

const std::vector<Rect>& TileMask::regions(std::size_t most, long long slack) const {
    regions_ = rects();
    while (regions_.size() > 1) {
        std::size_t best_i = 0, best_j = 0;
        long long best = -1;
        for (std::size_t i = 0; i < regions_.size(); ++i) {
            for (std::size_t j = i + 1; j < regions_.size(); ++j) {
                long long added = area(joined(regions_[i], regions_[j])) - area(regions_[i]) - area(regions_[j]);
                if (best < 0 || added < best) best = added, best_i = i, best_j = j;
            }
        }
        // Above `most` a merge is made whatever it costs; from there on, only while it adds no
        // more than `slack`. Two 16 x 16 tiles touching at a corner would add 32 x 32 - 2 x 256 =
        // 512 units.
        if (regions_.size() <= most && best > slack) break;
        regions_[best_i] = joined(regions_[best_i], regions_[best_j]);
        // `best_j` is the larger index, so erasing it leaves `best_i` in place.
        regions_.erase(regions_.begin() + static_cast<std::ptrdiff_t>(best_j));
    }
    return regions_;
}

Rect TileMask::bounds() const {
    if (marked_ == 0) return {0, 0, 0, 0};
    int x = min_column_ * TILE, y = min_row_ * TILE;
    return {x, y, std::min((max_column_ + 1) * TILE, width_) - x, std::min((max_row_ + 1) * TILE, height_) - y};
}

}  // namespace quillmoor::board_renderer
