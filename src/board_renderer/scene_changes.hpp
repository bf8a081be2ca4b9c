#pragma once
// Where a moving frame differs from the one before: the window pixels and shadow-map
// texels that the changed triangles covered before and cover now, and the pixels of every
// surface whose shadow lookup reads a changed texel. Pure geometry: no GL.
//
// The maps go from board units to pixels (window, y up) and to texels (shadow map), the
// same transforms the programs apply. The CPU's rounding differs a little from the GPU's,
// so every box is grown by a margin before it marks tiles.
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "board_renderer/tile_mask.hpp"
#include "env_rendering/vertex.hpp"
#include "graphics/state.hpp"
#include "graphics/vertex_buffer.hpp"
#include "snake_rendering/vertex.hpp"

namespace quillmoor::board_renderer {

// From board units to window pixels and to shadow-map texels.
struct SceneMaps {
    glm::mat4 pixels;
    glm::mat4 texels;
};

SceneMaps scene_maps(const glm::mat4& proj, const glm::mat4& light_proj, graphics::Resolution drawable,
                     int shadow_map_size);

// One triangle as the light and the camera see it.
struct Receiver {
    glm::vec2 texel[3];
    glm::vec2 pixel[3];
    Box texels;  // bounds of `texel`
    Box pixels;  // bounds of `pixel`
    // How many texels its shadow lookup moves per pixel on screen, at most. With
    // multisampling a pixel's lookup is made at its centre, which may lie outside the
    // triangle. Infinite for a sliver, whose lookups may land anywhere; NaN for a
    // triangle of no area on screen, which has no fragments.
    float spread;
};

// Marks, in `pixels` and `texels`, the old and the new place of every triangle of `after`
// that is not the same triangle of `before`, and of the triangles only one list has.
void mark_changed(std::span<const snake_rendering::Vertex> before, std::span<const snake_rendering::Vertex> after,
                  const SceneMaps& maps, TileMask& pixels, TileMask& texels);
void mark_changed(std::span<const env_rendering::Vertex> before, std::span<const env_rendering::Vertex> after,
                  const SceneMaps& maps, TileMask& pixels, TileMask& texels);

// Appends the triangles of `vertices` to `out`.
void add_receivers(std::span<const snake_rendering::Vertex> vertices, const SceneMaps& maps,
                   std::vector<Receiver>& out);
void add_receivers(std::span<const env_rendering::Vertex> vertices, const SceneMaps& maps, std::vector<Receiver>& out);
// Triangles given by their corners alone.
void add_receivers(std::span<const glm::vec3> corners, const SceneMaps& maps, std::vector<Receiver>& out);

// The triangles of `receivers` (consecutive in their buffer) that may have fragments in
// `area`: those whose `box` (`Receiver::pixels` or `Receiver::texels`) touches it, as runs
// of vertices in buffer order. Runs fewer than `gap` triangles apart are joined, since the
// scissor drops a triangle outside the area for less than another draw costs. A sliver or
// a triangle with a corner off the maps is always taken.
void touching_runs(std::span<const Receiver> receivers, Box Receiver::*box, Rect area, std::size_t gap,
                   std::vector<graphics::VertexRun>& out);

// Marks in `pixels` the part of every receiver whose 3 x 3 shadow lookup reads a texel
// marked in `texels`.
void mark_shadowed(std::span<const Receiver> receivers, const TileMask& texels, TileMask& pixels);

}  // namespace quillmoor::board_renderer
