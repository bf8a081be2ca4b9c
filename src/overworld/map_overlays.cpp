/*
 * Computes the level markers, the black ring of the wipe, and the timing, camera and layout of the
 * title sequence. The functions keep no state: each turns its arguments into vertices, a colour or
 * plain values. The intro functions share one clock, on which the title shows between 1 and 5, the
 * camera flies from 5 to about 8, and the markers grow from 9.
 */
#include "overworld/map_overlays.hpp"

#include <algorithm>
#include <cmath>

namespace quillmoor::overworld {

namespace {

constexpr std::size_t MARKER_SEGMENTS = 32;
constexpr float MARKER_RADIUS = 0.33f;
constexpr float MARKER_OUTER_RADIUS = 0.35f;
constexpr float MARKER_HEIGHT = 0.1f;
constexpr std::size_t WIPE_SEGMENTS = 40;
// The middle of the map, where the title sequence starts.
constexpr glm::vec3 MAP_MIDDLE{(MAP_LEFT + MAP_RIGHT) / 2.0f, (MAP_BOTTOM + MAP_TOP) / 2.0f, 0.0f};

glm::vec3 on_circle(float x, float y, float radius, float angle, float z) {
    return {x + radius * std::cos(angle), y + radius * std::sin(angle), z};
}

}  // namespace

float ease_in_out(float x) { return x < 0.5f ? 2.0f * x * x : -2.0f * x * x + 4.0f * x - 1.0f; }

float ease_out(float x) { return 2.0f * x - x * x; }

util::Rgb marker_color(bool finished, std::optional<float> won_t) {
    // The winning time is tested first, because advance_animation marks the point Finished before
    // the Won animation starts.
    if (won_t) return util::clerp(*won_t, REVEALED_COLOR, FINISHED_COLOR);
    return finished ? FINISHED_COLOR : REVEALED_COLOR;
}

void push_marker(std::vector<env_rendering::Vertex>& out, util::Vec2 cell, util::Rgb disc, float scale) {
    util::Rgb rim = util::clerp(0.3f, disc, {0, 0, 0});
    float x = cell.x;
    float y = cell.y;
    float radius = MARKER_RADIUS * scale;
    float outer_radius = MARKER_OUTER_RADIUS * scale;
    float height = MARKER_HEIGHT * scale;
    constexpr glm::vec3 up{0.0f, 0.0f, 1.0f};
    // Each segment adds three triangles, one of the disc and two of the rim, all wound the same
    // way: 9 vertices, 288 for a marker.
    for (std::size_t k = 0; k < MARKER_SEGMENTS; ++k) {
        float a0 = util::sample_tau(k, MARKER_SEGMENTS);
        float a1 = util::sample_tau(k + 1, MARKER_SEGMENTS);
        glm::vec3 inner0 = on_circle(x, y, radius, a0, height);
        glm::vec3 inner1 = on_circle(x, y, radius, a1, height);
        glm::vec3 outer0 = on_circle(x, y, outer_radius, a0, height);
        glm::vec3 outer1 = on_circle(x, y, outer_radius, a1, height);
        out.push_back({{x, y, height}, up, disc});
        out.push_back({inner0, up, disc});
        out.push_back({inner1, up, disc});
        out.push_back({outer0, up, rim});
        out.push_back({inner1, up, rim});
        out.push_back({inner0, up, rim});
        out.push_back({outer0, up, rim});
        out.push_back({outer1, up, rim});
        out.push_back({inner1, up, rim});
    }
}

std::vector<board_renderer::BoringVertex> wipe_vertices(std::array<float, 2> cells, glm::vec3 pan, util::Vec2 cell,
                                                        float t) {
    auto [w, h] = cells;
    float x = cell.x;
    float y = cell.y;
    float offleft = x - (pan.x - w / 2.0f);
    float offbottom = y - (pan.y - h / 2.0f);
    auto squared = [](float a, float b) { return a * a + b * b; };
    float farthest = std::max({squared(offleft, offbottom), squared(w - offleft, offbottom),
                               squared(w - offleft, h - offbottom), squared(offleft, h - offbottom)});
    // The view corner farthest from the cell sets the radius. With the cell centred in 8 × 6
    // visible cells, that corner is 5 away and the radius 6; the extra cell makes up for the
    // ring's straight edges, which cut inside the circle.
    float outer_radius = std::sqrt(farthest) + 1.0f;
    // At t = 1 the ring has no width and hides nothing; at 0 or below it is a full black disc.
    float inner_radius = std::max(t, 0.0f) * outer_radius;
    constexpr glm::vec4 black{0.0f, 0.0f, 0.0f, 1.0f};
    std::vector<board_renderer::BoringVertex> out;
    out.reserve(2 * (WIPE_SEGMENTS + 1));
    // Runs one past the last segment so the final pair closes the ring: 41 pairs, 82 vertices.
    for (std::size_t i = 0; i <= WIPE_SEGMENTS; ++i) {
        float a = util::sample_tau(i, WIPE_SEGMENTS);
        out.push_back({on_circle(x, y, inner_radius, a, 0.0f), black});
        out.push_back({on_circle(x, y, outer_radius, a, 0.0f), black});
    }
    return out;
}

float intro_marker_scale(float t) { return t < 9.0f ? 0.0f : t - 9.0f; }

std::optional<float> intro_title_alpha(float t) {
    if (t < 1.0f || t >= 5.0f) return std::nullopt;
    // Rises from 1 to 2, holds until 4, falls until 5. At t = 1.25 the ramp is 0.25 and the alpha
    // 0.125.
    float ramp = t < 2.0f ? t - 1.0f : t < 4.0f ? 1.0f : 5.0f - t;
    return ease_in_out(ramp);
}

Camera intro_camera(Resolution window, float t) {
    // t = 6.5 is halfway; past 7.975 the value is held at exactly 1, so the flight ends on the
    // closest zoom and on `corner`.
    float normalt = t > 7.975f ? 1.0f : (t - 5.0f) / 3.0f;
    ZoomLimits limits = zoom_limits(window);
    auto [w, h] = cells_on_screen(window, MAP_MIDDLE, limits.largest);
    glm::vec3 corner{MAP_RIGHT - w / 2.0f, MAP_BOTTOM + h / 2.0f, 0.0f};
    float zoom = limits.smallest * (1.0f - normalt) + limits.largest * normalt;
    glm::vec3 pan = MAP_MIDDLE + (corner - MAP_MIDDLE) * ease_out(normalt);
    pan.z = 0.0f;
    return {pan, pan, zoom};
}

TitleRows title_rows(std::array<float, 2> cells) {
    auto [w, h] = cells;
    // A view of 12 × 6 cells gets full coverage, giving 1/3 and 0. At 3 × 6 the coverage is 0.5,
    // giving 1/6 and 0.25.
    float vert_coverage = std::min(w / h, 1.0f);
    return {vert_coverage / 3.0f, (1.0f - vert_coverage) / 2.0f};
}

}  // namespace quillmoor::overworld
