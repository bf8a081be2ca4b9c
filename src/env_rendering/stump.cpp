// The forest's wall prop: a flared trunk with patterned bark around a ringed cut face.
// Samples run clockwise seen from above, sample 0 pointing along +y.
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "env_rendering/wall_props.hpp"

namespace quillmoor::env_rendering {

namespace {
constexpr std::size_t SAMPLES = 32;
constexpr float RADIUS = 0.3f;
// Width of the bark-coloured rim on the cut face, taken inward from the top outline.
constexpr float TRUNK_THICKNESS = 0.05f;
constexpr util::Rgb INNER = {156, 105, 49};
constexpr util::Rgb INNER_DARK = {139, 92, 41};
constexpr util::Rgb OUTER = {87, 42, 27};
constexpr util::Rgb OUTER_LINES = {76, 35, 22};
}  // namespace

void draw_stump(util::Vec2 wall, std::vector<Vertex>& vertices, std::vector<TexturedVertex>& textured_vertices) {
    auto rng = cell_rand(wall);
    glm::vec3 w = wall.as_vec3();
    float height = rng.range(0.8f, 1.2f);
    std::array<float, SAMPLES> irs;
    std::array<float, SAMPLES> ors;
    // The top outline lies 0.33 to 0.35 from the axis and the foot 0.35 to 0.45, so the trunk
    // never narrows towards the ground.
    for (auto& r : irs) r = RADIUS + rng.range(0.03f, 0.05f);
    for (auto& r : ors) r = RADIUS + rng.range(0.05f, 0.15f);
    float uv_offset = 100.0f * rng.next_f32();

    auto dir = [](std::size_t i) {
        float theta = util::sample_tau(i, SAMPLES);
        return glm::vec3{std::sin(theta), std::cos(theta), 0.0f};
    };
    // Tilted upward because the foot flares out. The sum is longer than 1, and since length scales
    // the light, it is normalised again.
    auto base_normal = [&](std::size_t i) { return glm::normalize(dir(i) + glm::vec3{0.0f, 0.0f, 0.3f}); };
    const glm::vec3 up{0.0f, 0.0f, 1.0f};
    const glm::vec3 top_centre = w + glm::vec3{0.0f, 0.0f, height};
    auto top = [&](std::size_t i) { return top_centre + irs[i] * dir(i); };
    auto inner = [&](std::size_t i) { return top_centre + (irs[i] - TRUNK_THICKNESS) * dir(i); };
    auto base = [&](std::size_t i) { return w + ors[i] * dir(i); };
    auto fi = [](std::size_t i) { return static_cast<float>(i); };

    for (std::size_t i = 0; i < SAMPLES; ++i) {
        // The last side wraps to sample 0 and so closes on exactly the points where the first
        // began.
        std::size_t ni = (i + 1) % SAMPLES;
        // One draw per side shifts the bark along u, so the pattern differs from side to side,
        // while the top and foot of one side share the shift and stay aligned.
        float u_base = 100.0f * rng.next_f32();
        float u_i = fi(i) + uv_offset + u_base;
        float u_ni = fi(ni) + uv_offset + u_base;

        auto bark = [&](glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
            textured_vertices.push_back({{p, n, OUTER}, OUTER_LINES, uv, Pattern::StumpTrunk});
        };
        // Two triangles per side, counterclockwise seen from outside; v falls from 1 at the top to
        // 0 at the ground.
        bark(top(i), dir(i), {u_i, 1.0f});
        bark(top(ni), dir(ni), {u_ni, 1.0f});
        bark(base(i), base_normal(i), {u_i, 0.0f});
        bark(top(ni), dir(ni), {u_ni, 1.0f});
        bark(base(ni), base_normal(ni), {u_ni, 0.0f});
        bark(base(i), base_normal(i), {u_i, 0.0f});

        // The rim between the top outline and the inner circle is one flat colour, so it goes to
        // the plain vertices.
        vertices.push_back({top(i), up, OUTER});
        vertices.push_back({inner(i), up, OUTER});
        vertices.push_back({top(ni), up, OUTER});
        vertices.push_back({top(ni), up, OUTER});
        vertices.push_back({inner(i), up, OUTER});
        vertices.push_back({inner(ni), up, OUTER});

        auto ring = [&](glm::vec3 p, glm::vec2 uv) {
            textured_vertices.push_back({{p, up, INNER}, INNER_DARK, uv, Pattern::StumpRings});
        };
        // One wedge of the cut face, v running from 1 at the centre to 0 at the rim. It leaves out
        // the side's own shift, so neighbouring wedges agree on u at their shared edge.
        ring(top_centre, {0.0f, 1.0f});
        ring(inner(ni), {fi(ni) + uv_offset, 0.0f});
        ring(inner(i), {fi(i) + uv_offset, 0.0f});
    }
}

}  // namespace quillmoor::env_rendering
