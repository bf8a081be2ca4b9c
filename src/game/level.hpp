#pragma once
// One state of a board and the move rules. Every operation is a pure computation:
// nothing changes the board it is called on; a step gives a new `Level`.
//
// Coordinates: (0, 0) is the bottom-left cell, y grows upward.
// What blocks a step: a snake cell, a wall, and water for a snake that cannot swim.
// Eggs, buttons and the goal never block.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "env_rendering/setting.hpp"
#include "game/snake.hpp"

namespace quillmoor::game {

using env_rendering::Setting;

struct Egg {
    EggType type;
    Vec2 cell;
    friend bool operator==(const Egg&, const Egg&) = default;
};

// An egg being digested: where it was eaten and how many more moves it lasts.
struct ConsumedEgg {
    Vec2 cell;
    std::size_t count;
    friend bool operator==(const ConsumedEgg&, const ConsumedEgg&) = default;
};

// A snake end: index into `snakes` and whether it is the back head.
using SnakeEnd = std::pair<std::size_t, bool>;

struct Level {
    // The board's title, shared by every state of a board and never changed.
    std::shared_ptr<const std::string> name;
    std::int8_t width = 0;
    std::int8_t height = 0;
    std::vector<Vec2> walls;
    std::vector<Egg> eggs;
    std::vector<Vec2> water;
    std::vector<Snake> snakes;
    Vec2 goal;
    std::vector<ConsumedEgg> consumed_eggs;
    Setting setting = Setting::Desert;
    std::vector<Vec2> buttons;

    const std::string& title() const;

    Level clone() const { return *this; }
    friend bool operator==(const Level& a, const Level& b);

    // May that end of snake `index` (whose route is not empty) step onto `target`?
    bool open_spot(Vec2 target, std::size_t index, bool back_head) const;
    // The board after the step; the step is not tested (call `open_spot` first).
    Level mov(Vec2 target, std::size_t index, bool back_head) const;
    bool won() const;
    bool all_buttons_pressed() const;
    bool stuck() const;

    bool is_wall(Vec2 cell) const;
    bool is_water(Vec2 cell) const;
    bool is_button(Vec2 cell) const;
    // Whether some snake's route holds `cell`.
    bool is_snake(Vec2 cell) const;
    // Whether a snake or an egg lies on `cell`: what holds a button down.
    bool is_covered(Vec2 cell) const;
    // The first egg lying on `cell`, if any.
    std::optional<EggType> egg_at(Vec2 cell) const;
};

// The route of `snake` after its given end steps onto `target`, eating `eat` on the way.
// Empty when the snake vanishes.
std::vector<Vec2> new_route(const Snake& snake, Vec2 target, bool back_head, std::optional<EggType> eat);

// The four unit steps in the order the rules try them: right, left, up, down.
inline constexpr Vec2 STEPS[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

}  // namespace quillmoor::game
