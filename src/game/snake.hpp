#pragma once
// A snake on a board: its route from tail (first cell) to head (last cell). A
// double-headed snake's first cell is a second head, the back head. An empty route is a
// snake that has vanished; it keeps its place in the board's list.
#include <cstdint>
#include <vector>

#include "util/vec2.hpp"

namespace quillmoor::game {

using util::Vec2;

enum class EggType : std::uint8_t { Grow = 0, Shrink = 1 };

enum class SnakeKind : std::uint8_t {
    Goal = 0,    // must reach the goal; may swim
    Boring = 1,  // ordinary; may not enter water
    Water = 2,   // may swim
};

constexpr bool can_swim(SnakeKind kind) { return kind == SnakeKind::Goal || kind == SnakeKind::Water; }

struct Snake {
    std::vector<Vec2> route;
    bool double_headed = false;
    SnakeKind kind = SnakeKind::Boring;

    friend bool operator==(const Snake&, const Snake&) = default;

    bool vanished() const { return route.empty(); }
    // The cell of one end: the head (last cell) or the back head (first cell).
    Vec2 end(bool back_head) const { return back_head ? route.front() : route.back(); }
    // The other end of the route: the one that follows when `back_head`'s end moves.
    Vec2 far_end(bool back_head) const { return back_head ? route.back() : route.front(); }
};

}  // namespace quillmoor::game
