#pragma once
// The map's camera as plain values: what the player and the light see, the visible
// ground, and the limits of zoom and pan. Pure functions of the window size in points and
// the camera; the overworld's camera methods call them with its own fields.
//
// The view is orthographic, tilted back about the x axis so the top of the map recedes.
// `zoom` is a scale: larger shows fewer cells. A window side of 0 (minimised) counts as 1
// point, so nothing here divides by zero, and the limits hold whatever the zoom was.
#include <array>
#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "graphics/state.hpp"

namespace quillmoor::overworld {

using graphics::Resolution;

// The map's area, which the camera never leaves.
inline constexpr float MAP_LEFT = 88.5f;
inline constexpr float MAP_RIGHT = 100.5f;
inline constexpr float MAP_BOTTOM = 98.5f;
inline constexpr float MAP_TOP = 110.5f;
// Cells on the narrow side of the view at the farthest and at the closest zoom.
inline constexpr float FARTHEST_CELLS = 12.0f;
inline constexpr float CLOSEST_CELLS = 3.0f;

struct Camera {
    glm::vec3 pan;         // the ground point in the middle of the view; z stays 0
    glm::vec3 target_pan;  // where `pan` eases to
    float zoom;
};

struct ZoomLimits {
    float smallest;  // FARTHEST_CELLS on the narrow side
    float largest;   // CLOSEST_CELLS on the narrow side
};

// The lowest and the highest allowed pan, x then y.
struct PanBounds {
    std::array<float, 2> lowest;
    std::array<float, 2> highest;
};

glm::mat4 map_projection(Resolution window, glm::vec3 pan, float zoom);
// The shadow map's view: along the light, wide enough for the whole view.
glm::mat4 map_light_projection(Resolution window, glm::vec3 pan, float zoom);

// The ground point under a window point (points, y down).
std::array<float, 2> ground_point(Resolution window, glm::vec3 pan, float zoom, std::int32_t x, std::int32_t y);

// The visible width and height of the ground, in cells.
std::array<float, 2> cells_on_screen(Resolution window, glm::vec3 pan, float zoom);

// The visible ground shrinks as 1 / zoom, so the limits are the same at every zoom.
ZoomLimits zoom_limits(Resolution window);

// A side that shows the whole map's width or height or more is held at its middle.
PanBounds pan_bounds(Resolution window, float zoom);

// Zoom clamped to its limits (a zoom that is not a number becomes the smallest), then
// both pans into the bounds at that zoom. z is left alone.
Camera clamp_camera(Resolution window, Camera camera);

// Both pans moved so that the ground point `grabbed` lies under window point (x, y): how
// dragging and zooming about the pointer keep the map under it. Not clamped here.
Camera keep_under(Resolution window, Camera camera, std::array<float, 2> grabbed, std::int32_t x, std::int32_t y);

// One frame of the pan's easing toward its target: a twenty-fifth of the way, at least
// 0.04 cells, landing exactly on the target when that is nearer.
glm::vec3 ease_pan(glm::vec3 pan, glm::vec3 target);

}  // namespace quillmoor::overworld
