#pragma once
// The immediate-mode interface: icon buttons, plain icons, text buttons, texts and a
// darkening overlay, all plain calls. A screen calls each widget once with every input
// event it handles (the widget hit-tests and answers an `Action`) and once while
// rendering without an event (the widget records what to draw). `finish` draws what the
// frame recorded on top of the scene and moves the press owner on.
//
// Positions and sizes are fractions of the window: hit tests measure them against the
// window size in points, drawing against the drawable size in pixels. A negative position
// (negative zero included) counts from the right or bottom edge; an icon position of
// exactly 0.5 centres it. Icon sizes count against the shorter window side, text sizes
// against the height.
//
// Contents: construction · events · widgets · scales · end of frame · atlas for the board
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include <SDL_events.h>

#include "ui/action.hpp"
#include "ui/font.hpp"
#include "ui/icon.hpp"
#include "ui/pressed.hpp"
#include "ui/records.hpp"
#include "ui/widgets.hpp"

namespace quillmoor::ui {

class UI {
public:
    // Both cells belong to the shell, which keeps them current and outlives the interface:
    // the window size in points and the drawable size in pixels.
    UI(const Size& resolution, const Size& drawable_resolution);

    // Keeps track of the left mouse button; sees every event before any screen does.
    void process_event(const SDL_Event& event);

    // An icon button; `event` is null while rendering.
    Action button(const SDL_Event* event, float fx, float fy, float size, Icon icon, bool enabled,
                  std::array<float, 3> color);
    // The same icon without any reaction.
    void icon(const SDL_Event* event, float fx, float fy, float size, Icon icon, bool enabled,
              std::array<float, 3> color);
    // A label in an opaque colour that acts as a button; drawn centred on x.
    Action text_button(const SDL_Event* event, float x, float y, float size, std::array<float, 3> color,
                       std::string_view text);
    // A white label of the given opacity.
    void text(const SDL_Event* event, float x, float y, float size, bool shadow, bool left_justify, float alpha,
              std::string_view text);

    // The shorter window side as a fraction of the width, resp. of the height, for placing
    // widgets from the right or bottom edge.
    float wscale() const;
    float hscale() const;

    // Draws and forgets what the frame recorded, then moves the press owner on.
    void finish();

    // Which widget holds the current mouse press.
    Pressed pressed() const { return pressed_; }

private:
    const Size& resolution_;
    const Size& drawable_resolution_;
    Font font_;
    std::vector<Text> texts_;
    std::vector<Button> buttons_;
    Pressed pressed_;
    bool mousedown_ = false;
};

}  // namespace quillmoor::ui
