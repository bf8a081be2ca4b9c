/*
 * Maps an icon to its image path, its atlas cell and its texture coordinates, and premultiplies
 * pixel colours. The enumerator's value is the index into both the path table and the grid.
 */
#include "ui/icon_atlas.hpp"

#include <cstddef>

namespace quillmoor::ui {
namespace {

// Entries must follow the order of Icon, because icon_path indexes by the enumerator's value
// unchecked.
constexpr std::array<std::string_view, ICON_COUNT> ICON_PATHS{
    "icons/00_undo.png",         "icons/01_restart.png",          "icons/02_settings.png",
    "icons/03_sound.png",        "icons/04_sound_off.png",        "icons/05_exit.png",
    "icons/06_trashcan.png",     "icons/07_credits.png",          "icons/08_next.png",
    "icons/09_quit.png",         "icons/10_keyboard.png",         "icons/11_dpad_neutral.png",
    "icons/12_dpad_down.png",    "icons/13_down_key_neutral.png", "icons/14_down_key_pressed.png",
    "icons/15_tab.png",          "icons/16_right_bumper.png",     "icons/17_xbox_b.png",
    "icons/18_xbox_y.png",       "icons/19_xbox_back.png",
};

}  // namespace

std::string_view icon_path(Icon icon) { return ICON_PATHS[static_cast<std::size_t>(icon)]; }

std::array<std::uint32_t, 2> icon_origin(Icon icon) {
    auto i = static_cast<std::uint32_t>(icon);
    // Icon 12 falls in column 4 of row 1, so its origin is (1024, 256).
    return {(i % ATLAS_COLUMNS) * ATLAS_CELL, (i / ATLAS_COLUMNS) * ATLAS_CELL};
}

std::array<float, 4> icon_uv(Icon icon, std::uint32_t width, std::uint32_t height) {
    auto [x, y] = icon_origin(icon);
    constexpr auto side = static_cast<float>(ATLAS_SIDE);
    return {static_cast<float>(x) / side, static_cast<float>(y) / side, static_cast<float>(x + width) / side,
            static_cast<float>(y + height) / side};
}

void premultiply(std::span<std::uint8_t> rgba) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        float alpha = static_cast<float>(rgba[i + 3]) / 255.0f;
        // Alpha stays as it is and the product is cut to an integer: 200 at alpha 128 becomes 100.
        for (std::size_t c = 0; c < 3; ++c) {
            rgba[i + c] = static_cast<std::uint8_t>(static_cast<float>(rgba[i + c]) * alpha);
        }
    }
}

}  // namespace quillmoor::ui
