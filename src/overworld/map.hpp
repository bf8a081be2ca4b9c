#pragma once
// The overworld map: its 79 level points in map order, each a board of the catalogue on
// one cell, and how far the player has got with each. Map order matters: every search
// by cell or id takes the first match in it, and the save file lists finished points in it.
//
// Map cells are Vec2 with y growing up the screen. Data only; the rules are in progress.hpp.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "util/vec2.hpp"

namespace quillmoor::overworld {

using util::Vec2;

// The progress of one map point.
enum class State : std::uint8_t {
    Finished = 0,  // won at least once; selectable
    Revealed = 1,  // reachable, not yet won; selectable
    Hidden = 2,    // not yet reachable
    Reunion = 3,   // the final point while closed: only the final-point rule opens it
};

struct LevelPoint {
    std::string_view name;  // the catalogue id of the point's board, as the save file writes it
    Vec2 loc;
    State state;
    friend bool operator==(const LevelPoint&, const LevelPoint&) = default;
};

// A point of the built-in table (map_table.cpp).
struct MapEntry {
    std::string_view name;
    Vec2 loc;
};

inline constexpr std::size_t MAP_SIZE = 79;
// The final point, "89": last in map order, next to the first point only.
inline constexpr std::size_t FINAL_POINT = MAP_SIZE - 1;

extern const std::array<MapEntry, MAP_SIZE> MAP_TABLE;

// A fresh map: point 0 Revealed, the final point Reunion, every other point Hidden.
std::vector<LevelPoint> map();

// Whether the player may select the point (it has a marker on the map).
constexpr bool selectable(State state) { return state == State::Finished || state == State::Revealed; }

}  // namespace quillmoor::overworld
