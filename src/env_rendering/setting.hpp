#pragma once
// The environment of a board or of a map cell: wall prop, floor palette, border
// pattern, the skin of ordinary snakes and the music track. Compared for equality only.
#include <cstdint>

namespace quillmoor::env_rendering {

enum class Setting : std::uint8_t { Desert = 0, Forest = 1, Marsh = 2, Nuclear = 3, Concrete = 4 };

}  // namespace quillmoor::env_rendering
