/*
 * Judges a board by comparing optima: its own against those of copies with one feature removed,
 * and against those of boards near it on the map. Search results are first reduced to an exact
 * count, a proof that no solution exists, or a lower bound, and the comparisons treat a bound as
 * proof only where it is high enough. `rule_breaks` works from figures gathered beforehand,
 * whereas `features_needed` runs the searches itself. Map distances are measured from the first
 * entry of `MAP_TABLE`, so the order of that table matters.
 */
#include "quality.hpp"

#include <algorithm>
#include <deque>
#include <optional>
#include <string_view>

#include "overworld/map.hpp"

namespace quillmoor::solver {

using game::EggType;
using game::Level;
using game::Snake;
using game::SnakeKind;
using overworld::MAP_TABLE;
using overworld::MapEntry;
using util::Vec2;

namespace {

// Null for an id that is not on the map; the callers turn that into distance 0 or an empty list.
const MapEntry* point_of(std::string_view id) {
    for (const MapEntry& p : MAP_TABLE) {
        if (p.name == id) return &p;
    }
    return nullptr;
}

// Whether the eggs save moves. A lower bound proves it only when it lies above the optimum with
// eggs: against 27, `>=28` is enough and `>=27` is not.
bool worth_more(Optimum without, Optimum with) {
    switch (without.kind) {
        case Optimum::Kind::Unsolvable: return true;
        case Optimum::Kind::Exact: return without.moves > with.moves;
        case Optimum::Kind::AtLeast: return without.moves > with.moves;
    }
    return false;
}

// A lower estimate of a board's difficulty: its optimum, or what the search proved of it.
int moves_of(Optimum optimum) { return optimum.kind == Optimum::Kind::Unsolvable ? 0 : optimum.moves; }

// Takes a copy because it sorts, and needs at least one value, which the caller checks. An even
// count averages the middle two: 20, 23, 24, 30 gives 23.5.
double median(std::vector<int> values) {
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

}  // namespace

std::string format_optimum(Optimum optimum) {
    switch (optimum.kind) {
        case Optimum::Kind::Exact: return std::to_string(optimum.moves);
        case Optimum::Kind::Unsolvable: return "x";
        case Optimum::Kind::AtLeast: return ">=" + std::to_string(optimum.moves);
    }
    return "?";
}

// Accepts digits alone after the optional `>=`, so signs and spaces are refused. `out` is left
// untouched when the answer is false.
bool parse_optimum(const std::string& text, Optimum& out) {
    if (text == "x") {
        out = {Optimum::Kind::Unsolvable, 0};
        return true;
    }
    bool at_least = text.rfind(">=", 0) == 0;
    std::string digits = at_least ? text.substr(2) : text;
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    out = {at_least ? Optimum::Kind::AtLeast : Optimum::Kind::Exact, std::stoi(digits)};
    return true;
}

// Only features the board has give a variant, so a plain board gives none. The names are stored in
// the table, and `feature_break` looks for "grow" and "shrink" among them.
std::vector<Variant> variants(const Level& level) {
    std::vector<Variant> out;
    for (EggType type : {EggType::Grow, EggType::Shrink}) {
        Level v = level;
        std::erase_if(v.eggs, [&](const game::Egg& e) { return e.type == type; });
        if (v.eggs.size() != level.eggs.size()) out.push_back({type == EggType::Grow ? "grow" : "shrink", v});
    }
    if (!level.water.empty()) {
        Level v = level;
        for (Vec2 cell : level.water) {
            if (!v.is_wall(cell)) v.walls.push_back(cell);
        }
        v.water.clear();
        out.push_back({"water", v});
    }
    {
        Level v = level;
        for (Snake& snake : v.snakes) {
            if (snake.kind == SnakeKind::Water) snake.kind = SnakeKind::Boring;
        }
        // An unchanged copy means that no snake could swim, and then there is nothing to compare.
        if (!(v == level)) out.push_back({"swimmers", v});
    }
    if (!level.buttons.empty()) {
        Level v = level;
        v.buttons.clear();
        out.push_back({"buttons", v});
    }
    for (std::size_t i = 0; i < level.snakes.size(); ++i) {
        if (!level.snakes[i].double_headed) continue;
        Level head = level;
        head.snakes[i].double_headed = false;
        out.push_back({"head" + std::to_string(i), head});
        // Made from `head`, so the snake is already single-headed. Reversing the route swaps its
        // ends: cells A B C become C B A, and the head is where the back head was.
        Level back = head;
        std::reverse(back.snakes[i].route.begin(), back.snakes[i].route.end());
        out.push_back({"back" + std::to_string(i), back});
    }
    return out;
}

bool eating_can_pay(const Level& level) {
    // Without these, a snake that does not grow stands on a part of the cells it would
    // stand on grown, so every solution works as well without the eggs.
    bool shrink = std::any_of(level.eggs.begin(), level.eggs.end(), [](const game::Egg& e) { return e.type == EggType::Shrink; });
    bool second_head = std::any_of(level.snakes.begin(), level.snakes.end(), [](const Snake& s) { return s.double_headed; });
    return shrink || second_head || !level.buttons.empty();
}

// Matches whole titles, so retitling one of these boards puts its eggs under the ordinary rule of
// `feature_break`.
bool eating_board(const Level& level) {
    const std::string& title = level.title();
    return title == "All You Can Eat" || title == "Omelette" || title == "Om Nom Nom";
}

const std::map<std::string, int>& map_distances() {
    // Breadth-first over the map, done once and kept. `out` also marks the points already seen, so
    // the first distance given to a point is its shortest. A point that cannot be reached gets no
    // entry.
    static const std::map<std::string, int> distances = [] {
        std::map<std::string, int> out;
        std::deque<const MapEntry*> open{&MAP_TABLE[0]};
        out[std::string(MAP_TABLE[0].name)] = 0;
        while (!open.empty()) {
            const MapEntry* at = open.front();
            open.pop_front();
            for (const MapEntry& p : MAP_TABLE) {
                if (!p.loc.adjacent(at->loc) || out.count(std::string(p.name))) continue;
                out[std::string(p.name)] = out[std::string(at->name)] + 1;
                open.push_back(&p);
            }
        }
        return out;
    }();
    return distances;
}

int cell_distance(const std::string& id) {
    const MapEntry* at = point_of(id);
    return at ? (at->loc - MAP_TABLE[0].loc).length() : 0;
}

std::vector<std::string> map_neighbours(const std::string& id) {
    std::vector<std::string> out;
    const MapEntry* at = point_of(id);
    if (!at) return out;
    for (const MapEntry& p : MAP_TABLE) {
        if (p.loc.adjacent(at->loc)) out.emplace_back(p.name);
    }
    return out;
}

// Empty when the feature earns its place. With an optimum of 27, a variant at 25, `>=28` or `x`
// passes, 27 changes nothing, and `>=25` leaves open whether it would also be 27. For eggs on an
// eating board where eating can pay, 25 is a break too, since leaving them would be shorter.
std::optional<std::string> feature_break(const std::string& name, Optimum without, Optimum with, const Level& level) {
    bool eggs = name == "grow" || name == "shrink";
    if (eggs && eating_board(level) && eating_can_pay(level)) {
        if (worth_more(without, with)) return std::nullopt;
        return "its eggs are not worth eating (" + format_optimum(without) + " moves without " + name + " eggs)";
    }
    if (without == with) return "without " + name + " it is still " + format_optimum(with) + " moves";
    if (without.kind == Optimum::Kind::AtLeast && without.moves <= with.moves) {
        return "without " + name + " the search gave up at " + format_optimum(without);
    }
    return std::nullopt;
}

// Stops at the first feature that fails, which spares the comparison of the rest. A board without
// features passes.
bool features_needed(const Level& level, Optimum optimum, std::size_t budget) {
    for (const Variant& v : variants(level)) {
        if (feature_break(v.name, optimum_of(breadth_first(v.level, budget)), optimum, level)) return false;
    }
    return true;
}

// An unsolved result counts as unsolvable only when the search proved it; one that gave up keeps
// its bound, so a bound of 40 becomes `>=40`.
Optimum optimum_of(const Result& r) {
    if (r.solved) return {Optimum::Kind::Exact, static_cast<int>(r.moves.size())};
    if (r.optimal) return {Optimum::Kind::Unsolvable, 0};
    return {Optimum::Kind::AtLeast, static_cast<int>(r.bound)};
}

MapStanding standing(const std::string& id, const std::vector<Figures>& all) {
    MapStanding out;
    // How deep a board lies: in steps along the map from the first point, and in cells
    // as the crow flies (the map has few detours, but both are held to).
    for (bool by_steps : {true, false}) {
        auto depth = [&](const std::string& of) { return by_steps ? map_distances().at(of) : cell_distance(of); };
        std::vector<int> around;
        for (const Figures& f : all) {
            // The board itself is not left out: when designed and exactly solved, it counts
            // towards its own medians. A board at depth 5 is compared with depths 4 to 6.
            if (f.designed && f.optimum.kind == Optimum::Kind::Exact && std::abs(depth(f.id) - depth(id)) <= 1) {
                around.push_back(f.optimum.moves);
            }
        }
        (by_steps ? out.median_by_steps : out.median_by_cells) = around.empty() ? 0 : median(around);
    }
    // Against the designed neighbours where there are any: a given board beside it (the
    // tutorial, the finale) says little about how hard the map is there.
    std::vector<int> every;
    // `every` collects all neighbours that have figures, as the fallback when none of them is
    // designed.
    for (const std::string& n : map_neighbours(id)) {
        auto found = std::find_if(all.begin(), all.end(), [&](const Figures& f) { return f.id == n; });
        if (found == all.end()) continue;
        every.push_back(moves_of(found->optimum));
        if (found->designed) out.neighbours.push_back(every.back());
    }
    out.designed_neighbours = !out.neighbours.empty();
    if (!out.designed_neighbours) out.neighbours = every;
    return out;
}

// Right only for whole and half values of zero or more, which is what `median` gives for move
// counts.
std::string moves_text(double moves) {
    std::string text = std::to_string(static_cast<int>(moves));
    return moves == static_cast<int>(moves) ? text : text + ".5";
}

std::vector<std::string> rule_breaks(const Figures& board, const std::vector<Figures>& all, const Level& level) {
    std::vector<std::string> out;
    if (!board.designed) return out;
    // All the rules below compare against an exact optimum, so a bound or an unsolvable board ends
    // here with a single line.
    if (board.optimum.kind != Optimum::Kind::Exact) {
        out.push_back("its best solution is not known");
        return out;
    }
    int best = board.optimum.moves;
    for (const auto& [name, without] : board.without) {
        if (auto why = feature_break(name, without, board.optimum, level)) out.push_back(*why);
    }

    MapStanding map = standing(board.id, all);
    for (bool by_steps : {true, false}) {
        double m = by_steps ? map.median_by_steps : map.median_by_cells;
        // Ten below already breaks the rule: with a median of 33, 23 moves fail and 24 pass. A
        // median of 0, meaning no boards to compare, can never trigger it.
        if (best <= m - 10) {
            out.push_back(std::to_string(best) + " moves, 10 or more below the median " + moves_text(m) +
                          " of the designed boards within one " + (by_steps ? "step" : "cell") + " of its depth");
        }
    }
    const std::vector<int>& n = map.neighbours;
    // One neighbour less than ten moves harder is enough to pass. An unsolvable neighbour counts
    // as 0 moves and so also prevents this break.
    if (!n.empty() && std::all_of(n.begin(), n.end(), [&](int moves) { return best <= moves - 10; })) {
        out.push_back(std::to_string(best) + " moves, 10 or more below every " +
                      (map.designed_neighbours ? "designed " : "") + "map neighbour");
    }
    return out;
}

// FNV-1a over the low byte of each value. The order of feeding is part of the result, so changing
// it, or reordering a board's walls or snakes, makes stored rows stale. The title is not fed,
// since no stored figure depends on it.
std::uint64_t board_hash(const Level& level) {
    std::uint64_t h = 14695981039346656037ull;
    auto feed = [&](int value) {
        h ^= static_cast<std::uint8_t>(value);
        h *= 1099511628211ull;
    };
    auto cells = [&](const std::vector<Vec2>& list) {
        // The size goes first so that lists cannot run together: a cell moved from the end of the
        // walls to the start of the water still changes the hash.
        feed(static_cast<int>(list.size()));
        for (Vec2 c : list) {
            feed(c.x);
            feed(c.y);
        }
    };
    feed(level.width);
    feed(level.height);
    cells(level.walls);
    cells(level.water);
    cells(level.buttons);
    feed(static_cast<int>(level.eggs.size()));
    for (const game::Egg& e : level.eggs) {
        feed(static_cast<int>(e.type));
        feed(e.cell.x);
        feed(e.cell.y);
    }
    feed(level.goal.x);
    feed(level.goal.y);
    feed(static_cast<int>(level.snakes.size()));
    for (const Snake& s : level.snakes) {
        feed(static_cast<int>(s.kind));
        feed(s.double_headed);
        cells(s.route);
    }
    return h;
}

}  // namespace quillmoor::solver
