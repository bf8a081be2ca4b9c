/*
 * Maps a setting to its floor colours and pattern number, and derives the border pair from the
 * floor pair, so a changed floor colour changes the border too. The checkerboard lookup works on
 * whichever pair the caller passes in.
 */
#include "env_rendering/palette.hpp"

namespace quillmoor::env_rendering {

ColorPair palette_for_setting(Setting setting) {
    switch (setting) {
        case Setting::Desert:
            return {{{218, 194, 124}, {215, 175, 114}}};
        case Setting::Forest:
            return {{{18, 84, 15}, {16, 74, 13}}};
        case Setting::Marsh:
            return {{{92, 128, 11}, {72, 95, 10}}};
        case Setting::Nuclear:
            return {{{111, 84, 60}, {100, 73, 51}}};
        case Setting::Concrete:
            return {{{168, 168, 168}, {132, 132, 132}}};
    }
    // A setting without a case above ends up with a zeroed pair, which is black.
    return {};
}

Pattern pattern_for_setting(Setting setting) {
    switch (setting) {
        case Setting::Desert:
            return Pattern::Desert;
        case Setting::Forest:
            return Pattern::Forest;
        case Setting::Marsh:
            return Pattern::Marsh;
        case Setting::Nuclear:
            return Pattern::Nuclear;
        case Setting::Concrete:
            return Pattern::Concrete;
    }
    return Pattern::Desert;
}

ColorPair border_colors(Setting setting) {
    ColorPair pair = palette_for_setting(setting);
    for (auto& color : pair) {
        // Integer division rounds down, so 111 becomes 55. The loops change the local copy in
        // `pair`.
        for (auto& channel : color) channel = static_cast<std::uint8_t>(channel / 2);
    }
    return pair;
}

// For cell (-2, 1) the sum is -1, whose lowest bit is 1, giving entry 1; the remainder -1 % 2
// would be -1 and index outside the pair.
util::Rgb checker(const ColorPair& pair, util::Vec2 cell) {
    // Board cells never have a negative x + y; map cells can, so take the parity bit.
    return pair[static_cast<unsigned>(cell.x + cell.y) & 1u];
}

}  // namespace quillmoor::env_rendering
