#pragma once
// What a widget answers for one input event.
#include <cstdint>

namespace quillmoor::ui {

enum class Action : std::uint8_t { None = 0, Pressed = 1, Released = 2 };

}  // namespace quillmoor::ui
