/*
 * Builds levels directly from routes and sizes, without going through board text.
 */
#pragma once
// Small boards for rule tests, built field by field.
#include <memory>
#include <string>

#include "game/level.hpp"

namespace quillmoor::game::testing {

inline Snake snake(std::vector<Vec2> route, SnakeKind kind = SnakeKind::Goal, bool double_headed = false) {
    return Snake{std::move(route), double_headed, kind};
}

// The default goal (-9, -9) lies outside the grid, so a snake on the board cannot reach it unless
// a test passes another.
inline Level board(std::int8_t width, std::int8_t height, std::vector<Snake> snakes, Vec2 goal = {-9, -9}) {
    Level level;
    level.name = std::make_shared<const std::string>("Test");
    level.width = width;
    level.height = height;
    level.snakes = std::move(snakes);
    level.goal = goal;
    return level;
}

}  // namespace quillmoor::game::testing
