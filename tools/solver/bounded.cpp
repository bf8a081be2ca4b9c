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
    Solo(const Level& start, std::size_t index) : index(index), codec(solo_board(start, index)) {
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
        std::size_t targets = 1 + start.buttons.size();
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
                        reached = std::find(s.route.begin(), s.route.end(), start.buttons[t - 1]) != s.route.end();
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

    // [0]: moves to the goal (FAR for a snake that is not the goal snake); [1 + b]: moves
    // to cover button b. Null for a state the snake cannot reach alone, which no state of
    // the full board is.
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

// Moves still needed, at least: the goal snake's own way to the goal, plus the most any
// button needs of the other snakes to be covered. The two sums count moves of different
// snakes, so they add up; buttons the goal snake could itself cover on the goal are left out.
class Estimate {
public:
    explicit Estimate(const Level& start) {
        std::size_t grow = 0;
        for (const game::Egg& egg : start.eggs) grow += egg.type == game::EggType::Grow;
        for (std::size_t i = 0; i < start.snakes.size(); ++i) {
            solos.emplace_back(start, i);
            if (start.snakes[i].kind == game::SnakeKind::Goal) goal_snake = i;
        }
        std::size_t longest = start.snakes[goal_snake].route.size() + grow;
        for (std::size_t b = 0; b < start.buttons.size(); ++b) {
            if (static_cast<std::size_t>((start.buttons[b] - start.goal).length()) >= longest) apart.push_back(b);
        }
    }

    int operator()(const Level& level) const {
        const std::vector<int>* goal = solos[goal_snake].at(level);
        int moves = goal ? (*goal)[0] : 0;
        int buttons = 0;
        for (std::size_t b : apart) {
            if (level.egg_at(level.buttons[b])) continue;
            int best = FAR;
            for (std::size_t k = 0; k < solos.size(); ++k) {
                if (k == goal_snake) continue;
                const std::vector<int>* row = solos[k].at(level);
                best = std::min(best, row ? (*row)[1 + b] : 0);
            }
            buttons = std::max(buttons, best);
        }
        return std::min(moves + buttons, FAR);
    }

private:
    std::vector<Solo> solos;
    std::size_t goal_snake = 0;
    std::vector<std::size_t> apart;
};

// States as fixed-width keys in one open-addressed table, with the move that reached each.
class StateTable {
public:
    StateTable(std::size_t width, std::size_t capacity) : width(width), capacity(capacity) {
        std::size_t slots_size = 1;
        while (slots_size < capacity * 2) slots_size *= 2;
        slots.assign(slots_size, EMPTY);
        keys.reserve(width * capacity);
        parents.reserve(capacity);
        moves.reserve(capacity);
    }

    std::size_t size() const { return parents.size(); }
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
        parents.push_back(parent);
        moves.push_back(move);
    }

    std::vector<Move> path_to(std::size_t i) const {
        std::vector<Move> out;
        for (; i != 0; i = parents[i]) out.push_back(moves[i]);
        std::reverse(out.begin(), out.end());
        return out;
    }

private:
    static constexpr std::uint32_t EMPTY = 0xffffffff;
    std::size_t width, capacity;
    std::vector<std::uint32_t> slots;
    std::vector<char> keys;
    std::vector<std::uint32_t> parents;
    std::vector<Move> moves;
};

}  // namespace

BoundedResult bounded_search(const Level& start, int limit, std::size_t max_states,
                             const std::function<void(int, std::size_t)>& layer) {
    BoundedResult result;
    Codec codec(start);
    Estimate estimate(start);
    std::size_t width = codec.max_key_size();
    auto padded = [&](const Level& level) {
        std::string key = codec.encode(level);
        key.resize(width, '\0');
        return key;
    };
    result.estimate = estimate(start);
    if (start.won()) {
        result.solved = true;
        return result;
    }
    if (result.estimate > limit) {
        result.exhausted = true;
        return result;
    }
    StateTable table(width, max_states);
    bool found = false;
    std::string first = padded(start);
    table.insert(table.find(first, found), first, 0, {});
    std::size_t begin = 0, end = 1;
    for (int depth = 0; begin < end; ++depth) {
        for (std::size_t at = begin; at < end; ++at) {
            Level level = codec.decode(table.key(at));
            bool done = false;
            for_each_move(level, [&](Move move, const Level& next) {
                if (done || table.full()) return;
                if (next.won()) {
                    result.moves = table.path_to(at);
                    result.moves.push_back(move);
                    done = true;
                    return;
                }
                std::string key = padded(next);
                std::size_t slot = table.find(key, found);
                if (found || depth + 1 + estimate(next) > limit) return;
                table.insert(slot, key, static_cast<std::uint32_t>(at), move);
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
        if (layer) layer(depth + 1, table.size() - end);
        begin = end;
        end = table.size();
    }
    result.exhausted = true;
    result.states = table.size();
    return result;
}

}  // namespace quillmoor::solver
