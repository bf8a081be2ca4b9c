// What the solver's check holds the map boards to: the boards it takes features away from,
// the rules on features and difficulty, and the bounded search it proves bounds with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bounded.hpp"
#include "main/board_text.hpp"
#include "main/catalogue.hpp"
#include "quality.hpp"

namespace quillmoor::solver {
namespace {

using game::EggType;
using game::Level;
using game::SnakeKind;
using util::Vec2;

Level text_board(std::string_view title, std::vector<std::string_view> rows, std::vector<std::string_view> snakes) {
    return shell::parse_board({title, game::Setting::Marsh, std::move(rows), std::move(snakes)});
}

Optimum exact(int moves) { return {Optimum::Kind::Exact, moves}; }
Optimum at_least(int moves) { return {Optimum::Kind::AtLeast, moves}; }
const Optimum UNSOLVABLE{Optimum::Kind::Unsolvable, 0};

TEST(BoardQuality, EachFeatureIsTakenAwayOnItsOwn) {
    // Eggs of both kinds, water under a Water snake, a button, a double-headed snake.
    Level level = text_board("Test", {"g.~~o", "s.~..", "*...."}, {"G 4,0 L", "W 2,2 D", "B2 0,1 UR"});
    std::vector<Variant> all = variants(level);
    std::vector<std::string> names;
    for (const Variant& v : all) names.push_back(v.name);
    ASSERT_EQ(names, (std::vector<std::string>{"grow", "shrink", "water", "swimmers", "buttons", "head2", "back2"}));

    EXPECT_EQ(all[0].level.eggs, (std::vector<game::Egg>{{EggType::Shrink, {0, 1}}}));
    EXPECT_EQ(all[1].level.eggs, (std::vector<game::Egg>{{EggType::Grow, {0, 2}}}));
    EXPECT_TRUE(all[2].level.water.empty());
    for (Vec2 cell : level.water) EXPECT_TRUE(all[2].level.is_wall(cell)) << cell.debug();
    EXPECT_EQ(all[3].level.snakes[1].kind, SnakeKind::Boring);
    EXPECT_EQ(all[3].level.snakes[0].kind, SnakeKind::Goal);
    EXPECT_TRUE(all[4].level.buttons.empty());
    // Keeping the head, or the back head as the only head (the route turned round).
    EXPECT_FALSE(all[5].level.snakes[2].double_headed);
    EXPECT_EQ(all[5].level.snakes[2].route, level.snakes[2].route);
    EXPECT_FALSE(all[6].level.snakes[2].double_headed);
    EXPECT_EQ(all[6].level.snakes[2].route, (std::vector<Vec2>{{1, 2}, {0, 2}, {0, 1}}));
    // Everything else stays.
    for (const Variant& v : all) {
        EXPECT_EQ(v.level.goal, level.goal) << v.name;
        EXPECT_EQ(v.level.snakes.size(), 3u) << v.name;
    }
    EXPECT_TRUE(variants(text_board("Plain", {"*...", "...."}, {"G 3,0 L"})).empty());
}

TEST(BoardQuality, AFeatureMustChangeTheOptimum) {
    Level plain = text_board("Test", {"*...", "g..."}, {"G 3,0 L"});
    Level eating = text_board("Omelette", {"*o..", "g..."}, {"G 3,0 L"});
    Level eating_cannot_pay = text_board("Om Nom Nom", {"*...", "g..."}, {"G 3,0 L"});
    struct Case {
        const Level* level;
        std::string feature;
        Optimum without;
        bool breaks;
    };
    const std::vector<Case> cases = {
        {&plain, "buttons", exact(20), true},
        {&plain, "buttons", exact(14), false},
        {&plain, "head0", UNSOLVABLE, false},
        {&plain, "water", at_least(25), false},
        {&plain, "water", at_least(20), true},  // the search gave up before telling
        {&plain, "grow", exact(16), false},      // eggs laid as a trap
        {&eating, "grow", exact(16), true},      // an eating board's eggs must pay
        {&eating, "grow", exact(24), false},
        {&eating, "grow", UNSOLVABLE, false},
        {&eating_cannot_pay, "grow", exact(16), false},  // no button, no Shrink egg, no second head
        {&eating_cannot_pay, "grow", exact(20), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(feature_break(c.feature, c.without, exact(20), *c.level).has_value(), c.breaks)
            << c.level->title() << " without " << c.feature << " " << format_optimum(c.without);
    }
}

TEST(BoardQuality, EatingPaysOnlyWithButtonsShrinkEggsOrSecondHeads) {
    EXPECT_FALSE(eating_can_pay(text_board("T", {"*...", "g..."}, {"G 3,0 L", "B 3,1 L"})));
    EXPECT_TRUE(eating_can_pay(text_board("T", {"*..o", "g..."}, {"G 3,0 L"})));
    EXPECT_TRUE(eating_can_pay(text_board("T", {"*..s", "g..."}, {"G 3,0 L"})));
    EXPECT_TRUE(eating_can_pay(text_board("T", {"*...", "g..."}, {"G 3,0 L", "B2 3,1 L"})));
    // Where it cannot pay, the catalogue bears it out: without the eggs no board is longer.
    shell::Catalogue catalogue = shell::build_catalogue();
    for (const char* id : {"8", "39", "10"}) {
        const Level& level = *shell::find_level(catalogue, id);
        ASSERT_FALSE(eating_can_pay(level)) << id;
        Level bare = level;
        bare.eggs.clear();
        Result with = breadth_first(level, 2000000), without = breadth_first(bare, 2000000);
        ASSERT_TRUE(with.solved && without.solved) << id;
        EXPECT_LE(without.moves.size(), with.moves.size()) << id;
    }
}

// Figures for map boards: id, optimum, designed.
std::vector<Figures> figures(std::vector<std::tuple<std::string, int, bool>> boards) {
    std::vector<Figures> out;
    for (auto& [id, moves, designed] : boards) out.push_back({id, designed, exact(moves), {}});
    return out;
}

TEST(BoardQuality, DifficultyFollowsTheMap) {
    EXPECT_EQ(map_distances().at("38"), 0);
    EXPECT_EQ(map_distances().at("3"), 1);
    EXPECT_EQ(map_distances().at("89"), 1);
    EXPECT_EQ(map_distances().size(), 79u);
    EXPECT_EQ(cell_distance("k3"), 13);
    EXPECT_EQ(map_neighbours("91"), (std::vector<std::string>{"37", "90"}));

    Level level = text_board("T", {"*...", "...."}, {"G 3,0 L"});
    // "91" (11 steps) with its neighbours "37" (designed, 10 steps) and "90" (given).
    struct Case {
        int helpless, reoriented, helpful;
        bool breaks;
    };
    for (const Case& c : std::vector<Case>{{29, 39, 10, true}, {30, 39, 10, false}, {29, 38, 40, false}}) {
        std::vector<Figures> all = figures({{"91", c.helpless, true}, {"37", c.reoriented, true}, {"90", c.helpful, false}});
        EXPECT_EQ(!rule_breaks(all[0], all, level).empty(), c.breaks) << c.helpless << " by " << c.reoriented;
    }
    // The median of the designed boards one step either side: "59" is 13 steps in, "58"
    // and "29" 12, "79" and "60" 14 ("29", a neighbour of "59", is not far above it).
    std::vector<Figures> all = figures({{"59", 16, true}, {"60", 26, true}, {"58", 26, true}, {"79", 26, true}, {"29", 20, true}});
    std::vector<std::string> breaks = rule_breaks(all[0], all, level);
    ASSERT_FALSE(breaks.empty());
    EXPECT_NE(breaks[0].find("median 26"), std::string::npos) << breaks[0];
    all[0].optimum = exact(17);
    EXPECT_TRUE(rule_breaks(all[0], all, level).empty());
    // Given boards are never held to the rules.
    all[0].designed = false;
    all[0].optimum = exact(1);
    EXPECT_TRUE(rule_breaks(all[0], all, level).empty());
}

BoundedOptions search_within(int limit, bool eggs_may_vanish = false) {
    BoundedOptions options;
    options.limit = limit;
    options.max_states = 2000000;
    options.eggs_may_vanish = eggs_may_vanish;
    return options;
}

TEST(BoardQuality, BoundedSearchFindsTheOptimumAndProvesOneFewerImpossible) {
    shell::Catalogue catalogue = shell::build_catalogue();
    // Boards with buttons, eggs of both kinds, water, Water snakes and second heads.
    for (const char* id : {"88", "63", "90", "78", "91", "59", "14"}) {
        const Level& level = *shell::find_level(catalogue, id);
        Result bfs = breadth_first(level, 2000000);
        ASSERT_TRUE(bfs.solved) << id;
        int best = static_cast<int>(bfs.moves.size());
        BoundedResult found = bounded_search(level, search_within(best));
        EXPECT_TRUE(found.solved) << id;
        EXPECT_EQ(found.moves.size(), bfs.moves.size()) << id;
        EXPECT_LE(found.estimate, best) << id;
        BoundedResult none = bounded_search(level, search_within(best - 1));
        EXPECT_TRUE(none.exhausted) << id;
        EXPECT_FALSE(none.solved) << id;
    }
}

TEST(BoardQuality, ALighterBoardIsNeverLonger) {
    shell::Catalogue catalogue = shell::build_catalogue();
    // Boards whose taken-away snakes eat eggs or hold buttons down in their solutions.
    struct Case {
        const char* id;
        std::vector<std::size_t> gone;
    };
    for (const Case& c : std::vector<Case>{{"63", {1}}, {"63", {2}}, {"88", {1}}, {"86", {0}}}) {
        const Level& level = *shell::find_level(catalogue, c.id);
        Result bfs = breadth_first(level, 2000000);
        ASSERT_TRUE(bfs.solved) << c.id;
        BoundedResult light = bounded_search(lighter(level, c.gone), search_within(static_cast<int>(bfs.moves.size()), true));
        EXPECT_TRUE(light.solved) << c.id;
        EXPECT_LE(light.moves.size(), bfs.moves.size()) << c.id;
    }
}

}  // namespace
}  // namespace quillmoor::solver
