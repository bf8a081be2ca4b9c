/*
 * Works out the map's progress by scanning the list of points in order, so where several points
 * qualify the earliest one wins. Finishing a point changes its state and then opens what surrounds
 * it; the lookups only read the list and answer with an empty optional when nothing fits. Indices
 * are used unchecked and must lie inside the list.
 */
#include "overworld/progress.hpp"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "util/panic.hpp"

namespace quillmoor::overworld {

void reveal_neighbors(std::vector<LevelPoint>& levels, Vec2 loc) {
    for (LevelPoint& point : levels) {
        if (point.state == State::Hidden && point.loc.adjacent(loc)) point.state = State::Revealed;
    }
    // Hidden and Revealed points count as unfinished, and so does the closed final point itself.
    // With 79 points, 78 finished leaves a count of 1, and the Reunion test confirms that the one
    // left is the final point.
    auto unfinished = std::count_if(levels.begin(), levels.end(),
                                    [](const LevelPoint& p) { return p.state != State::Finished; });
    if (unfinished == 1 && levels[FINAL_POINT].state == State::Reunion) levels[FINAL_POINT].state = State::Revealed;
}

void finish(std::vector<LevelPoint>& levels, std::size_t index) {
    // The state must change before the reveal rule counts: otherwise finishing the 78th point
    // would still count 2 unfinished and leave the final point closed.
    levels[index].state = State::Finished;
    reveal_neighbors(levels, levels[index].loc);
}

// Useful only before reveal_neighbors runs for the same `loc`; afterwards those points are
// Revealed and the result is empty.
std::vector<Vec2> hidden_neighbors(const std::vector<LevelPoint>& levels, Vec2 loc) {
    std::vector<Vec2> cells;
    for (const LevelPoint& point : levels) {
        if (point.state == State::Hidden && point.loc.adjacent(loc)) cells.push_back(point.loc);
    }
    return cells;
}

std::optional<std::size_t> selectable_at(const std::vector<LevelPoint>& levels, Vec2 cell) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].loc == cell && selectable(levels[i].state)) return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> move_target(const std::vector<LevelPoint>& levels, std::size_t selected, Vec2 dir) {
    return selectable_at(levels, levels[selected].loc + dir);
}

std::optional<std::size_t> next_after_reveal(const std::vector<LevelPoint>& levels, std::size_t selected) {
    Vec2 loc = levels[selected].loc;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Needs the reveal to have happened already, as a neighbour that is still Hidden is passed
        // over.
        if (levels[i].state == State::Revealed && levels[i].loc.adjacent(loc)) return i;
    }
    return std::nullopt;
}

void check_cells_unique(const std::vector<LevelPoint>& levels, const std::vector<EnvCell>& env_cells) {
    // One set serves both lists, so two ground cells sharing a cell also stop the game.
    std::unordered_set<Vec2> used;
    auto take = [&](Vec2 cell) {
        if (!used.insert(cell).second) util::panic("Multiple things at location: " + cell.debug());
    };
    for (const LevelPoint& point : levels) take(point.loc);
    for (const EnvCell& env : env_cells) take(env.cell);
}

bool any_finished(const std::vector<LevelPoint>& levels) {
    return std::any_of(levels.begin(), levels.end(), [](const LevelPoint& p) { return p.state == State::Finished; });
}

std::optional<Vec2> step_of(Action action) {
    switch (action) {
        case Action::Up: return Vec2(0, 1);
        case Action::Down: return Vec2(0, -1);
        case Action::Left: return Vec2(-1, 0);
        case Action::Right: return Vec2(1, 0);
        case Action::ZoomIn:
        case Action::ZoomOut: return std::nullopt;
    }
    return std::nullopt;
}

const game::Level& level_named(const shell::Catalogue& catalogue, std::string_view name) {
    if (const game::Level* level = shell::find_level(catalogue, name)) return *level;
    // No return follows, so this call must not come back.
    util::panic("No level called " + std::string(name));
}

}  // namespace quillmoor::overworld
