#pragma once
// The fifteen sound effects and the five music tracks. Clip i of assets/sounds serves
// effect value i; track values follow the board settings.
#include <cstddef>
#include <cstdint>

namespace quillmoor::audio {

enum class Effect : std::uint8_t {
    Slither0 = 0,
    Slither1 = 1,
    Slither2 = 2,
    Swallow = 3,
    Cough = 4,
    Poof = 5,
    Undo = 6,
    Reset = 7,
    Splash = 8,
    Thud = 9,
    Rattle = 10,
    ButtonUp = 11,
    ButtonDown = 12,
    GateOpen = 13,
    GateClose = 14,
};
inline constexpr std::size_t EFFECT_COUNT = 15;

enum class Track : std::uint8_t {
    OverworldDesert = 0,
    OverworldForest = 1,
    OverworldMarsh = 2,
    OverworldNuclear = 3,
    OverworldConcrete = 4,
};
inline constexpr std::size_t TRACK_COUNT = 5;

}  // namespace quillmoor::audio
