// Every board on the map can be won: its stored solution (tests/data/solutions.txt) is
// replayed through the play controller's own move path. Each step must be accepted, the
// board won at the last step and not before, and the solution must use what the board is
// about: eat its eggs, cross its water, press its buttons, move its second heads and
// its swimming snakes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "audio/effect_listener.hpp"
#include "fake_screen.hpp"
#include "game/game.hpp"
#include "main/catalogue.hpp"
#include "unit/map_boards.hpp"

namespace quillmoor::shell {
namespace {

using game::EggType;
using game::Level;
using game::Snake;
using testing::OFF_MAP;
using testing::Step;
using util::Vec2;

// True when some sequence of at most `depth` moves wins the board.
bool winnable_within(const Level& level, int depth) {
    // The win is tested before the depth, so a board won by the very last allowed move still
    // counts.
    if (level.won()) return true;
    if (depth == 0) return false;
    for (std::size_t i = 0; i < level.snakes.size(); ++i) {
        const Snake& snake = level.snakes[i];
        // A snake that has vanished has an empty route and so no end to move.
        if (snake.route.empty()) continue;
        for (bool back : {false, true}) {
            if (back && !snake.double_headed) continue;
            for (Vec2 step : game::STEPS) {
                Vec2 target = snake.end(back) + step;
                // mov returns a new level and leaves this one as it was, so nothing has to be
                // undone between tries. Nine single-headed snakes give at most 36 moves a turn, or
                // 46,656 sequences of three.
                if (level.open_spot(target, i, back) && winnable_within(level.mov(target, i, back), depth - 1)) {
                    return true;
                }
            }
        }
    }
    return false;
}

class CatalogueReplay : public ::testing::Test {
protected:
    // Gives the moves played here a listener that does nothing; TearDown clears it so that it does
    // not carry over into other tests.
    void SetUp() override { audio::set_effect_listener([](audio::Effect) {}); }
    void TearDown() override { audio::set_effect_listener({}); }
};

TEST_F(CatalogueReplay, EveryMapBoardIsWonByItsStoredSolution) {
    Catalogue catalogue = build_catalogue();
    std::map<std::string, std::string> solutions = testing::stored_solutions();
    ASSERT_FALSE(solutions.empty()) << "tests/data/solutions.txt unread";
    std::size_t replayed = 0;
    for (const CatalogueEntry& entry : catalogue) {
        if (OFF_MAP.count(entry.id)) continue;
        SCOPED_TRACE("board " + entry.id);
        auto found = solutions.find(entry.id);
        ASSERT_NE(found, solutions.end());
        std::optional<std::vector<Step>> parsed = testing::parse_steps(found->second);
        ASSERT_TRUE(parsed) << "bad step in " << found->second;
        const std::vector<Step>& steps = *parsed;
        ASSERT_FALSE(steps.empty());

        const Level& start = entry.level;
        game::testing::FakeBoard view;
        game::testing::FakeWidgets widgets;
        // The game plays on a clone, which keeps start unchanged for the checks after the loop.
        // The fakes are declared first, so they outlive the game that uses them.
        game::Game game(start.clone(), view, widgets, std::nullopt);
        bool ate_grow = false, ate_shrink = false, swam = false, pressed = false, back_head = false;
        bool moved_swimmer = false;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const Step& step = steps[i];
            // Taken as a copy because the move below changes the stack, while snake and the
            // feature checks still need the position before it.
            const Level before = game.stack.current();
            ASSERT_FALSE(before.won()) << "won before step " << i;
            ASSERT_LT(step.snake, before.snakes.size());
            const Snake& snake = before.snakes[step.snake];
            ASSERT_FALSE(snake.route.empty()) << "step " << i;
            Vec2 end = snake.end(step.back_head);
            Vec2 target = end + step.dir;
            // The egg is looked up under the end as it stands, so it counts as eaten on the move
            // that leaves its cell. Water and buttons are looked up at the target instead, and
            // count on arrival.
            std::optional<EggType> egg = before.egg_at(end);

            // attempt_move is given only a direction, so the snake and the end to move must be
            // selected first.
            game.selected_snake = game::SnakeEnd{step.snake, step.back_head};
            std::size_t size = game.stack.size();
            game.attempt_move(step.dir, false);
            // An accepted move adds exactly one level to the stack; a refused one leaves the size
            // as it was.
            ASSERT_EQ(game.stack.size(), size + 1) << "step " << i << " refused";

            ate_grow = ate_grow || egg == EggType::Grow;
            ate_shrink = ate_shrink || egg == EggType::Shrink;
            swam = swam || before.is_water(target);
            pressed = pressed || before.is_button(target);
            back_head = back_head || step.back_head;
            moved_swimmer = moved_swimmer || snake.kind == game::SnakeKind::Water;
        }
        EXPECT_TRUE(game.stack.current().won());
        // What a board is about is read from its starting level, as eggs may be gone by the end.
        // One use of a feature is enough: a board with three Grow eggs passes when one is eaten.
        bool has_grow = std::any_of(start.eggs.begin(), start.eggs.end(), [](auto& e) { return e.type == EggType::Grow; });
        bool has_shrink = std::any_of(start.eggs.begin(), start.eggs.end(), [](auto& e) { return e.type == EggType::Shrink; });
        bool has_swimmer = std::any_of(start.snakes.begin(), start.snakes.end(),
                                       [](auto& s) { return s.kind == game::SnakeKind::Water; });
        bool has_double = std::any_of(start.snakes.begin(), start.snakes.end(), [](auto& s) { return s.double_headed; });
        if (has_grow) {
            EXPECT_TRUE(ate_grow) << "eats no Grow egg";
        }
        if (has_shrink) {
            EXPECT_TRUE(ate_shrink) << "eats no Shrink egg";
        }
        if (!start.water.empty()) {
            EXPECT_TRUE(swam) << "crosses no water";
        }
        if (!start.buttons.empty()) {
            EXPECT_TRUE(pressed) << "presses no button";
        }
        if (has_double) {
            EXPECT_TRUE(back_head) << "never moves a second head";
        }
        if (has_swimmer) {
            EXPECT_TRUE(moved_swimmer) << "never moves a Water snake";
        }
        ++replayed;
    }
    // The catalogue's 94 boards less the 15 in OFF_MAP. Without this count, a board wrongly added
    // to OFF_MAP would drop out of the replay unnoticed.
    EXPECT_EQ(replayed, 79u);
}

TEST_F(CatalogueReplay, OnlyTheTutorialIsWonInThreeMoves) {
    for (const CatalogueEntry& entry : build_catalogue()) {
        if (OFF_MAP.count(entry.id) || entry.id == "38") continue;
        EXPECT_FALSE(winnable_within(entry.level, 3)) << entry.id;
    }
}

}  // namespace
}  // namespace quillmoor::shell
