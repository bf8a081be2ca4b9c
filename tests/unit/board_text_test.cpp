/*
 * Pins down the text form of a board, in which one character describes a cell and one short string
 * a snake, and the conversion in both directions. Reading comes in two styles: read_board and
 * read_snake return either the value or a fault message, while parse_board and parse_snake end the
 * process with that message. write_board turns a level back into text, or returns nothing when the
 * form has no way to say it. Reading and then writing must give back the same strings, so a new
 * cell character has to be taught to both sides.
 */
#include <gtest/gtest.h>

#include "main/board_text.hpp"
#include "main/designed_boards.hpp"

namespace quillmoor::shell {
namespace {

using game::EggType;
using game::SnakeKind;
using util::Vec2;

TEST(BoardText, ReadsCellsTopRowFirst) {
    // The top row is y = 2. '#' is a wall and '%' a wall in water, '~' water and '*' the goal. 'o'
    // is a button and 'O' a button in water. 'g' and 's' are bare Grow and Shrink eggs, 'G' a Grow
    // egg on a button and 'S' a Shrink egg in water. One character may therefore add its cell to
    // two lists, each filled in reading order.
    game::Level level = parse_board({
        .title = "Sample",
        .setting = game::Setting::Marsh,
        .rows = {
            "#%~*",
            "oOgs",
            "GS..",
        },
        .snakes = {"G 2,0 R", "B2 3,1 UL"},
    });
    EXPECT_EQ(level.title(), "Sample");
    EXPECT_EQ(level.width, 4);
    EXPECT_EQ(level.height, 3);
    EXPECT_EQ(level.setting, game::Setting::Marsh);
    EXPECT_EQ(level.goal, Vec2(3, 2));
    EXPECT_EQ(level.walls, (std::vector<Vec2>{{0, 2}, {1, 2}}));
    EXPECT_EQ(level.water, (std::vector<Vec2>{{1, 2}, {2, 2}, {1, 1}, {1, 0}}));
    EXPECT_EQ(level.buttons, (std::vector<Vec2>{{0, 1}, {1, 1}, {0, 0}}));
    EXPECT_EQ(level.eggs, (std::vector<game::Egg>{{EggType::Grow, {2, 1}},
                                                  {EggType::Shrink, {3, 1}},
                                                  {EggType::Grow, {0, 0}},
                                                  {EggType::Shrink, {1, 0}}}));
    ASSERT_EQ(level.snakes.size(), 2u);
    EXPECT_EQ(level.snakes[0], (game::Snake{{{2, 0}, {3, 0}}, false, SnakeKind::Goal}));
    // The 2 after the kind makes a second head. From (3, 1), U leads to (3, 2) and L to (2, 2), so
    // the route is stored from tail to head.
    EXPECT_EQ(level.snakes[1], (game::Snake{{{3, 1}, {3, 2}, {2, 2}}, true, SnakeKind::Boring}));
    EXPECT_TRUE(level.consumed_eggs.empty());
}

TEST(BoardText, TheLargestSideFits) {
    // The rows are views, so this string has to outlive the parse.
    const std::string row = std::string(126, '.') + "*";
    game::Level level = parse_board({.title = "Long", .setting = game::Setting::Desert, .rows = {row}, .snakes = {}});
    EXPECT_EQ(level.width, 127);
    EXPECT_EQ(level.goal, Vec2(126, 0));
}

TEST(BoardText, GoalOnWater) {
    game::Level level = parse_board({.title = "Wet", .setting = game::Setting::Marsh, .rows = {"@.", ".."},
                                     .snakes = {"W 0,0 R"}});
    EXPECT_EQ(level.goal, Vec2(0, 1));
    EXPECT_EQ(level.water, (std::vector<Vec2>{{0, 1}}));
    EXPECT_EQ(level.snakes[0].kind, SnakeKind::Water);
}

// A coordinate outside the signed 8-bit range would wrap round onto another cell.
TEST(BoardText, CoordinatesThatWouldWrapAreRefused) {
    // Cut to 8 bits, 260 would become 4, -129 would become 127 and 128 would become -128. The last
    // number does not even fit in 32 bits.
    for (std::string_view text : {"G 260,0 R", "G 0,-129 R", "G 128,0 R", "G 99999999999,0 R"}) {
        std::variant<game::Snake, std::string> read = read_snake(text);
        ASSERT_TRUE(std::holds_alternative<std::string>(read)) << text;
        EXPECT_EQ(std::get<std::string>(read), "Bad cell in snake: " + std::string(text));
    }
    // Both limits themselves are accepted, and a start with no steps after it is a snake of one
    // cell.
    EXPECT_EQ(std::get<game::Snake>(read_snake("B -128,127 ")).route, (std::vector<Vec2>{{-128, 127}}));
}

TEST(BoardText, ReadingReturnsTheFault) {
    std::variant<game::Level, std::string> read =
        read_board({"Broken", game::Setting::Desert, {"*."}, {"G 0,0 R", "B 0,0 X"}});
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    EXPECT_EQ(std::get<std::string>(read), "Bad step in snake: B 0,0 X");
}

TEST(BoardText, WritesWhatItReads) {
    const BoardText sample{"Sample", game::Setting::Marsh, {"#%~.", "oOgs", "GS.@"}, {"G 2,0 R", "B2 3,1 UL", "W 1,1 "}};
    std::optional<BoardLines> written = write_board(parse_board(sample));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->rows, (std::vector<std::string>{"#%~.", "oOgs", "GS.@"}));
    EXPECT_EQ(written->snakes, (std::vector<std::string>{"G 2,0 R", "B2 3,1 UL", "W 1,1 "}));
    for (const auto& [id, text] : designed_boards()) {
        written = write_board(parse_board(text));
        ASSERT_TRUE(written) << id;
        EXPECT_EQ(written->rows, std::vector<std::string>(text.rows.begin(), text.rows.end())) << id;
        EXPECT_EQ(written->snakes, std::vector<std::string>(text.snakes.begin(), text.snakes.end())) << id;
    }
}

// What the form cannot say is not written at all, rather than written as another board.
TEST(BoardText, WritesNothingItCannotSay) {
    const game::Level level = parse_board({"Sample", game::Setting::Desert, {"#..*", "...."}, {"G 1,0 R"}});
    // Changes a fresh copy, so each case differs from the same writable board by its own change
    // alone.
    auto with = [&](auto change) {
        game::Level changed = level;
        change(changed);
        return changed;
    };
    // A cell has room for one character, and no character means a Grow egg in water, a goal on a
    // button or two eggs. A wall listed twice would read back as a single one.
    const std::pair<const char*, game::Level> cases[] = {
        {"egg on a wall", with([](game::Level& l) { l.eggs = {{EggType::Grow, {0, 1}}}; })},
        {"Grow egg on water", with([](game::Level& l) { l.eggs = {{EggType::Grow, {1, 1}}}; l.water = {{1, 1}}; })},
        {"two eggs on a cell",
         with([](game::Level& l) { l.eggs = {{EggType::Grow, {1, 1}}, {EggType::Shrink, {1, 1}}}; })},
        {"wall listed twice", with([](game::Level& l) { l.walls.push_back({0, 1}); })},
        {"button off the board", with([](game::Level& l) { l.buttons = {{4, 0}}; })},
        {"goal off the board", with([](game::Level& l) { l.goal = {0, 2}; })},
        {"goal on a button", with([](game::Level& l) { l.buttons = {{3, 1}}; })},
        {"vanished snake", with([](game::Level& l) { l.snakes[0].route.clear(); })},
        {"route that jumps", with([](game::Level& l) { l.snakes[0].route = {{0, 0}, {2, 0}}; })},
    };
    for (const auto& [what, changed] : cases) EXPECT_FALSE(write_board(changed)) << what;
}

// The tables are built in, so a malformed one stops the game at start-up with the reason.
TEST(BoardTextDeathTest, MalformedTextIsFatal) {
    auto board = [](std::vector<std::string_view> rows, std::vector<std::string_view> snakes) {
        return BoardText{"Broken", game::Setting::Desert, std::move(rows), std::move(snakes)};
    };
    EXPECT_DEATH(parse_board(board({"..", ".x"}, {})), "Bad cell 'x' in board Broken");
    // These rows have no goal either, so the uneven shape must be reported before the missing
    // goal.
    EXPECT_DEATH(parse_board(board({"..", "..."}, {})), "Ragged rows in board Broken");
    EXPECT_DEATH(parse_board(board({"..", ".."}, {})), "No goal in board Broken");
    EXPECT_DEATH(parse_board(board({"*.", ".*"}, {})), "Two goals in board Broken");
    const std::string wide = "*" + std::string(127, '.');
    EXPECT_DEATH(parse_board(board({wide}, {})), "Board Broken is too large: 128 x 1 cells, at most 127 a side");
    // Each of the 128 rows holds a goal, so this also shows that the size is checked before goals
    // are counted.
    const std::vector<std::string_view> tall(128, "*");
    EXPECT_DEATH(parse_board(board(tall, {})), "Board Broken is too large: 1 x 128 cells");
    EXPECT_DEATH(parse_snake("Q 0,0 R"), "Bad snake kind");
    EXPECT_DEATH(parse_snake("G 0;0 R"), "Bad cell in snake");
    EXPECT_DEATH(parse_snake("G 0,0 RX"), "Bad step in snake");
    EXPECT_DEATH(parse_snake("G"), "Bad snake");
}

}  // namespace
}  // namespace quillmoor::shell
