/*
 * Checks the rules of the board on their own, without a game, events or drawing. open_spot decides
 * whether an end of a snake may enter a cell, new_route works out the cells after a step, and mov
 * returns a new board with the step made, the egg under the moving end eaten and the digestion
 * counts lowered. won and stuck then judge a board as it stands. Boards are built small and
 * altered through with(), so each case shows just what sets it apart.
 */
#include <gtest/gtest.h>

#include "board_fixture.hpp"
#include "game/level.hpp"

namespace quillmoor::game {
namespace {

using testing::board;
using testing::snake;

// A straight 3-cell snake along the bottom row of a 6x4 board, head at (2, 0).
Level three_cell() { return board(6, 4, {snake({{0, 0}, {1, 0}, {2, 0}})}); }

// A 4-cell snake bent into a square: tail (0,0), head (0,1) next to its own tail.
Level square(SnakeKind kind = SnakeKind::Goal, bool double_headed = false) {
    // With the far end next to the moving one, a single step can test whether the cell the body is
    // about to leave counts as free.
    return board(4, 4, {snake({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, kind, double_headed)});
}

// One question to open_spot: may snake `index` step onto `target`, moving by its back head if
// `back_head` is set? `open` is the answer expected.
struct SpotCase {
    const char* what;
    Level level;
    Vec2 target;
    std::size_t index;
    bool back_head;
    bool open;
};

// Takes the board by value and returns the altered copy, so a change can be written inside a table
// row.
Level with(Level level, auto change) {
    change(level);
    return level;
}

TEST(OpenSpot, Cases) {
    // An end may enter the cell of its own far end because the body leaves it in the same step.
    // That fails when a Grow egg lies under the moving end, even behind a Shrink egg, since the
    // far end then stays where it is. It also fails for a 2-cell snake, whose far end is its neck.
    // Another snake's tail is always refused, as that snake does not move.
    const SpotCase cases[] = {
        {"free cell", three_cell(), {3, 0}, 0, false, true},
        {"own neck", three_cell(), {1, 0}, 0, false, false},
        {"off the right edge", with(three_cell(), [](Level& l) { l.width = 3; }), {3, 0}, 0, false, false},
        {"negative y", three_cell(), {2, -1}, 0, false, false},
        {"negative x", with(three_cell(), [](Level& l) { l.snakes[0].route = {{2, 0}, {1, 0}, {0, 0}}; }),
         {-1, 0}, 0, false, false},
        {"past the top", three_cell(), {2, 4}, 0, false, false},
        {"wall", with(three_cell(), [](Level& l) { l.walls = {{3, 0}}; }), {3, 0}, 0, false, false},
        {"egg never blocks", with(three_cell(), [](Level& l) { l.eggs = {{EggType::Grow, {3, 0}}}; }), {3, 0}, 0,
         false, true},
        {"button and goal never block", with(three_cell(), [](Level& l) { l.buttons = {{3, 0}}; l.goal = {2, 1}; }),
         {3, 0}, 0, false, true},
        {"goal snake swims", with(three_cell(), [](Level& l) { l.water = {{3, 0}}; }), {3, 0}, 0, false, true},
        {"boring snake refused water",
         with(three_cell(), [](Level& l) { l.water = {{3, 0}}; l.snakes[0].kind = SnakeKind::Boring; }), {3, 0}, 0,
         false, false},
        {"water snake swims",
         with(three_cell(), [](Level& l) { l.water = {{3, 0}}; l.snakes[0].kind = SnakeKind::Water; }), {3, 0}, 0,
         false, true},
        {"wall in water refuses a swimmer",
         with(three_cell(), [](Level& l) { l.water = {{3, 0}}; l.walls = {{3, 0}}; }), {3, 0}, 0, false, false},
        {"other snake", with(three_cell(), [](Level& l) { l.snakes.push_back(snake({{3, 0}, {4, 0}})); }), {3, 0}, 0,
         false, false},
        {"4-cell head onto its own tail", square(), {0, 0}, 0, false, true},
        {"own tail with a Grow egg under the head",
         with(square(), [](Level& l) { l.eggs = {{EggType::Grow, {0, 1}}}; }), {0, 0}, 0, false, false},
        {"own tail with a Shrink egg under the head",
         with(square(), [](Level& l) { l.eggs = {{EggType::Shrink, {0, 1}}}; }), {0, 0}, 0, false, true},
        {"Grow egg behind a Shrink egg on the head still keeps the tail",
         with(square(), [](Level& l) { l.eggs = {{EggType::Shrink, {0, 1}}, {EggType::Grow, {0, 1}}}; }), {0, 0}, 0,
         false, false},
        {"back head onto the head", square(SnakeKind::Goal, true), {0, 1}, 0, true, true},
        {"head onto the back head", square(SnakeKind::Goal, true), {0, 0}, 0, false, true},
        {"another snake's tail is not a far end",
         with(three_cell(), [](Level& l) { l.snakes.push_back(snake({{3, 0}, {3, 1}, {3, 2}})); }), {3, 0}, 0, false,
         false},
        {"2-cell snake onto its own tail (its neck)", board(4, 4, {snake({{0, 0}, {1, 0}})}), {0, 0}, 0, false,
         false},
    };
    for (const SpotCase& c : cases) {
        // The label is printed with a failure, and the loop goes on to the remaining cases.
        EXPECT_EQ(c.level.open_spot(c.target, c.index, c.back_head), c.open) << c.what;
    }
}

// A step adds one cell at the moving end and drops cells from the other: one normally, none with
// Grow, two with Shrink. Three cells thus become 3, 4 or 2.
TEST(NewRoute, StepsAndEggs) {
    Snake s = snake({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(new_route(s, {3, 0}, false, std::nullopt), (std::vector<Vec2>{{1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(new_route(s, {3, 0}, false, EggType::Grow), (std::vector<Vec2>{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(new_route(s, {3, 0}, false, EggType::Shrink), (std::vector<Vec2>{{2, 0}, {3, 0}}));
    // For the back head the route is worked from its other side: the new cell goes in front and
    // the cells dropped are the last ones.
    EXPECT_EQ(new_route(s, {-1, 0}, true, std::nullopt), (std::vector<Vec2>{{-1, 0}, {0, 0}, {1, 0}}));
    EXPECT_EQ(new_route(s, {-1, 0}, true, EggType::Shrink), (std::vector<Vec2>{{-1, 0}, {0, 0}}));
    // A route that would have fewer than two cells comes back empty. Here 2 + 1 - 2 = 1, and the
    // two 1-cell snakes below would come to 1 and 0.
    EXPECT_TRUE(new_route(snake({{0, 0}, {1, 0}}), {2, 0}, false, EggType::Shrink).empty());
    EXPECT_TRUE(new_route(snake({{0, 0}}), {1, 0}, false, std::nullopt).empty());
    EXPECT_TRUE(new_route(snake({{0, 0}}), {1, 0}, false, EggType::Shrink).empty());
}

TEST(Mov, SteppingOntoAnEggEatsNothingTheNextStepDoes) {
    Level start = with(three_cell(), [](Level& l) {
        l.eggs = {{EggType::Grow, {3, 0}}, {EggType::Shrink, {5, 3}}, {EggType::Shrink, {4, 3}}};
    });
    // The head now stands on the Grow egg at (3, 0), but the route is still 3 cells long and the
    // egg is still listed. It is eaten as the head leaves its cell.
    Level on_egg = start.mov({3, 0}, 0, false);
    EXPECT_EQ(on_egg.eggs, start.eggs);
    EXPECT_EQ(on_egg.snakes[0].route.size(), 3u);
    EXPECT_TRUE(on_egg.consumed_eggs.empty());

    Level grown = on_egg.mov({4, 0}, 0, false);
    EXPECT_EQ(grown.snakes[0].route, (std::vector<Vec2>{{1, 0}, {2, 0}, {3, 0}, {4, 0}}));
    // The last egg takes the eaten egg's place.
    EXPECT_EQ(grown.eggs, (std::vector<Egg>{{EggType::Shrink, {4, 3}}, {EggType::Shrink, {5, 3}}}));
    // The count starts at 2 here, the number of cells behind the egg's cell on the grown route:
    // (1, 0) and (2, 0).
    EXPECT_EQ(grown.consumed_eggs, (std::vector<ConsumedEgg>{{{3, 0}, 2}}));
    // The start board is untouched.
    EXPECT_EQ(start, with(three_cell(), [](Level& l) {
                  l.eggs = {{EggType::Grow, {3, 0}}, {EggType::Shrink, {5, 3}}, {EggType::Shrink, {4, 3}}};
              }));
}

TEST(Mov, ShrinkEggs) {
    // A 3-cell snake eating Shrink keeps 2 cells, the first on the egg's cell: the record goes at once.
    Level l = with(three_cell(), [](Level& b) { b.eggs = {{EggType::Shrink, {2, 0}}}; });
    // The egg lies under the head already, so this one step eats it: 3 + 1 - 2 = 2 cells remain.
    Level after = l.mov({3, 0}, 0, false);
    EXPECT_EQ(after.snakes[0].route, (std::vector<Vec2>{{2, 0}, {3, 0}}));
    EXPECT_TRUE(after.consumed_eggs.empty());
    EXPECT_TRUE(after.eggs.empty());

    // A 2-cell snake eating Shrink vanishes but keeps its place in the list.
    Level two = board(5, 3, {snake({{0, 0}, {1, 0}}), snake({{0, 2}, {1, 2}})});
    two.eggs = {{EggType::Shrink, {1, 0}}};
    Level gone = two.mov({2, 0}, 0, false);
    // Stops the test before snakes[0] is read if the vanished snake was removed. Its place must be
    // kept because snakes are addressed by index, and removal would turn number 1 into number 0.
    ASSERT_EQ(gone.snakes.size(), 2u);
    EXPECT_TRUE(gone.snakes[0].route.empty());
    // The record outlives the snake that ate the egg and still has a count of 1.
    EXPECT_EQ(gone.consumed_eggs, (std::vector<ConsumedEgg>{{{1, 0}, 1}}));
}

TEST(Mov, DigestionCountsDownOnEveryStepOfEverySnake) {
    std::vector<Vec2> route;
    for (int x = 0; x < 12; ++x) route.push_back({x, 0});
    Level l = board(13, 3, {snake(route), snake({{0, 2}, {1, 2}})});
    l.eggs = {{EggType::Grow, {11, 0}}};
    Level eaten = l.mov({12, 0}, 0, false);
    // Eleven cells lie behind the egg on the 13-cell route, yet the count starts at 9, so it does
    // not simply follow the length of the snake.
    EXPECT_EQ(eaten.consumed_eggs, (std::vector<ConsumedEgg>{{{11, 0}, 9}}));
    // Only the short snake moves here, and the long one's record still drops from 9 to 8: the
    // count follows steps on the board, not those of the eater.
    Level other = eaten.mov({2, 2}, 1, false);
    EXPECT_EQ(other.consumed_eggs, (std::vector<ConsumedEgg>{{{11, 0}, 8}}));
    // Counting down to zero removes the record.
    Level short_snake = board(8, 3, {snake({{0, 0}, {1, 0}, {2, 0}}), snake({{0, 2}, {1, 2}})});
    short_snake.eggs = {{EggType::Grow, {2, 0}}};
    Level s = short_snake.mov({3, 0}, 0, false);
    EXPECT_EQ(s.consumed_eggs, (std::vector<ConsumedEgg>{{{2, 0}, 2}}));
    s = s.mov({2, 2}, 1, false);
    EXPECT_EQ(s.consumed_eggs, (std::vector<ConsumedEgg>{{{2, 0}, 1}}));
    s = s.mov({3, 2}, 1, false);
    EXPECT_TRUE(s.consumed_eggs.empty());
}

TEST(Mov, BackHeadMoves) {
    Level l = square(SnakeKind::Goal, true);
    // The back head leaves (0, 0) for the cell the front head occupies. The new cell goes to the
    // front of the route and (1, 1) becomes its last cell, so the two ends pass each other without
    // overlapping.
    Level after = l.mov({0, 1}, 0, true);
    EXPECT_EQ(after.snakes[0].route, (std::vector<Vec2>{{0, 1}, {0, 0}, {1, 0}, {1, 1}}));
    EXPECT_TRUE(after.snakes[0].double_headed);
}

TEST(Won, GoalButtonsAndVanishedSnakes) {
    // The goal is (1, 0), where the snake's head already stands, so the board is won before any
    // move.
    Level l = board(5, 3, {snake({{0, 0}, {1, 0}})}, {1, 0});
    EXPECT_TRUE(l.won());
    EXPECT_FALSE(l.stuck());
    // An unpressed button holds back the win even with the head on the goal. An egg or a snake of
    // another kind lying on it is enough to press it, as the two copies below show.
    l.buttons = {{4, 2}};
    EXPECT_FALSE(l.won());
    EXPECT_FALSE(l.all_buttons_pressed());
    Level by_egg = l;
    by_egg.eggs = {{EggType::Shrink, {4, 2}}};
    EXPECT_TRUE(by_egg.won());
    Level by_snake = l;
    by_snake.snakes.push_back(snake({{4, 1}, {4, 2}}, SnakeKind::Boring));
    EXPECT_TRUE(by_snake.won());
    // Only the head counts, unless the goal snake has two heads.
    Level tail_on_goal = board(5, 3, {snake({{1, 0}, {2, 0}})}, {1, 0});
    EXPECT_FALSE(tail_on_goal.won());
    tail_on_goal.snakes[0].double_headed = true;
    EXPECT_TRUE(tail_on_goal.won());
    // A boring snake on the goal wins nothing.
    Level boring = board(5, 3, {snake({{0, 0}, {1, 0}}, SnakeKind::Boring)}, {1, 0});
    EXPECT_FALSE(boring.won());
}

TEST(Stuck, Cases) {
    // Boxed in by walls and its own body.
    Level boxed = board(2, 1, {snake({{0, 0}, {1, 0}})}, {5, 5});
    EXPECT_TRUE(boxed.stuck());
    // The back head of a double-headed snake can still move.
    Level back_free = board(3, 1, {snake({{1, 0}, {2, 0}}, SnakeKind::Goal, true)}, {5, 5});
    EXPECT_FALSE(back_free.stuck());
    back_free.snakes[0].double_headed = false;
    EXPECT_TRUE(back_free.stuck());
    // A vanished goal snake alone on the board.
    Level vanished = board(4, 4, {snake({})}, {1, 1});
    EXPECT_TRUE(vanished.stuck());
    // Water around a boring snake.
    Level swamp = board(3, 1, {snake({{0, 0}, {1, 0}}, SnakeKind::Boring)}, {5, 5});
    // The one cell left, (2, 0), is water, which a boring snake may not enter.
    swamp.water = {{2, 0}};
    EXPECT_TRUE(swamp.stuck());
}

TEST(Level, EqualityComparesOrderAndEveryField) {
    Level a = three_cell();
    a.eggs = {{EggType::Grow, {4, 0}}, {EggType::Shrink, {5, 0}}};
    Level b = a.clone();
    EXPECT_EQ(a, b);
    // The same eggs in another order make an unequal board, so the expected lists in the Mov tests
    // must follow the order left after an egg is eaten.
    std::swap(b.eggs[0], b.eggs[1]);
    EXPECT_NE(a, b);
    Level c = a.clone();
    c.setting = Setting::Marsh;
    EXPECT_NE(a, c);
    Level d = a.clone();
    d.name = std::make_shared<const std::string>("Other");
    EXPECT_NE(a, d);
}

}  // namespace
}  // namespace quillmoor::game
