/*
 * Translates key, button and axis events into map commands, and pointer input into a drag test and
 * zoom factors. map_commands picks a helper by event type, and that helper returns the list for
 * one kind of control. Nothing is stored here: whether an action is held comes in as `holding`, so
 * the caller must pass its current state with each event.
 */
#include "overworld/map_input.hpp"

#include <SDL_events.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "input/directions.hpp"

namespace quillmoor::overworld {

namespace {

constexpr std::int32_t DEAD_ZONE = 10;
constexpr std::int32_t WHEEL_CAP = 5;

MapCommand begin(Action action) { return {MapCommand::Kind::Begin, action}; }
MapCommand end(Action action) { return {MapCommand::Kind::End, action}; }

std::vector<MapCommand> key_down(SDL_Keycode k, const settings::Keymap& keys) {
    if (k == keys.exit) return {{MapCommand::Kind::OpenMenu}};
    if (std::optional<Action> direction = input::direction_key<Action>(k, keys)) return {begin(*direction)};
    if (k == keys.enter) return {{MapCommand::Kind::Enter}};
    return {};
}

std::vector<MapCommand> button_down(Uint8 button) {
    if (button == SDL_CONTROLLER_BUTTON_A) return {{MapCommand::Kind::Enter}};
    if (button == SDL_CONTROLLER_BUTTON_START) return {{MapCommand::Kind::OpenMenu}};
    if (std::optional<Action> direction = input::dpad_direction<Action>(button)) return {begin(*direction)};
    return {};
}

// One axis of the left stick: `positive` is the direction of large values.
std::vector<MapCommand> stick(std::int32_t value, Action positive, Action negative, bool holding) {
    // A pushed stick may report many values in a row; answering nothing while an action is held
    // keeps them from starting it again.
    if (value >= input::STICK_PUSHED) return holding ? std::vector<MapCommand>{} : std::vector{begin(positive)};
    if (value <= -input::STICK_PUSHED) return holding ? std::vector<MapCommand>{} : std::vector{begin(negative)};
    // A value short of the threshold does not tell which way the stick was pushed, so both
    // directions of this axis end. The other axis is left alone.
    return {end(negative), end(positive)};
}

std::vector<MapCommand> trigger(std::int32_t value, Action action, bool holding) {
    if (value >= input::STICK_PUSHED) return holding ? std::vector<MapCommand>{} : std::vector{begin(action)};
    return {end(action)};
}

std::vector<MapCommand> axis(Uint8 axis, std::int32_t value, bool holding) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return stick(value, Action::Right, Action::Left, holding);
        // The stick's y grows downward.
        case SDL_CONTROLLER_AXIS_LEFTY: return stick(value, Action::Down, Action::Up, holding);
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return trigger(value, Action::ZoomOut, holding);
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return trigger(value, Action::ZoomIn, holding);
        default: return {};
    }
}

}  // namespace

std::vector<MapCommand> map_commands(const SDL_Event& event, const settings::Keymap& keys, bool holding) {
    switch (event.type) {
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_UNKNOWN) return {};
            return key_down(event.key.keysym.sym, keys);
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_UNKNOWN) return {};
            // Only actions can be held, so releasing the menu or enter key asks for nothing.
            if (std::optional<Action> direction = input::direction_key<Action>(event.key.keysym.sym, keys)) {
                return {end(*direction)};
            }
            return {};
        case SDL_CONTROLLERBUTTONDOWN: return button_down(event.cbutton.button);
        case SDL_CONTROLLERBUTTONUP:
            if (std::optional<Action> direction = input::dpad_direction<Action>(event.cbutton.button)) {
                return {end(*direction)};
            }
            return {};
        case SDL_CONTROLLERAXISMOTION: return axis(event.caxis.axis, event.caxis.value, holding);
        default: return {};
    }
}

// From (100, 100) a pointer at (106, 104) is 10 away and still a click; (107, 104) is 11 away and
// begins a drag.
bool beyond_dead_zone(std::int32_t px, std::int32_t py, std::int32_t x, std::int32_t y) {
    // In 64 bits, so window points far apart cannot overflow.
    return std::llabs(std::int64_t{px} - x) + std::llabs(std::int64_t{py} - y) > DEAD_ZONE;
}

float wheel_zoom_factor(std::int32_t wheel_y) {
    // Three steps up give 1.3; eight down are cut to five and give 0.5. The cap also keeps the
    // factor above zero.
    return 1.0f + 0.1f * static_cast<float>(std::clamp(wheel_y, -WHEEL_CAP, WHEEL_CAP));
}

std::optional<float> pinch_zoom_factor(float d_dist) {
    // A d_dist of -0.1 gives 0.7, while -0.4 gives -0.2 and is refused; NaN and infinity are
    // refused too.
    float factor = 1.0f + 3.0f * d_dist;
    if (!std::isfinite(factor) || !(factor > 0.0f)) return std::nullopt;
    return factor;
}

}  // namespace quillmoor::overworld
