/*
 * Copies the built-in table in order with each point Hidden, then overrides the state of the first
 * and final points.
 */
#include "overworld/map.hpp"

namespace quillmoor::overworld {

std::vector<LevelPoint> map() {
    std::vector<LevelPoint> levels;
    levels.reserve(MAP_SIZE);
    for (const MapEntry& entry : MAP_TABLE) levels.push_back({entry.name, entry.loc, State::Hidden});
    levels.front().state = State::Revealed;
    levels[FINAL_POINT].state = State::Reunion;
    return levels;
}

}  // namespace quillmoor::overworld
