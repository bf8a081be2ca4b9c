#pragma once
// The number of a procedural surface pattern, computed in the textured fragment shader.
// It reaches the shader as a float equal to the number; there is no pattern 0.
#include <cstdint>

namespace quillmoor::env_rendering {

enum class Pattern : std::uint8_t {
    Desert = 1,      // ground of the desert
    Forest = 2,      // ground of the forest
    Marsh = 3,       // ground of the marsh
    Nuclear = 4,     // ground of the nuclear wasteland
    StumpTrunk = 5,  // bark of tree stumps
    StumpRings = 6,  // cut top of tree stumps
    Concrete = 7,    // ground of the concrete yard
    Tire = 8,        // tread of tyres
};

}  // namespace quillmoor::env_rendering
