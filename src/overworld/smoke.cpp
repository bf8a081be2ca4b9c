#include "overworld/smoke.hpp"

#include <cmath>
#include <numbers>

#include "graphics/vertex_buffer.hpp"

namespace quillmoor::overworld {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float FADE = 0.00125f;  // per tick: gone 800 ticks after emission
constexpr float GROWTH = 0.0003f;
// A puff leaves the mouth roughly eastward and turns to drift slowly west at this age.
constexpr std::uint32_t TURN_AGE = 70;
constexpr float EMISSION_SPEED = 0.007f;
constexpr util::Rgb PLAIN = {240, 240, 240};

glm::vec2 heading(float angle, float speed) { return {std::cos(angle) * speed, std::sin(angle) * speed}; }

std::uint8_t rainbow_channel(util::Xorshift& rand) { return static_cast<std::uint8_t>(rand.next() % 180 + 75); }

}  // namespace

// The number and order of the draws fix the whole plume from the seed: per turning
// particle, front to back, its heading and speed; then the emission angle; then red,
// green and blue for rainbow smoke.
void Smoke::tick(bool rainbow) {
    for (SmokeParticle& p : particles) {
        p.loc += p.dloc;
        p.alpha -= FADE;
        p.size += GROWTH;
        p.life += 1;
        if (p.life == TURN_AGE) {
            float angle = rand.range(0.9f * PI, 1.1f * PI);
            float speed = rand.range(0.001f, 0.005f);
            p.dloc = heading(angle, speed);
        }
    }
    sleep = static_cast<std::uint8_t>((sleep + 1) % 4);
    if (sleep != 0) return;
    if (particles.size() == MAX_PARTICLES) particles.pop_back();
    glm::vec2 dloc = heading(rand.range(-0.4f * PI, 0.4f * PI), EMISSION_SPEED);
    util::Rgb color = PLAIN;
    if (rainbow) {
        color[0] = rainbow_channel(rand);
        color[1] = rainbow_channel(rand);
        color[2] = rainbow_channel(rand);
    }
    particles.push_front({MOUTH, dloc, 1.0f, 0.2f, 0, color});
}

std::vector<SmokeVertex> Smoke::vertices() const {
    std::vector<SmokeVertex> out;
    vertices_into(out);
    return out;
}

void Smoke::vertices_into(std::vector<SmokeVertex>& out) const {
    util::fast_clear(out);
    out.reserve(particles.size() * 6);
    for (const SmokeParticle& p : particles) {
        float s = p.size;
        float x = p.loc.x;
        float y = p.loc.y;
        auto corner = [&](float dx, float dy, float u, float v) {
            out.push_back({{x + dx, y + dy}, {u, v}, p.alpha, p.color});
        };
        corner(-s, -s, 0, 0);
        corner(s, s, 1, 1);
        corner(-s, s, 0, 1);
        corner(-s, -s, 0, 0);
        corner(s, -s, 1, 0);
        corner(s, s, 1, 1);
    }
}

void SmokeVertex::set_attrib_pointers(std::uint32_t program) {
    using graphics::attrib_pointer;
    attrib_pointer<SmokeVertex, glm::vec2>(program, "position", offsetof(SmokeVertex, position));
    attrib_pointer<SmokeVertex, glm::vec2>(program, "uv", offsetof(SmokeVertex, uv));
    attrib_pointer<SmokeVertex, float>(program, "alpha", offsetof(SmokeVertex, alpha));
    attrib_pointer<SmokeVertex, util::Rgb>(program, "color", offsetof(SmokeVertex, color));
}

}  // namespace quillmoor::overworld
