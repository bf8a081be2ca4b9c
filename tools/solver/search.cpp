#include "search.hpp"

#include <algorithm>
#include <deque>
#include <queue>
#include <sstream>
#include <unordered_map>

namespace quillmoor::solver {

using game::Level;
using game::Snake;
using util::Vec2;

namespace {

constexpr char DIR_LETTERS[4] = {'R', 'L', 'U', 'D'};

int dir_of(Vec2 step) {
    for (int i = 0; i < 4; ++i) {
        if (game::STEPS[i] == step) return i;
    }
    return -1;
}

// Packs and unpacks states of one board.
class Codec {
public:
    explicit Codec(const Level& start) : base(start) {
        base.consumed_eggs.clear();
    }

    std::string encode(const Level& level) const {
        std::string key;
        key.reserve(64);
        for (const Snake& snake : level.snakes) {
            key.push_back(static_cast<char>(snake.route.size()));
            if (snake.route.empty()) continue;
            key.push_back(static_cast<char>((snake.route[0].x & 15) | (snake.route[0].y << 4)));
            unsigned acc = 0;
            int bits = 0;
            for (std::size_t i = 1; i < snake.route.size(); ++i) {
                acc |= static_cast<unsigned>(dir_of(snake.route[i] - snake.route[i - 1])) << bits;
                bits += 2;
                if (bits == 8) {
                    key.push_back(static_cast<char>(acc));
                    acc = 0;
                    bits = 0;
                }
            }
            if (bits) key.push_back(static_cast<char>(acc));
        }
        std::uint64_t eggs = 0;
        for (const game::Egg& egg : level.eggs) {
            for (std::size_t i = 0; i < base.eggs.size(); ++i) {
                if (base.eggs[i].cell == egg.cell) eggs |= std::uint64_t{1} << i;
            }
        }
        for (int i = 0; i < 8 && (eggs >> (8 * i)); ++i) key.push_back(static_cast<char>(eggs >> (8 * i)));
        return key;
    }

    Level decode(std::string_view key) const {
        Level level = base;
        std::size_t at = 0;
        for (Snake& snake : level.snakes) {
            std::size_t length = static_cast<unsigned char>(key[at++]);
            snake.route.clear();
            if (length == 0) continue;
            auto packed = static_cast<unsigned char>(key[at++]);
            Vec2 cell(packed & 15, packed >> 4);
            snake.route.push_back(cell);
            for (std::size_t i = 1; i < length; i += 4) {
                auto steps = static_cast<unsigned char>(key[at++]);
                for (std::size_t j = 0; j < 4 && i + j < length; ++j) {
                    cell = cell + game::STEPS[(steps >> (2 * j)) & 3];
                    snake.route.push_back(cell);
                }
            }
        }
        std::uint64_t eggs = 0;
        for (int i = 0; at < key.size(); ++i, ++at) {
            eggs |= std::uint64_t{static_cast<unsigned char>(key[at])} << (8 * i);
        }
        level.eggs.clear();
        for (std::size_t i = 0; i < base.eggs.size(); ++i) {
            if (eggs >> i & 1) level.eggs.push_back(base.eggs[i]);
        }
        return level;
    }

private:
    Level base;
};

struct Node {
    std::uint32_t parent;
    Move move;
};

std::vector<Move> path_to(const std::vector<Node>& nodes, std::uint32_t index) {
    std::vector<Move> moves;
    while (index != 0) {
        moves.push_back(nodes[index].move);
        index = nodes[index].parent;
    }
    std::reverse(moves.begin(), moves.end());
    return moves;
}

// Every accepted move from `level`, in the order the rules try the steps.
template <typename F>
void for_each_move(const Level& level, F&& f) {
    for (std::size_t i = 0; i < level.snakes.size(); ++i) {
        const Snake& snake = level.snakes[i];
        if (snake.route.empty()) continue;
        for (int back = 0; back < (snake.double_headed ? 2 : 1); ++back) {
            for (std::uint8_t d = 0; d < 4; ++d) {
                Vec2 target = snake.end(back) + game::STEPS[d];
                if (!level.open_spot(target, i, back)) continue;
                f(Move{static_cast<std::uint8_t>(i), back == 1, d}, level.mov(target, i, back));
            }
        }
    }
}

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
    std::vector<const std::string*> keys;
    std::vector<Node> nodes;
    auto first = seen.emplace(codec.encode(start), 0).first;
    keys.push_back(&first->first);
    nodes.push_back({0, {}});
    for (std::size_t at = 0; at < nodes.size(); ++at) {
        Level level = codec.decode(*keys[at]);
        bool done = false;
        for_each_move(level, [&](Move move, const Level& next) {
            if (done) return;
            if (next.won()) {
                result.moves = path_to(nodes, static_cast<std::uint32_t>(at));
                result.moves.push_back(move);
                done = true;
                return;
            }
            auto [it, inserted] = seen.emplace(codec.encode(next), static_cast<std::uint32_t>(nodes.size()));
            if (!inserted) return;
            keys.push_back(&it->first);
            nodes.push_back({static_cast<std::uint32_t>(at), move});
        });
        if (done) {
            result.solved = result.optimal = true;
            result.states = nodes.size();
            return result;
        }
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
    if (result.solved || result.optimal) return result;
    Result informed = best_first(start, best_budget);
    informed.states += result.states;
    return informed;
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

std::optional<std::vector<Move>> parse_moves(std::string_view text) {
    std::vector<Move> moves;
    std::istringstream in{std::string(text)};
    std::string token;
    while (in >> token) {
        if (token.size() < 3) return std::nullopt;
        Move move;
        std::string index = token.substr(0, token.size() - 2);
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
