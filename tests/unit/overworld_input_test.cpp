/*
 * Checks how SDL events become map commands, and the small rules for drags, wheel steps and
 * pinches. Each event test builds an event, passes it to map_commands with a key map and a flag
 * telling whether an action is held, and compares the returned list, order included. The key map
 * and that flag are handed in, so every call stands alone. The remaining tests feed plain numbers
 * to the gesture functions, extremes among them.
 */
#include <gtest/gtest.h>

#include <SDL_events.h>

#include <cmath>
#include <limits>
#include <vector>

#include "overworld/map_input.hpp"
#include "unit/fake_screen.hpp"

namespace quillmoor::overworld {
namespace {

using Kind = MapCommand::Kind;
using Commands = std::vector<MapCommand>;

// These wrappers put the pressed flag or the axis first, so that the case tables below read the
// same way for the different devices.
SDL_Event key(bool down, SDL_Keycode code) { return game::testing::key_event(code, down); }
SDL_Event button(bool down, Uint8 b) { return game::testing::controller_button(b, down); }
SDL_Event axis(Uint8 a, Sint16 value) { return game::testing::stick(a, value); }

MapCommand begin(Action a) { return {Kind::Begin, a}; }
MapCommand end(Action a) { return {Kind::End, a}; }

TEST(MapInput, KeysInKeyMapOrder) {
    settings::Keymap keys;
    // Escape is also bound as a direction: the menu wins. W as Up2 and Enter as Right.
    keys.left = keys.exit;
    // Enter is now a direction as well, and the direction wins over entering a board. Escape
    // differs: its press opens the menu, but its release, which has no menu meaning, still ends
    // Left.
    keys.right2 = keys.enter;
    struct Case {
        SDL_Event event;
        Commands commands;
    };
    for (const Case& c : std::vector<Case>{
             {key(true, SDLK_ESCAPE), {{Kind::OpenMenu}}},
             {key(true, SDLK_w), {begin(Action::Up)}},
             {key(true, SDLK_DOWN), {begin(Action::Down)}},
             {key(true, SDLK_a), {begin(Action::Left)}},
             {key(true, SDLK_RIGHT), {begin(Action::Right)}},
             {key(true, SDLK_RETURN), {begin(Action::Right)}},
             {key(false, SDLK_UP), {end(Action::Up)}},
             {key(false, SDLK_s), {end(Action::Down)}},
             {key(false, SDLK_ESCAPE), {end(Action::Left)}},
             {key(false, SDLK_RETURN), {end(Action::Right)}},
             // Undo, restart and cycling mean nothing on the map; nor does an unknown key.
             {key(true, SDLK_z), {}},
             {key(true, SDLK_TAB), {}},
             {key(true, SDLK_UNKNOWN), {}},
         }) {
        EXPECT_EQ(map_commands(c.event, keys, false), c.commands) << SDL_GetKeyName(c.event.key.keysym.sym);
    }
    // With the default key map the same press enters the board, so the Right result above comes
    // from the rebinding alone.
    EXPECT_EQ(map_commands(key(true, SDLK_RETURN), settings::Keymap{}, false), Commands{{Kind::Enter}});
    // A key whose code is 0 never matches a field bound to 0.
    keys.undo = SDLK_UNKNOWN;
    // The undo binding could not show a false match, since undo gives no command here. Up could:
    // comparing codes alone would turn this release into an end of Up.
    keys.up = SDLK_UNKNOWN;
    EXPECT_EQ(map_commands(key(false, SDLK_UNKNOWN), keys, false), Commands{});
}

TEST(MapInput, ControllerButtons) {
    settings::Keymap keys;
    struct Case {
        SDL_Event event;
        Commands commands;
    };
    // A and Start act on the press, and releasing A gives nothing. The D-pad needs both edges,
    // because a direction runs from its begin to its end.
    for (const Case& c : std::vector<Case>{
             {button(true, SDL_CONTROLLER_BUTTON_A), {{Kind::Enter}}},
             {button(true, SDL_CONTROLLER_BUTTON_START), {{Kind::OpenMenu}}},
             {button(true, SDL_CONTROLLER_BUTTON_DPAD_UP), {begin(Action::Up)}},
             {button(true, SDL_CONTROLLER_BUTTON_DPAD_LEFT), {begin(Action::Left)}},
             {button(false, SDL_CONTROLLER_BUTTON_DPAD_DOWN), {end(Action::Down)}},
             {button(false, SDL_CONTROLLER_BUTTON_DPAD_RIGHT), {end(Action::Right)}},
             {button(false, SDL_CONTROLLER_BUTTON_A), {}},
             {button(true, SDL_CONTROLLER_BUTTON_B), {}},
             {button(true, SDL_CONTROLLER_BUTTON_BACK), {}},
             {button(true, SDL_CONTROLLER_BUTTON_LEFTSHOULDER), {}},
         }) {
        EXPECT_EQ(map_commands(c.event, keys, false), c.commands) << int{c.event.cbutton.button};
        // Held actions do not matter to buttons: the D-pad takes over.
        EXPECT_EQ(map_commands(c.event, keys, true), c.commands) << int{c.event.cbutton.button};
    }
}

TEST(MapInput, StickAndTriggerThresholds) {
    settings::Keymap keys;
    struct Case {
        Uint8 axis;
        Sint16 value;
        // A push past the threshold begins an action only while nothing is held. The axis reports
        // many values during one push, and the flag keeps them from beginning it again.
        Commands free;  // nothing held
        Commands held;  // some action held
    };
    // Below the threshold the value does not tell which side the stick came from, so both
    // directions of that axis are ended. The lists are compared in order: Left before Right, Up
    // before Down.
    const Commands ends_x{end(Action::Left), end(Action::Right)};
    const Commands ends_y{end(Action::Up), end(Action::Down)};
    // 22932 is the first value that counts as pushed and 22931 the last that does not, on either
    // side. -32768 has no positive counterpart in 16 bits, so its size must be taken in a wider
    // type. Stick y grows downward, hence Down for positive values. A trigger has a single action,
    // so its release ends just that one.
    for (const Case& c : std::vector<Case>{
             {SDL_CONTROLLER_AXIS_LEFTX, 22932, {begin(Action::Right)}, {}},
             {SDL_CONTROLLER_AXIS_LEFTX, 32767, {begin(Action::Right)}, {}},
             {SDL_CONTROLLER_AXIS_LEFTX, -22932, {begin(Action::Left)}, {}},
             {SDL_CONTROLLER_AXIS_LEFTX, -32768, {begin(Action::Left)}, {}},
             {SDL_CONTROLLER_AXIS_LEFTX, 22931, ends_x, ends_x},
             {SDL_CONTROLLER_AXIS_LEFTX, -22931, ends_x, ends_x},
             {SDL_CONTROLLER_AXIS_LEFTX, 0, ends_x, ends_x},
             {SDL_CONTROLLER_AXIS_LEFTY, 22932, {begin(Action::Down)}, {}},
             {SDL_CONTROLLER_AXIS_LEFTY, -22932, {begin(Action::Up)}, {}},
             {SDL_CONTROLLER_AXIS_LEFTY, 100, ends_y, ends_y},
             {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 22932, {begin(Action::ZoomIn)}, {}},
             {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 22931, {end(Action::ZoomIn)}, {end(Action::ZoomIn)}},
             {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, {begin(Action::ZoomOut)}, {}},
             {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0, {end(Action::ZoomOut)}, {end(Action::ZoomOut)}},
             {SDL_CONTROLLER_AXIS_RIGHTX, 32767, {}, {}},
             {SDL_CONTROLLER_AXIS_RIGHTY, -32768, {}, {}},
         }) {
        SCOPED_TRACE(testing::Message() << "axis " << int{c.axis} << " value " << c.value);
        EXPECT_EQ(map_commands(axis(c.axis, c.value), keys, false), c.free);
        EXPECT_EQ(map_commands(axis(c.axis, c.value), keys, true), c.held);
    }
}

TEST(MapInput, WiggleOrDrag) {
    struct Case {
        std::int32_t x, y;
        bool drag;
    };
    // The distance is the sum of both axes and has to exceed 10. (95, 95) gives 5 + 5 = 10, still
    // a wiggle; (94, 105) gives 6 + 5 = 11, a drag although neither axis passes 10. Subtracting
    // the smallest 32-bit value from 100 does not fit in 32 bits, so the last case needs wider
    // arithmetic.
    for (Case c : {Case{100, 100, false}, Case{110, 100, false}, Case{95, 95, false}, Case{111, 100, true},
                   Case{94, 105, true}, Case{100, 89, true}, Case{std::numeric_limits<std::int32_t>::min(), 0, true}}) {
        EXPECT_EQ(beyond_dead_zone(100, 100, c.x, c.y), c.drag) << c.x << ", " << c.y;
    }
}

TEST(MapInput, WheelIsCappedAtFiveSteps) {
    struct Case {
        std::int32_t y;
        float factor;
    };
    // The factor is 1 + 0.1 per step with the steps held to -5 and 5, which keeps it between 0.5
    // and 1.5 and so above zero. The cap must come before any negation, as the smallest 32-bit
    // value has no positive twin.
    for (Case c : {Case{1, 1.1f}, Case{-1, 0.9f}, Case{0, 1.0f}, Case{5, 1.5f}, Case{6, 1.5f},
                   Case{std::numeric_limits<std::int32_t>::max(), 1.5f}, Case{-5, 0.5f},
                   Case{std::numeric_limits<std::int32_t>::min(), 0.5f}}) {
        EXPECT_FLOAT_EQ(wheel_zoom_factor(c.y), c.factor) << c.y;
    }
}

TEST(MapInput, PinchThatWouldFlattenOrFlipTheViewIsIgnored) {
    EXPECT_FLOAT_EQ(*pinch_zoom_factor(0.1f), 1.3f);
    EXPECT_FLOAT_EQ(*pinch_zoom_factor(-0.1f), 0.7f);
    // The factor is 1 + 3d: -1/3 gives 0, which flattens the view, and -0.5 gives -0.5, which
    // flips it. 2e38 is finite, but three times it exceeds the float range, so the result has to
    // be checked and not just the input.
    for (float d : {-1.0f / 3.0f, -0.5f, -100.0f, std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), 2e38f}) {
        EXPECT_FALSE(pinch_zoom_factor(d)) << d;
    }
}

}  // namespace
}  // namespace quillmoor::overworld
