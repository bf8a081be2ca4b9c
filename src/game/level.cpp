/*
 * Applies the move rules to a board state. A caller first asks whether an end may step onto a
 * cell, then takes the new state, in which the snake's route is rebuilt, an egg under the moving
 * end is eaten and the eggs being digested age by one move. Winning and being stuck are worked out
 * afresh from the cells each time. A route runs from the back end at its front to the head at its
 * back.
 */
#include "game/level.hpp"

#include <algorithm>

namespace quillmoor::game {

namespace {
bool contains(const std::vector<Vec2>& cells, Vec2 cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}
}  // namespace

const std::string& Level::title() const {
    // Static, so the returned reference stays valid for a board without a name.
    static const std::string untitled;
    return name ? *name : untitled;
}

bool operator==(const Level& a, const Level& b) {
    // Titles compare by text, not by pointer, and the lists compare in order.
    return a.title() == b.title() && a.width == b.width && a.height == b.height && a.walls == b.walls &&
           a.eggs == b.eggs && a.water == b.water && a.snakes == b.snakes && a.goal == b.goal &&
           a.consumed_eggs == b.consumed_eggs && a.setting == b.setting && a.buttons == b.buttons;
}

bool Level::is_wall(Vec2 cell) const { return contains(walls, cell); }
bool Level::is_water(Vec2 cell) const { return contains(water, cell); }
bool Level::is_button(Vec2 cell) const { return contains(buttons, cell); }

bool Level::is_snake(Vec2 cell) const {
    return std::any_of(snakes.begin(), snakes.end(), [&](const Snake& s) { return contains(s.route, cell); });
}

bool Level::is_covered(Vec2 cell) const { return egg_at(cell).has_value() || is_snake(cell); }

std::optional<EggType> Level::egg_at(Vec2 cell) const {
    for (const Egg& egg : eggs) {
        if (egg.cell == cell) return egg.type;
    }
    return std::nullopt;
}

bool Level::open_spot(Vec2 target, std::size_t index, bool back_head) const {
    if (target.x < 0 || target.x >= width || target.y < 0 || target.y >= height) return false;
    const Snake& mover = snakes[index];
    if (is_snake(target)) {
        // The far end leaves its cell in the same step, unless a Grow egg under the moving
        // end keeps it in place; a 2-cell snake's far end is also its neck.
        Vec2 moving_end = mover.end(back_head);
        bool grow_under_end = std::any_of(eggs.begin(), eggs.end(), [&](const Egg& egg) {
            return egg.type == EggType::Grow && egg.cell == moving_end;
        });
        bool far_end_leaves = target == mover.far_end(back_head) && mover.route.size() > 2 && !grow_under_end;
        if (!far_end_leaves) return false;
    }
    if (is_wall(target)) return false;
    return can_swim(mover.kind) || !is_water(target);
}

std::vector<Vec2> new_route(const Snake& snake, Vec2 target, bool back_head, std::optional<EggType> eat) {
    // A plain step drops one far cell, a Grow egg none and another egg two. With the target added,
    // a 4-cell snake becomes 4, 5 or 3 cells long.
    std::size_t to_skip = !eat ? 1 : (*eat == EggType::Grow ? 0 : 2);
    const std::vector<Vec2>& route = snake.route;
    std::size_t length = route.size();
    // Signed, so that a snake too short for what it gives up also comes out empty.
    auto new_length = static_cast<std::ptrdiff_t>(length) - static_cast<std::ptrdiff_t>(to_skip) + 1;
    // A single cell is no snake: a 2-cell snake that gives up two cells comes to 2 - 2 + 1 = 1 and
    // vanishes.
    if (new_length <= 1) return {};
    std::vector<Vec2> out;
    out.reserve(static_cast<std::size_t>(new_length));
    if (!back_head) {
        out.insert(out.end(), route.begin() + static_cast<std::ptrdiff_t>(to_skip), route.end());
        out.push_back(target);
    } else {
        out.push_back(target);
        out.insert(out.end(), route.begin(), route.end() - static_cast<std::ptrdiff_t>(to_skip));
    }
    return out;
}

Level Level::mov(Vec2 target, std::size_t index, bool back_head) const {
    const Snake& mover = snakes[index];
    Vec2 moving_end = mover.end(back_head);

    std::optional<std::size_t> eaten;
    for (std::size_t i = 0; i < eggs.size(); ++i) {
        // The egg is looked for under the end before it moves, so an egg on the target stays on
        // the board until the following step.
        if (eggs[i].cell == moving_end) {
            eaten = i;
            break;
        }
    }

    Level next = *this;
    next.snakes[index].route =
        new_route(mover, target, back_head, eaten ? std::optional(eggs[*eaten].type) : std::nullopt);

    if (eaten) {
        // The last egg fills the gap, which changes the order of the list. The slot is overwritten
        // here, so the record below reads the egg from the old state.
        next.eggs[*eaten] = next.eggs.back();
        next.eggs.pop_back();
        next.consumed_eggs.push_back({eggs[*eaten].cell, std::min<std::size_t>(mover.route.size(), 10)});
    }

    const std::vector<Vec2>& moved = next.snakes[index].route;
    std::vector<ConsumedEgg> kept;
    kept.reserve(next.consumed_eggs.size());
    for (ConsumedEgg record : next.consumed_eggs) {
        // This also ages the record just added: an egg eaten by a 4-cell snake leaves this step
        // with count 3. Counts stored here are at least 1, so the subtraction cannot wrap.
        record.count -= 1;
        if (record.count == 0) continue;
        // A record also ends when an end of the moved snake lies on its cell. A 3-cell snake cut
        // to 2 has its back end on the egg's cell, so that record goes at once.
        if (!moved.empty() && (record.cell == moved.front() || record.cell == moved.back())) continue;
        kept.push_back(record);
    }
    next.consumed_eggs = std::move(kept);
    return next;
}

bool Level::all_buttons_pressed() const {
    // True for a board without buttons, where reaching the goal is enough.
    return std::all_of(buttons.begin(), buttons.end(), [&](Vec2 button) { return is_covered(button); });
}

bool Level::won() const {
    bool goal_reached = std::any_of(snakes.begin(), snakes.end(), [&](const Snake& s) {
        return s.kind == SnakeKind::Goal && !s.route.empty() &&
               (s.route.back() == goal || (s.double_headed && s.route.front() == goal));
    });
    return goal_reached && all_buttons_pressed();
}

bool Level::stuck() const {
    if (won()) return false;
    for (std::size_t i = 0; i < snakes.size(); ++i) {
        const Snake& snake = snakes[i];
        // A vanished snake has no end to test. When all have vanished, the loop finds no step and
        // the board is stuck.
        if (snake.route.empty()) continue;
        for (Vec2 step : STEPS) {
            if (open_spot(snake.end(false) + step, i, false)) return false;
            if (snake.double_headed && open_spot(snake.end(true) + step, i, true)) return false;
        }
    }
    return true;
}

}  // namespace quillmoor::game
