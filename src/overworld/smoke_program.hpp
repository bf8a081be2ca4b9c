#pragma once
// The program that draws the smoke quads (SmokeVertex): uniform "proj" only.
#include <cstdint>

namespace quillmoor::overworld {

struct SmokeProgram {
    std::uint32_t program;
    std::int32_t proj;
};

// Compiles and links a fresh smoke program; attribute locations are left to the linker.
SmokeProgram smoke_program();

}  // namespace quillmoor::overworld
