#include "bounded.hpp"

#include <algorithm>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include "codec.hpp"
#include "expand.hpp"

namespace quillmoor::solver {

using game::Level;
using game::Snake;
using util::Vec2;

namespace {

constexpr int FAR = 1 << 20;

// One snake alone on the board, the other snakes gone and each egg free to vanish at any
// time (another snake may eat it): the fewest moves it needs to put its head on the goal,
// and to cover each button. A full board's snake can only do worse.
class Solo {
public:
    Solo(const Level& start, std::size_t index, const std::vector<Vec2>& buttons)
        : index(index), codec(solo_board(start, index)) {
        Level first = solo_board(start, index);
        // Every state the snake can reach alone, with its moves (cost 1) and the eggs
        // vanishing (cost 0), kept backwards for the distances.
        std::unordered_map<std::string, std::size_t> ids;
        std::vector<std::string> keys;
        std::vector<Level> levels;
        std::vector<std::vector<std::pair<std::size_t, int>>> into;
        auto add = [&](const Level& level) {
            std::string key = codec.encode(level);
            auto [it, inserted] = ids.emplace(key, keys.size());
            if (inserted) {
                keys.push_back(key);
                levels.push_back(level);
                into.emplace_back();
            }
            return it->second;
        };
        add(first);
        for (std::size_t at = 0; at < levels.size(); ++at) {
            Level level = levels[at];
            for_each_move(level, [&](Move, const Level& next) {
                std::size_t to = add(next);
                into[to].emplace_back(at, 1);
            });
            for (std::size_t e = 0; e < level.eggs.size(); ++e) {
                Level without = level;
                without.eggs.erase(without.eggs.begin() + static_cast<std::ptrdiff_t>(e));
                std::size_t to = add(without);
                into[to].emplace_back(at, 0);
            }
        }
        // Target 0 is the goal; target t > 0 covers every button whose bit is set in t.
        std::size_t targets = std::size_t{1} << buttons.size();
        std::vector<std::vector<int>> dist(targets, std::vector<int>(keys.size(), FAR));
        for (std::size_t t = 0; t < targets; ++t) {
            std::deque<std::size_t> open;
            for (std::size_t i = 0; i < levels.size(); ++i) {
                const Snake& s = levels[i].snakes[0];
                bool reached = false;
                if (!s.route.empty()) {
                    if (t == 0) {
                        reached = s.kind == game::SnakeKind::Goal &&
                                  (s.route.back() == start.goal || (s.double_headed && s.route.front() == start.goal));
                    } else {
                        reached = true;
                        for (std::size_t b = 0; b < buttons.size(); ++b) {
                            if ((t >> b & 1) && std::find(s.route.begin(), s.route.end(), buttons[b]) == s.route.end()) {
                                reached = false;
                            }
                        }
                    }
                }
                if (reached) {
                    dist[t][i] = 0;
                    open.push_back(i);
                }
            }
            // Breadth-first backwards with the free egg steps taken first.
            while (!open.empty()) {
                std::size_t at = open.front();
                open.pop_front();
                for (auto [from, cost] : into[at]) {
                    if (dist[t][at] + cost >= dist[t][from]) continue;
                    dist[t][from] = dist[t][at] + cost;
                    if (cost == 0) open.push_front(from); else open.push_back(from);
                }
            }
        }
        for (std::size_t i = 0; i < keys.size(); ++i) {
            std::vector<int>& row = table[keys[i]];
            for (std::size_t t = 0; t < targets; ++t) row.push_back(dist[t][i]);
        }
    }

    // [0]: moves to the goal (FAR for a snake that is not the goal snake); [t]: moves to
    // cover the buttons of the bit set t at once. Null for a state the snake cannot reach
    // alone, which no state of the full board is.
    const std::vector<int>* at(const Level& level) const {
        std::string key;
        Codec::add_snake(level.snakes[index], key);
        codec.add_eggs(level, key);
        auto found = table.find(key);
        return found == table.end() ? nullptr : &found->second;
    }

private:
    static Level solo_board(const Level& start, std::size_t index) {
        Level solo = start;
        solo.snakes = {start.snakes[index]};
        solo.buttons.clear();
        return solo;
    }

    std::size_t index;
    Codec codec;
    std::unordered_map<std::string, std::vector<int>> table;
};

// Moves still needed, at least: the goal snake's own way to the goal, plus what the other
// snakes need to cover the buttons, each button by some snake (one snake may cover
// several). The two parts count moves of different snakes, so they add up; buttons the goal
// snake could itself cover on the goal are left out, and so are all but the first four.
class Estimate {
public:
    explicit Estimate(const Level& start) {
        std::size_t grow = 0;
        for (const game::Egg& egg : start.eggs) grow += egg.type == game::EggType::Grow;
        for (std::size_t i = 0; i < start.snakes.size(); ++i) {
            if (start.snakes[i].kind == game::SnakeKind::Goal) goal_snake = i;
        }
        std::size_t longest = start.snakes[goal_snake].route.size() + grow;
        for (Vec2 button : start.buttons) {
            if (static_cast<std::size_t>((button - start.goal).length()) >= longest && apart.size() < 4) {
                apart.push_back(button);
            }
        }
        for (std::size_t i = 0; i < start.snakes.size(); ++i) solos.emplace_back(start, i, apart);
    }

    int operator()(const Level& level) const {
        const std::vector<int>* goal = solos[goal_snake].at(level);
        int moves = goal ? (*goal)[0] : 0;
        std::size_t needed = 0;
        for (std::size_t b = 0; b < apart.size(); ++b) {
            if (!level.egg_at(apart[b])) needed |= std::size_t{1} << b;
        }
        // best[m]: the fewest moves of the snakes so far that cover the buttons of m.
        std::vector<int> best(std::size_t{1} << apart.size(), FAR);
        best[0] = 0;
        for (std::size_t k = 0; k < solos.size() && needed; ++k) {
            if (k == goal_snake) continue;
            const std::vector<int>* row = solos[k].at(level);
            std::vector<int> next = best;
            for (std::size_t m = 1; m < best.size(); ++m) {
                for (std::size_t part = m; part; part = (part - 1) & m) {
                    next[m] = std::min(next[m], best[m ^ part] + (row ? (*row)[part] : 0));
                }
            }
            best = std::move(next);
        }
        return std::min(moves + best[needed], FAR);
    }

private:
    std::vector<Solo> solos;
    std::size_t goal_snake = 0;
    std::vector<Vec2> apart;
};

// States as fixed-width keys in one open-addressed table, with the move that reached each
// where `paths` asks for them.
class StateTable {
public:
    StateTable(std::size_t width, std::size_t capacity, bool paths) : width(width), capacity(capacity), paths(paths) {
        std::size_t slots_size = 1;
        // Filled at most four fifths: probes stay short and the table stays small.
        while (slots_size < capacity + capacity / 4) slots_size *= 2;
        slots.assign(slots_size, EMPTY);
        keys.reserve(width * capacity);
        if (paths) {
            parents.reserve(capacity);
            moves.reserve(capacity);
        }
    }

    std::size_t size() const { return keys.size() / width; }
    bool full() const { return size() >= capacity; }
    std::string_view key(std::size_t i) const { return {keys.data() + i * width, width}; }

    // Where `key` (already padded) would go; `found` says whether it is there.
    std::size_t find(std::string_view key, bool& found) const {
        std::size_t mask = slots.size() - 1;
        for (std::size_t slot = std::hash<std::string_view>{}(key) & mask;; slot = (slot + 1) & mask) {
            if (slots[slot] == EMPTY || this->key(slots[slot]) == key) {
                found = slots[slot] != EMPTY;
                return slot;
            }
        }
    }

    void insert(std::size_t slot, std::string_view key, std::uint32_t parent, Move move) {
        slots[slot] = static_cast<std::uint32_t>(size());
        keys.insert(keys.end(), key.begin(), key.end());
        if (!paths) return;
        parents.push_back(parent);
        moves.push_back(move);
    }

    // Empty when the table keeps no paths.
    std::vector<Move> path_to(std::size_t i) const {
        std::vector<Move> out;
        if (!paths) return out;
        for (; i != 0; i = parents[i]) out.push_back(moves[i]);
        std::reverse(out.begin(), out.end());
        return out;
    }

private:
    static constexpr std::uint32_t EMPTY = 0xffffffff;
    std::size_t width, capacity;
    bool paths;
    std::vector<std::uint32_t> slots;
    std::vector<char> keys;
    std::vector<std::uint32_t> parents;
    std::vector<Move> moves;
};

// `level` with every choice of its eggs gone, `level` itself first.
std::vector<Level> without_eggs(const Level& level) {
    std::vector<Level> out;
    for (std::size_t mask = 0; mask < (std::size_t{1} << level.eggs.size()); ++mask) {
        Level v = level;
        v.eggs.clear();
        for (std::size_t e = 0; e < level.eggs.size(); ++e) {
            if (!(mask >> e & 1)) v.eggs.push_back(level.eggs[e]);
        }
        out.push_back(std::move(v));
    }
    return out;
}

}  // namespace

Level lighter(const Level& level, const std::vector<std::size_t>& gone) {
    Level out = level;
    out.snakes.clear();
    for (std::size_t i = 0; i < level.snakes.size(); ++i) {
        if (std::find(gone.begin(), gone.end(), i) == gone.end()) out.snakes.push_back(level.snakes[i]);
    }
    out.buttons.clear();
    return out;
}

BoundedResult bounded_search(const Level& start, const BoundedOptions& options) {
    BoundedResult result;
    const int limit = options.limit;
    Codec codec(start);
    Estimate estimate(start);
    // Whether a state `depth` moves in may still lie on a solution within the limit.
    auto within = [&](int depth, const Level& level) { return depth + options.weight * estimate(level) <= limit; };
    std::size_t width = codec.max_key_size();
    auto padded = [&](const Level& level) {
        std::string key = codec.encode(level);
        key.resize(width, '\0');
        return key;
    };
    // The states a step leads to: the new board, and where eggs may vanish, the new board
    // without any of its eggs.
    auto outcomes = [&](const Level& level) {
        return options.eggs_may_vanish ? without_eggs(level) : std::vector<Level>{level};
    };
    result.estimate = estimate(start);
    if (start.won()) {
        result.solved = true;
        return result;
    }
    if (!within(0, start)) {
        result.exhausted = options.weight == 1;
        return result;
    }
    StateTable table(width, options.max_states, options.keep_paths);
    bool found = false;
    for (const Level& level : outcomes(start)) {
        std::string key = padded(level);
        std::size_t slot = table.find(key, found);
        if (!found) table.insert(slot, key, 0, {});
    }
    std::size_t begin = 0, end = table.size();
    for (int depth = 0; begin < end; ++depth) {
        for (std::size_t at = begin; at < end; ++at) {
            Level level = codec.decode(table.key(at));
            bool done = false;
            for_each_move(level, [&](Move move, const Level& moved) {
                for (const Level& next : outcomes(moved)) {
                    if (done || table.full() || depth + 1 > limit) return;
                    if (next.won()) {
                        result.moves = table.path_to(at);
                        result.moves.push_back(move);
                        result.length = depth + 1;
                        done = true;
                        return;
                    }
                    std::string key = padded(next);
                    std::size_t slot = table.find(key, found);
                    if (found || !within(depth + 1, next)) continue;
                    table.insert(slot, key, static_cast<std::uint32_t>(at), move);
                }
            });
            if (done) {
                result.solved = true;
                result.states = table.size();
                return result;
            }
            if (table.full()) {
                result.states = table.size();
                return result;
            }
        }
        if (options.layer) options.layer(depth + 1, table.size() - end);
        begin = end;
        end = table.size();
    }
    result.exhausted = options.weight == 1;
    result.states = table.size();
    return result;
}

}  // namespace quillmoor::solver
