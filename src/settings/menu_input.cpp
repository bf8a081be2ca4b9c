/*
 * Turns left-stick motion into single pushes and moves the main page's focus with wraparound. The
 * caller owns the latch: stick_push reports a direction only while it is empty and never fills it,
 * and stick_release empties it, so a stick held over counts once as long as the caller stores the
 * push.
 */
#include "settings/menu_input.hpp"

namespace quillmoor::settings {

namespace {

bool horizontal(AnalogDirection d) { return d == AnalogDirection::Left || d == AnalogDirection::Right; }

bool stick_axis(const SDL_Event* event) {
    return event != nullptr && event->type == SDL_CONTROLLERAXISMOTION &&
           (event->caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || event->caxis.axis == SDL_CONTROLLER_AXIS_LEFTY);
}
}  // namespace

std::optional<AnalogDirection> stick_push(const std::optional<AnalogDirection>& latch, const SDL_Event* event) {
    if (latch || !stick_axis(event)) return std::nullopt;
    std::int32_t value = event->caxis.value;
    bool x = event->caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
    if (value >= STICK_PUSH) return x ? AnalogDirection::Right : AnalogDirection::Down;
    if (value <= -STICK_PUSH) return x ? AnalogDirection::Left : AnalogDirection::Up;
    return std::nullopt;
}

void stick_release(std::optional<AnalogDirection>& latch, const SDL_Event* event) {
    if (!latch || !stick_axis(event)) return;
    std::int32_t value = event->caxis.value;
    if (value < -STICK_RELEASE || value > STICK_RELEASE) return;
    bool x = event->caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
    // A latch holding Left ignores the Y axis, which may rest at 0 while X is still pushed.
    if (horizontal(*latch) == x) latch.reset();
}

std::uint8_t focus_down(std::optional<std::uint8_t> focus) {
    return focus ? static_cast<std::uint8_t>((*focus + 1) % MAIN_ITEM_COUNT) : 0;
}

std::uint8_t focus_up(std::optional<std::uint8_t> focus) {
    // Adding the count first keeps the sum from going negative at item 0.
    return focus ? static_cast<std::uint8_t>((*focus + MAIN_ITEM_COUNT - 1) % MAIN_ITEM_COUNT) : MAIN_ITEM_COUNT - 1;
}

}  // namespace quillmoor::settings
