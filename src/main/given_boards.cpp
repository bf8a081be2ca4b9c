/*
 * Builds a list of puzzles as ready `game::Level` values, each paired with its level id. An entry
 * fills a `Board` by field name, makes its snakes with the small helpers, and goes through
 * `level_of`, which moves the lists into a `Level`. Cells are (x, y) counted from 0, so an 8 by 6
 * board runs from (0, 0) to (7, 5). The listed cells all lie inside their board, and successive
 * cells of a snake touch side by side; an edit has to keep both by hand, since the helpers take a
 * route as given.
 */
#include "main/given_boards.hpp"

#include <memory>
#include <string>

namespace quillmoor::shell {

using game::Egg;
using game::EggType;
using game::Level;
using game::Setting;
using game::Snake;
using game::SnakeKind;
using util::Vec2;

namespace {

constexpr EggType grow = EggType::Grow;
constexpr EggType shrink = EggType::Shrink;

// The route's order is kept: it runs cell by cell from one end of the snake to the other.
Snake goal(std::vector<Vec2> route) { return Snake{std::move(route), false, SnakeKind::Goal}; }
Snake boring(std::vector<Vec2> route) { return Snake{std::move(route), false, SnakeKind::Boring}; }
// Two heads are a flag, not a kind: this is a `Boring` snake with the flag set.
Snake two_headed(std::vector<Vec2> route) { return Snake{std::move(route), true, SnakeKind::Boring}; }
Snake swimmer(std::vector<Vec2> route) { return Snake{std::move(route), false, SnakeKind::Water}; }

// The entries name these fields in designated initialisers, which C++ accepts only in declaration
// order, so moving a field here means moving it in every entry. The braces also refuse a constant
// width or height above 127, the most an `int8_t` holds.
struct Board {
    std::string_view title;
    std::int8_t width;
    std::int8_t height;
    Setting setting;
    Vec2 goal;
    std::vector<Vec2> walls;
    std::vector<Vec2> water;
    std::vector<Vec2> buttons;
    std::vector<Egg> eggs;
    std::vector<Snake> snakes;
};

// Takes the board by value, so the lists of the temporary each entry passes can be moved out, not
// copied.
Level level_of(Board board) {
    Level level;
    // The title is only a view, so its text is copied into a string that the level shares
    // ownership of.
    level.name = std::make_shared<const std::string>(board.title);
    level.width = board.width;
    level.height = board.height;
    level.walls = std::move(board.walls);
    level.eggs = std::move(board.eggs);
    level.water = std::move(board.water);
    level.snakes = std::move(board.snakes);
    level.goal = board.goal;
    level.setting = board.setting;
    level.buttons = std::move(board.buttons);
    return level;
}

}  // namespace

// Each call builds a new vector, so a caller may change or move the levels it gets. The ids are
// views of string literals and stay valid for the whole run.
std::vector<std::pair<std::string_view, Level>> given_boards() {
    std::vector<std::pair<std::string_view, Level>> out;

    out.emplace_back("38", level_of({
        .title = "Humble Beginnings", .width = 4, .height = 4, .setting = Setting::Desert, .goal = {0, 0},
        .walls = {}, .water = {}, .buttons = {}, .eggs = {},
        .snakes = {goal({{1, 3}, {2, 3}, {3, 3}, {3, 2}})},
    }));

    out.emplace_back("57", level_of({
        .title = "A Friend", .width = 6, .height = 3, .setting = Setting::Desert, .goal = {2, 2},
        .walls = {{3, 1}, {4, 1}, {2, 1}, {1, 1}, {5, 0}}, .water = {}, .buttons = {}, .eggs = {},
        .snakes = {goal({{4, 0}, {3, 0}, {2, 0}, {1, 0}}), boring({{0, 0}, {0, 1}, {0, 2}, {1, 2}})},
    }));

    // Lists may share cells: (2, 1), (1, 2) and (0, 2) are both wall and water, a snake starts out
    // on the button at (3, 5), and another covers the goal at (0, 5).
    out.emplace_back("89", level_of({
        .title = "Reunion", .width = 9, .height = 6, .setting = Setting::Desert, .goal = {0, 5},
        .walls = {{7, 5}, {7, 4}, {2, 1}, {1, 2}, {0, 2}, {7, 2}, {6, 0}, {4, 4}, {6, 4}, {5, 4}, {6, 1}},
        .water = {{0, 1}, {0, 0}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {1, 2}, {0, 2}},
        .buttons = {{6, 5}, {3, 5}},
        .eggs = {{shrink, {6, 2}}},
        .snakes = {
            goal({{7, 1}, {7, 0}, {8, 0}}),
            boring({{5, 5}, {4, 5}, {3, 5}, {2, 5}}),
            swimmer({{8, 5}, {8, 4}, {8, 3}, {7, 3}, {6, 3}}),
            two_headed({{5, 3}, {5, 2}, {5, 1}, {5, 0}, {4, 0}, {4, 1}}),
            boring({{0, 5}, {0, 4}, {0, 3}, {1, 3}, {2, 3}}),
            boring({{1, 5}, {1, 4}, {2, 4}, {3, 4}}),
            boring({{3, 0}, {3, 1}, {3, 2}}),
        },
    }));

    out.emplace_back("88", level_of({
        .title = "Pick and Choose", .width = 5, .height = 4, .setting = Setting::Nuclear, .goal = {1, 0},
        .walls = {{1, 2}, {1, 1}, {3, 2}, {3, 1}, {3, 0}}, .water = {},
        .buttons = {{4, 0}, {0, 3}, {3, 3}},
        .eggs = {{grow, {0, 2}}, {grow, {0, 1}}},
        .snakes = {goal({{4, 0}, {4, 1}, {4, 2}, {4, 3}}), two_headed({{2, 0}, {2, 1}, {2, 2}, {2, 3}})},
    }));

    // Both walls stand on water cells, and both buttons lie on water too.
    out.emplace_back("90", level_of({
        .title = "Helpful", .width = 5, .height = 4, .setting = Setting::Marsh, .goal = {0, 0},
        .walls = {{1, 1}, {3, 2}}, .water = {{3, 2}, {1, 0}, {0, 1}, {1, 1}},
        .buttons = {{0, 1}, {1, 0}}, .eggs = {},
        .snakes = {goal({{4, 1}, {4, 2}, {4, 3}, {3, 3}}), swimmer({{2, 2}, {1, 2}, {1, 3}, {2, 3}})},
    }));

    out.emplace_back("63", level_of({
        .title = "Linchpin", .width = 5, .height = 5, .setting = Setting::Concrete, .goal = {4, 4},
        .walls = {{2, 4}, {2, 1}, {2, 3}, {4, 3}}, .water = {}, .buttons = {{1, 4}},
        .eggs = {{shrink, {2, 2}}, {shrink, {3, 2}}, {shrink, {3, 3}}, {shrink, {3, 4}}, {grow, {4, 2}},
                 {grow, {1, 3}}, {shrink, {0, 4}}},
        .snakes = {goal({{1, 0}, {1, 1}}), boring({{0, 2}, {1, 2}}), boring({{3, 0}, {2, 0}})},
    }));

    // Water fills the whole column x = 4, two of its cells also being wall, and the egg at (3, 3)
    // lies on a button.
    out.emplace_back("78", level_of({
        .title = "Delayed Gratification", .width = 6, .height = 4, .setting = Setting::Nuclear, .goal = {0, 3},
        .walls = {{4, 2}, {4, 1}, {2, 2}, {2, 1}, {1, 2}, {0, 2}}, .water = {{4, 0}, {4, 3}, {4, 2}, {4, 1}},
        .buttons = {{1, 1}, {3, 3}}, .eggs = {{grow, {3, 3}}},
        .snakes = {two_headed({{3, 0}, {2, 0}, {1, 0}}), goal({{1, 1}, {0, 1}, {0, 0}})},
    }));

    // The one snake covers all 8 * 6 = 48 cells once each, the goal at (0, 0) included. Its ends,
    // (5, 0) and (4, 0), are neighbours, so it forms a closed ring.
    out.emplace_back("33", level_of({
        .title = "Ouroboros", .width = 8, .height = 6, .setting = Setting::Desert, .goal = {0, 0},
        .walls = {}, .water = {}, .buttons = {}, .eggs = {},
        .snakes = {goal({{5, 0}, {6, 0}, {7, 0}, {7, 1}, {6, 1}, {5, 1}, {4, 1}, {3, 1}, {3, 2}, {4, 2},
                         {5, 2}, {6, 2}, {7, 2}, {7, 3}, {7, 4}, {7, 5}, {6, 5}, {5, 5}, {4, 5}, {3, 5},
                         {2, 5}, {1, 5}, {0, 5}, {0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4},
                         {6, 3}, {5, 3}, {4, 3}, {3, 3}, {2, 3}, {1, 3}, {0, 3}, {0, 2}, {0, 1}, {0, 0},
                         {1, 0}, {1, 1}, {1, 2}, {2, 2}, {2, 1}, {2, 0}, {3, 0}, {4, 0}})},
    }));

    return out;
}

}  // namespace quillmoor::shell
