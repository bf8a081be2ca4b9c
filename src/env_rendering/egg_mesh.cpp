#include "env_rendering/egg_mesh.hpp"

#include <cmath>

#include <glm/geometric.hpp>

namespace quillmoor::env_rendering::draw_eggs {

namespace {

constexpr float BREAK = 0.6f;

// Spreads the samples so that they crowd towards both ends; slope 2 where the halves meet.
float spread(float frac) {
    if (frac < BREAK) {
        float q = frac / BREAK;
        return q * q * BREAK;
    }
    float t = (frac - BREAK) / 0.4f;
    return (2.0f - t) * t * 0.4f + BREAK;
}

// Egg profile of length 1.0 and shape 0.6.
float profile(float x) { return std::sqrt(std::sqrt(2.4f * x + 0.16f) + 0.4f - 2.0f * x) / 1.4142135f; }

// The slope of the squared ring radius x * profile(x)^2 along the axis. Finite at both
// tips, where the radius itself has an infinite slope.
float squared_radius_slope(float x) {
    float root = std::sqrt(2.4f * x + 0.16f);
    return (root + 0.4f - 2.0f * x) / 2.0f + x * (1.2f / root - 2.0f) / 2.0f;
}

// The unit outward normal of the egg surface at a point of it.
glm::vec3 surface_normal(glm::vec3 p) { return glm::normalize(glm::vec3(-0.5f * squared_radius_slope(p.x), p.y, p.z)); }

}  // namespace

glm::vec3 vertex(std::size_t rib, std::size_t point) {
    float frac = static_cast<float>(point) / static_cast<float>(POINTS);
    if (rib % 2 == 0) {
        if (frac > 0.0f && frac < 0.5f) {
            frac -= 0.05f;
        } else if (frac > 0.5f && frac < 1.0f) {
            frac += 0.05f;
        }
    }
    float x = spread(frac);
    float radius = std::sqrt(x) * profile(x);
    float angle = util::sample_tau(rib, RIBS);
    return {x, std::sin(angle) * radius, std::cos(angle) * radius};
}

void make_face(std::vector<Vertex>& vertices, glm::vec3 center, std::size_t r1, std::size_t p1, std::size_t r2,
               std::size_t p2, std::size_t r3, std::size_t p3, util::Rgb color) {
    const std::size_t corners[3][2] = {{r1, p1}, {r2, p2}, {r3, p3}};
    for (const auto& [rib, point] : corners) {
        glm::vec3 v = vertex(rib, point);
        vertices.push_back({center + 0.8f * v, surface_normal(v), color});
    }
}

}  // namespace quillmoor::env_rendering::draw_eggs
