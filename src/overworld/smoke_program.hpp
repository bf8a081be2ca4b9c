#pragma once
// The program that draws the smoke quads (SmokeVertex): uniform "proj" only.
#include <cstdint>

namespace quillmoor::overworld {

// Compiles and links a fresh smoke program; attribute locations are left to the linker.
std::uint32_t smoke_program();

}  // namespace quillmoor::overworld
