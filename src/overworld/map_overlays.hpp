#pragma once
// What the map draws over its scenery, as plain values: the point markers, the black
// wipe of entering and leaving a board, and the title sequence's fades and camera flight.
// Pure: the overworld's drawing uploads and draws what these build.
//
// Contents: easing · markers · wipe · title sequence
#include <array>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "board_renderer/boring_vertex.hpp"
#include "env_rendering/vertex.hpp"
#include "overworld/camera.hpp"
#include "util/math.hpp"
#include "util/vec2.hpp"

namespace quillmoor::overworld {

// 2x² up to one half, then -2x² + 4x - 1.
float ease_in_out(float x);
// 2x - x².
float ease_out(float x);

inline constexpr util::Rgb FINISHED_COLOR = {204, 204, 204};
inline constexpr util::Rgb REVEALED_COLOR = {44, 44, 44};
// Vertices of one marker: nine for each of its 32 segments.
inline constexpr std::size_t MARKER_VERTICES = 32 * 9;

// A marker's disc: light when finished, dark when revealed, and between the two while a
// won point fades (`won_t` from 0 to 1).
util::Rgb marker_color(bool finished, std::optional<float> won_t);

// A disc on `cell` with a darker rim, raised a little over the ground, at `scale` of its
// full size (0.33 cells, rim to 0.35, 0.1 high); MARKER_VERTICES triangles' corners.
void push_marker(std::vector<env_rendering::Vertex>& out, util::Vec2 cell, util::Rgb disc, float scale);

// The wipe: a black ring around `cell` reaching past every corner of the view, its hole
// max(t, 0) of its outer radius. A triangle strip of 82 vertices at z = 0.
std::vector<board_renderer::BoringVertex> wipe_vertices(std::array<float, 2> cells, glm::vec3 pan, util::Vec2 cell,
                                                        float t);

// Markers are hidden until intro time 9 and grow to full size by 10.
float intro_marker_scale(float t);

// The title's opacity at intro time t: fading in from 1 to 2, held to 4, fading out by 5;
// none outside 1 to 5.
std::optional<float> intro_title_alpha(float t);

// The camera at intro time t, 5 to 8: from the whole map, centred, to the closest zoom on
// the map's lower right corner, where the first point lies. Pan and target alike.
Camera intro_camera(Resolution window, float t);

// The three title rows: their size and the first row's top, as window fractions; the
// block takes the middle of the window's height, less on a tall window.
struct TitleRows {
    float size;
    float top;
};
TitleRows title_rows(std::array<float, 2> cells);

// The game's title in the three rows it is shown in.
inline constexpr std::array<const char*, 3> TITLE_ROWS = {"Quill", "-", "moor"};

}  // namespace quillmoor::overworld
