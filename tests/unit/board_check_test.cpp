/*
 * Exercises the checks on a board's layout, first as fault messages and then as the fatal form
 * used for built-in boards. One small valid board is the base, and the cases differ from it by
 * other snake text or by an edit made after parsing. A fault comes back as an optional string,
 * where nullopt means the board is accepted. The later tests apply the looser check on snakes
 * alone to mid-game positions, and confirm that a faulty board ends the process with its id, title
 * and fault.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "main/board_check.hpp"
#include "main/board_text.hpp"

namespace quillmoor::shell {
namespace {

using game::EggType;
using game::Level;
using game::SnakeKind;
using util::Vec2;

// 5 x 4: a wall at (1, 2), a button at (2, 2), a Grow egg at (2, 1), the goal at (4, 1);
// the goal snake along the bottom row, a boring snake along the top row.
Level sound(std::vector<std::string_view> snakes = {"G 0,0 RR", "B 0,3 RR"}) {
    // Rows are given top first while y counts upwards, so the last string is y = 0 and the wall in
    // the second string is at y = 2. Snake text is a start cell plus steps: "G 0,0 RR" covers (0,
    // 0), (1, 0) and (2, 0).
    return parse_board({"Sample", game::Setting::Desert, {".....", ".#o..", "..g.*", "....."}, std::move(snakes)});
}

// Takes the level by value, so the edit touches only this copy. Editing after parsing lets a case
// set fields directly, such as a negative width or a route with a gap.
Level with(Level level, const std::function<void(Level&)>& change) {
    change(level);
    return level;
}

struct Case {
    const char* what;
    Level level;
    // Holds the beginning of the expected message, not necessarily all of it; nullopt expects no
    // fault.
    std::optional<std::string> fault;
};

TEST(BoardFault, Cases) {
    // In eight-bit coordinates 256 steps right from x = 3 end at x = 3 again, so looking at the
    // last cell alone would miss the fault. The board is 5 wide, so the first cell outside is (5,
    // 3). The string is named because the snake list holds views into it.
    const std::string past_the_range = "B 3,3 " + std::string(256, 'R');
    // Messages number snakes from 1, so snakes[1] is "snake 2". Some edits cause more than one
    // fault, and then the expected text also fixes the order of the checks: width 3 puts the goal
    // at x = 4 off the board too, yet the size must be reported. "B 2,3 RDLU" runs through (3, 3),
    // (3, 2) and (2, 2) back to (2, 3), so it crosses itself at its own start.
    const Case cases[] = {
        {"sound", sound(), std::nullopt},
        {"goal under the goal snake", with(sound(), [](Level& l) { l.goal = {1, 0}; }), std::nullopt},
        {"button under a snake", with(sound(), [](Level& l) { l.buttons = {{1, 3}}; }), std::nullopt},
        {"Grow egg on a button", with(sound(), [](Level& l) { l.buttons.push_back({2, 1}); }), std::nullopt},
        {"wall in water, egg on water",
         with(sound(), [](Level& l) { l.water = {{1, 2}, {2, 1}}; }), std::nullopt},
        {"water snake in water",
         with(sound(), [](Level& l) { l.water = {{0, 3}}; l.snakes[1].kind = SnakeKind::Water; }), std::nullopt},
        {"double-headed boring snake", with(sound(), [](Level& l) { l.snakes[1].double_headed = true; }),
         std::nullopt},

        {"too narrow", with(sound(), [](Level& l) { l.width = 3; }),
         "the board is 3 x 4 cells; a board is 4 to 11 cells wide and 2 to 7 high"},
        {"too high", with(sound(), [](Level& l) { l.height = 8; }), "the board is 5 x 8 cells; a board is 4 to 11"},
        {"a width of 128 wrapped round", with(sound(), [](Level& l) { l.width = -128; }), "the board is -128 x 4"},
        {"digesting at the start", with(sound(), [](Level& l) { l.consumed_eggs = {{{3, 1}, 2}}; }),
         "eggs are being digested at the start"},
        {"goal off the board", with(sound(), [](Level& l) { l.goal = {0, 4}; }), "the goal (0, 4) is off the board"},
        {"wall off the board", with(sound(), [](Level& l) { l.walls.push_back({5, 0}); }),
         "wall (5, 0) is off the board"},
        {"water off the board", with(sound(), [](Level& l) { l.water = {{0, -1}}; }),
         "water (0, -1) is off the board"},
        {"button off the board", with(sound(), [](Level& l) { l.buttons.push_back({-1, 0}); }),
         "button (-1, 0) is off the board"},
        {"egg off the board", with(sound(), [](Level& l) { l.eggs.push_back({EggType::Shrink, {2, 4}}); }),
         "egg (2, 4) is off the board"},
        {"wall listed twice", with(sound(), [](Level& l) { l.walls.push_back({1, 2}); }),
         "wall (1, 2) is listed twice"},
        {"two eggs on one cell", with(sound(), [](Level& l) { l.eggs.push_back({EggType::Shrink, {2, 1}}); }),
         "egg (2, 1) is listed twice"},
        {"goal on a wall", with(sound(), [](Level& l) { l.goal = {1, 2}; }), "the goal (1, 2) is on a wall"},
        {"goal under an egg", with(sound(), [](Level& l) { l.goal = {2, 1}; }), "the goal (2, 1) is under an egg"},
        {"goal on a button", with(sound(), [](Level& l) { l.goal = {2, 2}; }), "the goal (2, 2) is on a button"},
        {"egg on a wall", with(sound(), [](Level& l) { l.eggs.push_back({EggType::Grow, {1, 2}}); }),
         "egg (1, 2) is on a wall"},
        {"button on a wall", with(sound(), [](Level& l) { l.buttons.push_back({1, 2}); }),
         "button (1, 2) is on a wall"},
        {"no snake", with(sound(), [](Level& l) { l.snakes.clear(); }), "no goal snake"},
        {"no goal snake", with(sound(), [](Level& l) { l.snakes[0].kind = SnakeKind::Water; }), "no goal snake"},
        {"two goal snakes", with(sound(), [](Level& l) { l.snakes[1].kind = SnakeKind::Goal; }),
         "2 goal snakes; a board has exactly one"},
        {"snake of no cells", with(sound(), [](Level& l) { l.snakes[1].route.clear(); }),
         "snake 2 has no cells; a snake has at least 2"},
        {"one-cell snake", sound({"G 0,0 RR", "B 4,3 "}), "snake 2 has 1 cell; a snake has at least 2"},
        {"double-headed goal snake", with(sound(), [](Level& l) { l.snakes[0].double_headed = true; }),
         "snake 1 has two heads; only a boring snake has two"},
        {"snake off the board", sound({"G 0,0 RR", "B 3,3 RR"}), "snake 2 leaves the board at (5, 3)"},
        {"snake below the board", sound({"G 0,0 RR", "B 3,1 DD"}), "snake 2 leaves the board at (3, -1)"},
        {"route walking round the coordinates' range", sound({"G 0,0 RR", past_the_range}),
         "snake 2 leaves the board at (5, 3)"},
        {"cells that are not neighbours", with(sound(), [](Level& l) { l.snakes[1].route = {{0, 3}, {2, 3}}; }),
         "snake 2 jumps from (0, 3) to (2, 3)"},
        {"diagonal step", with(sound(), [](Level& l) { l.snakes[1].route = {{0, 3}, {1, 2}}; }),
         "snake 2 jumps from (0, 3) to (1, 2)"},
        {"snake on a wall", sound({"G 0,0 RR", "B 1,3 D"}), "snake 2 lies on a wall at (1, 2)"},
        {"boring snake in water", with(sound(), [](Level& l) { l.water = {{2, 3}}; }),
         "snake 2 cannot swim but lies in water at (2, 3)"},
        {"two snakes crossing", sound({"G 0,0 RR", "B 1,1 D"}), "snakes 1 and 2 cross at (1, 0)"},
        {"snake crossing itself", sound({"G 0,0 RR", "B 2,3 RDLU"}), "snake 2 crosses itself at (2, 3)"},
        {"snake doubling back", sound({"G 0,0 RL", "B 0,3 RR"}), "snake 1 crosses itself at (0, 0)"},
        {"egg under a snake", with(sound(), [](Level& l) { l.eggs.push_back({EggType::Shrink, {1, 3}}); }),
         "egg (1, 3) is under a snake"},
    };
    for (const Case& c : cases) {
        std::optional<std::string> fault = board_fault(c.level);
        if (!c.fault) {
            EXPECT_EQ(fault, std::nullopt) << c.what;
        } else {
            // Must be an ASSERT: the next line dereferences the optional. A missing fault
            // therefore ends the whole test, while a wrong message lets the remaining cases run.
            ASSERT_TRUE(fault.has_value()) << c.what;
            EXPECT_TRUE(fault->starts_with(*c.fault)) << c.what << ": " << *fault;
        }
    }
}

// Play leaves snakes that vanished and heads on eggs; their routes stay whole.
TEST(SnakesFault, AcceptsPlayedStatesRefusesBrokenRoutes) {
    // Both edits would be refused in a starting board: snake 2 has an empty route, and snake 1 now
    // reaches (2, 1), where the Grow egg lies.
    Level played = with(sound(), [](Level& l) {
        l.snakes[1].route.clear();
        l.snakes[0].route = {{1, 0}, {2, 0}, {2, 1}};
    });
    EXPECT_EQ(snakes_fault(played), std::nullopt);
    // An empty route passes but a single cell does not, so the length rule has to tell zero cells
    // from one.
    EXPECT_EQ(snakes_fault(with(played, [](Level& l) { l.snakes[0].route = {{2, 1}}; })),
              "snake 1 has 1 cell; a snake has at least 2");
    // Snake 2 gets a route again, and its second cell (1, 0) is the first cell of snake 1.
    EXPECT_EQ(snakes_fault(with(played, [](Level& l) { l.snakes[1].route = {{0, 0}, {1, 0}}; })),
              "snakes 1 and 2 cross at (1, 0)");
}

// The catalogue is built in: a broken board stops the game, naming the board and the fault.
TEST(BoardFaultDeathTest, BrokenBuiltInBoardIsFatal) {
    // The sound board has to return normally here; a panic would take down the test process
    // itself.
    require_sound_board("57", sound());
    // The statement runs in a child process, whose error output must match the pattern; ".*" skips
    // the reported location. "B 4,3 " has no steps, which leaves a one-cell snake.
    EXPECT_DEATH(require_sound_board("57", sound({"G 0,0 RR", "B 4,3 "})),
                 "Panic at .* - Broken board 57 \"Sample\": snake 2 has 1 cell; a snake has at least 2");
}

}  // namespace
}  // namespace quillmoor::shell
