#include <gtest/gtest.h>

#include "main/board_text.hpp"

namespace quillmoor::shell {
namespace {

using game::EggType;
using game::SnakeKind;
using util::Vec2;

TEST(BoardText, ReadsCellsTopRowFirst) {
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
    EXPECT_EQ(level.snakes[1], (game::Snake{{{3, 1}, {3, 2}, {2, 2}}, true, SnakeKind::Boring}));
    EXPECT_TRUE(level.consumed_eggs.empty());
}

TEST(BoardText, TheLargestSideFits) {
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

// The tables are built in, so a malformed one stops the game at start-up with the reason.
TEST(BoardTextDeathTest, MalformedTextIsFatal) {
    auto board = [](std::vector<std::string_view> rows, std::vector<std::string_view> snakes) {
        return BoardText{"Broken", game::Setting::Desert, std::move(rows), std::move(snakes)};
    };
    EXPECT_DEATH(parse_board(board({"..", ".x"}, {})), "Bad cell 'x' in board Broken");
    EXPECT_DEATH(parse_board(board({"..", "..."}, {})), "Ragged rows in board Broken");
    EXPECT_DEATH(parse_board(board({"..", ".."}, {})), "No goal in board Broken");
    EXPECT_DEATH(parse_board(board({"*.", ".*"}, {})), "Two goals in board Broken");
    const std::string wide = "*" + std::string(127, '.');
    EXPECT_DEATH(parse_board(board({wide}, {})), "Board Broken is too large: 128 x 1 cells, at most 127 a side");
    const std::vector<std::string_view> tall(128, "*");
    EXPECT_DEATH(parse_board(board(tall, {})), "Board Broken is too large: 1 x 128 cells");
    EXPECT_DEATH(parse_snake("Q 0,0 R"), "Bad snake kind");
    EXPECT_DEATH(parse_snake("G 0;0 R"), "Bad cell in snake");
    EXPECT_DEATH(parse_snake("G 0,0 RX"), "Bad step in snake");
    EXPECT_DEATH(parse_snake("G"), "Bad snake");
}

}  // namespace
}  // namespace quillmoor::shell
