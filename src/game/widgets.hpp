#pragma once
// What the play controller needs of the interface: icon buttons and icons placed by
// window fractions, the aspect factors, the window size and which widget holds the
// press. The game hands in the real interface; tests hand in a fake.
#include <array>
#include <cstdint>

#include "ui/action.hpp"
#include "ui/icon.hpp"
#include "ui/pressed.hpp"

union SDL_Event;

namespace quillmoor::game {

using Color = std::array<float, 3>;

class Widgets {
public:
    virtual ~Widgets() = default;

    // With an event the button reacts to it; without one it is placed for drawing.
    virtual ui::Action button(const SDL_Event* event, float fx, float fy, float size, ui::Icon icon, bool enabled,
                              Color color) = 0;
    // Placed for drawing only; with an event it does nothing.
    virtual void icon(const SDL_Event* event, float fx, float fy, float size, ui::Icon icon, bool enabled,
                      Color color) = 0;
    virtual float wscale() = 0;
    virtual float hscale() = 0;
    virtual ui::Pressed pressed() = 0;
    // Window width and height in points.
    virtual std::array<std::uint32_t, 2> window_size() = 0;
};

}  // namespace quillmoor::game
