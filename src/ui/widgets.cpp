/*
 * Works out where widgets land and how a press passes between them, with no state of its own.
 * Placement multiplies fractions by the window size and saturates the results, so extreme input
 * ends at a limit and does not wrap. Both kinds of button reduce an event to "is the pointer over
 * it" and share `widget_event`, which changes the caller's press owner; `end_of_frame` then clears
 * or settles that owner.
 */
#include "ui/widgets.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "util/math.hpp"

namespace quillmoor::ui {
namespace {

// An icon larger than the room left of its far edge gives a negative offset, which becomes 0 here
// and not a huge unsigned number.
std::uint32_t to_u32(std::int64_t v) {
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(v, 0, std::numeric_limits<std::uint32_t>::max()));
}

std::int32_t to_i32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// One axis of an icon: pixel offset p of fraction f on a side of `extent`, square side s.
std::uint32_t icon_edge(float f, std::uint32_t extent, std::int32_t p, std::uint32_t s) {
    // `signbit` tells -0.0 from 0.0, which `f < 0` would not. On a side of 800 with a square of
    // 60, -0.0 gives 740, flush with the far edge, and 0.5 gives 400 - 30 = 370.
    if (std::signbit(f)) return to_u32(std::int64_t{extent} + p - s);
    if (f == 0.5f) return to_u32(std::int64_t{p} - s / 2);
    return to_u32(p);
}

// The shared rule of both kinds of button: `over` says whether the pointer is on the widget.
Action widget_event(Pressed& pressed, PointerEvent event, bool over, Pressed held, Pressed off, bool enabled) {
    switch (event.kind) {
        case PointerEvent::Kind::LeftDown:
            // Only a free press can be taken, so where widgets overlap the first one asked wins. A
            // disabled button takes it as well, without reporting it, which keeps widgets asked
            // later from reacting.
            if (pressed == Pressed::none() && over) {
                pressed = held;
                return enabled ? Action::Pressed : Action::None;
            }
            return Action::None;
        case PointerEvent::Kind::LeftUp:
            // Leaves the owner as it is; `end_of_frame` clears it once the mouse button is up.
            return pressed == held && over ? Action::Released : Action::None;
        case PointerEvent::Kind::Motion:
            // The `off` value remembers whose press it is while the pointer is elsewhere: dragging
            // back resumes it, and another widget cannot pick it up.
            if (pressed == off && over) pressed = held;
            else if (pressed == held && !over) pressed = off;
            return Action::None;
        case PointerEvent::Kind::Other:
            return Action::None;
    }
    return Action::None;
}

}  // namespace

bool HitBox::contains(std::int32_t x, std::int32_t y) const {
    if (x < 0 || y < 0) return false;
    // Both edges are excluded: left 10 and width 5 hold 11 to 14.
    return left < x && x < left + width && top < y && y < top + height;
}

Square place_icon(Size window, float fx, float fy, float size) {
    auto [w, h] = window;
    std::int32_t px = util::saturate_cast<std::int32_t>(static_cast<float>(w) * fx);
    std::int32_t py = util::saturate_cast<std::int32_t>(static_cast<float>(h) * fy);
    std::uint32_t s = util::saturate_cast<std::uint32_t>(static_cast<float>(std::min(w, h)) * size);
    return {icon_edge(fx, w, px, s), icon_edge(fy, h, py, s), s};
}

TextAnchor place_text(Size window, float x, float y, float size) {
    auto [w, h] = window;
    std::int32_t px = util::saturate_cast<std::int32_t>(static_cast<float>(w) * x);
    std::int32_t py = util::saturate_cast<std::int32_t>(static_cast<float>(h) * y);
    std::uint32_t s = util::saturate_cast<std::uint32_t>(static_cast<float>(h) * size);
    // The sign is tested after truncation, unlike for icons: -0.4 pixels becomes 0 and stays at
    // the near edge. On a width of 800, -80 gives 720, with no text size subtracted.
    return {px < 0 ? to_i32(std::int64_t{px} + w) : px, py < 0 ? to_i32(std::int64_t{py} + h) : py, s};
}

HitBox hit_box(Square square) { return {square.x, square.y, square.size, square.size}; }

HitBox text_hit_box(TextAnchor anchor, std::int32_t width) {
    // Widened first, so that an anchor near the 32-bit minimum cannot overflow.
    return {std::int64_t{anchor.x} - width / 2, anchor.y, width, anchor.size};
}

Action icon_button_event(Pressed& pressed, PointerEvent event, Square square, Icon icon, bool enabled) {
    bool over = hit_box(square).contains(event.x, event.y);
    return widget_event(pressed, event, over, Pressed::button(icon), Pressed::off_button(icon), enabled);
}

Action text_button_event(Pressed& pressed, PointerEvent event, HitBox box, std::uint64_t id) {
    bool over = box.contains(event.x, event.y);
    return widget_event(pressed, event, over, Pressed::text(id), Pressed::off_text(id), true);
}

Pressed end_of_frame(Pressed pressed, bool mousedown) {
    if (!mousedown) return Pressed::none();
    // A held or `off` owner survives while the mouse button is down. `Other` fails the `none()`
    // test in `widget_event`, so a press begun on empty ground stays unclaimed.
    return pressed == Pressed::none() ? Pressed::other() : pressed;
}

float wscale(Size window) {
    auto [w, h] = window;
    // A window of 800 × 600 gives 0.75 here and 1 from `hscale`. The zero test prevents 0 / 0.
    if (h > w || w == 0) return 1.0f;
    return static_cast<float>(h) / static_cast<float>(w);
}

float hscale(Size window) {
    auto [w, h] = window;
    if (h < w || h == 0) return 1.0f;
    return static_cast<float>(w) / static_cast<float>(h);
}

}  // namespace quillmoor::ui
