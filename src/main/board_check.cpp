/*
 * Tests a board rule by rule and returns the first broken one as a sentence, or nothing. The
 * checks run from the outside in: size, then each list of cells, then what may share a cell, then
 * the snakes. Later checks lean on earlier ones, so the order also decides which fault is named
 * when there are several. Coordinates in the messages are the board's own, while snakes are
 * numbered from 1.
 */
#include "main/board_check.hpp"

#include <algorithm>
#include <tuple>
#include <vector>

#include "util/panic.hpp"

namespace quillmoor::shell {

using game::Level;
using game::Snake;
using game::SnakeKind;
using util::Vec2;

namespace {

// The sizes the game's boards come in; coordinates on them never wrap.
constexpr int MIN_WIDTH = 4;
constexpr int MAX_WIDTH = 11;
constexpr int MIN_HEIGHT = 2;
constexpr int MAX_HEIGHT = 7;

std::string cell_text(Vec2 cell) {
    return "(" + std::to_string(int{cell.x}) + ", " + std::to_string(int{cell.y}) + ")";
}

std::string snake_text(std::size_t index) { return "snake " + std::to_string(index + 1); }

bool inside(const Level& level, Vec2 cell) {
    return cell.x >= 0 && cell.y >= 0 && cell.x < level.width && cell.y < level.height;
}

// Looks for each cell among those before it in the list, so the second copy is the one reported.
// The search is quadratic, which suits lists no longer than a small board needs.
std::optional<std::string> list_fault(const Level& level, const std::string& what, const std::vector<Vec2>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (!inside(level, cells[i])) return what + " " + cell_text(cells[i]) + " is off the board";
        if (std::find(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(i), cells[i]) !=
            cells.begin() + static_cast<std::ptrdiff_t>(i)) {
            return what + " " + cell_text(cells[i]) + " is listed twice";
        }
    }
    return std::nullopt;
}

// Checks one snake alone, walking from route[0] onwards. An empty route passes, as the loop has
// nothing to visit: that is a vanished snake, which a played board may hold.
std::optional<std::string> route_fault(const Level& level, std::size_t index) {
    const Snake& snake = level.snakes[index];
    if (snake.route.size() == 1) return snake_text(index) + " has 1 cell; a snake has at least 2";
    for (std::size_t i = 0; i < snake.route.size(); ++i) {
        Vec2 cell = snake.route[i];
        // The bounds test comes first, so that the wall and water lookups below are asked only
        // about cells on the board.
        if (!inside(level, cell)) return snake_text(index) + " leaves the board at " + cell_text(cell);
        // The first cell has no predecessor, hence i > 0. A cell repeated in place or a gap in the
        // route counts as a jump.
        if (i > 0 && !cell.adjacent(snake.route[i - 1])) {
            return snake_text(index) + " jumps from " + cell_text(snake.route[i - 1]) + " to " + cell_text(cell);
        }
        if (level.is_wall(cell)) return snake_text(index) + " lies on a wall at " + cell_text(cell);
        if (!game::can_swim(snake.kind) && level.is_water(cell)) {
            return snake_text(index) + " cannot swim but lies in water at " + cell_text(cell);
        }
    }
    return std::nullopt;
}

}  // namespace

// Takes each snake alone first, then all their cells together, as only the joint list shows two
// snakes meeting.
std::optional<std::string> snakes_fault(const Level& level) {
    // (x, y, snake): sorted, two snakes on one cell stand side by side.
    std::vector<std::tuple<int, int, std::size_t>> cells;
    for (std::size_t i = 0; i < level.snakes.size(); ++i) {
        if (auto fault = route_fault(level, i)) return fault;
        for (Vec2 cell : level.snakes[i].route) cells.emplace_back(cell.x, cell.y, i);
    }
    // Equal cells end up next to each other, so comparing neighbours is enough. With snake 1 on
    // (2, 1) (3, 1) and snake 2 on (3, 1) (3, 2), the sorted list is (2,1,0) (3,1,0) (3,1,1)
    // (3,2,1); the middle pair matches, giving "snakes 1 and 2 cross at (3, 1)".
    std::sort(cells.begin(), cells.end());
    for (std::size_t k = 1; k < cells.size(); ++k) {
        auto [x, y, first] = cells[k - 1];
        auto [x2, y2, second] = cells[k];
        if (x != x2 || y != y2) continue;
        std::string where = cell_text(Vec2(x, y));
        // The index is the last sort key, so on a shared cell the lower snake number comes first
        // in the message, and equal indices mean one route visits the cell twice.
        if (first == second) return snake_text(first) + " crosses itself at " + where;
        return "snakes " + std::to_string(first + 1) + " and " + std::to_string(second + 1) + " cross at " + where;
    }
    return std::nullopt;
}

std::optional<std::string> board_fault(const Level& level) {
    if (level.width < MIN_WIDTH || level.width > MAX_WIDTH || level.height < MIN_HEIGHT ||
        level.height > MAX_HEIGHT) {
        return "the board is " + std::to_string(int{level.width}) + " x " + std::to_string(int{level.height}) +
               " cells; a board is " + std::to_string(MIN_WIDTH) + " to " + std::to_string(MAX_WIDTH) +
               " cells wide and " + std::to_string(MIN_HEIGHT) + " to " + std::to_string(MAX_HEIGHT) + " high";
    }
    // A starting board has no eaten eggs under way; a board in play may have them, which is why
    // snakes_fault leaves them alone.
    if (!level.consumed_eggs.empty()) return "eggs are being digested at the start";
    if (!inside(level, level.goal)) return "the goal " + cell_text(level.goal) + " is off the board";

    std::vector<Vec2> egg_cells;
    for (const game::Egg& egg : level.eggs) egg_cells.push_back(egg.cell);
    if (auto fault = list_fault(level, "wall", level.walls)) return fault;
    if (auto fault = list_fault(level, "water", level.water)) return fault;
    if (auto fault = list_fault(level, "button", level.buttons)) return fault;
    if (auto fault = list_fault(level, "egg", egg_cells)) return fault;

    // The goal may lie on water but not on a wall, button or egg. Eggs and buttons are then held
    // off walls only, so an egg on a button or in water passes.
    const std::string goal = "the goal " + cell_text(level.goal);
    if (level.is_wall(level.goal)) return goal + " is on a wall";
    if (level.egg_at(level.goal)) return goal + " is under an egg";
    if (level.is_button(level.goal)) return goal + " is on a button";
    for (Vec2 cell : egg_cells) {
        if (level.is_wall(cell)) return "egg " + cell_text(cell) + " is on a wall";
    }
    for (Vec2 cell : level.buttons) {
        if (level.is_wall(cell)) return "button " + cell_text(cell) + " is on a wall";
    }

    auto goal_snakes = std::count_if(level.snakes.begin(), level.snakes.end(),
                                     [](const Snake& snake) { return snake.kind == SnakeKind::Goal; });
    if (goal_snakes == 0) return "no goal snake";
    if (goal_snakes > 1) return std::to_string(goal_snakes) + " goal snakes; a board has exactly one";
    for (std::size_t i = 0; i < level.snakes.size(); ++i) {
        const Snake& snake = level.snakes[i];
        // Stricter than snakes_fault, which lets an empty route through: no snake may have
        // vanished before play begins.
        if (snake.route.empty()) return snake_text(i) + " has no cells; a snake has at least 2";
        if (snake.double_headed && snake.kind != SnakeKind::Boring) {
            return snake_text(i) + " has two heads; only a boring snake has two";
        }
    }
    if (auto fault = snakes_fault(level)) return fault;
    // Left until the routes are known to be whole and on the board.
    for (Vec2 cell : egg_cells) {
        if (level.is_snake(cell)) return "egg " + cell_text(cell) + " is under a snake";
    }
    return std::nullopt;
}

void require_sound_board(std::string_view id, const Level& level) {
    if (auto fault = board_fault(level)) {
        util::panic("Broken board " + std::string(id) + " \"" + level.title() + "\": " + *fault);
    }
}

}  // namespace quillmoor::shell
