#pragma once
// Which parts of a picture must be redrawn: a grid of square tiles over a width x height
// area (pixels of the window, or texels of the shadow map), x to the right and y up as GL
// counts them. Marking takes boxes in the area's own units; reading gives the marked tiles
// back as a few rectangles for scissored clears, draws and copies.
#include <cstdint>
#include <vector>

namespace quillmoor::board_renderer {

// A box in area units, edges included; x0 > x1 is empty.
struct Box {
    float x0, y0, x1, y1;
};

// Whole units: x, y of the lower left corner, then the size.
struct Rect {
    int x, y, width, height;
    friend bool operator==(const Rect&, const Rect&) = default;
};

class TileMask {
public:
    static constexpr int TILE = 16;

    // A new area, nothing marked. Storage grows only when the area needs more tiles.
    void reset(int width, int height);
    void clear();

    // Marks every tile holding a point of `box` grown by `margin`; the part outside the area
    // is dropped.
    void mark(Box box, float margin);
    bool empty() const { return marked_ == 0; }
    // Whether `box` grown by `margin` touches a marked tile.
    bool touches(Box box, float margin) const;

    // The marked tiles as rectangles clipped to the area: the run of marked tiles in each
    // row, merged with the same run in the rows above. Valid until the next change.
    const std::vector<Rect>& rects() const;
    // At most `most` rectangles that together hold every marked tile: the rectangles of
    // `rects` with the pairs merged into their bounds whose merging adds the least, until
    // there are `most` and no merge adds less than `slack` units. Valid until the next change.
    const std::vector<Rect>& regions(std::size_t most, long long slack) const;
    // The smallest rectangle holding every marked tile, clipped to the area.
    Rect bounds() const;

    int width() const { return width_; }
    int height() const { return height_; }

private:
    bool tile_range(Box box, float margin, int& c0, int& r0, int& c1, int& r1) const;

    int width_ = 0, height_ = 0;
    int columns_ = 0, rows_ = 0;
    std::vector<std::uint8_t> tiles_;  // row-major, bottom row first
    std::size_t marked_ = 0;
    int min_column_ = 0, min_row_ = 0, max_column_ = -1, max_row_ = -1;
    mutable std::vector<Rect> rects_;
    mutable std::vector<Rect> open_;     // rectangles that may still grow upwards
    mutable std::vector<Rect> growing_;  // the same for the row being read
    mutable std::vector<Rect> regions_;
    mutable bool rects_current_ = false;
};

}  // namespace quillmoor::board_renderer
