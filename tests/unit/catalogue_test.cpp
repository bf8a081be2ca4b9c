// Every fact the game relies on about its built-in boards, over the whole catalogue, so
// that an edit to one board cannot silently break a total, a list or an edge case.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "main/catalogue.hpp"
#include "unit/map_boards.hpp"

namespace quillmoor::shell {
namespace {

using game::EggType;
using game::Level;
using game::Setting;
using game::Snake;
using game::SnakeKind;
using testing::OFF_MAP;
using util::Vec2;

// Catalogue order, as (id, title).
const std::vector<std::pair<std::string, std::string>> ENTRIES = {
    {"3", "Room for Error"}, {"88", "Pick and Choose"}, {"7", "Dead Ends"}, {"89", "Reunion"},
    {"6", "Teamwork"}, {"2", "2"}, {"24", "There and Back Again"}, {"75", "Compass"}, {"86", "Hot Potato"},
    {"41", "Sharing is Caring"}, {"10", "Competition"}, {"51", "Outta the Way!"},
    {"9", "Hi, My Name is Zelbo"}, {"65", "Corvask"}, {"34", "Two Heads are Better than One"},
    {"14", "Stealing from Birds"}, {"45", "Shuffle"}, {"71", "71"}, {"20", "Order of Operations"},
    {"82", "Sandwich"}, {"92", "Untitled"}, {"30", "Concentric"}, {"61", "Kaa"}, {"55", "no step on snek"},
    {"15", "Psych!"}, {"70", "70"}, {"k1", "Chronicler"}, {"21", "Horseshoes"}, {"83", "U-Turn"},
    {"93", "Heavy"}, {"31", "31"}, {"60", "Get out the Way"}, {"54", "Tough choices"}, {"25", "25"},
    {"74", "Icon"}, {"k5", "Varn 5"}, {"87", "Nope Rope"}, {"40", "Swimming Lessons"}, {"11", "11"},
    {"50", "ISII"}, {"8", "All You Can Eat"}, {"64", "Temptation"}, {"35", "35"}, {"47", "Between a Reed"},
    {"16", "Poof"}, {"80", "Constriction"}, {"22", "22"}, {"73", "73"}, {"k2", "Varn 2"}, {"63", "Linchpin"},
    {"32", "Coop"}, {"90", "Helpful"}, {"57", "A Friend"}, {"84", "Bopsody"}, {"77", "77"}, {"26", "26"},
    {"12", "Parallel"}, {"43", "Sliding Between"}, {"36", "Symmetry"}, {"67", "I am a Rock"},
    {"85", "Orvanthe"}, {"76", "Winding Order"}, {"27", "Not Far to Go"}, {"13", "Heads or Tails"},
    {"42", "Tired"}, {"52", "Three Strikes"}, {"37", "Reoriented"}, {"66", "Water Landing"},
    {"46", "Between a Rock"}, {"17", "Half of Eight"}, {"81", "Contortion"}, {"23", "Swim Team"},
    {"k3", "Gauntlet"}, {"72", "Elbow Room"}, {"62", "62"}, {"33", "Ouroboros"}, {"91", "Helpless"},
    {"56", "Plinthwork"}, {"28", "Hydrophobia"}, {"79", "Ssssssss"}, {"5", "Tug o' War"}, {"69", "Nice"},
    {"38", "Humble Beginnings"}, {"18", "Omelette"}, {"59", "Cramped"}, {"1", "Sibbolt"},
    {"19", "Squeezing Through"}, {"48", "Lock"}, {"58", "Right Back Where We Started From"},
    {"29", "T\xC3\xAAte-\xC3\xA0-t\xC3\xAAte"}, {"78", "Delayed Gratification"}, {"4", "Don't Tread on Me"},
    {"68", "Danger Noodle"}, {"39", "Om Nom Nom"},
};


using Ids = std::set<std::string>;

// A board has one setting, so these sets must not overlap and must cover the catalogue: 31 + 13 +
// 17 + 21 + 12 = 94. Moving a board to another setting means editing two of them.
const std::map<Setting, Ids> SETTINGS = {
    {Setting::Desert, {"3", "7", "89", "2", "51", "45", "82", "30", "55", "70", "21", "83", "54", "25", "74", "87",
                       "11", "50", "57", "26", "12", "67", "27", "13", "46", "17", "33", "38", "1", "19", "4"}},
    {Setting::Forest, {"86", "41", "10", "14", "92", "93", "8", "64", "16", "32", "52", "69", "39"}},
    {Setting::Marsh, {"24", "65", "31", "40", "35", "47", "22", "90", "36", "76", "37", "66", "23", "k3", "91",
                      "28", "48"}},
    {Setting::Nuclear, {"88", "75", "34", "71", "20", "61", "k1", "60", "80", "73", "k2", "43", "85", "81", "72",
                        "79", "5", "59", "58", "29", "78"}},
    {Setting::Concrete, {"6", "9", "15", "k5", "63", "84", "77", "42", "62", "56", "18", "68"}},
};

// Ten ids, the same ten that Totals counts as boards with one snake.
const Ids ONLY_GOAL = {"3", "9", "14", "15", "83", "87", "42", "33", "38", "39"};
const Ids GROW = {"88", "10", "14", "20", "92", "93", "8", "63", "32", "23", "62", "5", "69", "18", "78", "39"};
// Boards 63, 32, 62 and 69 are in GROW as well, so the two sets name 16 + 12 - 4 = 24 different
// boards, the number with eggs in Totals.
const Ids SHRINK = {"89", "86", "41", "31", "64", "35", "16", "63", "32", "52", "62", "69"};
const Ids WATER = {"89", "24", "65", "31", "40", "35", "47", "22", "32", "90", "43", "36",
                   "76", "37", "66", "23", "k3", "91", "28", "79", "59", "48", "58", "78"};
// A subset of WATER: a Water snake here has water on its board. The nine boards hold eleven such
// snakes between them.
const Ids WATER_SNAKES = {"89", "65", "22", "90", "76", "66", "23", "k3", "28"};
const Ids BUTTONS = {"88", "89", "6", "41", "9", "14", "20", "92", "15", "93", "60",
                     "63", "90", "84", "42", "62", "91", "56", "5", "18", "78"};
// These are the 21 Nuclear boards and 89, which is a Desert one. They hold 25 double-headed
// snakes, so some board has more than one.
const Ids DOUBLE_HEADED = {"88", "89", "75", "34", "71", "20", "61", "k1", "60", "80", "73",
                           "k2", "43", "85", "81", "72", "79", "5", "59", "58", "29", "78"};
const Ids NO_WALLS = {"24", "9", "30", "21", "54", "74", "11", "50", "35", "80", "84", "77", "12",
                      "36", "85", "27", "13", "81", "33", "79", "38", "1", "48", "29", "4"};

bool has(const std::vector<Vec2>& cells, Vec2 cell) { return std::find(cells.begin(), cells.end(), cell) != cells.end(); }

// Looks at whole routes, bodies and tails included, not just the heads.
bool under_snake(const Level& level, Vec2 cell) {
    return std::any_of(level.snakes.begin(), level.snakes.end(), [&](const Snake& s) { return has(s.route, cell); });
}

// The place of the first Goal snake in the list, or the list's size when there is none. A caller
// that indexes with the result relies on the board having a Goal snake, which
// EveryBoardKeepsTheInvariants checks.
std::size_t goal_index(const Level& level) {
    for (std::size_t i = 0; i < level.snakes.size(); ++i) {
        if (level.snakes[i].kind == SnakeKind::Goal) return i;
    }
    return level.snakes.size();
}

// Collects the ids of the boards that satisfy f. The result is a set, so comparing it with a table
// ignores catalogue order and shows both ids that are lacking and ids that should not be there.
template <typename F>
Ids ids_where(const Catalogue& catalogue, F&& f) {
    Ids out;
    for (const CatalogueEntry& entry : catalogue) {
        if (f(entry.level)) out.insert(entry.id);
    }
    return out;
}

// The tests only read the catalogue, so it is built once for the suite and shared. A test that
// changed it would affect the ones run after it.
class CatalogueFacts : public ::testing::Test {
protected:
    static void SetUpTestSuite() { catalogue = new Catalogue(build_catalogue()); }
    static void TearDownTestSuite() { delete catalogue; }
    // find_level returns null for an unknown id and the result is dereferenced at once, so pass
    // only ids known to be in the catalogue.
    static const Level& level(const std::string& id) { return *find_level(*catalogue, id); }
    static Catalogue* catalogue;
};
Catalogue* CatalogueFacts::catalogue = nullptr;

TEST_F(CatalogueFacts, EntriesIdsAndTitles) {
    // Fatal on purpose: the loop below uses one index for both lists.
    ASSERT_EQ(catalogue->size(), ENTRIES.size());
    std::set<std::string> titles;
    for (std::size_t i = 0; i < ENTRIES.size(); ++i) {
        EXPECT_EQ((*catalogue)[i].id, ENTRIES[i].first);
        EXPECT_EQ((*catalogue)[i].level.title(), ENTRIES[i].second) << ENTRIES[i].first;
        titles.insert((*catalogue)[i].level.title());
    }
    // A set drops repeats, so 94 titles from 94 boards means that no two share one.
    EXPECT_EQ(titles.size(), 94u);
    for (int n = 1; n <= 93; ++n) {
        std::string id = std::to_string(n);
        // Ids 1 to 93 without these three make 90 boards, and the four k ids bring the total to
        // 94.
        bool missing = n == 44 || n == 49 || n == 53;
        EXPECT_EQ(find_level(*catalogue, id) == nullptr, missing) << id;
    }
    for (const char* id : {"k1", "k2", "k3", "k5"}) EXPECT_NE(find_level(*catalogue, id), nullptr);
    EXPECT_EQ(find_level(*catalogue, "k4"), nullptr);
    // Boards titled by their own number stand on no map point.
    for (const CatalogueEntry& entry : *catalogue) {
        // The check runs one way only. Twelve boards are titled by their number, while OFF_MAP has
        // 15 ids, so three of those have a title of their own.
        if (entry.level.title() == entry.id) {
            EXPECT_TRUE(OFF_MAP.count(entry.id)) << entry.id;
        }
    }
    EXPECT_EQ(OFF_MAP.size(), 15u);
    // ENTRIES spells this title in raw UTF-8 bytes and this line in Unicode escapes. Both match
    // only when string literals are compiled as UTF-8.
    EXPECT_EQ(level("29").title(), "T\u00eate-\u00e0-t\u00eate");
}

TEST_F(CatalogueFacts, SettingsAndFeaturesById) {
    for (const auto& [setting, ids] : SETTINGS) {
        EXPECT_EQ(ids_where(*catalogue, [&](const Level& l) { return l.setting == setting; }), ids);
    }
    // Returns a predicate for ids_where. The type is captured by value because the inner lambda
    // runs after this one has returned.
    auto any_egg = [](EggType type) {
        return [type](const Level& l) {
            return std::any_of(l.eggs.begin(), l.eggs.end(), [&](const game::Egg& e) { return e.type == type; });
        };
    };
    auto any_snake = [](auto pred) {
        return [pred](const Level& l) { return std::any_of(l.snakes.begin(), l.snakes.end(), pred); };
    };
    // One snake means one Goal snake, since the invariants demand exactly one of that kind on each
    // board.
    EXPECT_EQ(ids_where(*catalogue, [](const Level& l) { return l.snakes.size() == 1; }), ONLY_GOAL);
    EXPECT_EQ(ids_where(*catalogue, any_egg(EggType::Grow)), GROW);
    EXPECT_EQ(ids_where(*catalogue, any_egg(EggType::Shrink)), SHRINK);
    EXPECT_EQ(ids_where(*catalogue, [](const Level& l) { return !l.water.empty(); }), WATER);
    EXPECT_EQ(ids_where(*catalogue, any_snake([](const Snake& s) { return s.kind == SnakeKind::Water; })),
              WATER_SNAKES);
    EXPECT_EQ(ids_where(*catalogue, [](const Level& l) { return !l.buttons.empty(); }), BUTTONS);
    EXPECT_EQ(ids_where(*catalogue, any_snake([](const Snake& s) { return s.double_headed; })), DOUBLE_HEADED);
    EXPECT_EQ(ids_where(*catalogue, [](const Level& l) { return l.walls.empty(); }), NO_WALLS);
}

TEST_F(CatalogueFacts, EveryBoardKeepsTheInvariants) {
    for (const CatalogueEntry& entry : *catalogue) {
        SCOPED_TRACE(entry.id);
        const Level& l = entry.level;
        ASSERT_GE(l.width, 4);
        ASSERT_LE(l.width, 11);
        ASSERT_GE(l.height, 2);
        ASSERT_LE(l.height, 7);
        auto inside = [&](Vec2 c) { return c.x >= 0 && c.y >= 0 && c.x < l.width && c.y < l.height; };
        // Takes its list by value so that sorting leaves the catalogue's order alone. Sorting
        // brings equal cells together, which is what adjacent_find needs to see a repeat.
        auto distinct = [](std::vector<Vec2> cells) {
            std::sort(cells.begin(), cells.end(), [](Vec2 a, Vec2 b) { return std::pair(a.x, a.y) < std::pair(b.x, b.y); });
            return std::adjacent_find(cells.begin(), cells.end()) == cells.end();
        };
        // Built by a lambda called on the spot, so the list can be const and has the same type as
        // the other three, letting one loop check them together.
        const std::vector<Vec2> egg_cells = [&] {
            std::vector<Vec2> cells;
            for (const game::Egg& e : l.eggs) cells.push_back(e.cell);
            return cells;
        }();
        // A cell may appear once in each list but not twice in one. Sharing between lists, such as
        // a wall in water, is allowed here and counted in SharedCells.
        for (const std::vector<Vec2>* list : {&l.walls, &l.water, &l.buttons, &egg_cells}) {
            EXPECT_TRUE(distinct(*list));
            for (Vec2 c : *list) EXPECT_TRUE(inside(c)) << c.debug();
        }
        EXPECT_TRUE(inside(l.goal));
        ASSERT_GE(l.snakes.size(), 1u);
        ASSERT_LE(l.snakes.size(), 9u);
        // Exactly one, because goal_index stops at the first it finds.
        EXPECT_EQ(std::count_if(l.snakes.begin(), l.snakes.end(), [](const Snake& s) { return s.kind == SnakeKind::Goal; }), 1);
        // One list for all the snakes of the board, so the later test for repeats catches two
        // snakes on one cell as well as a snake crossing itself.
        std::vector<Vec2> snake_cells;
        for (const Snake& s : l.snakes) {
            EXPECT_GE(s.route.size(), 2u);
            EXPECT_LE(s.route.size(), 48u);
            for (std::size_t i = 0; i < s.route.size(); ++i) {
                Vec2 c = s.route[i];
                EXPECT_TRUE(inside(c)) << c.debug();
                // The first cell has no cell before it to touch.
                if (i > 0) {
                    EXPECT_TRUE(c.adjacent(s.route[i - 1])) << c.debug();
                }
                EXPECT_FALSE(l.is_wall(c)) << c.debug();
                // Only Boring snakes must start on dry cells; the other two kinds are let off this
                // check.
                if (s.kind == SnakeKind::Boring) {
                    EXPECT_FALSE(l.is_water(c)) << c.debug();
                }
                snake_cells.push_back(c);
            }
            if (s.double_headed) {
                EXPECT_EQ(s.kind, SnakeKind::Boring);
            }
        }
        EXPECT_TRUE(distinct(snake_cells));
        // Eggs must start uncovered. Buttons have no such rule, and twelve boards begin with a
        // snake on one.
        for (const game::Egg& e : l.eggs) {
            EXPECT_FALSE(l.is_wall(e.cell));
            EXPECT_FALSE(under_snake(l, e.cell)) << e.cell.debug();
        }
        for (Vec2 b : l.buttons) EXPECT_FALSE(l.is_wall(b));
        EXPECT_FALSE(l.is_wall(l.goal));
        // The text form has no character for a goal that shares its cell with an egg or a button,
        // so such a board could not be written back.
        EXPECT_FALSE(l.egg_at(l.goal).has_value());
        EXPECT_FALSE(l.is_button(l.goal));
        EXPECT_TRUE(l.consumed_eggs.empty());
        // A board must start undecided, neither won nor stuck before the first move.
        EXPECT_FALSE(l.won());
        EXPECT_FALSE(l.stuck());
    }
}

TEST_F(CatalogueFacts, Totals) {
    std::map<SnakeKind, int> kinds;
    std::map<EggType, int> eggs;
    std::map<std::size_t, int> per_board;
    int walls = 0, water = 0, buttons = 0, goal_first = 0, double_headed = 0;
    std::set<std::size_t> goal_positions;
    std::size_t most_walls = 0, most_eggs = 0, most_water = 0, most_buttons = 0;
    for (const CatalogueEntry& entry : *catalogue) {
        const Level& l = entry.level;
        for (const Snake& s : l.snakes) {
            ++kinds[s.kind];
            // The flag adds as 0 or 1.
            double_headed += s.double_headed;
        }
        for (const game::Egg& e : l.eggs) ++eggs[e.type];
        ++per_board[l.snakes.size()];
        walls += static_cast<int>(l.walls.size());
        water += static_cast<int>(l.water.size());
        buttons += static_cast<int>(l.buttons.size());
        most_walls = std::max(most_walls, l.walls.size());
        most_eggs = std::max(most_eggs, l.eggs.size());
        most_water = std::max(most_water, l.water.size());
        most_buttons = std::max(most_buttons, l.buttons.size());
        std::size_t g = goal_index(l);
        if (g == 0) {
            ++goal_first;
        } else {
            // Stored counting from one, so a Goal snake at index 2 is recorded as 3. Index 0 is
            // left to goal_first and 1 cannot appear in the set.
            goal_positions.insert(g + 1);
        }
    }
    // One Goal snake a board, so this equals the number of entries.
    EXPECT_EQ(kinds[SnakeKind::Goal], 94);
    EXPECT_EQ(kinds[SnakeKind::Boring], 173);
    EXPECT_EQ(kinds[SnakeKind::Water], 11);
    EXPECT_EQ(walls, 428);
    EXPECT_EQ(water, 289);
    EXPECT_EQ(eggs[EggType::Grow], 63);
    EXPECT_EQ(eggs[EggType::Shrink], 32);
    EXPECT_EQ(buttons, 50);
    // The boards add up to 94, and the snakes to 10 + 76 + 72 + 36 + 30 + 6 + 21 + 27 = 278, the
    // same as 94 + 173 + 11 above. Adding a snake to a board changes both lines.
    EXPECT_EQ(per_board, (std::map<std::size_t, int>{{1, 10}, {2, 38}, {3, 24}, {4, 9}, {5, 6}, {6, 1}, {7, 3}, {9, 3}}));
    // Includes the ten boards with a single snake, where the Goal snake can only be first. The
    // other 43 boards have it at one of the places listed next.
    EXPECT_EQ(goal_first, 51);
    EXPECT_EQ(goal_positions, (std::set<std::size_t>{2, 3, 4, 5, 9}));
    EXPECT_EQ(double_headed, 25);
    EXPECT_EQ(most_walls, 25u);
    EXPECT_EQ(most_eggs, 32u);
    EXPECT_EQ(most_water, 44u);
    EXPECT_EQ(most_buttons, 5u);
    // Counts boards, not eggs: the 63 + 32 = 95 eggs lie on these 24, and one board alone has 32.
    EXPECT_EQ(ids_where(*catalogue, [](const Level& l) { return !l.eggs.empty(); }).size(), 24u);
}

TEST_F(CatalogueFacts, SharedCells) {
    auto walls_in_water = ids_where(*catalogue, [](const Level& l) {
        return std::any_of(l.walls.begin(), l.walls.end(), [&](Vec2 c) { return l.is_water(c); });
    });
    // Counts boards, not cells: a board with several walls in water adds one.
    EXPECT_EQ(walls_in_water.size(), 17u);
    auto buttons_under_snakes = ids_where(*catalogue, [](const Level& l) {
        return std::any_of(l.buttons.begin(), l.buttons.end(), [&](Vec2 c) { return under_snake(l, c); });
    });
    EXPECT_EQ(buttons_under_snakes.size(), 12u);
    EXPECT_TRUE(buttons_under_snakes.count("88"));
    EXPECT_EQ(ids_where(*catalogue, [](const Level& l) {
                  return std::any_of(l.eggs.begin(), l.eggs.end(), [&](const game::Egg& e) { return l.is_button(e.cell); });
              }),
              (Ids{"92", "93", "78"}));
    // Only Grow eggs may lie on a button, since the text form has a character for that pair and
    // none for a Shrink egg on a button.
    for (const CatalogueEntry& entry : *catalogue) {
        for (const game::Egg& e : entry.level.eggs) {
            if (entry.level.is_button(e.cell)) {
                EXPECT_EQ(e.type, EggType::Grow) << entry.id;
            }
        }
    }
    // Keeps the egg along with the id, so that the single find can be checked for its type as
    // well. Shrink is the one type the text form can place in water.
    std::vector<std::pair<std::string, game::Egg>> eggs_on_water;
    for (const CatalogueEntry& entry : *catalogue) {
        for (const game::Egg& e : entry.level.eggs) {
            if (entry.level.is_water(e.cell)) eggs_on_water.emplace_back(entry.id, e);
        }
    }
    // Fatal, because the next lines read the first element.
    ASSERT_EQ(eggs_on_water.size(), 1u);
    EXPECT_EQ(eggs_on_water[0].first, "35");
    EXPECT_EQ(eggs_on_water[0].second.type, EggType::Shrink);
    EXPECT_EQ(ids_where(*catalogue, [](const Level& l) {
                  return std::any_of(l.buttons.begin(), l.buttons.end(), [&](Vec2 c) { return l.is_water(c); });
              }),
              (Ids{"90", "91"}));
    // The one board that needs the text form's '@', a goal in water.
    EXPECT_EQ(ids_where(*catalogue, [](const Level& l) { return l.is_water(l.goal); }), (Ids{"22"}));
}

TEST_F(CatalogueFacts, Sizes) {
    std::map<std::pair<int, int>, int> sizes;
    for (const CatalogueEntry& entry : *catalogue) ++sizes[{entry.level.width, entry.level.height}];
    EXPECT_EQ(sizes[std::pair(6, 6)], 22);
    EXPECT_EQ(sizes[std::pair(5, 4)], 15);
    EXPECT_EQ(sizes[std::pair(6, 5)], 13);
    // Strictly below 13, so the three sizes above stay the most common ones with no tie for third
    // place.
    for (const auto& [size, count] : sizes) {
        if (size != std::pair(6, 6) && size != std::pair(5, 4) && size != std::pair(6, 5)) {
            EXPECT_LT(count, 13);
        }
    }
    EXPECT_EQ(ids_where(*catalogue, [](const Level& l) { return l.height == 2; }), (Ids{"59"}));
    EXPECT_EQ(level("59").width, 5);
    EXPECT_EQ(ids_where(*catalogue, [](const Level& l) { return l.width == 11; }), (Ids{"k3"}));
    EXPECT_EQ(level("k3").height, 5);
    // Board 7 is 10 by 7, exactly 70 cells. The widest board, k3, has only 11 * 5 = 55.
    EXPECT_EQ(ids_where(*catalogue, [](const Level& l) { return l.width * l.height >= 70; }), (Ids{"7"}));
    EXPECT_EQ(level("7").width, 10);
    EXPECT_EQ(level("7").height, 7);
}

TEST_F(CatalogueFacts, EdgeCases) {
    // The head already rests on the goal at the start, and only the unpressed button keeps the
    // board from being won. A win test that looked at the goal alone would end it before the first
    // move.
    const Level& zelbo = level("9");
    ASSERT_EQ(zelbo.buttons.size(), 1u);
    EXPECT_EQ(zelbo.snakes[0].route.back(), zelbo.goal);
    EXPECT_FALSE(zelbo.all_buttons_pressed());

    // The front of a route is the tail. On these boards the Goal snake starts with its tail on the
    // goal, which must not count as reaching it.
    Ids tail_on_goal = ids_where(*catalogue, [](const Level& l) { return l.snakes[goal_index(l)].route.front() == l.goal; });
    EXPECT_EQ(tail_on_goal, (Ids{"83", "27", "58", "26"}));

    // The snake has the greatest length the invariants allow, and its body covers the goal.
    const Level& ouroboros = level("33");
    EXPECT_EQ(ouroboros.snakes[0].route.size(), 48u);
    EXPECT_TRUE(under_snake(ouroboros, ouroboros.goal));
    // Tries the four steps from the head. The one open cell is the snake's own tail, so open_spot
    // must accept a cell that the same move vacates; refusing it would leave this snake with no
    // move at all.
    int open = 0;
    for (Vec2 step : game::STEPS) {
        Vec2 target = ouroboros.snakes[0].route.back() + step;
        if (ouroboros.open_spot(target, 0, false)) {
            ++open;
            EXPECT_EQ(target, ouroboros.snakes[0].route.front());
        }
    }
    EXPECT_EQ(open, 1);

    // These titles must each match exactly one board, so that looking a board up by title has a
    // single answer.
    for (const char* title : {"Humble Beginnings", "Reunion", "A Friend"}) {
        EXPECT_EQ(std::count_if(catalogue->begin(), catalogue->end(),
                                [&](const CatalogueEntry& e) { return e.level.title() == title; }),
                  1);
    }
    EXPECT_EQ(level("38").title(), "Humble Beginnings");
    EXPECT_EQ(level("89").snakes.size(), 7u);
}

}  // namespace
}  // namespace quillmoor::shell
