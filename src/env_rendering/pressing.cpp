/*
 * Reduces the board state and the running movement to one depth for a button. Occupancy is asked
 * first, an egg before a snake; a button free of both can still be rising behind a snake that has
 * just left it.
 */
#include "env_rendering/pressing.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace quillmoor::env_rendering {

float pressing(util::Vec2 button, const game::Level& level, const snake_rendering::Animation& animation) {
    if (level.egg_at(button)) return 1.0f;
    std::optional<std::size_t> presser;
    for (std::size_t i = 0; i < level.snakes.size(); ++i) {
        const auto& route = level.snakes[i].route;
        if (std::find(route.begin(), route.end(), button) != route.end()) {
            presser = i;
            break;
        }
    }
    const auto* movement = animation.as<snake_rendering::anim::Movement>();
    if (presser) {
        // A button that is the movement's previous cell but still on the route stays fully down.
        if (movement && movement->index == *presser && movement->movement.previous != button) {
            const auto& route = level.snakes[*presser].route;
            float t = movement->movement.t_offset;
            // Arriving: t = -0.75 gives 0.25, and the depth reaches 1 as t rises to 0.
            if (route.back() == button && t < 0.0f) return t + 1.0f;
            if (t > 0.0f && route.front() == button) return 1.0f - t;
        }
        return 1.0f;
    }
    if (movement && movement->movement.previous == button) return std::fabs(movement->movement.t_offset);
    return 0.0f;
}

}  // namespace quillmoor::env_rendering
