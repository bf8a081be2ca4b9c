#pragma once
// The progress rules of the map, on the list of points alone so that they run without a
// window: which points open when a board is finished, when the final point opens, where
// the selection may go, and which board a point stands for.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "game/level.hpp"
#include "main/catalogue.hpp"
#include "overworld/action.hpp"
#include "overworld/map.hpp"
#include "overworld/scenery_tables.hpp"

namespace quillmoor::overworld {

// Every Hidden point next to `loc` becomes Revealed; then, when the final point is the
// only unfinished one and still closed, it opens.
void reveal_neighbors(std::vector<LevelPoint>& levels, Vec2 loc);

// Marks the point finished and applies the reveal rule around it, as a restored save does.
void finish(std::vector<LevelPoint>& levels, std::size_t index);

// The cells of the Hidden points next to `loc`, in map order: those the reveal rule opens.
std::vector<Vec2> hidden_neighbors(const std::vector<LevelPoint>& levels, Vec2 loc);

// The first point in map order on `cell` that the player may select.
std::optional<std::size_t> selectable_at(const std::vector<LevelPoint>& levels, Vec2 cell);

// The point a step from the selected one in direction `dir` selects, if any.
std::optional<std::size_t> move_target(const std::vector<LevelPoint>& levels, std::size_t selected, Vec2 dir);

// Where the selection goes once the points around a newly finished one have opened: the
// first Revealed neighbour in map order. The closed final point is never chosen, since
// the map must never be drawn with it selected.
std::optional<std::size_t> next_after_reveal(const std::vector<LevelPoint>& levels, std::size_t selected);

// Stops the game with "Multiple things at location: " and the cell when two level points,
// or a level point and a ground cell, share a cell: one would hide the other.
void check_cells_unique(const std::vector<LevelPoint>& levels, const std::vector<EnvCell>& env_cells);

bool any_finished(const std::vector<LevelPoint>& levels);

// The unit step of a move action; none for the zooms.
std::optional<Vec2> step_of(Action action);

// The catalogue board of map id `name` (the first entry with that id). A missing id is
// fatal: "No level called " and the id.
const game::Level& level_named(const shell::Catalogue& catalogue, std::string_view name);

}  // namespace quillmoor::overworld
