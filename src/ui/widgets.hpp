#pragma once
// The pure half of the widgets: where a widget lands on a window of a given size, whether
// a pointer is over it, and how the press owner moves with each pointer event. `UI` feeds
// these with SDL events and the size cells; nothing here touches SDL or GL.
//
// Contents: PointerEvent · placement (icons, texts) · hit box · event rules · end of frame · scales
#include <cstdint>

#include "graphics/state.hpp"
#include "ui/action.hpp"
#include "ui/icon.hpp"
#include "ui/pressed.hpp"

namespace quillmoor::ui {

// A window size, width then height (points for hit tests, pixels for drawing).
using Size = graphics::Resolution;

// The part of an input event that widgets look at. Coordinates are window points.
struct PointerEvent {
    enum class Kind : std::uint8_t { LeftDown, LeftUp, Motion, Other };
    Kind kind = Kind::Other;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// An icon's square: top-left corner and side, in the units of the window size given.
struct Square {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint32_t size = 0;
};

// A text's anchor (centre or left edge, top of the line box) and its line height.
struct TextAnchor {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint32_t size = 0;
};

// A rectangle whose edges are outside it: left < x < left + width, top < y < top + height.
struct HitBox {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;

    // A pointer at a negative coordinate is never inside.
    bool contains(std::int32_t x, std::int32_t y) const;
};

// fx, fy and size are fractions of the window; size counts against the shorter side.
// A negative fraction (negative zero included) measures from the right or bottom edge,
// exactly 0.5 centres, anything else places the left or top edge.
Square place_icon(Size window, float fx, float fy, float size);

// x, y and size are fractions of the window; size counts against the height. A position
// that truncates to a negative pixel measures from the right or bottom edge.
TextAnchor place_text(Size window, float x, float y, float size);

HitBox hit_box(Square square);

// The box of a centred text button whose inked line is `width` pixels wide.
HitBox text_hit_box(TextAnchor anchor, std::int32_t width);

// An icon button's answer to one event; its identity is its icon.
Action icon_button_event(Pressed& pressed, PointerEvent event, Square square, Icon icon, bool enabled);

// A text button's answer to one event; its identity is the hash of its label.
Action text_button_event(Pressed& pressed, PointerEvent event, HitBox box, std::uint64_t id);

// The press owner after a frame: a press nobody took becomes `Other`, a released button `None`.
Pressed end_of_frame(Pressed pressed, bool mousedown);

// The shorter window side as a fraction of the width, resp. of the height; 1.0 for an empty window.
float wscale(Size window);
float hscale(Size window);

}  // namespace quillmoor::ui
