/*
 * Rebuilds the triangle list of the whole board on each call: every snake drawn is appended with
 * the move the animation gives it, or none, and a puff of smoke comes last. The list is a single
 * static one, so the returned reference shows new contents after the next call and must not be
 * shared between threads.
 */
#include "snake_rendering/vertices.hpp"

#include <cmath>
#include <optional>

#include "snake_rendering/mesh.hpp"
#include "snake_rendering/spine.hpp"
#include "util/math.hpp"

namespace quillmoor::snake_rendering {

namespace {

std::vector<Vertex>& scratch() {
    static std::vector<Vertex> list;
    return list;
}

constexpr Rgb SMOKE = {178, 178, 178};

void puff(std::vector<Vertex>& out, const game::Level& level, const anim::Poof& p) {
    const std::vector<Vec2>& route = p.snake.route;
    glm::vec3 a = route[0].as_vec3();
    glm::vec3 b = extraproute(route, 1).as_vec3();
    // The puff sits a fifth of the way from the first route cell to the second, or four fifths for
    // a back head; the route must not be empty.
    glm::vec3 centre = a + (b - a) * (p.back_head ? 0.8f : 0.2f);
    centre.z = 1.5f;
    // The puff grows fast, then drifts slowly while it shrinks.
    float size, spread;
    if (p.t < 0.66f) {
        size = p.t / 0.66f;
        spread = 0.9f * p.t;
    } else {
        size = (1.0f - p.t) / 0.34f;
        // 0.594 is 0.9 * 0.66, so the spread does not jump between the phases; size is likewise 1
        // on both sides and reaches 0 at t = 1.
        spread = (p.t - 0.66f) * 0.1f + 0.594f;
    }
    static constexpr float CIRCLES[8][4] = {{0, 0, 0, 1},        {-0.9f, 0, 0, 0.5f},    {0.7f, 0.7f, 0, 0.3f},
                                            {-0.5f, 0.8f, 0, 0.3f}, {0.2f, -0.2f, 0, 0.6f}, {0.1f, -0.9f, 0, 0.3f},
                                            {0.9f, -0.1f, 0, 0.3f}, {0, -1.2f, 0, 0.4f}};
    for (const auto& c : CIRCLES) {
        // The first three numbers of a row are an offset scaled by spread, the fourth a radius
        // scaled by size.
        draw_circle(out, centre + glm::vec3(c[0], c[1], c[2]) * spread, c[3] * size * 0.9f);
    }
    // The vanishing snake keeps sliding forward while the puff covers it. It has left the
    // board's list, so its index is one past any real snake's (the default skin on "Reunion").
    if (p.t < 0.66f) {
        // A negative offset means a move of the front head, a positive one a move of the back
        // head. Either shrinks from 1 to 0.34 in magnitude, and the snake is dropped when the puff
        // is largest.
        MovementRecord slide{p.back_head ? 1.0f - p.t : p.t - 1.0f, p.previous_loc, std::nullopt};
        snake_vertices(p.snake, 999, level, slide, out);
    }
}

}  // namespace

// Mirrors the second half of a move so that the snake turns back halfway: -0.8 stays -0.8, but
// -0.3 becomes -0.7. Both branches meet at 0.5, so there is no jump.
float bump_offset(float t) {
    if (std::fabs(t) > 0.5f) return t;
    return t < 0.0f ? -1.0f - t : 1.0f - t;
}

const std::vector<Vertex>& vertices(const game::Level& level, const Animation& animation) {
    std::vector<Vertex>& out = scratch();
    util::fast_clear(out);
    for (std::size_t i = 0; i < level.snakes.size(); ++i) {
        const Snake& snake = level.snakes[i];
        // While the board closes after a win, goal snakes have gone into the goal.
        if (animation.as<anim::Exit>() && snake.kind == game::SnakeKind::Goal) continue;
        if (const auto* m = animation.as<anim::Movement>(); m && m->index == i) {
            snake_vertices(snake, i, level, m->movement, out);
        } else if (const auto* f = animation.as<anim::FalseMovement>(); f && f->index == i) {
            MovementRecord bump{bump_offset(f->movement.t_offset), f->movement.previous, f->movement.egg};
            snake_vertices(f->snake, i, level, bump, out);
        } else if (const auto* w = animation.as<anim::Win>(); w && w->move_index == i) {
            // When the two indices agree, the snake kept in the animation is drawn instead of the
            // board's.
            snake_vertices(w->move_index == w->index ? w->snake : snake, i, level, w->movement, out);
        } else {
            snake_vertices(snake, i, level, std::nullopt, out);
        }
    }
    if (const auto* p = animation.as<anim::Poof>()) puff(out, level, *p);
    return out;
}

void draw_circle(std::vector<Vertex>& output, glm::vec3 center, float radius) {
    constexpr glm::vec3 UP(0.0f, 0.0f, 1.0f);
    for (std::size_t i = 0; i < 16; ++i) {
        float tau_i = util::sample_tau(i, 16);
        // The modulo lets the last triangle reuse the first one's angle exactly, closing the disc.
        float tau_ni = util::sample_tau((i + 1) % 16, 16);
        output.push_back({center, UP, SMOKE, NO_OUTLINE});
        // With sine on x the angle runs clockwise from above, so the later point comes first to
        // keep the triangle counter-clockwise.
        output.push_back({center + radius * glm::vec3(std::sin(tau_ni), std::cos(tau_ni), 0.0f), UP, SMOKE, NO_OUTLINE});
        output.push_back({center + radius * glm::vec3(std::sin(tau_i), std::cos(tau_i), 0.0f), UP, SMOKE, NO_OUTLINE});
    }
}

}  // namespace quillmoor::snake_rendering
