#pragma once
// The play controller of one open board: the undo stack, the selected snake end, the
// queue of snake animations and the feedback of each step.
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>

#include "game/action.hpp"
#include "game/stack.hpp"
#include "snake_rendering/animation.hpp"
#include "util/xorshift.hpp"

namespace quillmoor::game {

using snake_rendering::Animation;

class Game {
public:
    explicit Game(Level level, Selection initial_selected = std::nullopt);

    // One step of the selected end in direction `dir`.
    void attempt_move(Vec2 dir, bool with_mouse);
    // Undo, or a keyboard or controller step.
    void perform(Action action);
    // Restart the board (itself undoable); nothing on the board as entered.
    void reset();
    void undo();

    // Queues an animation on the current (last) stack entry.
    void push_animation(Animation animation);

    Stack stack;
    Selection selected_snake;
    // (stack entry the animation is drawn on, animation), front first.
    std::deque<std::pair<std::size_t, Animation>> animations;
    // Direction of the last refused step.
    std::optional<Vec2> false_move;
    // Present while the board is stuck; drives the Undo button's blinking.
    std::optional<std::int32_t> stuck;
    // The held action and the frames until it repeats.
    std::optional<std::pair<std::int32_t, Action>> holding;
    // The cell where the left button went down, while the pointer stays in it.
    std::optional<Vec2> tap;
    util::Xorshift rand{1};
};

}  // namespace quillmoor::game
