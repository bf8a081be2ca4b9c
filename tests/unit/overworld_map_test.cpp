// The overworld map's table and its progress rules, on the point list alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "main/catalogue.hpp"
#include "overworld/map.hpp"
#include "overworld/progress.hpp"
#include "overworld/scenery_tables.hpp"
#include "unit/map_boards.hpp"

namespace quillmoor::overworld {
namespace {

std::size_t index_of(const std::vector<LevelPoint>& levels, std::string_view name) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].name == name) return i;
    }
    ADD_FAILURE() << "no point " << name;
    return 0;
}

std::vector<State> states(const std::vector<LevelPoint>& levels) {
    std::vector<State> out;
    for (const LevelPoint& p : levels) out.push_back(p.state);
    return out;
}

TEST(OverworldMap, TableHoldsEveryMapBoardOnItsOwnCell) {
    std::vector<LevelPoint> levels = map();
    ASSERT_EQ(levels.size(), 79u);
    EXPECT_EQ(levels.front().name, "38");
    EXPECT_EQ(levels.front().loc, Vec2(99, 100));
    EXPECT_EQ(levels[FINAL_POINT].name, "89");
    EXPECT_EQ(levels[FINAL_POINT].loc, Vec2(99, 99));

    // Cells unique among the points and the ground cells together.
    std::unordered_set<Vec2> cells;
    for (const LevelPoint& p : levels) {
        EXPECT_TRUE(cells.insert(p.loc).second) << p.name;
        EXPECT_TRUE(p.loc.x >= 90 && p.loc.x <= 99 && p.loc.y >= 99 && p.loc.y <= 109) << p.name;
    }
    for (const EnvCell& env : ENV_CELLS) EXPECT_TRUE(cells.insert(env.cell).second) << env.cell.debug();

    // The map's ids are exactly the catalogue's boards that stand on the map.
    shell::Catalogue catalogue = shell::build_catalogue();
    std::set<std::string> on_map;
    for (const LevelPoint& p : levels) EXPECT_TRUE(on_map.insert(std::string(p.name)).second) << p.name;
    std::set<std::string> expected;
    for (const shell::CatalogueEntry& entry : catalogue) {
        if (!testing::OFF_MAP.contains(entry.id)) expected.insert(entry.id);
    }
    EXPECT_EQ(on_map, expected);
    for (const LevelPoint& p : levels) EXPECT_EQ(&level_named(catalogue, p.name), shell::find_level(catalogue, p.name));
}

TEST(OverworldMap, EveryPointButTheFinalOneIsReachableFromTheFirst) {
    std::vector<LevelPoint> levels = map();
    std::vector<bool> seen(levels.size(), false);
    std::deque<std::size_t> queue = {0};
    seen[0] = true;
    while (!queue.empty()) {
        std::size_t at = queue.front();
        queue.pop_front();
        for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
            if (!seen[i] && levels[i].loc.adjacent(levels[at].loc)) {
                seen[i] = true;
                queue.push_back(i);
            }
        }
    }
    for (std::size_t i = 0; i + 1 < levels.size(); ++i) EXPECT_TRUE(seen[i]) << levels[i].name;

    std::vector<std::string_view> final_neighbours;
    for (const LevelPoint& p : levels) {
        if (p.loc.adjacent(levels[FINAL_POINT].loc)) final_neighbours.push_back(p.name);
    }
    EXPECT_EQ(final_neighbours, std::vector<std::string_view>{"38"});
}

TEST(OverworldMap, FreshMapShowsOnlyTheFirstPoint) {
    std::vector<LevelPoint> levels = map();
    std::vector<State> expected(79, State::Hidden);
    expected[0] = State::Revealed;
    expected[78] = State::Reunion;
    EXPECT_EQ(states(levels), expected);
    EXPECT_FALSE(any_finished(levels));
}

TEST(OverworldMap, FinishingTheFirstPointRevealsItsHiddenNeighbourOnly) {
    std::vector<LevelPoint> levels = map();
    finish(levels, 0);
    std::vector<State> expected(79, State::Hidden);
    expected[0] = State::Finished;
    expected[index_of(levels, "3")] = State::Revealed;
    expected[78] = State::Reunion;  // next to "38", but only the final-point rule opens it
    EXPECT_EQ(states(levels), expected);
    EXPECT_EQ(levels[1].loc, Vec2(99, 101));

    // Around a point whose neighbours are all open already, nothing changes.
    std::vector<LevelPoint> before = levels;
    reveal_neighbors(levels, levels[0].loc);
    EXPECT_EQ(levels, before);
}

TEST(OverworldMap, HiddenNeighboursAreThoseTheRuleOpens) {
    std::vector<LevelPoint> levels = map();
    finish(levels, 0);
    std::size_t three = index_of(levels, "3");
    std::vector<Vec2> cells = hidden_neighbors(levels, levels[three].loc);
    levels[three].state = State::Finished;
    std::vector<LevelPoint> before = levels;
    reveal_neighbors(levels, levels[three].loc);
    std::vector<Vec2> opened;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (before[i].state == State::Hidden && levels[i].state == State::Revealed) opened.push_back(levels[i].loc);
    }
    EXPECT_EQ(cells, opened);
    EXPECT_EQ(cells, (std::vector<Vec2>{{98, 101}}));  // "57"; "30" at (99, 103) is two cells up
}

TEST(OverworldMap, FinalPointOpensOnlyWhenItIsTheLastUnfinished) {
    // Every point but the final one finished except `open_left` of them, one finish at a time.
    auto with_unfinished = [](std::size_t open_left) {
        std::vector<LevelPoint> levels = map();
        for (std::size_t i = 0; i < FINAL_POINT - open_left; ++i) {
            levels[i].state = State::Finished;
            reveal_neighbors(levels, levels[i].loc);
        }
        return levels;
    };
    EXPECT_EQ(with_unfinished(1)[FINAL_POINT].state, State::Reunion);  // 77 finished, two open
    EXPECT_EQ(with_unfinished(0)[FINAL_POINT].state, State::Revealed);  // 78 finished

    // Finishing the last ordinary point elsewhere than next to the final one opens it too.
    std::vector<LevelPoint> levels = with_unfinished(1);
    levels[77].state = State::Finished;
    reveal_neighbors(levels, levels[77].loc);
    EXPECT_EQ(levels[FINAL_POINT].state, State::Revealed);
}

// A player who always plays the first open board in map order, and follows the automatic
// selection's rule after each win, finishes every board; the final one opens exactly at
// the 78th win.
TEST(OverworldMap, PlaythroughOpensTheFinalPointAtThe78thFinish) {
    std::vector<LevelPoint> levels = map();
    std::size_t finished = 0;
    for (;;) {
        auto open = std::find_if(levels.begin(), levels.end(),
                                 [](const LevelPoint& p) { return p.state == State::Revealed; });
        if (open == levels.end()) break;
        std::size_t index = static_cast<std::size_t>(open - levels.begin());
        finish(levels, index);
        ++finished;
        EXPECT_EQ(levels[FINAL_POINT].state == State::Reunion, finished < 78) << finished;
        EXPECT_EQ(levels[FINAL_POINT].state == State::Revealed, finished == 78) << finished;
        if (std::optional<std::size_t> next = next_after_reveal(levels, index)) {
            EXPECT_EQ(levels[*next].state, State::Revealed);
        }
    }
    EXPECT_EQ(finished, 79u);
    EXPECT_EQ(states(levels), std::vector<State>(79, State::Finished));
}

TEST(OverworldMap, SelectionMovesOnlyOntoOpenPoints) {
    std::vector<LevelPoint> levels = map();
    finish(levels, 0);  // "38" finished, "3" above it revealed, "89" below it closed
    std::size_t three = index_of(levels, "3");
    struct Case {
        const char* what;
        std::size_t from;
        Vec2 dir;
        std::optional<std::size_t> to;
    };
    const std::vector<Case> cases = {
        {"up onto a revealed point", 0, {0, 1}, three},
        {"down onto the closed final point", 0, {0, -1}, std::nullopt},
        {"right onto empty ground", 0, {1, 0}, std::nullopt},
        {"left onto a ground cell", 0, {-1, 0}, std::nullopt},
        {"down onto a finished point", three, {0, -1}, 0},
        {"left onto a hidden point", three, {-1, 0}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(move_target(levels, c.from, c.dir), c.to) << c.what;
    EXPECT_EQ(selectable_at(levels, {99, 99}), std::nullopt);
    EXPECT_EQ(selectable_at(levels, {99, 100}), 0u);

    EXPECT_EQ(step_of(Action::Up), Vec2(0, 1));
    EXPECT_EQ(step_of(Action::Down), Vec2(0, -1));
    EXPECT_EQ(step_of(Action::Left), Vec2(-1, 0));
    EXPECT_EQ(step_of(Action::Right), Vec2(1, 0));
    EXPECT_EQ(step_of(Action::ZoomIn), std::nullopt);
    EXPECT_EQ(step_of(Action::ZoomOut), std::nullopt);
}

TEST(OverworldMap, AutomaticSelectionNeverTakesTheClosedFinalPoint) {
    std::vector<LevelPoint> levels = map();
    finish(levels, 0);
    EXPECT_EQ(next_after_reveal(levels, 0), index_of(levels, "3"));
    // "3" finished before "38" was won again: the only unfinished neighbour of "38" is the
    // closed final point, which must not be selected.
    finish(levels, index_of(levels, "3"));
    EXPECT_EQ(next_after_reveal(levels, 0), std::nullopt);
    // Once open, the final point is an ordinary neighbour.
    levels[FINAL_POINT].state = State::Revealed;
    EXPECT_EQ(next_after_reveal(levels, 0), FINAL_POINT);
}

TEST(OverworldMapDeathTest, TwoThingsOnOneCellStopTheGame) {
    std::vector<EnvCell> ground(ENV_CELLS.begin(), ENV_CELLS.end());
    check_cells_unique(map(), ground);  // the shipped tables pass
    std::vector<LevelPoint> levels = map();
    levels[5].loc = levels[2].loc;
    EXPECT_DEATH(check_cells_unique(levels, ground), "Multiple things at location: Vec2\\(98, 101\\)");
    ground.push_back({{99, 99}, env_rendering::Setting::Desert});
    EXPECT_DEATH(check_cells_unique(map(), ground), "Multiple things at location: Vec2\\(99, 99\\)");
}

TEST(OverworldMapDeathTest, MissingBoardStopsTheGame) {
    shell::Catalogue catalogue = shell::build_catalogue();
    EXPECT_DEATH(level_named(catalogue, "k9"), "No level called k9");
}

}  // namespace
}  // namespace quillmoor::overworld
