#pragma once
// A copy of the last scene the board renderer drew, kept off screen so that a frame
// which changes nothing costs one copy and a moving frame redraws only its changed tiles.
//
// It has the window's sample count and colour encoding, so copies between the two move
// the stored samples bit for bit both ways; it has no depth buffer, since the scene is
// only ever drawn into the window. Where the driver cannot copy between the two, the
// canvas is unusable and the renderer draws every frame in full.
#include <cstddef>
#include <cstdint>
#include <span>

#include "board_renderer/tile_mask.hpp"
#include "graphics/state.hpp"

namespace quillmoor::board_renderer {

class SceneCanvas {
public:
    // Needs a current GL context with the window's framebuffer recorded. Creates the GL
    // objects; their storage waits for the first `fit`.
    SceneCanvas();

    // Makes the canvas the window's drawable size; its picture is then unknown. False when
    // the canvas cannot be had at all.
    bool fit(graphics::Resolution drawable);
    graphics::Resolution size() const { return size_; }

    // Canvas onto the window, whole.
    void restore() const;
    // Window onto the canvas: the whole of it, or the rectangles given.
    void keep_all() const;
    void keep(std::span<const Rect> rects) const;

private:
    void copy(std::uint32_t from, std::uint32_t to, std::span<const Rect> rects) const;

    std::uint32_t framebuffer_ = 0;
    std::uint32_t colour_ = 0;
    int samples_ = 0;
    std::uint32_t format_ = 0;
    graphics::Resolution size_{0, 0};
    bool usable_ = true;
};

// How a moving frame's changed tiles are grouped for redrawing: at most this many
// rectangles, and fewer wherever a merge adds fewer pixels than this.
inline constexpr std::size_t MOST_REGIONS = 6;
inline constexpr long long REGION_SLACK = 16 * 1024;

// Clears `region` of the window to the clear colour set and a depth of 1, and leaves
// drawing clipped to it.
void begin_region(const Rect& region);
// Ends the clipping.
void end_regions();

// Redraws each of `regions` over the canvas's copy already in the window: cleared as the
// caller's window was, then `draw` of the region (a pass over the scene, or over the part
// of it that can reach the region, clipped to it); then keeps them in the canvas. Each
// region costs that pass and its pixels' shading. Answers the pixels redrawn.
template <class Draw>
std::size_t redraw_regions(const SceneCanvas& canvas, std::span<const Rect> regions, Draw draw) {
    std::size_t pixels = 0;
    for (const Rect& r : regions) {
        begin_region(r);
        draw(r);
        pixels += static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height);
    }
    end_regions();
    canvas.keep(regions);
    return pixels;
}

}  // namespace quillmoor::board_renderer
