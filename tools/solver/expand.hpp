#pragma once
// The moves a search tries from one state.
#include <cstdint>

#include "game/level.hpp"
#include "search.hpp"

namespace quillmoor::solver {

// Every accepted move from `level`, in the order the rules try the steps.
template <typename F>
void for_each_move(const game::Level& level, F&& f) {
    for (std::size_t i = 0; i < level.snakes.size(); ++i) {
        const game::Snake& snake = level.snakes[i];
        if (snake.route.empty()) continue;
        for (int back = 0; back < (snake.double_headed ? 2 : 1); ++back) {
            for (std::uint8_t d = 0; d < 4; ++d) {
                util::Vec2 target = snake.end(back) + game::STEPS[d];
                if (!level.open_spot(target, i, back)) continue;
                f(Move{static_cast<std::uint8_t>(i), back == 1, d}, level.mov(target, i, back));
            }
        }
    }
}

}  // namespace quillmoor::solver
