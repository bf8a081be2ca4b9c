#pragma once
// What the widgets record during a frame for `UI::finish` to draw. Positions are drawable
// pixels with the origin at the top-left corner and y growing downward.
#include <array>
#include <cstdint>
#include <string>

#include "ui/icon.hpp"

namespace quillmoor::ui {

// One icon: a square of `size` pixels whose top-left corner is (x, y), tinted by `color`.
struct Button {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint32_t size = 0;
    Icon icon = Icon::Undo;
    bool enabled = true;
    std::array<float, 3> color{1.0f, 1.0f, 1.0f};
};

// One line of text, `size` pixels high, its line box starting at y. x is the centre of
// the line, or its left edge when `left_justify` is set.
struct Text {
    std::uint32_t size = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool shadow = false;
    std::string text;
    std::array<float, 4> color{1.0f, 1.0f, 1.0f, 1.0f};
    bool left_justify = false;
    std::uint64_t id = 0;  // drawn pressed while the text button of this identity holds the press
};

}  // namespace quillmoor::ui
