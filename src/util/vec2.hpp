#pragma once
// One grid cell, or one unit step between cells. x grows to the right (column 0 is the
// left column), y grows upward (row 0 is the bottom row): the step Up is (0, 1).
// Arithmetic wraps in signed 8 bits like the stored coordinates; boards are at most
// 11 by 7 cells, so real boards never wrap.
#include <cstdint>
#include <functional>
#include <string>

#include <glm/vec3.hpp>

namespace quillmoor::util {

struct Vec2 {
    std::int8_t x = 0;
    std::int8_t y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(int x_, int y_) : x(wrap(x_)), y(wrap(y_)) {}

    // Two's-complement narrowing, well defined for every int.
    static constexpr std::int8_t wrap(int v) {
        return static_cast<std::int8_t>(static_cast<std::uint8_t>(static_cast<unsigned>(v) & 0xFFu));
    }

    friend constexpr bool operator==(Vec2, Vec2) = default;
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(std::int8_t f) const { return {x * f, y * f}; }

    // Manhattan length |x| + |y|, in 8 bits.
    constexpr std::int8_t length() const { return wrap((x < 0 ? -x : x) + (y < 0 ? -y : y)); }

    // One of the four orthogonal neighbours.
    constexpr bool adjacent(Vec2 other) const {
        return other == *this + Vec2(1, 0) || other == *this + Vec2(-1, 0) || other == *this + Vec2(0, 1) ||
               other == *this + Vec2(0, -1);
    }

    glm::vec3 as_vec3() const { return {static_cast<float>(x), static_cast<float>(y), 0.0f}; }

    // "Vec2(x, y)"
    std::string debug() const {
        return "Vec2(" + std::to_string(int{x}) + ", " + std::to_string(int{y}) + ")";
    }
};

}  // namespace quillmoor::util

template <>
struct std::hash<quillmoor::util::Vec2> {
    std::size_t operator()(quillmoor::util::Vec2 v) const noexcept {
        return std::hash<std::uint16_t>{}(
            static_cast<std::uint16_t>(static_cast<std::uint8_t>(v.x) << 8 | static_cast<std::uint8_t>(v.y)));
    }
};
