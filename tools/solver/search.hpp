#pragma once
// Searching board states for a win, with the game's own move rules (`Level::open_spot`,
// `Level::mov`, `Level::won`).
//
// A state is packed into a short key: per snake its length, its tail cell and one 2-bit
// step per further cell; then the eggs still lying, as a bit set over the starting egg
// list (one egg per cell, so an egg is known by its cell). Digestion only changes the
// drawing, so it is not part of the key.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/level.hpp"

namespace quillmoor::solver {

// One step: which snake, which end, which way (an index into `game::STEPS`).
struct Move {
    std::uint8_t snake = 0;
    bool back_head = false;
    std::uint8_t dir = 0;
    friend bool operator==(const Move&, const Move&) = default;
};

struct Result {
    bool solved = false;
    // Breadth-first search finished its layer: no shorter solution exists.
    bool optimal = false;
    std::vector<Move> moves;
    std::size_t states = 0;
};

// Shortest solution, giving up after `budget` distinct states.
Result breadth_first(const game::Level& start, std::size_t budget);
// Some solution, found by weighted best-first search (goal head distance to the goal).
Result best_first(const game::Level& start, std::size_t budget);
// Breadth-first within `bfs_budget`, else best-first within `best_budget`.
Result solve(const game::Level& start, std::size_t bfs_budget, std::size_t best_budget);

// The board after `move`, or none when the rules refuse it.
std::optional<game::Level> apply(const game::Level& level, Move move);

// Moves as text: one token per move, snake index, 'h' (head) or 'b' (back head), then
// U, D, L or R. "0hL 1bU".
std::string format_moves(const std::vector<Move>& moves);
std::optional<std::vector<Move>> parse_moves(std::string_view text);

}  // namespace quillmoor::solver
