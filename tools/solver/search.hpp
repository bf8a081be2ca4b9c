#pragma once
// Searching board states for a win, with the game's own move rules (`Level::open_spot`,
// `Level::mov`, `Level::won`); states are kept as the short keys of codec.hpp.
#include <cstddef>
#include <cstdint>
#include <functional>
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
    // Breadth-first search only: every solution has at least this many moves (the layers
    // below it were searched in full).
    std::size_t bound = 0;
};

// Shortest solution, giving up after `budget` distinct states.
Result breadth_first(const game::Level& start, std::size_t budget);
// Some solution, found by weighted best-first search (goal head distance to the goal).
Result best_first(const game::Level& start, std::size_t budget);
// Breadth-first within `bfs_budget`, else best-first within `best_budget`.
Result solve(const game::Level& start, std::size_t bfs_budget, std::size_t best_budget);

// The board after `move`, or none when the rules refuse it.
std::optional<game::Level> apply(const game::Level& level, Move move);

// A shorter solution than `moves` (a solution of `start`), where one is found: from each
// state of the solution in turn, a breadth-first search of up to `budget` states looks
// for a win, or a later state of the solution, in fewer moves than the solution takes to
// get there. Starts again on each shortcut found, reporting it to `progress`.
std::vector<Move> shorten(const game::Level& start, std::vector<Move> moves, std::size_t budget,
                          const std::function<void(const std::vector<Move>&)>& progress);

// Moves of a solution given as text when replaying it wins the board at its last step
// only; -1 otherwise.
int replay(const game::Level& start, std::string_view text);

// Moves as text: one token per move, snake index, 'h' (head) or 'b' (back head), then
// U, D, L or R. "0hL 1bU".
std::string format_moves(const std::vector<Move>& moves);
std::optional<std::vector<Move>> parse_moves(std::string_view text);

}  // namespace quillmoor::solver
