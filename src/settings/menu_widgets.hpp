#pragma once
// What the settings menu needs of the interface: icon buttons, text buttons, texts and the
// darkening overlay placed by window fractions, the aspect factors, the window size and
// which widget holds the press. With an event a widget reacts to it; without one it is
// placed for drawing. The game hands in the real interface; tests hand in a fake.
#include <array>
#include <cstdint>
#include <string_view>

#include "ui/action.hpp"
#include "ui/icon.hpp"
#include "ui/pressed.hpp"
#include "ui/widgets.hpp"

union SDL_Event;

namespace quillmoor::settings {

using Color = std::array<float, 3>;

// The menu's two colours: labels and icons, and the answers not focused.
inline constexpr Color WHITE = {1.0f, 1.0f, 1.0f};
inline constexpr Color DIMMED = {0.3f, 0.3f, 0.3f};

class MenuWidgets {
public:
    virtual ~MenuWidgets() = default;

    virtual ui::Action button(const SDL_Event* event, float fx, float fy, float size, ui::Icon icon, bool enabled,
                              Color color) = 0;
    // A label in an opaque colour, centred on x, that acts as a button; `id` tells it from
    // the others, which may show the same label.
    virtual ui::Action text_button(const SDL_Event* event, float x, float y, float size, Color color,
                                   std::string_view text, std::uint64_t id) = 0;
    // A white label without shadow, fully opaque; centred on x unless left-aligned.
    virtual void text(const SDL_Event* event, float x, float y, float size, bool left_justify,
                      std::string_view text) = 0;
    // Draws at once, so it is only called while rendering.
    virtual void darken(float w, float h) = 0;
    virtual float wscale() = 0;
    virtual float hscale() = 0;
    virtual ui::Pressed pressed() = 0;
    // Window width and height in points.
    virtual ui::Size window_size() = 0;
};

}  // namespace quillmoor::settings
