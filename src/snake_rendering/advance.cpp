/*
 * Computes the state of a snake animation one frame later. Animation::advance visits the variant
 * with Advance, whose overloads change a copy and return it, so the caller must store the result.
 * Returning {} gives None, which ends the animation; Win instead runs through a chain of moves and
 * then turns into Exit.
 */
#include <algorithm>
#include <cmath>

#include "audio/effect_listener.hpp"
#include "snake_rendering/animation.hpp"

namespace quillmoor::snake_rendering {

namespace {

using audio::Effect;

// t_offset one step closer to 0, never past it.
float toward_zero(float t, float speed) {
    // The capped step lands on exactly 0, which the comparisons with 0.0f below rely on to end a
    // move.
    float step = std::min(speed, std::fabs(t));
    return t < 0.0f ? t + step : t - step;
}

struct Advance {
    std::size_t queue_size;

    Animation operator()(const anim::None&) const { return {}; }

    Animation operator()(anim::Movement m) const {
        // With three queued, a move from 1 goes 0.7, 0.4, 0.1, 0: four frames instead of about
        // ten.
        float speed = 0.1f * static_cast<float>(std::max<std::size_t>(queue_size, 1));
        m.movement.t_offset = toward_zero(m.movement.t_offset, speed);
        if (m.movement.t_offset == 0.0f) return {};
        return m;
    }

    Animation operator()(anim::FalseMovement m) const {
        m.movement.t_offset = toward_zero(m.movement.t_offset, 0.1f);
        if (m.movement.t_offset == 0.0f) return {};
        return m;
    }

    Animation operator()(anim::Poof p) const {
        p.t += 0.04f;
        if (p.t > 1.0f) return {};
        return p;
    }

    Animation operator()(anim::Tutorial t) const {
        t.t = std::fmod(t.t + 0.03f, 4.0f);
        return t;
    }

    // The winning move, then the goal snake sinking into the goal cell one cell per step.
    Animation operator()(anim::Win w) const {
        w.movement.t_offset = toward_zero(w.movement.t_offset, 0.1f);
        if (w.movement.t_offset != 0.0f) return w;
        std::vector<Vec2>& route = w.snake.route;
        if (std::all_of(route.begin(), route.end(), [&](Vec2 c) { return c == route.front(); })) {
            audio::enabled::play_effect(Effect::Rattle);
            return anim::Exit{1.0f};
        }
        std::size_t down = 0;
        // Counts neighbouring equal cells to rotate the sounds. Route A, B, C has 0 and becomes B,
        // C, C, which has 1 and becomes C, C, C; the next step then plays the rattle and exits.
        for (std::size_t i = 1; i < route.size(); ++i) down += route[i] == route[i - 1] ? 1 : 0;
        Vec2 first = route.front();
        route.erase(route.begin());
        route.push_back(route.back());
        static constexpr Effect SLITHERS[3] = {Effect::Slither0, Effect::Slither1, Effect::Slither2};
        audio::enabled::play_effect(SLITHERS[down % 3]);
        // From now on the moving snake is the goal snake itself, moving its front end.
        w.move_index = w.index;
        w.movement = MovementRecord{-1.0f, first, w.movement.egg};
        return w;
    }

    Animation operator()(anim::Enter e) const {
        e.amount += 0.05f;
        if (e.amount > 1.0f) return {};
        return e;
    }

    Animation operator()(anim::Exit e) const {
        e.amount -= 0.05f;
        if (e.amount < 0.0f) return {};
        return e;
    }
};

}  // namespace

Animation Animation::advance(std::size_t queue_size) const { return std::visit(Advance{queue_size}, value); }

}  // namespace quillmoor::snake_rendering
