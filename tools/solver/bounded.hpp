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

struct BoundedResult {
    bool solved = false;     // `moves` is a shortest solution (of `limit` moves or fewer)
    bool exhausted = false;  // no solution has `limit` moves or fewer
    std::vector<Move> moves;
    std::size_t states = 0;
    int estimate = 0;  // the estimate at the start: no solution is shorter
};

// Stops, neither solved nor exhausted, past `max_states` states. `layer` hears the depth
// and the number of states kept after each layer.
BoundedResult bounded_search(const game::Level& start, int limit, std::size_t max_states,
                             const std::function<void(int, std::size_t)>& layer);

}  // namespace quillmoor::solver
