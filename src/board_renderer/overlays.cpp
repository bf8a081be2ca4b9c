/*
 * Computes overlay geometry and positions from the level, the window fit and the animation time,
 * keeping nothing between calls. `selection_centre` and `friend_hint_position` answer points,
 * while the other functions answer vertices around a point. `tutorial_circle_vertices` chooses
 * place and opacity, then leaves the disc to `circle_vertices`. Where the snake needed is absent
 * or its route too short, the result is empty.
 */
#include "board_renderer/overlays.hpp"

#include <algorithm>
#include <cmath>

#include "snake_rendering/vertices.hpp"
#include "util/math.hpp"

namespace quillmoor::board_renderer {

namespace {

namespace anim = snake_rendering::anim;

constexpr float BRACKET_LENGTH = 0.3f;
constexpr std::size_t IRIS_QUALITY = 40;
constexpr std::size_t CIRCLE_SEGMENTS = 32;
constexpr float CIRCLE_RADIUS = 0.16f;
constexpr glm::vec4 BLACK{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

// Mirrors one bracket into the four corners through the signs `xm` and `ym`. Each bracket is two
// arms of two triangles, so 4 * 4 * 3 vertices fill the array exactly.
std::array<BoringVertex, 48> selection_target_vertices(glm::vec3 center, float size, float thickness, float height,
                                                       float alpha) {
    float z = center.z + height;
    glm::vec4 color{1.0f, 1.0f, 1.0f, alpha};
    std::array<BoringVertex, 48> out;
    std::size_t n = 0;
    auto put = [&](float x, float y) { out[n++] = {{x, y, z}, color}; };
    for (float xm : {-1.0f, 1.0f}) {
        for (float ym : {-1.0f, 1.0f}) {
            // Outer edge, inner edge and arm end: with centre 2, size 0.5 and thickness 0.1, the
            // right side gives 2.5, 2.4 and 2.2.
            float xo = center.x + xm * size;
            float xi = center.x + xm * (size - thickness);
            float xe = center.x + xm * (size - BRACKET_LENGTH);
            float yo = center.y + ym * size;
            float yi = center.y + ym * (size - thickness);
            float ye = center.y + ym * (size - BRACKET_LENGTH);
            // Mirroring along a single axis reverses the winding, so those two corners list their
            // vertices in another order to stay counter-clockwise.
            if (xm * ym > 0.0f) {
                put(xo, yo), put(xi, yi), put(xo, ye);
                put(xi, yi), put(xi, ye), put(xo, ye);
                put(xo, yo), put(xe, yi), put(xi, yi);
                put(xo, yo), put(xe, yo), put(xe, yi);
            } else {
                put(xo, yo), put(xi, yi), put(xe, yo);
                put(xi, yi), put(xe, yi), put(xe, yo);
                put(xo, yo), put(xi, ye), put(xi, yi);
                put(xo, yo), put(xo, ye), put(xi, ye);
            }
        }
    }
    return out;
}

std::optional<glm::vec3> selection_centre(const game::Level& level, Selection selection,
                                          const snake_rendering::Animation& animation) {
    auto [index, back_head] = selection;
    if (index >= level.snakes.size()) return std::nullopt;
    const game::Snake* snake = &level.snakes[index];
    float t = 0.0f;
    // At rest and in the tutorial the marker sits on the head itself, as t stays 0.
    if (animation.is_none() || animation.as<anim::Tutorial>()) {
        t = 0.0f;
    } else if (const auto* m = animation.as<anim::Movement>(); m && m->index == index) {
        t = m->movement.t_offset;
    } else if (const auto* f = animation.as<anim::FalseMovement>(); f && f->index == index) {
        // The marker bumps with the snake, half a cell towards the blocked cell and back.
        snake = &f->snake;
        t = snake_rendering::bump_offset(f->movement.t_offset);
    } else {
        return std::nullopt;
    }
    // Checked only now because a blocked move swaps in the animation's own snake, whose route is
    // the one used below.
    const auto& route = snake->route;
    if (route.size() < 2) return std::nullopt;
    glm::vec3 head = (back_head ? route.front() : route.back()).as_vec3();
    glm::vec3 neck = (back_head ? route[1] : route[route.size() - 2]).as_vec3();
    // The size of t alone counts: 0 is the head's cell and 1 the neck's. Head (3, 2), neck (2, 2)
    // and t = -0.25 give (2.75, 2).
    return head + (neck - head) * std::fabs(t);
}

std::vector<BoringVertex> enter_vertices(const game::Level& level, const Fit& fit, float t) {
    auto goal = std::find_if(level.snakes.begin(), level.snakes.end(),
                             [](const game::Snake& s) { return s.kind == game::SnakeKind::Goal; });
    if (goal == level.snakes.end() || goal->route.empty()) return {};
    glm::vec3 head = goal->route.back().as_vec3();
    // The head measured from the window's lower-left corner; `wx` and `hy` are what remains to the
    // right and top.
    float cx = head.x - fit.woff;
    float cy = head.y - fit.hoff;
    float wx = fit.width - cx;
    float hy = fit.height - cy;
    // The farthest window corner sets the radius. With cx 4, cy 3, wx 12 and hy 9 it is 15 away,
    // so the outer radius is 16. The spare unit makes up for the polygon's flat sides, which cut
    // slightly inside the circle.
    float far_sq = std::max({cx * cx + cy * cy, wx * wx + cy * cy, wx * wx + hy * hy, cx * cx + hy * hy});
    float outer_radius = std::sqrt(far_sq) + 1.0f;
    float inner_radius = outer_radius * t;
    std::vector<BoringVertex> out;
    out.reserve(2 * (IRIS_QUALITY + 1));
    // Runs one step past the last segment, so that the final pair closes the ring.
    for (std::size_t i = 0; i <= IRIS_QUALITY; ++i) {
        float angle = util::sample_tau(i, IRIS_QUALITY);
        glm::vec3 dir{std::cos(angle), std::sin(angle), 0.0f};
        out.push_back({head + inner_radius * dir, BLACK});
        out.push_back({head + outer_radius * dir, BLACK});
    }
    return out;
}

std::vector<BoringVertex> circle_vertices(glm::vec3 center, float radius, float alpha) {
    glm::vec4 color{0.9f, 0.9f, 0.9f, alpha};
    // Sine for x and cosine for y go clockwise from the top, which is why the triangles below take
    // p(i + 1) before p(i). The modulo makes the last triangle end exactly on the first point.
    auto p = [&](std::size_t i) {
        float angle = util::sample_tau(i % CIRCLE_SEGMENTS, CIRCLE_SEGMENTS);
        return center + radius * glm::vec3{std::sin(angle), std::cos(angle), 0.0f};
    };
    std::vector<BoringVertex> out;
    out.reserve(3 * CIRCLE_SEGMENTS);
    for (std::size_t i = 0; i < CIRCLE_SEGMENTS; ++i) {
        out.push_back({center, color});
        out.push_back({p(i + 1), color});
        out.push_back({p(i), color});
    }
    return out;
}

// Three phases of one unit each: resting on the first snake's head, sliding one cell down, then
// fading there. At t = 1.25 the disc is 0.25 below the head; at 2.5 its opacity is 0.5.
std::vector<BoringVertex> tutorial_circle_vertices(const game::Level& level, float t) {
    if (level.snakes.empty() || level.snakes.front().route.empty() || t >= 3.0f) return {};
    glm::vec3 head = level.snakes.front().route.back().as_vec3();
    if (t < 1.0f) return circle_vertices(head, CIRCLE_RADIUS, 1.0f);
    if (t < 2.0f) return circle_vertices(head + glm::vec3{0.0f, -(t - 1.0f), 0.0f}, CIRCLE_RADIUS, 1.0f);
    return circle_vertices(head + glm::vec3{0.0f, -1.0f, 0.0f}, CIRCLE_RADIUS, 3.0f - t);
}

// The lower corners take `vmax`, since the rectangle's v grows downwards while y grows upwards.
std::array<BoringTexVertex, 4> icon_quad(glm::vec3 c, float h, std::array<float, 4> uv) {
    auto [umin, vmin, umax, vmax] = uv;
    const glm::vec4 white{1.0f};
    return {{
        {{c.x - h, c.y - h, c.z}, white, {umin, vmax}},
        {{c.x + h, c.y - h, c.z}, white, {umax, vmax}},
        {{c.x - h, c.y + h, c.z}, white, {umin, vmin}},
        {{c.x + h, c.y + h, c.z}, white, {umax, vmin}},
    }};
}

std::optional<glm::vec3> friend_hint_position(const game::Level& level, std::optional<Selection> selected) {
    // Swaps 0 and 1. A larger index wraps round to a huge unsigned number, which the bound check
    // below turns into no position.
    std::size_t other = selected ? 1 - selected->first : 0;
    if (other >= level.snakes.size()) return std::nullopt;
    const auto& route = level.snakes[other].route;
    if (route.size() < 2) return std::nullopt;
    glm::vec3 middle = (route.back().as_vec3() + route[route.size() - 2].as_vec3()) / 2.0f;
    return middle + glm::vec3{0.0f, 0.0f, 0.2f};
}

}  // namespace quillmoor::board_renderer
