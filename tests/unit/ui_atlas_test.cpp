// The icon atlas layout and its premultiplied pixels.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "ui/icon_atlas.hpp"

namespace quillmoor::ui {
namespace {

// Cells are 256 texels wide, eight to a row of the 2048-texel square. XboxBack carries number 19
// in its file name, so it lands in column 3 of row 2, at (768, 512).
TEST(IconAtlas, UvTable) {
    struct Case {
        Icon icon;
        std::uint32_t size;
        std::array<std::uint32_t, 2> origin;
    };
    const std::vector<Case> cases = {
        {Icon::Undo, 256, {0, 0}},          {Icon::Credits, 256, {1792, 0}},  {Icon::Next, 256, {0, 256}},
        {Icon::Keyboard, 256, {512, 256}},  {Icon::DpadNeutral, 100, {768, 256}},
        {Icon::Tab, 100, {1792, 256}},      {Icon::RightBumper, 100, {0, 512}},
        {Icon::XboxBack, 100, {768, 512}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.icon));
        EXPECT_EQ(icon_origin(c.icon), c.origin);
        // A 100-texel icon sits in the top left corner of its cell, so its uv ends at origin plus
        // size, not at the cell's edge: Tab ends at 1892 / 2048.
        std::array<float, 4> uv = icon_uv(c.icon, c.size, c.size);
        EXPECT_FLOAT_EQ(uv[0], c.origin[0] / 2048.0f);
        EXPECT_FLOAT_EQ(uv[1], c.origin[1] / 2048.0f);
        EXPECT_FLOAT_EQ(uv[2], (c.origin[0] + c.size) / 2048.0f);
        EXPECT_FLOAT_EQ(uv[3], (c.origin[1] + c.size) / 2048.0f);
    }
    EXPECT_EQ(icon_path(Icon::Undo), "icons/00_undo.png");
    EXPECT_EQ(icon_path(Icon::DownKeyPressed), "icons/14_down_key_pressed.png");
    EXPECT_EQ(icon_path(Icon::XboxBack), "icons/19_xbox_back.png");
}

TEST(IconAtlas, PremultiplyTruncates) {
    std::vector<std::uint8_t> pixels = {255, 128, 3, 255, 255, 128, 3, 0, 255, 128, 3, 128, 200, 100, 50, 51};
    premultiply(pixels);
    // Alpha stays as it is, and alpha 0 clears the colour. Truncation shows at 3 * 128 / 255 =
    // 1.5, which gives 1.
    EXPECT_EQ(pixels, (std::vector<std::uint8_t>{255, 128, 3, 255, 0, 0, 0, 0, 128, 64, 1, 128, 40, 20, 10, 51}));
}

}  // namespace
}  // namespace quillmoor::ui
