#pragma once
// The board titled "Reunion" joins all five settings on one 9 x 6 board, so its floor,
// wall props, goal colour and border come from these tables instead of from its one
// setting.
#include <array>
#include <optional>
#include <string_view>

#include "env_rendering/setting.hpp"
#include "util/vec2.hpp"

namespace quillmoor::env_rendering::reunion {

inline constexpr std::string_view NAME = "Reunion";

// One floor cell and the pair it is coloured from; no setting means water.
struct FloorCell {
    util::Vec2 cell;
    std::optional<Setting> setting;
};

// Every cell of the board but the goal (0, 5).
extern const std::array<FloorCell, 53> FLOOR;

// The board's wall cells with the prop setting of each.
struct WallCell {
    util::Vec2 cell;
    Setting setting;
};
extern const std::array<WallCell, 11> WALLS;

// One corner of the border, in corner coordinates (the board's lower-left corner is
// (0, 0)). A coordinate is a number or one of the outer edges L, R (x), B, T (y) of the
// visible area, known only once the window is fitted.
enum class Edge { None, L, R, B, T };
struct Coord {
    float value = 0.0f;
    Edge edge = Edge::None;
};
struct BorderCorner {
    Coord u;
    Coord v;
};
struct BorderTriangle {
    Setting setting;
    std::array<BorderCorner, 3> corners;
};
extern const std::array<BorderTriangle, 18> BORDER;

}  // namespace quillmoor::env_rendering::reunion
