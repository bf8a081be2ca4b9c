/*
 * Plays small boards through a Game on fake screens and checks its selection, state stack, queued
 * animations, sounds and buttons. A key or action changes the stack at once and queues an
 * animation, while only drawn frames move that queue on, so the state can be well ahead of the
 * picture. Sounds gather in the fixture until take() empties the list, so a test must drain it
 * before checking the next step. Buttons can be looked up or aimed at only after a frame has
 * placed them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "play_fixture.hpp"

namespace quillmoor::game {
namespace {

using audio::Effect;
using testing::board;
using testing::is_slither;
using testing::key_event;
using testing::snake;
using ui::Icon;
using Play = testing::PlayFixture;
namespace anim = snake_rendering::anim;

// A two-cell goal snake three steps from the goal.
Level short_run() { return board(5, 1, {snake({{0, 0}, {1, 0}})}, {4, 0}); }

TEST_F(Play, EnteringSelectsTheGoalHeadUnlessTheMouseWasLast) {
    Level level = board(6, 3, {snake({{0, 0}, {1, 0}}, SnakeKind::Boring), snake({{0, 2}, {1, 2}})});
    for (auto [method, expected] : {std::pair{input::Method::Keyboard, Selection{SnakeEnd{1, false}}},
                                    std::pair{input::Method::Controller, Selection{SnakeEnd{1, false}}},
                                    std::pair{input::Method::Mouse, Selection{}}}) {
        // Must come before the game is made, because the selection on entry is decided during
        // construction.
        input::set_most_recent(method);
        Game g = make(level);
        EXPECT_EQ(g.selected_snake, expected);
        // The first stack entry stores the selection next to the state.
        EXPECT_EQ(g.stack.entries()[0].second, expected);
    }
    // The loop ended on the mouse, which would leave the selection empty anyway. With the
    // keyboard, the empty result comes from the missing goal snake.
    input::set_most_recent(input::Method::Keyboard);
    Game none = make(board(6, 3, {snake({{0, 0}, {1, 0}}, SnakeKind::Boring)}));
    EXPECT_EQ(none.selected_snake, Selection{});
}

TEST_F(Play, APlayedBoardWithItsSoundsAndTheWinReportedAfterItsAnimation) {
    Game g = make(short_run());
    g.play_enter();
    EXPECT_FALSE(frame(g));
    ASSERT_EQ(board_view.drawn.size(), 1u);
    EXPECT_EQ(board_view.drawn[0].animation, Animation(anim::Enter{0.05f}));
    EXPECT_EQ(board_view.drawn[0].depth, 1u);

    tap_key(g, SDLK_RIGHT);
    std::vector<Effect> sounds = take();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_TRUE(is_slither(sounds[0]));

    tap_key(g, SDLK_z);
    EXPECT_EQ(take(), std::vector<Effect>{Effect::Undo});
    // Undo drops the queued move as well as its state, so nothing is left to play for a move that
    // was taken back.
    EXPECT_TRUE(g.animations.empty());
    EXPECT_EQ(g.stack.size(), 1u);

    tap_key(g, SDLK_RIGHT);
    tap_key(g, SDLK_r);
    sounds = take();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[1], Effect::Reset);
    // A restart adds an entry instead of emptying the stack: the first state, the move and the
    // restart make three.
    EXPECT_EQ(g.stack.size(), 3u);
    tap_key(g, SDLK_r);  // already as entered: no sound, no entry
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(g.stack.size(), 3u);

    // The head starts at x 1 and the goal is at x 4, so the third step wins and the stack grows
    // from 3 to 6.
    for (int i = 0; i < 3; ++i) tap_key(g, SDLK_RIGHT);
    ASSERT_TRUE(g.stack.current().won());
    EXPECT_EQ(take().size(), 3u);
    ASSERT_EQ(g.animations.size(), 3u);
    EXPECT_EQ(g.animations.back().second.tag(), Animation(anim::Win{}).tag());
    tap_key(g, SDLK_z);  // a won board ignores undo
    EXPECT_EQ(g.stack.size(), 6u);
    EXPECT_TRUE(take().empty());

    // The queue plays out: two moves, the winning move, one sinking step, the rattle and the
    // exit iris. Only then is the board reported done, and that frame draws nothing.
    board_view.drawn.clear();
    // Counts the frames that were not yet done, so the cues are numbered from 1 and the final,
    // undrawn frame is left out.
    int frames = 0;
    std::vector<std::pair<int, Effect>> cues;
    while (!frame(g)) {
        ++frames;
        for (Effect e : take()) cues.emplace_back(frames, e);
        // Ends the test if the queue never runs out.
        ASSERT_LT(frames, 200);
    }
    EXPECT_EQ(board_view.drawn.size(), static_cast<std::size_t>(frames));
    EXPECT_EQ(board_view.drawn.back().animation.tag(), Animation(anim::Exit{}).tag());
    ASSERT_EQ(cues.size(), 2u);
    EXPECT_EQ(cues[0].second, Effect::Slither0);
    EXPECT_EQ(cues[1].second, Effect::Rattle);
    // With the sinking sound on frame n, the rattle falls on n + 10 and the last drawn frame is n
    // + 29.
    EXPECT_EQ(cues[1].first - cues[0].first, 10);
    EXPECT_EQ(frames - cues[1].first, 19);
}

TEST_F(Play, AVanishedGoalSnakeIsNeitherSelectedNorSunk) {
    // Snake 0 has no cells, so a search by kind alone would settle on it. Snake 1 is one step from
    // the goal, and its index must be the one used throughout.
    Game g = make(board(5, 2, {snake({}), snake({{2, 0}, {3, 0}})}, {4, 0}));
    EXPECT_EQ(g.selected_snake, (Selection{SnakeEnd{1, false}}));
    g.perform(Action::Right);
    ASSERT_TRUE(g.stack.current().won());
    const auto* win = g.animations.back().second.as<anim::Win>();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->index, 1u);
    EXPECT_EQ(win->snake, g.stack.current().snakes[1]);
}

TEST_F(Play, EachAnimationIsDrawnOnTheStateItBelongsTo) {
    // The goal lies off the board, so no win can mix into the queue of moves.
    Game g = make(board(8, 1, {snake({{0, 0}, {1, 0}})}, {-9, -9}));
    g.perform(Action::Right);
    g.perform(Action::Right);
    g.perform(Action::Right);
    frame(g);
    const auto& first = board_view.drawn.back();
    // A move is drawn on the state it led to: the first one belongs to entry 1, although the stack
    // already stands at entry 3.
    EXPECT_EQ(first.level, g.stack.entries()[1].first);
    // The depth is the size of the whole stack, not the position of the state being drawn.
    EXPECT_EQ(first.depth, 4u);
    // Three waiting: the front move plays three times as fast.
    const auto* move = first.animation.as<anim::Movement>();
    ASSERT_NE(move, nullptr);
    EXPECT_FLOAT_EQ(move->movement.t_offset, -0.7f);

    while (g.animations.size() == 3) frame(g);
    // The loop stops once the first move has left the queue, so this frame is sure to show the
    // second.
    frame(g);
    EXPECT_EQ(board_view.drawn.back().level, g.stack.entries()[2].first);
    while (!g.animations.empty()) frame(g);
    // With nothing queued, the board is drawn in its current state, without animation.
    frame(g);
    EXPECT_EQ(board_view.drawn.back().level, g.stack.current());
    EXPECT_TRUE(board_view.drawn.back().animation.is_none());
    EXPECT_EQ(board_view.drawn.back().selected, (Selection{SnakeEnd{0, false}}));
}

TEST_F(Play, TheTutorialHintGivesWayToTheFirstMove) {
    Game g = make(short_run());
    g.play_tutorial();
    for (int i = 0; i < 200; ++i) frame(g);
    // The hint does not run out by itself: after 200 frames it is still queued, with its clock
    // between 0 and 4.
    ASSERT_EQ(g.animations.size(), 1u);
    const auto* hint = g.animations.front().second.as<anim::Tutorial>();
    ASSERT_NE(hint, nullptr);
    EXPECT_GE(hint->t, 0.0f);
    EXPECT_LT(hint->t, 4.0f);
    g.perform(Action::Right);
    frame(g);
    // The move replaces the hint instead of waiting behind it, which would leave two entries here.
    ASSERT_EQ(g.animations.size(), 1u);
    EXPECT_EQ(g.animations.front().second.tag(), Animation(anim::Movement{}).tag());
}

TEST_F(Play, LeavingDuringTheWinAnimationKeepsTheWin) {
    Game g = make(short_run());
    g.perform(Action::Right);
    // Leaving an unfinished board answers false; once the state is won the same key answers true,
    // even while the animation is still playing.
    EXPECT_EQ(tap_key(g, SDLK_ESCAPE), std::optional<bool>(false));
    g.perform(Action::Right);
    g.perform(Action::Right);
    ASSERT_TRUE(g.stack.current().won());
    frame(g);
    EXPECT_EQ(tap_key(g, SDLK_ESCAPE), std::optional<bool>(true));
    EXPECT_EQ(send(g, testing::controller_button(SDL_CONTROLLER_BUTTON_BACK, true)), std::optional<bool>(true));
    frame(g);
    // The position comes from the button as last placed, so the frame before this is needed.
    auto exit = widgets.centre(Icon::Exit);
    send(g, testing::mouse_button(exit, true));
    frame(g);
    // A click counts on release, with a frame between press and release as in the main loop.
    EXPECT_EQ(send(g, testing::mouse_button(exit, false)), std::optional<bool>(true));
}

TEST_F(Play, ButtonsEnabledOnlyWhenThereIsSomethingToUndoOrRestart) {
    Game g = make(short_run());
    // Draws a frame before each look, so the flag reflects the latest state.
    auto enabled = [&](Icon icon) {
        frame(g);
        return widgets.find(icon)->enabled;
    };
    EXPECT_FALSE(enabled(Icon::Undo));
    EXPECT_FALSE(enabled(Icon::Restart));
    EXPECT_TRUE(enabled(Icon::Exit));
    g.perform(Action::Right);
    EXPECT_TRUE(enabled(Icon::Undo));
    EXPECT_TRUE(enabled(Icon::Restart));
    g.perform(Action::Undo);
    EXPECT_FALSE(enabled(Icon::Undo));
    EXPECT_FALSE(enabled(Icon::Restart));
    g.perform(Action::Right);
    g.reset();
    // The restart is itself an entry on the stack and can be undone.
    EXPECT_TRUE(enabled(Icon::Undo));
    EXPECT_FALSE(enabled(Icon::Restart));  // the restart brought back the first state
}

TEST_F(Play, ButtonsStandBesideTheBoard) {
    Game g = make(short_run());
    frame(g);
    // The fake board frame: a view 10 wide with the board 1 in from its left, 0.5 from its top.
    const float mx = 0.1f - 0.13f * 0.75f;
    // The board's offsets as fractions of the view: 0.5 of 6 from the top, and above, 1 of 10 from
    // the left less a button's width, 0.1 - 0.0975 = 0.0025.
    const float my = 0.5f / 6.0f;
    const auto* undo = widgets.find(Icon::Undo);
    const auto* restart = widgets.find(Icon::Restart);
    const auto* exit = widgets.find(Icon::Exit);
    // A negative x places the button from the right edge.
    EXPECT_FLOAT_EQ(undo->fx, -mx);
    EXPECT_FLOAT_EQ(undo->fy, my + 0.15f);
    EXPECT_FLOAT_EQ(restart->fx, -mx);
    EXPECT_FLOAT_EQ(restart->fy, my + 0.01f);
    EXPECT_EQ(exit->fx, 0.01f);
    EXPECT_EQ(exit->fy, 0.01f);
    for (const auto* b : {undo, restart, exit}) EXPECT_EQ(b->size, 0.1f);

    // A board filling the width: the right-hand buttons go flush against the right edge.
    board_view.frame = {10.0f, 6.0f, 0.0f, 0.0f, -0.5f};
    frame(g);
    EXPECT_EQ(widgets.find(Icon::Undo)->fx, 0.0f);
    // Zero and negative zero compare equal, so only the sign bit tells the right edge from the
    // left.
    EXPECT_TRUE(std::signbit(widgets.find(Icon::Undo)->fx));
}

TEST_F(Play, ControllerHintsOnlyAfterTheController) {
    Game g = make(short_run());
    frame(g);
    EXPECT_EQ(widgets.placed.size(), 3u);
    input::set_most_recent(input::Method::Controller);
    frame(g);
    // The three buttons plus one hint for each.
    ASSERT_EQ(widgets.placed.size(), 6u);
    const float hs = 1.0f, ws = 0.75f;
    const auto* b = widgets.find(Icon::XboxB);
    const auto* y = widgets.find(Icon::XboxY);
    const auto* back = widgets.find(Icon::XboxBack);
    EXPECT_FLOAT_EQ(b->fy, widgets.find(Icon::Undo)->fy + 0.06f * hs);
    EXPECT_FLOAT_EQ(y->fy, widgets.find(Icon::Restart)->fy + 0.07f * hs);
    EXPECT_FLOAT_EQ(back->fx, 0.01f + 0.06f * ws);
    EXPECT_EQ(b->size, 0.04f);
    EXPECT_EQ(back->size, 0.06f);
    for (const auto* hint : {b, y, back}) EXPECT_FALSE(hint->is_button);
}

TEST_F(Play, UndoPulsesWhileTheBoardIsStuck) {
    Game g = make(board(3, 1, {snake({{0, 0}, {1, 0}}, SnakeKind::Boring)}));
    // A board without a goal snake selects nothing on entry, so the end to move is set by hand.
    g.selected_snake = SnakeEnd{0, false};
    // The snake moves into the last free cell of the row and has nowhere left to go.
    g.perform(Action::Right);
    ASSERT_EQ(g.stuck, 0);
    // Each call draws a frame and so moves the pulse on by one; the number of calls below matters.
    auto grey = [&] {
        frame(g);
        const auto& c = widgets.find(Icon::Undo)->color;
        EXPECT_EQ(c[0], c[1]);
        EXPECT_EQ(c[1], c[2]);
        return c[0];
    };
    EXPECT_NEAR(grey(), 0.81072f, 1e-5);  // 49
    // The pulse counts down from 49 to 0 and starts over, 50 frames in all. It is darkest at 25
    // and brightest at 0.
    for (int s = 48; s > 25; --s) grey();
    EXPECT_NEAR(grey(), 0.3f, 1e-6);  // 25
    for (int s = 24; s > 0; --s) grey();
    EXPECT_NEAR(grey(), 0.825f, 1e-6);  // 0
    EXPECT_NEAR(grey(), 0.81072f, 1e-5);  // 49 again
    g.perform(Action::Undo);
    // Undoing frees the board, and the button returns to full white at once.
    EXPECT_EQ(grey(), 1.0f);
}

}  // namespace
}  // namespace quillmoor::game
