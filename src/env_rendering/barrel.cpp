// The nuclear wasteland's wall prop: a ribbed barrel half buried in the floor, tilted in
// a random direction of the upper hemisphere, with three radiation trefoils on its side.
// Built in the barrel's own frame (axis +z, centre at the cell's floor point) and turned
// by the shortest-arc rotation from +z onto the lean. It is a closed shell, bottom
// included: a barrel tilted far enough lifts part of its buried end above the floor, and
// an open end would show the floor through it.
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "env_rendering/primitives.hpp"
#include "env_rendering/wall_props.hpp"

namespace quillmoor::env_rendering {

namespace {
constexpr std::size_t SAMPLES = 15;
constexpr float RADIUS = 0.3f;
constexpr float HEIGHT = 0.9f;
constexpr util::Rgb COLOR = {229, 173, 1};
constexpr int RIBS = 4;
constexpr float RIB_WIDTH = 0.05f;
constexpr float INTERRIB_WIDTH = (HEIGHT - RIBS * RIB_WIDTH) / (RIBS - 1);
constexpr float RIB_DEPTH = 0.015f;
constexpr float RIB_CURVE = 0.6f;
constexpr float LIP_WIDTH = 0.05f;
// The wall of the rim, between the lid and the top edge: a knife edge would vanish.
constexpr float RIM_THICKNESS = 0.02f;
constexpr int NUM_SYMBOLS = 3;
constexpr util::Rgb SYMBOL_COLOR = {25, 25, 25};
constexpr float SYMBOL_RADIUS = 0.301f;
constexpr std::size_t SYMBOL_SAMPLES = 18;
constexpr float SYMBOL_INNER_RADIUS = 0.02f;
constexpr float SYMBOL_MIDDLE_RADIUS = 0.035f;
constexpr float SYMBOL_OUTER_RADIUS = 0.1f;
}  // namespace

void draw_barrel(util::Vec2 wall, std::vector<Vertex>& vertices) {
    auto rng = cell_rand(wall);
    glm::vec3 w = wall.as_vec3();
    float lean_x = rng.fudge(0.0f, 10.0f);
    float lean_y = rng.fudge(0.0f, 10.0f);
    float lean_z = 10.0f * rng.next_f32();
    glm::vec3 axis = glm::normalize(glm::vec3{lean_x, lean_y, lean_z});
    glm::quat q = glm::normalize(glm::quat{1.0f + axis.z, -axis.y, axis.x, 0.0f});

    const glm::vec3 z{0.0f, 0.0f, 1.0f};
    auto dir = [](std::size_t i) {
        float theta = util::sample_tau(i, SAMPLES);
        return glm::vec3{std::cos(theta), std::sin(theta), 0.0f};
    };
    auto point = [&](float rho, std::size_t i, float h) { return w + q * (rho * dir(i) + h * z); };
    auto rotated = [&](glm::vec3 local_normal) { return q * local_normal; };
    auto n_down = [&](std::size_t i) { return std::cos(RIB_CURVE) * dir(i) - std::sin(RIB_CURVE) * z; };
    auto n_up = [&](std::size_t i) { return std::cos(RIB_CURVE) * dir(i) + std::sin(RIB_CURVE) * z; };
    auto push = [&](glm::vec3 p, glm::vec3 local_normal) { vertices.push_back({p, rotated(local_normal), COLOR}); };
    // A quad a, b, c, d (counter-clockwise) as the triangles a, b, c and a, c, d, each
    // corner with its own normal.
    using Corner = std::pair<glm::vec3, glm::vec3>;
    auto quad = [&](Corner a, Corner b, Corner c, Corner d) {
        for (const Corner& corner : {a, b, c, a, c, d}) push(corner.first, corner.second);
    };

    const float bottom = -HEIGHT / 2.0f;
    const float rim_top = HEIGHT / 2.0f;
    const float lid = rim_top - LIP_WIDTH;
    const float inner = RADIUS - RIM_THICKNESS;
    for (std::size_t i = 0; i < SAMPLES; ++i) {
        std::size_t ni = (i + 1) % SAMPLES;
        draw_tri(vertices, w + q * (lid * z), point(inner, i, lid), point(inner, ni, lid), COLOR);

        quad({point(inner, ni, lid), -dir(ni)}, {point(inner, i, lid), -dir(i)}, {point(inner, i, rim_top), -dir(i)},
             {point(inner, ni, rim_top), -dir(ni)});
        quad({point(RADIUS, i, rim_top), z}, {point(RADIUS, ni, rim_top), z}, {point(inner, ni, rim_top), z},
             {point(inner, i, rim_top), z});
        draw_tri(vertices, w + q * (bottom * z), point(RADIUS, ni, bottom), point(RADIUS, i, bottom), COLOR);

        for (int k = 0; k < RIBS; ++k) {
            float b = bottom + static_cast<float>(k) * (RIB_WIDTH + INTERRIB_WIDTH);
            float m = b + RIB_WIDTH / 2.0f;
            float t = b + RIB_WIDTH;
            float out = RADIUS + RIB_DEPTH;
            quad({point(out, ni, m), dir(ni)}, {point(out, i, m), dir(i)}, {point(RADIUS, i, b), n_down(i)},
                 {point(RADIUS, ni, b), n_down(ni)});
            quad({point(RADIUS, ni, t), n_up(ni)}, {point(RADIUS, i, t), n_up(i)}, {point(out, i, m), dir(i)},
                 {point(out, ni, m), dir(ni)});

            if (k == RIBS - 1) continue;
            float lo = t;
            float hi = t + INTERRIB_WIDTH;
            quad({point(RADIUS, ni, hi), dir(ni)}, {point(RADIUS, i, hi), dir(i)}, {point(RADIUS, i, lo), dir(i)},
                 {point(RADIUS, ni, lo), dir(ni)});
        }
    }

    for (int s = 0; s < NUM_SYMBOLS; ++s) {
        float alpha = util::sample_tau(static_cast<std::size_t>(s), NUM_SYMBOLS);
        glm::vec3 outward = q * glm::vec3{std::cos(alpha), std::sin(alpha), 0.0f};
        glm::vec3 centre = w + SYMBOL_RADIUS * outward;
        glm::vec3 tangent = q * glm::vec3{-std::sin(alpha), std::cos(alpha), 0.0f};
        auto p = [&](float rho, std::size_t j) {
            float phi = util::sample_tau(j, SYMBOL_SAMPLES);
            return centre + rho * (std::cos(phi) * tangent + std::sin(phi) * axis);
        };
        for (std::size_t j = 0; j < SYMBOL_SAMPLES; ++j) {
            std::size_t nj = (j + 1) % SYMBOL_SAMPLES;
            draw_tri(vertices, p(SYMBOL_INNER_RADIUS, j), p(SYMBOL_INNER_RADIUS, nj), centre, SYMBOL_COLOR);
            // Three blades: every other sixty degrees.
            if (j % 6 < 3) {
                draw_quad(vertices, p(SYMBOL_MIDDLE_RADIUS, nj), p(SYMBOL_MIDDLE_RADIUS, j), p(SYMBOL_OUTER_RADIUS, j),
                          p(SYMBOL_OUTER_RADIUS, nj), SYMBOL_COLOR);
            }
        }
    }
}

}  // namespace quillmoor::env_rendering
