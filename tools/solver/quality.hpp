#pragma once
// What makes a map board a good board, measured with the search: every feature of a board
// changes its best solution when it is taken away, and a board is not much easier than
// the boards around it on the map.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/level.hpp"
#include "search.hpp"

namespace quillmoor::solver {

// The best number of moves of a board as far as the search got.
struct Optimum {
    enum class Kind { Exact, Unsolvable, AtLeast };
    Kind kind = Kind::Exact;
    int moves = 0;  // Exact: the optimum; AtLeast: every solution has this many moves or more
    friend bool operator==(const Optimum&, const Optimum&) = default;
};

// What a search found.
Optimum optimum_of(const Result& result);

// "27", "x" (unsolvable) or ">=40"; `parse_optimum` reads the same forms.
std::string format_optimum(Optimum optimum);
bool parse_optimum(const std::string& text, Optimum& out);

// A board with one of its features taken away.
struct Variant {
    // "grow", "shrink", "water", "swimmers", "buttons", "head1" (snake 1 keeps only its
    // head), "back1" (snake 1 keeps only its back head, which becomes its head)
    std::string name;
    game::Level level;
};

// Every feature of `level` taken away in turn: eggs of each kind removed, water turned to
// wall, Water snakes unable to swim, buttons (and with them the lock of the goal) removed,
// each double-headed snake left with only its head or only its back head.
std::vector<Variant> variants(const game::Level& level);

// Boards whose title promises eating: their eggs must be worth eating.
bool eating_board(const game::Level& level);

// Why taking feature `name` away does not change the board as it should, if it does not:
// `without` must differ from `with`, and on an eating board its eggs must make it shorter.
std::optional<std::string> feature_break(const std::string& name, Optimum without, Optimum with,
                                         const game::Level& level);
// Whether every feature of `level`, whose optimum is `optimum`, is needed, each variant
// searched breadth-first up to `budget` states.
bool features_needed(const game::Level& level, Optimum optimum, std::size_t budget);

// Whether eating can ever shorten a solution of `level`: only with Shrink eggs, a second
// head or buttons (that a grown snake or an egg may hold down). On a board with none of
// them an eating board's eggs can only be laid in the way, and are held to that.
bool eating_can_pay(const game::Level& level);

// What the check knows of one map board.
struct Figures {
    std::string id;
    bool designed = false;  // given boards are kept as they are and never fail the check
    Optimum optimum;
    std::vector<std::pair<std::string, Optimum>> without;  // per variant name
};

// Steps from the first map point ("38") to each map point, through orthogonal neighbours.
const std::map<std::string, int>& map_distances();
// Cells from the first map point to point `id`, as the crow flies (|dx| + |dy|).
int cell_distance(const std::string& id);
// The map points orthogonally next to point `id`.
std::vector<std::string> map_neighbours(const std::string& id);

// How a board stands against the designed boards around it on the map.
struct MapStanding {
    // Medians of the designed boards whose depth is within one of the board's, in steps
    // along the map and in cells; 0 when there are none.
    double median_by_steps = 0;
    double median_by_cells = 0;
    // Optima (or what was proved of them) of its designed neighbours, or of all its
    // neighbours when none is designed.
    std::vector<int> neighbours;
    bool designed_neighbours = false;
};
MapStanding standing(const std::string& id, const std::vector<Figures>& all);

// A median of moves: "23" or "23.5".
std::string moves_text(double moves);

// The rules a designed board breaks, as lines for a person (none when it is sound). The
// difficulty rules compare against `all`, the figures of every map board.
std::vector<std::string> rule_breaks(const Figures& board, const std::vector<Figures>& all,
                                     const game::Level& level);

// A hash of everything the search reads of a board, so stored figures are recomputed
// when the board changes.
std::uint64_t board_hash(const game::Level& level);

}  // namespace quillmoor::solver
