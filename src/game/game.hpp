#pragma once
// The play controller of one open board: the undo stack, the selected snake end, the
// queue of snake animations and the feedback of each step, the hold-to-repeat of steps
// and undo, and the level screen (the board, the Undo, Restart and Exit buttons).
//
// Contents: construction · move outcomes (moves.cpp) · frames and buttons (play.cpp) ·
// input (level_input.cpp) · fields
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "game/action.hpp"
#include "game/board_view.hpp"
#include "game/stack.hpp"
#include "game/widgets.hpp"
#include "snake_rendering/animation.hpp"
#include "util/xorshift.hpp"

union SDL_Event;

namespace quillmoor::game {

using snake_rendering::Animation;

class Game {
public:
    // Enters `level`. The goal snake's head starts selected unless the mouse was used last.
    // The renderer and the interface are the game's shared ones (see interface_widgets.hpp
    // and renderer_view.hpp) and outlive every board.
    Game(Level level, BoardView& board_renderer, Widgets& ui);
    Game(Level level, BoardView& board_renderer, Widgets& ui, Selection initial_selected);

    // One step of the selected end in direction `dir`.
    void attempt_move(Vec2 dir, bool with_mouse);
    // Undo, or a keyboard or controller step.
    void perform(Action action);
    // Restart the board (itself undoable); nothing on the board as entered.
    void reset();
    void undo();

    // Queues an animation on the current (last) stack entry.
    void push_animation(Animation animation);
    void play_enter();
    void play_tutorial();

    // One frame: repeats a held action, advances the front animation and draws the board
    // state it belongs to. True once the board is won and its animations have played out;
    // the board is then not drawn.
    bool render();
    // The level screen's buttons: placed for drawing without an event, reacting to it
    // with one. False when the Exit button was released.
    bool do_ui(const SDL_Event* event, std::optional<std::int32_t> stuck);

    // Frames before a held action repeats the first time, and between later repeats.
    static constexpr std::int32_t FIRST_REPEAT = 25;
    static constexpr std::int32_t NEXT_REPEAT = 10;

    std::optional<Action> current_holding() const;
    // Start and stop the hold-to-repeat of an action.
    void begin(Action action);
    void end(Action action);

    // One input event. Present when the player leaves the board: whether it is won.
    std::optional<bool> process_event(const SDL_Event& event);
    // Steps the selected end towards the cell under a window point, when unambiguous.
    void attempt_fuzzy_move(std::int32_t x, std::int32_t y);
    void cycle_selected(bool forward);
    // Every end that can be selected, in snake order: the head, then a back head.
    std::vector<SnakeEnd> selectable() const;

    Stack stack;
    BoardView& board_renderer;
    Selection selected_snake;
    Widgets& ui;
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

private:
    // The first end lying on `cell`.
    Selection end_at(Vec2 cell) const;
};

}  // namespace quillmoor::game
