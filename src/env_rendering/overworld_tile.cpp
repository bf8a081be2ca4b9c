/*
 * Turns one map cell into a flat four-corner tile. The palette supplies a colour pair and a
 * pattern number, and the corners differ only in position and pattern coordinates.
 */
#include "env_rendering/overworld_tile.hpp"

#include "env_rendering/palette.hpp"

namespace quillmoor::env_rendering {

namespace {

// The map shows the nuclear and concrete ground darker than their boards do.
util::Rgb three_quarters(util::Rgb color) {
    // The float product is truncated, so 111 becomes 83 (from 83.25). It never exceeds the input,
    // so it fits the byte again.
    for (auto& channel : color) channel = static_cast<std::uint8_t>(static_cast<float>(channel) * 3.0f * 0.25f);
    return color;
}

}  // namespace

std::array<TexturedVertex, 4> overworld_tile(Setting setting, util::Vec2 cell, bool is_water) {
    ColorPair colors = WATER_COLORS;
    if (!is_water) {
        colors = palette_for_setting(setting);
        if (setting == Setting::Nuclear || setting == Setting::Concrete) {
            for (auto& color : colors) color = three_quarters(color);
        }
    }
    // Water replaces the colours only; the pattern still comes from the setting.
    Pattern pattern = pattern_for_setting(setting);
    const glm::vec3 up{0.0f, 0.0f, 1.0f};
    float x = cell.x;
    float y = cell.y;
    auto corner = [&](float dx, float dy) {
        // Neighbours agree on shared corners: the lower right of cell (3, 1) and the lower left of
        // (4, 1) both get (8, 2).
        return TexturedVertex{{{x + dx - 0.5f, y + dy - 0.5f, 0.0f}, up, colors[0]},
                              colors[1],
                              {2.0f * x + 2.0f * dx, 2.0f * y + 2.0f * dy},
                              pattern};
    };
    return {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)};
}

}  // namespace quillmoor::env_rendering
