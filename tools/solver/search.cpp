/*
 * Searches the boards reachable by legal moves for a win, and turns the move lists found into text
 * and back. The searches share one scheme: a board is packed into a key by Codec, a hash map of
 * keys drops boards already met, and a list of nodes records which move led from which earlier
 * board. Boards are unpacked again only when they are expanded, and the winning path is read back
 * through the parents. solve tries the exact search first and falls back on the guided one;
 * shorten applies the same scheme from points along a known solution, and replay checks a solution
 * given as text.
 */
#include "search.hpp"

#include "codec.hpp"
#include "expand.hpp"

#include <algorithm>
#include <deque>
#include <functional>
#include <queue>
#include <sstream>
#include <unordered_map>

namespace quillmoor::solver {

using game::Level;
using game::Snake;
using util::Vec2;

namespace {

// Indexed by Move::dir, the index apply also uses into game::STEPS, so the two orders must agree.
// Text written earlier depends on this order too.
constexpr char DIR_LETTERS[4] = {'R', 'L', 'U', 'D'};

// A discovered board, as the index of the board it came from and the move between them. Node 0 is
// the start of a search; its parent and move are placeholders.
struct Node {
    std::uint32_t parent;
    Move move;
};

// Follows parents back to node 0, which gives the moves last first, hence the reversal. Index 0
// yields an empty path.
std::vector<Move> path_to(const std::vector<Node>& nodes, std::uint32_t index) {
    std::vector<Move> moves;
    while (index != 0) {
        moves.push_back(nodes[index].move);
        index = nodes[index].parent;
    }
    std::reverse(moves.begin(), moves.end());
    return moves;
}

// Estimate that orders best_first: the smallest distance from a goal snake to the goal, plus 2 for
// each uncovered button. Distance 5 with two buttons uncovered gives 9. The 1000 stays when no
// goal snake has a route, which puts such boards far back in the queue.
int goal_distance(const Level& level) {
    int best = 1000;
    for (const Snake& snake : level.snakes) {
        if (snake.kind != game::SnakeKind::Goal || snake.route.empty()) continue;
        best = std::min(best, int{(snake.route.back() - level.goal).length()});
    }
    int uncovered = 0;
    for (Vec2 button : level.buttons) uncovered += level.is_covered(button) ? 0 : 1;
    return best + 2 * uncovered;
}

}  // namespace

std::optional<Level> apply(const Level& level, Move move) {
    // The index checks must come before the lookups in snakes and STEPS below.
    if (move.snake >= level.snakes.size() || move.dir > 3) return std::nullopt;
    const Snake& snake = level.snakes[move.snake];
    if (snake.route.empty() || (move.back_head && !snake.double_headed)) return std::nullopt;
    Vec2 target = snake.end(move.back_head) + game::STEPS[move.dir];
    if (!level.open_spot(target, move.snake, move.back_head)) return std::nullopt;
    return level.mov(target, move.snake, move.back_head);
}

Result breadth_first(const Level& start, std::size_t budget) {
    Result result;
    if (start.won()) {
        result.solved = result.optimal = true;
        return result;
    }
    Codec codec(start);
    std::unordered_map<std::string, std::uint32_t> seen;
    // Pointers to keys inside the map, at the same indices as nodes. An unordered_map keeps its
    // elements in place when it rehashes, so they stay valid as long as nothing is erased.
    std::vector<const std::string*> keys;
    std::vector<Node> nodes;
    auto first = seen.emplace(codec.encode(start), 0).first;
    keys.push_back(&first->first);
    nodes.push_back({0, {}});
    // Nodes below `layer_end` are `layer` moves from the start or fewer.
    std::size_t layer_end = 1;
    std::size_t layer = 0;
    result.bound = 1;
    // The node list doubles as the queue: new boards go to the end, so boards are expanded in
    // order of depth.
    for (std::size_t at = 0; at < nodes.size(); ++at) {
        // With three new boards from the start, at reaches 1, layer_end becomes 4, layer 1 and
        // bound 2.
        if (at == layer_end) {
            layer_end = nodes.size();
            ++layer;
            // Every state of `layer` moves is now known and none wins.
            result.bound = layer + 1;
        }
        Level level = codec.decode(*keys[at]);
        bool done = false;
        for_each_move(level, [&](Move move, const Level& next) {
            // The callback cannot end the enumeration through its return, so the moves left after
            // a win are skipped here.
            if (done) return;
            // Wins are tested when a board is generated, not when it is expanded. Since parents
            // come in depth order, the first win is a shortest one, and no won board enters the
            // list.
            if (next.won()) {
                result.moves = path_to(nodes, static_cast<std::uint32_t>(at));
                result.moves.push_back(move);
                done = true;
                return;
            }
            // The stored number is the index the push below will give the board. A board met again
            // keeps its first, shallowest node.
            auto [it, inserted] = seen.emplace(codec.encode(next), static_cast<std::uint32_t>(nodes.size()));
            if (!inserted) return;
            keys.push_back(&it->first);
            nodes.push_back({static_cast<std::uint32_t>(at), move});
        });
        if (done) {
            result.solved = result.optimal = true;
            result.states = nodes.size();
            result.bound = result.moves.size();
            return result;
        }
        // Checked after a whole expansion, so the count can pass the budget by one board's
        // successors. Neither solved nor optimal is set, which sends solve on to best_first.
        if (nodes.size() > budget) {
            result.states = nodes.size();
            return result;
        }
    }
    // Every reachable state seen, none won: proved unsolvable.
    result.optimal = true;
    result.states = nodes.size();
    return result;
}

// Expands the board with the lowest depth plus 4 times goal_distance. The heavy weight favours
// getting near the goal over short paths, and a board keeps the depth of its first discovery, so
// the solution may be longer than needed and optimal stays false.
Result best_first(const Level& start, std::size_t budget) {
    Result result;
    if (start.won()) {
        result.solved = true;
        return result;
    }
    Codec codec(start);
    std::unordered_map<std::string, std::uint32_t> seen;
    std::vector<const std::string*> keys;
    std::vector<Node> nodes;
    std::vector<std::uint32_t> depth;
    using Item = std::pair<int, std::uint32_t>;
    // std::greater puts the smallest pair on top; equal scores go to the lower index, the board
    // found earlier.
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    auto first = seen.emplace(codec.encode(start), 0).first;
    keys.push_back(&first->first);
    nodes.push_back({0, {}});
    depth.push_back(0);
    open.push({0, 0});
    while (!open.empty() && nodes.size() <= budget) {
        std::uint32_t at = open.top().second;
        open.pop();
        Level level = codec.decode(*keys[at]);
        bool done = false;
        for_each_move(level, [&](Move move, const Level& next) {
            if (done) return;
            if (next.won()) {
                result.moves = path_to(nodes, at);
                result.moves.push_back(move);
                done = true;
                return;
            }
            auto [it, inserted] = seen.emplace(codec.encode(next), static_cast<std::uint32_t>(nodes.size()));
            if (!inserted) return;
            keys.push_back(&it->first);
            nodes.push_back({at, move});
            depth.push_back(depth[at] + 1);
            // Depth 3 and estimate 9 give a score of 39.
            open.push({static_cast<int>(depth.back()) + 4 * goal_distance(next), static_cast<std::uint32_t>(nodes.size() - 1)});
        });
        if (done) {
            result.solved = true;
            break;
        }
    }
    result.states = nodes.size();
    return result;
}

Result solve(const Level& start, std::size_t bfs_budget, std::size_t best_budget) {
    Result result = breadth_first(start, bfs_budget);
    // Optimal without solved means every reachable board was seen and none wins, so a second
    // search would be pointless.
    if (result.solved || result.optimal) return result;
    Result informed = best_first(start, best_budget);
    informed.states += result.states;
    return informed;
}

std::vector<Move> shorten(const Level& start, std::vector<Move> moves, std::size_t budget,
                          const std::function<void(const std::vector<Move>&)>& progress) {
    Codec codec(start);
    for (bool improved = true; improved;) {
        improved = false;
        std::vector<Level> path{start};
        // path[j] is the board after j moves. Every move must be legal in turn, as the result of
        // apply is dereferenced unchecked.
        for (const Move& move : moves) path.push_back(*apply(path.back(), move));
        // The last visit of each state on the path: a shortcut may land on it.
        std::unordered_map<std::string, std::size_t> on_path;
        for (std::size_t j = 0; j < path.size(); ++j) on_path[codec.encode(path[j])] = j;
        std::size_t n = moves.size();
        // From the last board before the win a single move remains, which cannot be shortened.
        for (std::size_t i = 0; i + 1 < n && !improved; ++i) {
            std::unordered_map<std::string, std::uint32_t> seen;
            std::vector<const std::string*> keys;
            std::vector<Node> nodes;
            std::vector<std::uint32_t> depth;
            auto first = seen.emplace(codec.encode(path[i]), 0).first;
            keys.push_back(&first->first);
            nodes.push_back({0, {}});
            depth.push_back(0);
            // The best replacement so far: moves from state i, and the path index it rejoins.
            std::size_t best_saving = 0;
            std::vector<Move> best;
            for (std::size_t at = 0; at < nodes.size() && nodes.size() <= budget; ++at) {
                // Deeper states cannot save a move.
                if (i + depth[at] + 1 >= n) break;
                Level level = codec.decode(*keys[at]);
                for_each_move(level, [&](Move move, const Level& next) {
                    std::size_t d = depth[at] + 1;
                    std::size_t rejoin = n;
                    if (!next.won()) {
                        auto hit = on_path.find(codec.encode(next));
                        // A board on the path ends a branch and is not queued; only boards off the
                        // path are expanded further.
                        if (hit == on_path.end()) {
                            auto [it, inserted] =
                                seen.emplace(codec.encode(next), static_cast<std::uint32_t>(nodes.size()));
                            if (!inserted) return;
                            keys.push_back(&it->first);
                            nodes.push_back({static_cast<std::uint32_t>(at), move});
                            depth.push_back(static_cast<std::uint32_t>(d));
                            return;
                        }
                        rejoin = hit->second;
                    }
                    // Reaching path index 9 from i = 2 in 3 moves saves 4. Rejoining no later than
                    // i + d saves nothing, and an equal saving keeps the earlier find.
                    if (rejoin <= i + d || rejoin - i - d <= best_saving) return;
                    best_saving = rejoin - i - d;
                    best = path_to(nodes, static_cast<std::uint32_t>(at));
                    best.push_back(move);
                    // The old moves from the rejoined board onward still lead to the win; for a
                    // direct win rejoin is n and nothing is appended.
                    best.insert(best.end(), moves.begin() + static_cast<std::ptrdiff_t>(rejoin), moves.end());
                });
            }
            if (best_saving == 0) continue;
            std::vector<Move> shorter(moves.begin(), moves.begin() + static_cast<std::ptrdiff_t>(i));
            shorter.insert(shorter.end(), best.begin(), best.end());
            moves = std::move(shorter);
            // Ends the loop over i, because path and on_path describe the old solution and must be
            // rebuilt. Each round removes at least one move, so the rounds come to an end.
            improved = true;
            if (progress) progress(moves);
        }
    }
    return moves;
}

int replay(const Level& start, std::string_view text) {
    auto moves = parse_moves(text);
    if (!moves) return -1;
    Level level = start;
    for (const Move& move : *moves) {
        // A win before the last move makes the solution invalid. Empty text gives 0 if the start
        // is already won, otherwise -1.
        if (level.won()) return -1;
        auto next = apply(level, move);
        if (!next) return -1;
        level = std::move(*next);
    }
    return level.won() ? static_cast<int>(moves->size()) : -1;
}

std::string format_moves(const std::vector<Move>& moves) {
    std::string out;
    for (const Move& move : moves) {
        if (!out.empty()) out += ' ';
        out += std::to_string(move.snake);
        out += move.back_head ? 'b' : 'h';
        out += DIR_LETTERS[move.dir];
    }
    return out;
}

// Reads each token from its end: the last character is the direction, the one before it the end of
// the snake, the rest the index. "12bU" gives snake 12, back head, direction 2. One malformed
// token rejects the whole text, while blank text gives an empty list.
std::optional<std::vector<Move>> parse_moves(std::string_view text) {
    std::vector<Move> moves;
    std::istringstream in{std::string(text)};
    std::string token;
    while (in >> token) {
        if (token.size() < 3) return std::nullopt;
        Move move;
        std::string index = token.substr(0, token.size() - 2);
        // Refuses signs and stray letters, which std::stoi would partly accept.
        if (index.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
        move.snake = static_cast<std::uint8_t>(std::stoi(index));
        char end = token[token.size() - 2];
        if (end != 'h' && end != 'b') return std::nullopt;
        move.back_head = end == 'b';
        const char* letter = std::find(std::begin(DIR_LETTERS), std::end(DIR_LETTERS), token.back());
        if (letter == std::end(DIR_LETTERS)) return std::nullopt;
        move.dir = static_cast<std::uint8_t>(letter - DIR_LETTERS);
        moves.push_back(move);
    }
    return moves;
}

}  // namespace quillmoor::solver
