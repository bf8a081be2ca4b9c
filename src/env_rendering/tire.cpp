// The concrete yard's wall prop: a stack of one to five tyres, each shifted sideways a
// little but never tilted; tyre j sits on top of tyre j - 1.
#include <cmath>

#include "env_rendering/wall_props.hpp"

namespace quillmoor::env_rendering {

namespace {
constexpr std::size_t SAMPLES = 32;
constexpr float INNER_RADIUS = 0.2f;
constexpr float OUTER_RADIUS = 0.4f;
constexpr float HEIGHT = 0.3f;
constexpr float THICKNESS = 0.05f;
constexpr util::Rgb COLOR = {15, 15, 15};
constexpr util::Rgb COLOR1 = {20, 20, 20};
constexpr util::Rgb COLOR2 = {10, 10, 10};
constexpr Pattern PATTERN = Pattern::Tire;
}  // namespace

void draw_tire(util::Vec2 wall, std::vector<Vertex>& vertices, std::vector<TexturedVertex>& textured_vertices) {
    auto rng = cell_rand(wall);
    glm::vec3 w = wall.as_vec3();
    // The whole part of a draw in [0, 4]: four only when the draw is exactly 1.0.
    auto stack = util::saturate_cast<unsigned>(4.0f * rng.next_f32());
    const glm::vec3 up{0.0f, 0.0f, 1.0f};
    auto dir = [](std::size_t i) {
        float theta = util::sample_tau(i, SAMPLES);
        return glm::vec3{std::cos(theta), std::sin(theta), 0.0f};
    };

    for (unsigned j = 0; j <= stack; ++j) {
        float lean_x = rng.fudge(0.0f, 0.05f);
        float lean_y = rng.fudge(0.0f, 0.05f);
        glm::vec3 v = w + glm::vec3{lean_x, lean_y, 0.01f + HEIGHT * static_cast<float>(j)};
        auto g = [&](float rho, std::size_t i, float h) { return v + rho * dir(i) + glm::vec3{0.0f, 0.0f, h}; };
        auto plain = [&](glm::vec3 p, glm::vec3 n) { vertices.push_back({p, n, COLOR}); };
        const float lip = HEIGHT - THICKNESS;

        for (std::size_t i = 0; i < SAMPLES; ++i) {
            std::size_t ni = (i + 1) % SAMPLES;
            plain(g(INNER_RADIUS, ni, HEIGHT), up);
            plain(g(INNER_RADIUS, i, HEIGHT), up);
            plain(g(OUTER_RADIUS, i, HEIGHT), up);
            plain(g(INNER_RADIUS, ni, HEIGHT), up);
            plain(g(OUTER_RADIUS, i, HEIGHT), up);
            plain(g(OUTER_RADIUS, ni, HEIGHT), up);

            plain(g(INNER_RADIUS, i, HEIGHT), -dir(i));
            plain(g(INNER_RADIUS, ni, HEIGHT), -dir(ni));
            plain(g(INNER_RADIUS, i, lip), -dir(i));
            plain(g(INNER_RADIUS, i, lip), -dir(i));
            plain(g(INNER_RADIUS, ni, HEIGHT), -dir(ni));
            plain(g(INNER_RADIUS, ni, lip), -dir(ni));

            // The inside of the lower wall, seen through the gap between the lips.
            plain(g(INNER_RADIUS, ni, 0.0f), up);
            plain(g(INNER_RADIUS, i, 0.0f), up);
            plain(g(OUTER_RADIUS, i, 0.0f), up);
            plain(g(INNER_RADIUS, ni, 0.0f), up);
            plain(g(OUTER_RADIUS, i, 0.0f), up);
            plain(g(OUTER_RADIUS, ni, 0.0f), up);

            plain(g(INNER_RADIUS, i, THICKNESS), -dir(i));
            plain(g(INNER_RADIUS, ni, THICKNESS), -dir(ni));
            plain(g(INNER_RADIUS, i, 0.0f), -dir(i));
            plain(g(INNER_RADIUS, i, 0.0f), -dir(i));
            plain(g(INNER_RADIUS, ni, THICKNESS), -dir(ni));
            plain(g(INNER_RADIUS, ni, 0.0f), -dir(ni));

            // The tread's u is the sample's angle; the closing edge comes back to 0, not 2 pi.
            float u_i = util::sample_tau(i, SAMPLES);
            float u_ni = util::sample_tau(ni, SAMPLES);
            auto tread = [&](glm::vec3 p, std::size_t sample, glm::vec2 uv) {
                textured_vertices.push_back({{p, dir(sample), COLOR1}, COLOR2, uv, PATTERN});
            };
            tread(g(OUTER_RADIUS, i, 0.0f), i, {u_i, 0.0f});
            tread(g(OUTER_RADIUS, ni, 0.0f), ni, {u_ni, 0.0f});
            tread(g(OUTER_RADIUS, i, HEIGHT), i, {u_i, 1.0f});
            tread(g(OUTER_RADIUS, i, HEIGHT), i, {u_i, 1.0f});
            tread(g(OUTER_RADIUS, ni, 0.0f), ni, {u_ni, 0.0f});
            tread(g(OUTER_RADIUS, ni, HEIGHT), ni, {u_ni, 1.0f});
        }
    }
}

}  // namespace quillmoor::env_rendering
