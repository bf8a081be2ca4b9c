#pragma once
// The overworld's clocks, one step per rendered frame, in 32-bit floats: the frame counts
// of the wipes, the win and reveal animations and the title sequence follow from these
// steps exactly as written, so keep them in float arithmetic.
//
// Contents: animation clocks · held actions
#include <cstdint>
#include <optional>
#include <utility>

#include "overworld/action.hpp"

namespace quillmoor::overworld {

// Enter wipe, from 1.0 down: none once it has ended (the board opens), on the 40th frame.
std::optional<float> enter_step(float t);
// Exit wipe, from -1.0 up: none once it has ended, on the 40th frame.
std::optional<float> exit_step(float t);
// The won marker's fade, from 0.0 up; the test reads the value before the step, so the
// reveal follows on the 21st frame.
std::optional<float> won_step(float t);
// Growing revealed markers, from 0.0 up: none on the 34th frame (from 1.0, on the first).
std::optional<float> reveal_step(float t);
// The title sequence, from 0.0 up to 10.0: none on the 401st frame.
std::optional<float> intro_step(float t);

// The held action and the frames until it repeats.
using Holding = std::optional<std::pair<std::int32_t, Action>>;

// Frames before the first repeat and between later repeats: a step repeats on the 26th
// frame after the press and then every 11th, a zoom every 2nd frame.
std::int32_t initial_delay(Action action);
std::int32_t repeat_delay(Action action);

// Starts holding `action`, replacing any other; true when it is to be performed now
// (not when it was held already).
bool begin_holding(Holding& holding, Action action);
// Stops holding `action`, if it is the one held.
void end_holding(Holding& holding, Action action);
// One frame of the held action: the action when it repeats on this frame.
std::optional<Action> tick_holding(Holding& holding);

}  // namespace quillmoor::overworld
