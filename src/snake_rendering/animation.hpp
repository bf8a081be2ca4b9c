#pragma once
// The snake animation record: what a running animation carries from the play controller,
// which creates it, to the code that advances and draws it. Data only.
//
//   tag  variant        progress
//   0    None           no animation
//   1    Movement       t_offset from ±1 to 0
//   2    FalseMovement  t_offset from ±1 to 0
//   3    Poof           t from 0 past 1
//   4    Tutorial       t cycles in [0, 4)
//   5    Win            t_offset from ±1 to 0, repeatedly
//   6    Enter          amount from 0 past 1
//   7    Exit           amount from 1 below 0
//
// How each variant advances is in advance.cpp; how it is drawn, in vertices.hpp.
#include <cstddef>
#include <optional>
#include <variant>

#include "game/snake.hpp"

namespace quillmoor::snake_rendering {

using game::EggType;
using game::Snake;
using util::Vec2;

// One snake move being played out. The snake it belongs to is given in its state after
// the move.
struct MovementRecord {
    // Remaining part of the move in cells along the route: -1 at the start of a move of the
    // head (last cell), +1 for the back head (first cell), moving toward 0.
    float t_offset = 0.0f;
    // The far end's cell before the move (the tail cell a head move has just left).
    Vec2 previous;
    // The egg eaten by the move.
    std::optional<EggType> egg;
    friend bool operator==(const MovementRecord&, const MovementRecord&) = default;
};

namespace anim {
struct None {
    friend bool operator==(const None&, const None&) = default;
};
struct Movement {
    std::size_t index;
    MovementRecord movement;
    friend bool operator==(const Movement&, const Movement&) = default;
};
struct FalseMovement {
    std::size_t index;
    Snake snake;  // as it would stand had the blocked move been made
    MovementRecord movement;
    friend bool operator==(const FalseMovement&, const FalseMovement&) = default;
};
struct Poof {
    float t;
    Snake snake;  // the vanished snake's last shape
    Vec2 previous_loc;
    bool back_head;
    friend bool operator==(const Poof&, const Poof&) = default;
};
struct Tutorial {
    float t;
    friend bool operator==(const Tutorial&, const Tutorial&) = default;
};
struct Win {
    std::size_t index;  // the goal snake
    Snake snake;        // the goal snake as it sinks
    std::size_t move_index;
    MovementRecord movement;
    friend bool operator==(const Win&, const Win&) = default;
};
struct Enter {
    float amount;
    friend bool operator==(const Enter&, const Enter&) = default;
};
struct Exit {
    float amount;
    friend bool operator==(const Exit&, const Exit&) = default;
};
}  // namespace anim

// The variant's index is the record's tag.
using AnimationValue = std::variant<anim::None, anim::Movement, anim::FalseMovement, anim::Poof, anim::Tutorial,
                                    anim::Win, anim::Enter, anim::Exit>;

struct Animation {
    AnimationValue value;

    Animation() = default;
    template <typename T>
        requires std::is_constructible_v<AnimationValue, T>
    Animation(T v) : value(std::move(v)) {}

    std::uint8_t tag() const { return static_cast<std::uint8_t>(value.index()); }
    bool is_none() const { return std::holds_alternative<anim::None>(value); }
    template <typename T>
    const T* as() const { return std::get_if<T>(&value); }
    template <typename T>
    T* as() { return std::get_if<T>(&value); }

    // The state one frame later, `None` once it has finished; a winning goal snake's
    // sinking plays its sounds here. `queue_size` is the number of animations waiting in
    // the controller's queue, this one included: a backlog of moves plays faster. A size
    // below 1 counts as 1, so a move always ends.
    Animation advance(std::size_t queue_size) const;

    friend bool operator==(const Animation&, const Animation&) = default;
};

}  // namespace quillmoor::snake_rendering
