#pragma once
// Shortest solutions and proved lower bounds for boards too large for plain breadth-first
// search: a breadth-first search that drops every state whose depth plus an estimate of the
// moves it still needs exceeds a limit. The estimate never overstates (each snake is
// measured alone on the board), so no solution within the limit is dropped.
#include <cstddef>
#include <functional>
#include <vector>

#include "game/level.hpp"
#include "search.hpp"

namespace quillmoor::solver {

struct BoundedOptions {
    int limit = 0;
    // Stop, neither solved nor exhausted, past this many states.
    std::size_t max_states = 50000000;
    // Any egg may be gone after any step, as on a board whose other snakes were taken away
    // and might have eaten it: the search then measures such a lighter board, and a
    // solution it finds is not one of the board itself.
    bool eggs_may_vanish = false;
    // Above 1, the estimate is trusted more than it deserves: the search drops more and
    // finds long solutions sooner, but proves nothing (neither shortest nor exhausted).
    double weight = 1;
    // Keep the move that reached each state, to give the solution; without, a state takes a
    // fifth less memory and only the solution's length is known.
    bool keep_paths = true;
    // Hears the depth and the number of states kept after each layer.
    std::function<void(int, std::size_t)> layer;
};

struct BoundedResult {
    bool solved = false;     // `moves` solves the board in `limit` moves or fewer; with
                             // weight 1 no solution is shorter
    bool exhausted = false;  // with weight 1: no solution has `limit` moves or fewer
    std::vector<Move> moves;  // empty without `keep_paths`
    std::size_t length = 0;   // of the solution
    std::size_t states = 0;
    int estimate = 0;  // the estimate at the start: no solution is shorter
};

BoundedResult bounded_search(const game::Level& start, const BoundedOptions& options);

// `level` with snakes `gone` taken away, and with them the buttons, which those snakes
// might have held down: every solution of `level` also solves it, in as many moves or
// fewer, counting only the moves of the snakes left, when eggs may vanish.
game::Level lighter(const game::Level& level, const std::vector<std::size_t>& gone);

}  // namespace quillmoor::solver
