#pragma once
// The game's version, embedded as text: logged at start-up and shown in the settings menu.
#include <string_view>

namespace quillmoor::shell {

// The embedded version text without surrounding white space: "1.0.6".
std::string_view version();

}  // namespace quillmoor::shell
