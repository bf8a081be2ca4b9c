#pragma once
// Small numeric helpers shared by the renderers and the interface.
#include <array>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "util/vec2.hpp"

namespace quillmoor::util {

using Rgb = std::array<std::uint8_t, 3>;

inline constexpr float TAU = 6.2831855f;

inline float lerp(float t, float a, float b) { return a * (1.0f - t) + b * t; }

// Channel-wise lerp, truncated back to bytes (out-of-range results saturate).
Rgb clerp(float t, Rgb a, Rgb b);

inline float clamp(float x, float min, float max) {
    if (x < min) return min;
    return x < max ? x : max;
}

// The angle of sample i of n around a circle.
inline float sample_tau(std::size_t i, std::size_t n) {
    return (static_cast<float>(i) / static_cast<float>(n)) * TAU;
}

// Unit normal of triangle a, b, c, towards the side from which they run counter-clockwise.
glm::vec3 normal(glm::vec3 a, glm::vec3 b, glm::vec3 c);

// Empties a scratch list and keeps its storage for the next refill.
template <typename T>
void fast_clear(std::vector<T>& list) {
    list.clear();
}

// SipHash-1-3 (keys zero) of the text's bytes followed by 0xFF.
std::uint64_t hash(std::string_view text);

// Float to integer without undefined behaviour: NaN gives 0, values out of range saturate.
template <typename Int>
Int saturate_cast(float v) {
    if (!(v == v)) return 0;
    constexpr float lo = static_cast<float>(std::numeric_limits<Int>::min());
    constexpr float hi = static_cast<float>(std::numeric_limits<Int>::max());
    if (v <= lo) return std::numeric_limits<Int>::min();
    if (v >= hi) return std::numeric_limits<Int>::max();
    return static_cast<Int>(v);
}

// A window position (points, y downward) to a point of the ground plane z = 0 seen
// through `transform`, a projection tilted about the x axis only.
std::array<float, 2> screen_to_world(std::array<std::uint32_t, 2> resolution, std::array<std::int32_t, 2> point,
                                     const glm::mat4& transform);

// The cell whose centre is nearest to that point (halves away from zero, wrapped to 8 bits).
Vec2 screen_to_world_vec2(std::array<std::uint32_t, 2> resolution, std::array<std::int32_t, 2> point,
                          const glm::mat4& transform);

}  // namespace quillmoor::util
