#pragma once
// The smoke rising from the stack on the map: particles emitted every fourth tick at the
// stack's mouth, drifting off and fading, at most 200 alive. The whole plume follows from
// the generator's seed, so it looks the same on every run.
//
// Positions are map cells (x, y); the smoke is drawn at the height of the stack's rim.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "util/math.hpp"
#include "util/ring.hpp"
#include "util/xorshift.hpp"

namespace quillmoor::overworld {

struct SmokeParticle {
    glm::vec2 loc;
    glm::vec2 dloc;  // movement per tick
    float alpha;
    float size;  // half the side of its square
    std::uint32_t life;  // ticks since emission
    util::Rgb color;
    friend bool operator==(const SmokeParticle&, const SmokeParticle&) = default;
};

// One corner of a smoke quad, laid out as the smoke program reads it.
struct SmokeVertex {
    glm::vec2 position;  // map x and y
    glm::vec2 uv;
    float alpha;
    util::Rgb color;
    friend bool operator==(const SmokeVertex&, const SmokeVertex&) = default;
    static void set_attrib_pointers(std::uint32_t program);
};

static_assert(offsetof(SmokeVertex, uv) == 8 && offsetof(SmokeVertex, alpha) == 16 &&
              offsetof(SmokeVertex, color) == 20 && sizeof(SmokeVertex) == 24);

struct Smoke {
    static constexpr std::size_t MAX_PARTICLES = 200;
    static constexpr glm::vec2 MOUTH = {90.5f, 105.5f};

    util::Xorshift rand{1};
    util::Ring<SmokeParticle, MAX_PARTICLES> particles;  // newest at the front
    std::uint8_t sleep = 0;               // ticks modulo 4

    // Moves every particle on and emits one every fourth tick; rainbow smoke (once the
    // final board is finished) takes a random colour per particle.
    void tick(bool rainbow);
    // Six vertices per particle, newest first.
    std::vector<SmokeVertex> vertices() const;
    // The same into `out`, emptied first and keeping its storage: the frame's refill.
    void vertices_into(std::vector<SmokeVertex>& out) const;
};

}  // namespace quillmoor::overworld
