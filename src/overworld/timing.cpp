/*
 * Advances the overworld's animation clocks and the repeat of a held action by one frame per call.
 * The clock functions keep nothing: the caller stores the value, feeds it back and stops at none.
 * The holding functions share a Holding owned by the caller, which begin_holding loads,
 * tick_holding counts down and end_holding clears.
 */
#include "overworld/timing.hpp"

namespace quillmoor::overworld {

namespace {

constexpr float WIPE_STEP = 0.05f;
constexpr float WON_STEP = 0.05f;
constexpr float REVEAL_STEP = 0.03f;
constexpr float INTRO_STEP = 0.025f;
constexpr float INTRO_END = 10.0f;

bool is_move(Action action) { return action != Action::ZoomIn && action != Action::ZoomOut; }

}  // namespace

std::optional<float> enter_step(float t) {
    float next = t - WIPE_STEP;
    if (next < -1.0f) return std::nullopt;
    return next;
}

std::optional<float> exit_step(float t) {
    float next = t + WIPE_STEP;
    if (next > 1.0f) return std::nullopt;
    return next;
}

// The limit is tested on the incoming value, so a result may pass 1.0: 0.98 gives 1.03, and the
// call after that answers none.
std::optional<float> won_step(float t) {
    if (t > 1.0f) return std::nullopt;
    return t + WON_STEP;
}

std::optional<float> reveal_step(float t) {
    float next = t + REVEAL_STEP;
    if (next > 1.0f) return std::nullopt;
    return next;
}

std::optional<float> intro_step(float t) {
    float next = t + INTRO_STEP;
    if (next > INTRO_END) return std::nullopt;
    return next;
}

std::int32_t initial_delay(Action action) { return is_move(action) ? 25 : 1; }

std::int32_t repeat_delay(Action action) { return is_move(action) ? 10 : 1; }

bool begin_holding(Holding& holding, Action action) {
    if (holding && holding->second == action) return false;
    holding = std::pair{initial_delay(action), action};
    return true;
}

// Letting go of an action that another has since replaced leaves the newer hold running.
void end_holding(Holding& holding, Action action) {
    if (holding && holding->second == action) holding.reset();
}

std::optional<Action> tick_holding(Holding& holding) {
    if (!holding) return std::nullopt;
    // Bound by reference, so the reload and the decrement change the caller's Holding.
    auto& [ticks, action] = *holding;
    if (ticks == 0) {
        ticks = repeat_delay(action);
        return action;
    }
    --ticks;
    return std::nullopt;
}

}  // namespace quillmoor::overworld
