/*
 * Checks what Game does when a snake takes a step, is refused one, wins, undoes or restarts. A
 * test builds a small Level, wraps it in a Game with a selected snake end, calls attempt_move,
 * perform, undo or reset, then compares the history stack, the queued animations, the selection
 * and the sounds. Sounds arrive through a process-wide effect listener that appends to a list in
 * the fixture. That list keeps growing until take() empties it, so tests drain it between steps to
 * see one step's effects alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "audio/effect_listener.hpp"
#include "board_fixture.hpp"
#include "fake_screen.hpp"
#include "game/game.hpp"

namespace quillmoor::game {
namespace {

using audio::Effect;
using testing::board;
using testing::snake;
namespace anim = snake_rendering::anim;

// Records every effect a step raises, in order.
class Moves : public ::testing::Test {
protected:
    void SetUp() override {
        audio::set_effect_listener([this](Effect e) { heard.push_back(e); });
    }
    // The listener captures this fixture's address, and the framework destroys the fixture after
    // its test, so the listener has to be replaced before that happens.
    void TearDown() override { audio::set_effect_listener({}); }

    // Returns what was heard so far and leaves the list empty, so the next call reports just the
    // effects raised in between.
    std::vector<Effect> take() { return std::exchange(heard, {}); }

    // The level comes in by value, so a test can go on editing its own Level and build a second
    // Game from it. Games made in one test share the fake board, the fake widgets and the list of
    // sounds.
    Game game(Level level, Selection selected = std::nullopt) {
        return Game(std::move(level), board_view, widgets, selected);
    }

    std::vector<Effect> heard;
    testing::FakeBoard board_view;
    testing::FakeWidgets widgets;
};

// For tests that care that a plain step sounded but not which of the three variants the generator
// picked.
bool is_slither(Effect e) { return e == Effect::Slither0 || e == Effect::Slither1 || e == Effect::Slither2; }

// Routes run from tail to head, so the head is at (2, 0) with open cells ahead in its row. The
// exit at (5, 2) lies off that row, which keeps steps along it from winning.
Level corridor() { return board(6, 3, {snake({{0, 0}, {1, 0}, {2, 0}})}, {5, 2}); }

TEST_F(Moves, StepPushesStateRecordsSelectionAndQueuesMovement) {
    Game g = game(corridor(), SnakeEnd{0, false});
    g.attempt_move({1, 0}, false);
    ASSERT_EQ(g.stack.size(), 2u);
    EXPECT_EQ(g.stack.current().snakes[0].route, (std::vector<Vec2>{{1, 0}, {2, 0}, {3, 0}}));
    // An entry stores the selection that undoing it will bring back, next to the board the step
    // produced.
    EXPECT_EQ(g.stack.entries()[1].second, (Selection{SnakeEnd{0, false}}));
    ASSERT_EQ(g.animations.size(), 1u);
    EXPECT_EQ(g.animations[0].first, 1u);
    // The step details hold -1 for the front end of the route, the tail's cell before the step,
    // here (0, 0), and the egg eaten, here none.
    EXPECT_EQ(g.animations[0].second, Animation(anim::Movement{0, {-1.0f, {0, 0}, std::nullopt}}));
    auto sounds = take();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_TRUE(is_slither(sounds[0]));

    // With true as the second argument the entry records an empty selection, although the snake is
    // still selected and moves.
    g.attempt_move({0, 1}, true);
    EXPECT_EQ(g.stack.entries()[2].second, Selection{});
}

TEST_F(Moves, SlitherChoiceFollowsTheGenerator) {
    Game g = game(board(11, 1, {snake({{0, 0}, {1, 0}})}, {10, 5}), SnakeEnd{0, false});
    // Mirrors the game's own generator: the check holds while both start from the same state and
    // the game draws exactly one number per step. An extra draw anywhere in a step would shift the
    // later picks.
    util::Xorshift expected{1};
    // The head starts at x = 1 and ends at x = 9 on a board 11 wide, so none of the eight steps is
    // refused.
    for (int i = 0; i < 8; ++i) {
        g.attempt_move({1, 0}, false);
        static constexpr Effect slithers[] = {Effect::Slither0, Effect::Slither1, Effect::Slither2};
        EXPECT_EQ(take(), std::vector<Effect>{slithers[expected.next() % 3]});
    }
}

TEST_F(Moves, RefusedStepsBumpAndThudButNeckIsSilent) {
    Level l = corridor();
    l.walls = {{3, 0}};
    Game g = game(l, SnakeEnd{0, false});
    // The head at (2, 0) would turn back onto (1, 0), the cell right behind it.
    g.attempt_move({-1, 0}, false);  // neck
    EXPECT_TRUE(g.animations.empty());
    EXPECT_TRUE(take().empty());
    EXPECT_FALSE(g.false_move);

    g.attempt_move({1, 0}, false);  // wall
    EXPECT_EQ(g.stack.size(), 1u);
    EXPECT_EQ(take(), std::vector<Effect>{Effect::Thud});
    EXPECT_EQ(g.false_move, Vec2(1, 0));
    ASSERT_EQ(g.animations.size(), 1u);
    // The bump carries the route the snake would have had, (1, 0) to (3, 0), while the stack still
    // holds the unmoved board.
    EXPECT_EQ(g.animations[0].second,
              Animation(anim::FalseMovement{0, snake({{1, 0}, {2, 0}, {3, 0}}), {-1.0f, {0, 0}, std::nullopt}}));
    // A successful step clears the bump direction.
    g.attempt_move({0, 1}, false);
    EXPECT_FALSE(g.false_move);
}

TEST_F(Moves, RefusedStepOnAGrowEggKeepsTheFarEnd) {
    Level l = corridor();
    l.walls = {{3, 0}};
    // The egg lies under the head, and a step eats the egg it starts from, not one it arrives on.
    // This attempt would therefore have grown the snake to four cells, with (0, 0) kept.
    l.eggs = {{EggType::Grow, {2, 0}}};
    Game g = game(l, SnakeEnd{0, false});
    g.attempt_move({1, 0}, false);
    ASSERT_EQ(g.animations.size(), 1u);
    EXPECT_EQ(g.animations[0].second,
              Animation(anim::FalseMovement{0, snake({{0, 0}, {1, 0}, {2, 0}, {3, 0}}),
                                            {-1.0f, {0, 0}, EggType::Grow}}));
}

// A one-cell snake has no neck: every refused step of either end bumps.
TEST_F(Moves, RefusedStepOfAOneCellSnakeBumps) {
    Level l = board(4, 3, {snake({{0, 0}}, SnakeKind::Goal, true)}, {3, 2});
    l.walls = {{1, 0}};
    for (bool back_head : {false, true}) {
        // Left and up leave the board, and right runs into the wall at (1, 0), so all three
        // directions are refused.
        for (Vec2 dir : {Vec2(-1, 0), Vec2(1, 0), Vec2(0, -1)}) {
            Game g = game(l, SnakeEnd{0, back_head});
            g.attempt_move(dir, false);
            EXPECT_EQ(g.stack.size(), 1u);
            EXPECT_EQ(take(), std::vector<Effect>{Effect::Thud});
            ASSERT_EQ(g.animations.size(), 1u);
            // The sign tells the ends apart: 1 for the back head, -1 for the front one. The single
            // cell is drawn at the refused target, for example (-1, 0).
            EXPECT_EQ(g.animations[0].second,
                      Animation(anim::FalseMovement{0, snake({Vec2(0, 0) + dir}, SnakeKind::Goal, true),
                                                    {back_head ? 1.0f : -1.0f, {0, 0}, std::nullopt}}));
        }
    }
}

TEST_F(Moves, EggSounds) {
    Level l = corridor();
    l.eggs = {{EggType::Grow, {2, 0}}};
    Game grow = game(l, SnakeEnd{0, false});
    grow.attempt_move({1, 0}, false);
    auto sounds = take();
    // The step sound comes first and the egg's sound second.
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[1], Effect::Swallow);
    EXPECT_EQ(grow.animations.back().second, Animation(anim::Movement{0, {-1.0f, {0, 0}, EggType::Grow}}));

    l.eggs = {{EggType::Shrink, {2, 0}}};
    Game shrink = game(l, SnakeEnd{0, false});
    shrink.attempt_move({1, 0}, false);
    sounds = take();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[1], Effect::Cough);
}

TEST_F(Moves, TwoCellSnakeEatingShrinkPoofs) {
    Level l = board(6, 3, {snake({{0, 0}, {1, 0}}), snake({{0, 2}, {1, 2}}, SnakeKind::Boring)}, {5, 2});
    l.water = {{0, 1}};
    l.eggs = {{EggType::Shrink, {1, 0}}};
    Game g = game(l, SnakeEnd{0, false});
    g.attempt_move({1, 0}, false);
    auto sounds = take();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_TRUE(is_slither(sounds[0]));
    EXPECT_EQ(sounds[1], Effect::Poof);
    EXPECT_FALSE(g.selected_snake);
    // The poof shows both cells after the move but before the shrinking, (1, 0) and (2, 0). The
    // snake is gone from play, so the selection is cleared too.
    EXPECT_EQ(g.animations.back().second, Animation(anim::Poof{0.0f, snake({{1, 0}, {2, 0}}), {0, 0}, false}));
    // The board with only a vanished goal snake and a snake boxed by nothing is not stuck.
    EXPECT_FALSE(g.stuck);
}

TEST_F(Moves, WaterSplashes) {
    Level l = corridor();
    l.water = {{3, 0}};
    Game g = game(l, SnakeEnd{0, false});
    g.attempt_move({1, 0}, false);
    // Entering water replaces the slither sound instead of adding to it.
    EXPECT_EQ(take(), std::vector<Effect>{Effect::Splash});
}

TEST_F(Moves, ButtonsAndGate) {
    // Head steps onto the only button: pressed, gate opens. Then steps off: the tail is
    // behind, so the button is released and the gate closes.
    Level l = board(6, 3, {snake({{0, 0}, {1, 0}})}, {5, 2});
    l.buttons = {{2, 0}};
    Game g = game(l, SnakeEnd{0, false});
    g.attempt_move({1, 0}, false);
    auto sounds = take();
    // Skips the leading slither, whose variant depends on the generator, and compares the rest in
    // order: the button sounds before the gate.
    EXPECT_EQ(std::vector<Effect>(sounds.begin() + 1, sounds.end()),
              (std::vector<Effect>{Effect::ButtonDown, Effect::GateOpen}));
    g.attempt_move({1, 0}, false);
    sounds = take();
    EXPECT_EQ(sounds.size(), 1u);  // the tail now covers the button
    g.attempt_move({1, 0}, false);
    sounds = take();
    EXPECT_EQ(std::vector<Effect>(sounds.begin() + 1, sounds.end()),
              (std::vector<Effect>{Effect::ButtonUp, Effect::GateClose}));
}

TEST_F(Moves, HeadIntoItsOwnTailCellOnAButtonIsSilent) {
    Level l = board(4, 4, {snake({{0, 0}, {1, 0}, {1, 1}, {0, 1}})}, {3, 3});
    // The head moves from (0, 1) to (0, 0) just as the tail leaves it, so that button stays
    // covered throughout. The one at (3, 3) is never covered, so the gate has no reason to change
    // either.
    l.buttons = {{0, 0}, {3, 3}};
    Game g = game(l, SnakeEnd{0, false});
    g.attempt_move({0, -1}, false);
    ASSERT_EQ(g.stack.size(), 2u);
    auto sounds = take();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_TRUE(is_slither(sounds[0]));
}

TEST_F(Moves, EggOnAButtonAlreadyHoldsItDown) {
    // The egg keeps the only button pressed; the head stepping onto it changes nothing
    // there, so neither the press nor the gate sounds again.
    for (EggType type : {EggType::Grow, EggType::Shrink}) {
        SCOPED_TRACE(static_cast<int>(type));
        Level l = corridor();
        l.buttons = {{3, 0}};
        l.eggs = {{type, {3, 0}}};
        ASSERT_TRUE(l.all_buttons_pressed());
        Game g = game(l, SnakeEnd{0, false});
        g.attempt_move({1, 0}, false);
        ASSERT_EQ(g.stack.size(), 2u);
        auto sounds = take();
        // No swallow or cough is heard, because the egg under the arriving head is not eaten until
        // the next step.
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_TRUE(is_slither(sounds[0]));
    }
}

TEST_F(Moves, GrowEggKeepsTheFarEndOnItsButton) {
    // The tail stands on a button; eating Grow keeps it there, so nothing is released.
    Level l = corridor();
    l.buttons = {{0, 0}};
    l.eggs = {{EggType::Grow, {2, 0}}};
    Game g = game(l, SnakeEnd{0, false});
    g.attempt_move({1, 0}, false);
    auto sounds = take();
    EXPECT_EQ(std::vector<Effect>(sounds.begin() + 1, sounds.end()), std::vector<Effect>{Effect::Swallow});
}

TEST_F(Moves, WinningStepQueuesWinAndStillSounds) {
    Level l = board(6, 3, {snake({{0, 0}, {1, 0}}, SnakeKind::Boring), snake({{3, 0}, {4, 0}})}, {5, 0});
    l.buttons = {{1, 1}};
    Game g = game(l, SnakeEnd{0, false});
    g.attempt_move({0, 1}, false);  // boring snake covers the button
    take();
    // Tests switch snakes by writing the selection directly; the next step then moves the goal
    // snake from (4, 0) to the exit at (5, 0).
    g.selected_snake = SnakeEnd{1, false};
    g.attempt_move({1, 0}, false);
    ASSERT_TRUE(g.stack.current().won());
    auto sounds = take();
    // The gate already opened on the previous step, so just the step's own sound is left.
    EXPECT_EQ(sounds.size(), 1u);
    // The first number is the snake that wins and the second the one that moved, both 1 here. The
    // last part describes the mover's step, whose tail left (3, 0).
    EXPECT_EQ(g.animations.back().second,
              Animation(anim::Win{1, g.stack.current().snakes[1], 1, {-1.0f, {3, 0}, std::nullopt}}));
    // A won board takes no step and no undo.
    g.perform(Action::Left);
    g.perform(Action::Undo);
    EXPECT_EQ(g.stack.size(), 3u);
    EXPECT_TRUE(take().empty());
}

TEST_F(Moves, WinByAnotherSnakeCoveringTheLastButton) {
    // The goal snake already has its head on the exit, so covering the last button completes the
    // win without moving it.
    Level l = board(6, 3, {snake({{3, 0}, {4, 0}, {5, 0}}), snake({{0, 0}, {1, 0}}, SnakeKind::Boring)}, {5, 0});
    l.buttons = {{2, 0}};
    Game g = game(l, SnakeEnd{1, false});
    g.attempt_move({1, 0}, false);
    ASSERT_TRUE(g.stack.current().won());
    const auto* win = g.animations.back().second.as<anim::Win>();
    ASSERT_NE(win, nullptr);
    // Here the two indexes differ: snake 0 wins because snake 1 moved.
    EXPECT_EQ(win->index, 0u);
    EXPECT_EQ(win->move_index, 1u);
    EXPECT_EQ(take().back(), Effect::GateOpen);
}

TEST_F(Moves, StuckIsSetByAStepAndClearedByUndoOrRestart) {
    Level l = board(3, 1, {snake({{0, 0}, {1, 0}})}, {5, 5});
    Game g = game(l, SnakeEnd{0, false});
    // The head ends at (2, 0), with the board's edge ahead and on both sides and its own neck
    // behind. The exit at (5, 5) is outside the 3 by 1 board, so this cannot count as a win.
    g.attempt_move({1, 0}, false);
    EXPECT_EQ(g.stuck, 0);
    g.undo();
    EXPECT_FALSE(g.stuck);
    g.attempt_move({1, 0}, false);
    g.reset();
    EXPECT_FALSE(g.stuck);
}

TEST_F(Moves, UndoRestoresTheRecordedSelection) {
    Game g = game(corridor(), SnakeEnd{0, false});
    // Recording an empty selection leaves the live one alone, which is why the next step still
    // moves the snake.
    g.attempt_move({1, 0}, true);
    g.attempt_move({1, 0}, false);
    take();
    g.perform(Action::Undo);
    EXPECT_EQ(g.selected_snake, (Selection{SnakeEnd{0, false}}));
    EXPECT_EQ(take(), std::vector<Effect>{Effect::Undo});
    EXPECT_TRUE(g.animations.empty());
    g.undo();
    EXPECT_EQ(g.selected_snake, Selection{});
    // A single entry: nothing to undo, nothing sounds.
    g.undo();
    EXPECT_EQ(g.stack.size(), 1u);
    // Two undo calls ran since the last take(), but the second found a single entry and stayed
    // silent.
    EXPECT_EQ(take(), std::vector<Effect>{Effect::Undo});
}

TEST_F(Moves, RestartIsUndoableAndIgnoredOnTheStartingBoard) {
    Game g = game(corridor(), SnakeEnd{0, false});
    g.reset();
    EXPECT_EQ(g.stack.size(), 1u);
    EXPECT_TRUE(take().empty());

    g.attempt_move({0, 1}, false);
    g.attempt_move({0, -1}, false);  // neck: ignored
    g.attempt_move({1, 0}, false);
    take();
    // Emptying the live selection first lets the last check tell a value restored from the history
    // from one that was merely left in place.
    g.selected_snake.reset();
    g.reset();
    // Starting board, two accepted steps and the restart itself, which is pushed as a new entry
    // instead of clearing the history.
    EXPECT_EQ(g.stack.size(), 4u);
    EXPECT_EQ(g.stack.current(), corridor());
    EXPECT_EQ(take(), std::vector<Effect>{Effect::Reset});
    EXPECT_FALSE(g.selected_snake);  // kept as it was
    // Undoing the restart restores the selection recorded at entry.
    g.undo();
    EXPECT_EQ(g.selected_snake, (Selection{SnakeEnd{0, false}}));
}

TEST_F(Moves, RestartOnABoardBroughtBackByStepsDoesNothing) {
    Level l = board(4, 4, {snake({{0, 0}, {1, 0}, {1, 1}, {0, 1}})}, {3, 3});
    Game g = game(l, SnakeEnd{0, false});
    // The four steps lead the head once round the 2 by 2 square, each time into the cell the tail
    // is leaving, so the route ends in its original order.
    for (Vec2 d : {Vec2(0, -1), Vec2(1, 0), Vec2(0, 1), Vec2(-1, 0)}) g.attempt_move(d, false);
    ASSERT_EQ(g.stack.size(), 5u);
    ASSERT_EQ(g.stack.current(), l);
    take();
    g.reset();
    // What counts is whether the current board equals the starting one, not how many steps were
    // taken, so no entry is added.
    EXPECT_EQ(g.stack.size(), 5u);
    EXPECT_TRUE(take().empty());
}

TEST_F(Moves, RestartDuringAWinAnimationReopensTheBoard) {
    Game g = game(board(4, 1, {snake({{0, 0}, {1, 0}})}, {2, 0}), SnakeEnd{0, false});
    g.attempt_move({1, 0}, false);
    ASSERT_TRUE(g.stack.current().won());
    // Undo is refused on a won board, but a restart is accepted and also drops the queued win
    // animation.
    g.reset();
    EXPECT_FALSE(g.stack.current().won());
    EXPECT_TRUE(g.animations.empty());
}

TEST_F(Moves, NothingSelectedOrNotAUnitStep) {
    Game g = game(corridor());
    g.attempt_move({1, 0}, false);
    g.selected_snake = SnakeEnd{0, false};
    // Steps of length two, diagonal steps and the zero step are dropped without a bump or a sound,
    // unlike a unit step into a wall.
    g.attempt_move({2, 0}, false);
    g.attempt_move({1, 1}, false);
    g.attempt_move({0, 0}, false);
    EXPECT_EQ(g.stack.size(), 1u);
    EXPECT_TRUE(g.animations.empty());
    EXPECT_TRUE(take().empty());
}

}  // namespace
}  // namespace quillmoor::game
