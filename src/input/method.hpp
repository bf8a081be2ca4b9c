#pragma once
// The input method used last, kept process-wide. Only the main loop sets it; the play
// controller and the board renderer read it to choose selections and hint icons.
#include <cstdint>

namespace quillmoor::input {

enum class Method : std::uint8_t { Mouse = 0, Keyboard = 1, Controller = 2 };

void set_most_recent(Method method);
Method most_recent();

}  // namespace quillmoor::input
