#pragma once
// A held input on the map: a step of the selection or a zoom.
#include <cstdint>

namespace quillmoor::overworld {

enum class Action : std::uint8_t { Left = 0, Right = 1, Up = 2, Down = 3, ZoomIn = 4, ZoomOut = 5 };

}  // namespace quillmoor::overworld
