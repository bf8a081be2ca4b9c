// Proposes a board for one catalogue id: a random board meeting the id's plan, then hill
// climbing on the length of its shortest solution. Prints the board as catalogue text
// and the solution found.
//
// Usage: board_search PLAN_LINE SECONDS SEED [START]
// START: a file holding a board to climb from, as catalogue text: its rows, a blank line,
//   then one snake per line.
// PLAN_LINE: id w h setting snakes walls water walls_in_water grow shrink buttons flags
//            min_moves min_eaten | title
//   snakes: comma list of G, B, W, B2 in board order
//   flags (or "-"): u a button under a snake at the start; T goal under the goal snake's
//     tail; Z goal under the goal snake's head, its one button uncovered; E a Shrink egg
//     on water; P Grow eggs on buttons; Q buttons on water; A goal on water; H the
//     solution steps a head onto its own tail; w the solution moves a Water snake;
//     M terrain mirrored left to right; L long snakes; m the second snake is the first
//     one mirrored left to right (with M); O never played (only the board's invariants
//     count); S snakes stay as START lays them
#include <algorithm>
#include <chrono>
#include <fstream>
#include <cstdio>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

#include "main/board_check.hpp"
#include "main/board_text.hpp"
#include "quality.hpp"
#include "search.hpp"

using namespace quillmoor;
using game::EggType;
using game::Level;
using game::Snake;
using game::SnakeKind;
using util::Vec2;

namespace {

// Wall and water may share a cell, and WallWater stands for that overlap, so one value per cell
// holds the whole ground. Test it through is_wall and is_water, since comparing with Wall or Water
// alone misses the shared cells.
enum Ground { Floor, Wall, Water, WallWater };
enum Item { None, GrowEgg, ShrinkEgg };

struct Plan {
    std::string id, title, setting;
    int w = 0, h = 0;
    std::vector<std::string> snakes;
    // walls and water are totals that already include the wiw cells. With walls 5, water 6 and wiw
    // 2, a board has 2 WallWater, 3 plain Wall and 4 plain Water cells.
    int walls = 0, water = 0, wiw = 0, grow = 0, shrink = 0, buttons = 0;
    std::string flags;
    int min_moves = 0, min_eaten = 0;
    bool has(char f) const { return flags.find(f) != std::string::npos; }
};

// The editable form of a board: ground, item and button are parallel arrays of w * h entries
// indexed by at(). An item slot holds at most one egg, while buttons sit in an array of their own
// so that an egg and a button can share a cell. Snakes are found only through their routes, not
// through the arrays.
struct Design {
    int w = 0, h = 0;
    std::vector<Ground> ground;
    std::vector<Item> item;
    std::vector<bool> button;
    Vec2 goal;
    std::vector<Snake> snakes;
    // Does no range check, so c has to be inside the board; on a board 7 wide, (2, 3) gives 3 * 7
    // + 2 = 23.
    int at(Vec2 c) const { return c.y * w + c.x; }
    bool inside(Vec2 c) const { return c.x >= 0 && c.y >= 0 && c.x < w && c.y < h; }
};

std::mt19937_64 rng;
// Gives 0 to n - 1 and needs n > 0, since it takes a remainder by n. Every random choice here
// draws from the one rng, so adding or dropping a call shifts all the choices after it for a given
// seed.
int rnd(int n) { return static_cast<int>(rng() % static_cast<std::uint64_t>(n)); }

Vec2 random_cell(const Design& d) { return Vec2(rnd(d.w), rnd(d.h)); }

bool under_snake(const Design& d, Vec2 c) {
    for (const Snake& s : d.snakes) {
        if (std::find(s.route.begin(), s.route.end(), c) != s.route.end()) return true;
    }
    return false;
}

bool is_water(Ground g) { return g == Water || g == WallWater; }
bool is_wall(Ground g) { return g == Wall || g == WallWater; }

// Turns the arrays into the cell lists that the checks and the solver take. A WallWater cell goes
// into both walls and water, and a Grow egg on a button into both eggs and buttons. design_of goes
// the other way.
Level to_level(const Design& d, const Plan& p) {
    Level level;
    level.name = std::make_shared<const std::string>(p.title);
    level.width = static_cast<std::int8_t>(d.w);
    level.height = static_cast<std::int8_t>(d.h);
    for (int y = d.h - 1; y >= 0; --y) {
        for (int x = 0; x < d.w; ++x) {
            Vec2 c(x, y);
            int i = d.at(c);
            if (is_wall(d.ground[i])) level.walls.push_back(c);
            if (is_water(d.ground[i])) level.water.push_back(c);
            if (d.button[i]) level.buttons.push_back(c);
            if (d.item[i] == GrowEgg) level.eggs.push_back({EggType::Grow, c});
            if (d.item[i] == ShrinkEgg) level.eggs.push_back({EggType::Shrink, c});
        }
    }
    level.snakes = d.snakes;
    level.goal = d.goal;
    return level;
}

// Maps x to w - 1 - x, so on a board 7 wide x = 1 becomes 5. The order of the route is kept, so
// tail mirrors to tail and head to head. The kind is passed in because the two snakes of a pair
// may differ in it.
Snake mirrored(const Snake& s, int w, SnakeKind kind) {
    Snake out{{}, s.double_headed, kind};
    for (Vec2 c : s.route) out.route.push_back(Vec2(w - 1 - c.x, c.y));
    return out;
}

// A self-avoiding walk over cells the snake may stand on.
bool place_snake(Design& d, Snake& s, int length) {
    // Each attempt walks from a random tail towards the head. A dead end leaves the route short,
    // so the length test below fails and the next attempt begins at a new tail. s is written only
    // on success, and after 200 failures the caller has to give up this layout.
    for (int attempt = 0; attempt < 200; ++attempt) {
        std::vector<Vec2> route;
        auto free = [&](Vec2 c) {
            if (!d.inside(c)) return false;
            Ground g = d.ground[d.at(c)];
            // Only Boring snakes are kept off water here. A button does not block a cell, which is
            // how a snake can come to lie on one.
            if (is_wall(g) || (s.kind == SnakeKind::Boring && is_water(g))) return false;
            if (d.item[d.at(c)] != None) return false;
            if (std::find(route.begin(), route.end(), c) != route.end()) return false;
            return !under_snake(d, c);
        };
        Vec2 tail = random_cell(d);
        if (!free(tail)) continue;
        route.push_back(tail);
        while (static_cast<int>(route.size()) < length) {
            std::vector<Vec2> options;
            for (Vec2 step : game::STEPS) {
                if (free(route.back() + step)) options.push_back(route.back() + step);
            }
            if (options.empty()) break;
            route.push_back(options[static_cast<std::size_t>(rnd(static_cast<int>(options.size())))]);
        }
        if (static_cast<int>(route.size()) == length) {
            s.route = route;
            return true;
        }
    }
    return false;
}

int max_length(const Plan& p) {
    // For an 8 by 6 board with 6 walls, 6 water and 2 snakes, area is 36: the usual limit is 36 /
    // 4 = 9 and with L it is 72 / 6 = 12. The lower clamp of 2 keeps rnd(max_length(p) - 1) in the
    // callers from getting 0.
    int area = p.w * p.h - p.walls - p.water;
    int snakes = static_cast<int>(p.snakes.size());
    // Long snakes crowd the board: fewer free cells, longer detours.
    if (p.has('L')) return std::clamp(area * 2 / (3 * snakes), 2, 16);
    return std::clamp(area / (snakes + 2), 2, 12);
}

// What the catalogue holds every board to and every constraint of the plan.
bool valid(const Design& d, const Plan& p) {
    int n = d.w * d.h;
    // The generators place things loosely and count on this function to reject what went wrong, so
    // a new rule for boards belongs here first. The cheap counts come before the Level is built.
    int walls = 0, water = 0, wiw = 0, grow = 0, shrink = 0, buttons = 0;
    int eggs_on_water = 0;
    bool egg_on_water = false, grow_on_button = false, button_on_water = false, button_under = false;
    for (int i = 0; i < n; ++i) {
        Vec2 c(i % d.w, i / d.w);
        walls += is_wall(d.ground[i]);
        water += is_water(d.ground[i]);
        wiw += d.ground[i] == WallWater;
        grow += d.item[i] == GrowEgg;
        shrink += d.item[i] == ShrinkEgg;
        buttons += d.button[i];
        if (d.item[i] != None) {
            if (is_water(d.ground[i])) {
                // The flags work in both directions: an egg on water without E fails here, and E
                // without such an egg fails at the comparison after the loop. P and Q are handled
                // the same way.
                if (d.item[i] != ShrinkEgg || !p.has('E')) return false;
                egg_on_water = true;
                ++eggs_on_water;
            }
            if (d.button[i]) {
                if (d.item[i] != GrowEgg || !p.has('P')) return false;
                grow_on_button = true;
            }
        }
        if (d.button[i]) {
            if (is_water(d.ground[i])) {
                if (!p.has('Q')) return false;
                button_on_water = true;
            }
            if (under_snake(d, c)) button_under = true;
        }
    }
    if (walls != p.walls || water != p.water || wiw != p.wiw || grow != p.grow || shrink != p.shrink ||
        buttons != p.buttons)
        return false;
    if (eggs_on_water > 1) return false;
    if (egg_on_water != p.has('E') || grow_on_button != p.has('P') || button_on_water != p.has('Q')) return false;
    if (button_under != p.has('u')) return false;
    Level level = to_level(d, p);
    // Has to come before the tests below: they index the ground by the goal cell and dereference
    // goal_snake without checking either.
    if (shell::board_fault(level)) return false;
    if (is_water(d.ground[d.at(d.goal)]) != p.has('A')) return false;
    const Snake* goal_snake = nullptr;
    for (const Snake& s : d.snakes) {
        if (s.kind == SnakeKind::Goal) goal_snake = &s;
    }
    // The front of a route is the tail and the back is the head. Without T or Z the goal must not
    // be under that end, so a plan that lacks the flag rejects such a board.
    if ((goal_snake->route.front() == d.goal) != p.has('T')) return false;
    if ((goal_snake->route.back() == d.goal) != p.has('Z')) return false;
    if (p.has('m') && !(d.snakes[1] == mirrored(d.snakes[0], d.w, d.snakes[1].kind))) return false;
    // Only the ground has to be symmetric; eggs, buttons, snakes and the goal may differ between
    // the two halves.
    if (p.has('M')) {
        for (int i = 0; i < n; ++i) {
            int x = i % d.w, y = i / d.w;
            int j = y * d.w + (d.w - 1 - x);
            if (d.ground[i] != d.ground[j]) return false;
        }
    }
    if (level.won() || level.stuck()) return false;
    return true;
}

Design random_design(const Plan& p) {
    for (;;) {
        Design d;
        d.w = p.w;
        d.h = p.h;
        int n = d.w * d.h;
        d.ground.assign(static_cast<std::size_t>(n), Floor);
        d.item.assign(static_cast<std::size_t>(n), None);
        d.button.assign(static_cast<std::size_t>(n), false);
        // Turns count random cells of one ground into another. Failed picks also count as tries,
        // so a board with too few matching cells ends the loop with a shortfall, which valid
        // rejects.
        auto put = [&](Ground from, Ground to, int count) {
            int tries = 0;
            for (int k = 0; k < count && tries < 10000; ++tries) {
                Vec2 c = random_cell(d);
                int i = d.at(c);
                int j = c.y * d.w + (d.w - 1 - c.x);
                if (d.ground[i] != from) continue;
                d.ground[i] = to;
                ++k;
                // A cell and its mirror image count as two, and only the middle column of an odd
                // width adds one. With count 3 and no middle cell drawn, k goes 0, 2, 4 and one
                // cell too many is laid; valid then turns the board down and the outer loop starts
                // afresh.
                if (p.has('M') && j != i) {
                    d.ground[j] = to;
                    ++k;
                }
            }
        };
        // The shared cells are laid first and taken off both totals, because the later calls only
        // replace Floor and would never make a WallWater cell.
        put(Floor, WallWater, p.wiw);
        put(Floor, Water, p.water - p.wiw);
        put(Floor, Wall, p.walls - p.wiw);
        d.snakes.clear();
        bool ok = true;
        for (const std::string& kind : p.snakes) {
            Snake s;
            s.kind = kind[0] == 'G' ? SnakeKind::Goal : kind[0] == 'W' ? SnakeKind::Water : SnakeKind::Boring;
            s.double_headed = kind.size() > 1;
            // Lengths run from 2 to max_length(p), both included.
            int length = 2 + rnd(max_length(p) - 1);
            if (p.has('m') && d.snakes.size() == 1) {
                // The mirror image is taken as it falls, without the free-cell test that
                // place_snake makes; whether it fits is left to valid.
                s = mirrored(d.snakes[0], d.w, s.kind);
            } else if (!place_snake(d, s, length)) {
                ok = false;
                break;
            }
            d.snakes.push_back(s);
        }
        if (!ok) continue;
        // Runs after the snakes are laid, since eggs must avoid their cells. Shrink eggs may be
        // dropped on a button or several on water; those boards fail in valid.
        auto place_item = [&](Item what, int count) {
            for (int k = 0, tries = 0; k < count && tries < 10000; ++tries) {
                Vec2 c = random_cell(d);
                int i = d.at(c);
                if (d.item[i] != None || is_wall(d.ground[i]) || under_snake(d, c)) continue;
                if (is_water(d.ground[i]) && !(what == ShrinkEgg && p.has('E'))) continue;
                d.item[i] = what;
                ++k;
            }
        };
        // Buttons first, so that Grow eggs may land on them where the plan wants that.
        for (int k = 0, tries = 0; k < p.buttons && tries < 10000; ++tries) {
            Vec2 c = random_cell(d);
            int i = d.at(c);
            if (d.button[i] || is_wall(d.ground[i]) || (is_water(d.ground[i]) && !p.has('Q'))) continue;
            d.button[i] = true;
            ++k;
        }
        place_item(GrowEgg, p.grow);
        place_item(ShrinkEgg, p.shrink);
        const Snake& gs = *std::find_if(d.snakes.begin(), d.snakes.end(),
                                        [](const Snake& s) { return s.kind == SnakeKind::Goal; });
        if (p.has('T')) {
            d.goal = gs.route.front();
        } else if (p.has('Z')) {
            d.goal = gs.route.back();
        } else {
            d.goal = random_cell(d);
        }
        if (valid(d, p)) return d;
    }
}

// Returns a valid neighbour of a valid design. Each round starts from a fresh copy, so a rejected
// or half-made change leaves no trace. The result can equal the input, for example when i and j
// are the same cell.
Design mutate(const Design& from, const Plan& p) {
    for (;;) {
        Design d = from;
        // Out of ten rolls, three change the ground, three a snake, two an egg or button and two
        // the goal. With S the three snake rolls fall through to the egg and button branch, which
        // then gets five.
        int what = rnd(10);
        int n = d.w * d.h;
        if (what < 3) {
            // Swap the ground of two cells (and their mirror images).
            int i = rnd(n), j = rnd(n);
            std::swap(d.ground[i], d.ground[j]);
            // Copying the swapped cells to their mirrors can change the totals. On a board 5 wide,
            // swapping a wall in the middle column with floor at x = 0 puts walls at x = 0 and x =
            // 4, two for one, and valid rejects it.
            if (p.has('M')) {
                auto mirror = [&](int k) { return (k / d.w) * d.w + (d.w - 1 - k % d.w); };
                d.ground[mirror(i)] = d.ground[i];
                d.ground[mirror(j)] = d.ground[j];
            }
        } else if (what < 6 && !p.has('S')) {
            // Re-lay one snake, or grow or trim it at one end.
            std::size_t k = p.has('m') ? 0 : static_cast<std::size_t>(rnd(static_cast<int>(d.snakes.size())));
            Snake& s = d.snakes[k];
            int how = rnd(3);
            if (how == 0) {
                Snake moved = s;
                // The old route is cleared first because place_snake treats the cells of every
                // snake in d as taken, this one's included. moved keeps the kind and
                // double_headed.
                s.route.clear();
                if (!place_snake(d, moved, 2 + rnd(max_length(p) - 1))) continue;
                // The goal does not follow the snake. With T or Z, a re-laid goal snake passes
                // valid only if its tail or head is on the same goal cell again.
                s = moved;
            } else if (how == 1 && s.route.size() > 2) {
                // Trimming needs more than 2 cells; a snake of length 2 that rolls it goes to the
                // growing branch instead, so no route drops below 2.
                if (rnd(2)) s.route.erase(s.route.begin()); else s.route.pop_back();
            } else {
                // The end that c is next to and the end it is added to are drawn separately, so
                // they may not match. For the route (1,1) (2,1) (3,1), c = (4,1) put in at the
                // front is not adjacent to (1,1), and the round is retried.
                Vec2 c = (rnd(2) ? s.route.front() : s.route.back()) + game::STEPS[rnd(4)];
                if (rnd(2)) s.route.insert(s.route.begin(), c); else s.route.push_back(c);
                if (!s.route.front().adjacent(s.route[1]) ||
                    !s.route.back().adjacent(s.route[s.route.size() - 2]))
                    continue;
            }
            if (p.has('m')) d.snakes[1] = mirrored(d.snakes[0], d.w, d.snakes[1].kind);
        } else if (what < 8) {
            // Move an egg or a button.
            int i = rnd(n), j = rnd(n);
            if (rnd(2)) std::swap(d.item[i], d.item[j]); else {
                // Swapped by hand because vector<bool> hands out proxy objects rather than bool
                // references, which std::swap does not portably accept.
                bool bi = d.button[i];
                d.button[i] = d.button[j];
                d.button[j] = bi;
            }
        } else {
            d.goal = random_cell(d);
            const Snake& gs = *std::find_if(d.snakes.begin(), d.snakes.end(),
                                            [](const Snake& s) { return s.kind == SnakeKind::Goal; });
            // T and Z tie the goal to an end of the snake, so the random cell drawn above is
            // overridden.
            if (p.has('T')) d.goal = gs.route.front();
            if (p.has('Z')) d.goal = gs.route.back();
        }
        if (valid(d, p)) return d;
    }
}

Design design_of(const Level& level) {
    Design d;
    d.w = level.width;
    d.h = level.height;
    std::size_t n = static_cast<std::size_t>(d.w * d.h);
    d.ground.assign(n, Floor);
    d.item.assign(n, None);
    d.button.assign(n, false);
    for (Vec2 c : level.walls) d.ground[d.at(c)] = Wall;
    // Walls have to be set before this loop: it looks for Wall to make WallWater, and a later wall
    // loop would overwrite the water.
    for (Vec2 c : level.water) d.ground[d.at(c)] = d.ground[d.at(c)] == Wall ? WallWater : Water;
    for (Vec2 c : level.buttons) d.button[d.at(c)] = true;
    for (const game::Egg& e : level.eggs) d.item[d.at(e.cell)] = e.type == EggType::Grow ? GrowEgg : ShrinkEgg;
    d.goal = level.goal;
    d.snakes = level.snakes;
    return d;
}

Design read_start(const std::string& path, const Plan& p) {
    std::ifstream in(path);
    std::vector<std::string> rows, snakes;
    bool in_snakes = false;
    for (std::string line; std::getline(in, line);) {
        // The first blank line switches from rows to snakes for good; further blank lines are
        // skipped.
        if (line.empty()) {
            in_snakes = true;
            continue;
        }
        (in_snakes ? snakes : rows).push_back(line);
    }
    // The setting given here does not reach the output: design_of drops it and print takes the
    // plan's own.
    shell::BoardText text{p.title, game::Setting::Desert, {}, {}};
    for (const std::string& r : rows) text.rows.push_back(r);
    for (const std::string& s : snakes) text.snakes.push_back(s);
    Level level = shell::parse_board(text);
    if (auto fault = shell::board_fault(level)) {
        std::cerr << path << ": " << *fault << "\n";
        std::exit(2);
    }
    return design_of(level);
}

struct Score {
    // -1 means no usable score, either because no solution was found within the budget or because
    // the one found skips a feature of the plan. 0 stands for a plan with O, or for a START board
    // that main takes only as a place to climb from.
    int moves = -1;
    bool proved = false;
    std::vector<solver::Move> solution;
};

// What the solution does on its way: the features it uses.
bool uses_features(const Level& start, const std::vector<solver::Move>& moves, const Plan& p) {
    // Replays the solution from the start and notes each feature as the moving head meets it, then
    // compares that with what the plan contains.
    bool grow = false, shrink = false, water = false, button = false, back = false, own_tail = false;
    bool swimmer = false;
    int eaten = 0;
    Level level = start;
    for (const solver::Move& m : moves) {
        const Snake& s = level.snakes[m.snake];
        Vec2 end = s.end(m.back_head);
        Vec2 target = end + game::STEPS[m.dir];
        // The egg is looked up under the head before the step, so it counts as eaten when the head
        // moves off it. Water and buttons are looked up in the cell stepped into, so cells covered
        // at the start do not count by themselves.
        auto egg = level.egg_at(end);
        if (egg == EggType::Grow) grow = true;
        if (egg == EggType::Shrink) shrink = true;
        if (egg) ++eaten;
        if (level.is_water(target)) water = true;
        if (level.is_button(target)) button = true;
        if (target == s.far_end(m.back_head)) own_tail = true;
        back = back || m.back_head;
        swimmer = swimmer || s.kind == SnakeKind::Water;
        // Has to stay last in the loop, since s refers into the level that is replaced here. The
        // result is dereferenced unchecked, so moves must be a solution of this very start board.
        level = *solver::apply(level, m);
    }
    if (p.grow && !grow) return false;
    if (p.shrink && !shrink) return false;
    if (p.water && !water) return false;
    if (p.buttons && !button) return false;
    bool dh = std::any_of(p.snakes.begin(), p.snakes.end(), [](const std::string& k) { return k.size() > 1; });
    if (dh && !back) return false;
    if (p.has('H') && !own_tail) return false;
    if (p.has('w') && !swimmer) return false;
    return eaten >= p.min_eaten;
}

Score evaluate(const Design& d, const Plan& p, std::size_t budget) {
    Score score;
    // Scoring 0 without a search is enough for main to keep the first valid board, as 0 beats the
    // initial -1; the climb is skipped for such plans.
    if (p.has('O')) {
        score.moves = 0;
        return score;
    }
    Level level = to_level(d, p);
    solver::Result r = solver::breadth_first(level, budget);
    if (!r.solved) return score;
    if (!uses_features(level, r.moves, p)) return score;
    score.moves = static_cast<int>(r.moves.size());
    score.proved = true;
    score.solution = r.moves;
    return score;
}

// Every feature of the board is needed: taking it away changes the best solution.
bool features_needed(const Design& d, const Plan& p, const Score& score, std::size_t budget) {
    if (p.has('O') || score.moves < 0) return true;
    return solver::features_needed(to_level(d, p), {solver::Optimum::Kind::Exact, score.moves}, budget);
}

void print(const Design& d, const Plan& p, const Score& score) {
    // A design that is valid holds nothing the text form cannot say.
    std::optional<shell::BoardLines> lines = shell::write_board(to_level(d, p));
    if (!lines) {
        std::cerr << "board of " << p.id << " cannot be written as text\n";
        std::exit(1);
    }
    auto quoted = [](const std::vector<std::string>& texts) {
        std::string out;
        for (std::size_t k = 0; k < texts.size(); ++k) out += (k ? ", \"" : "\"") + texts[k] + '"';
        return out;
    };
    std::cout << "        {\"" << p.id << "\", {\"" << p.title << "\", " << "Setting::" << p.setting << ",\n";
    std::cout << "            {" << quoted(lines->rows) << "},\n";
    std::cout << "            {" << quoted(lines->snakes) << "}}},\n";
    std::cout << "SOLUTION " << p.id << ' ' << score.moves << (score.proved ? " proved" : "") << " : "
              << solver::format_moves(score.solution) << "\n";
}

Plan parse_plan(const std::string& line) {
    Plan p;
    std::size_t bar = line.find('|');
    // Fields are split at white space, so none may be left empty: without the "-" for no flags,
    // min_moves would be read as the flags.
    std::istringstream in(line.substr(0, bar));
    std::string snakes;
    in >> p.id >> p.w >> p.h >> p.setting >> snakes >> p.walls >> p.water >> p.wiw >> p.grow >> p.shrink >>
        p.buttons >> p.flags >> p.min_moves >> p.min_eaten;
    std::stringstream ss(snakes);
    for (std::string k; std::getline(ss, k, ',');) p.snakes.push_back(k);
    // Skips the bar and the one space after it. Only the first bar separates, so a title may
    // contain another.
    p.title = line.substr(bar + 2);
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: board_search PLAN_LINE SECONDS SEED\n";
        return 2;
    }
    Plan p = parse_plan(argv[1]);
    double seconds = std::stod(argv[2]);
    rng.seed(std::stoull(argv[3]));
    auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // Long solutions on wide boards take millions of states to prove.
    std::size_t budget = p.min_moves < 25 ? 150000 : p.w * p.h > 40 ? 3000000 : 400000;

    Design best;
    Score best_score;
    if (argc >= 5) {
        best = read_start(argv[4], p);
        if (!valid(best, p)) {
            std::cout << "START INVALID " << p.id << "\n";
            return 1;
        }
        best_score = evaluate(best, p, budget);
        // A START board that is valid but scores badly is still kept: 0 skips the restarts below,
        // and any neighbour with a usable score can then replace it.
        if (best_score.moves < 0 || !features_needed(best, p, best_score, budget)) best_score.moves = 0;
    }
    // Restarts until some board scores, then climb.
    while (best_score.moves < 0 && elapsed() < seconds) {
        Design d = random_design(p);
        Score s = evaluate(d, p, budget);
        if (s.moves > best_score.moves && features_needed(d, p, s, budget)) {
            best = d;
            best_score = s;
        }
    }
    if (best_score.moves < 0) {
        std::cout << "FAILED " << p.id << "\n";
        return 1;
    }
    // The climb moves current, which may drift sideways or down, while best only ever improves and
    // is what gets printed.
    Design current = best;
    Score current_score = best_score;
    // The climb ends early four moves past the plan's minimum, so min_moves 20 stops at 24. The
    // minimum is a goal, not a filter: when time runs out, a shorter best is printed all the same.
    int target = p.min_moves + 4;
    while (!p.has('O') && elapsed() < seconds && best_score.moves < target) {
        Design d = mutate(current, p);
        Score s = evaluate(d, p, budget);
        // Now and then a step one move down, so that the climb can leave a plateau.
        bool step_down = s.moves == current_score.moves - 1 && rnd(20) == 0;
        // Equal scores are accepted so that the climb can cross a plateau. The s.moves >= 0 test
        // matters when current is at 0, where a step down would admit an unsolved board at -1.
        // features_needed comes last because it runs the solver again.
        if ((s.moves >= current_score.moves || step_down) && s.moves >= 0 && features_needed(d, p, s, budget)) {
            current = d;
            current_score = s;
            if (s.moves > best_score.moves) {
                best = d;
                best_score = s;
            }
        }
    }
    print(best, p, best_score);
    return 0;
}
