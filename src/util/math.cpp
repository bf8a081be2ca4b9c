/*
 * Blends colours, finds triangle normals, hashes text and maps window points to the ground plane.
 * The functions keep no state between calls; the hash builds its own for each text.
 */
#include "util/math.hpp"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "util/panic.hpp"

namespace quillmoor::util {

Rgb clerp(float t, Rgb a, Rgb b) {
    Rgb out{};
    for (std::size_t i = 0; i < 3; ++i) {
        // Halfway between 0 and 255 is 127.5, which is stored as 127.
        out[i] = saturate_cast<std::uint8_t>(lerp(t, static_cast<float>(a[i]), static_cast<float>(b[i])));
    }
    return out;
}

glm::vec3 normal(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    glm::vec3 n = glm::cross(b - a, c - a);
    // The points must not lie on one line, since their cross product then has length zero.
    return n * (1.0f / glm::length(n));
}

namespace {

// `b` must stay within 1 to 63: at 0 or 64 one of the shifts would be by the full width, which is
// undefined.
std::uint64_t rotl(std::uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }

struct SipState {
    std::uint64_t v0 = 0x736f6d6570736575ULL;
    std::uint64_t v1 = 0x646f72616e646f6dULL;
    std::uint64_t v2 = 0x6c7967656e657261ULL;
    std::uint64_t v3 = 0x7465646279746573ULL;

    void round() {
        v0 += v1;
        v1 = rotl(v1, 13);
        v1 ^= v0;
        v0 = rotl(v0, 32);
        v2 += v3;
        v3 = rotl(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = rotl(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = rotl(v1, 17);
        v1 ^= v2;
        v2 = rotl(v2, 32);
    }

    void absorb(std::uint64_t m) {
        v3 ^= m;
        round();
        v0 ^= m;
    }
};

}  // namespace

std::uint64_t hash(std::string_view text) {
    // Keys are zero, so the initial state is the bare constants.
    SipState s;
    std::uint64_t total = text.size() + 1;
    std::uint64_t word = 0;
    std::size_t filled = 0;
    auto feed = [&](std::uint8_t byte) {
        // The first byte goes into the lowest bits, whatever the machine's byte order.
        word |= static_cast<std::uint64_t>(byte) << (8 * filled);
        if (++filled == 8) {
            s.absorb(word);
            word = 0;
            filled = 0;
        }
    };
    for (char c : text) feed(static_cast<std::uint8_t>(c));
    feed(0xFF);
    // At most seven bytes are pending here, so the top byte is free for the length, which counts
    // the 0xFF and is kept modulo 256. For "abc" the last word is 0x04000000ff636261.
    s.absorb(word | (total & 0xFF) << 56);
    s.v2 ^= 0xFF;
    s.round();
    s.round();
    s.round();
    return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

std::array<float, 2> screen_to_world(std::array<std::uint32_t, 2> resolution, std::array<std::int32_t, 2> point,
                                     const glm::mat4& transform) {
    if (glm::determinant(transform) == 0.0f) panic("Transform cannot be inverted");
    glm::mat4 inverse = glm::inverse(transform);
    // A zero width or height counts as 1, so the divisions below stay finite.
    float w = resolution[0] == 0 ? 1.0f : static_cast<float>(resolution[0]);
    float h = resolution[1] == 0 ? 1.0f : static_cast<float>(resolution[1]);
    float nx = 2.0f * static_cast<float>(point[0]) / w - 1.0f;
    // Window y grows downward, so the sign flips: in a height of 600, y = 0 gives 1 and y = 600
    // gives -1.
    float ny = -(2.0f * static_cast<float>(point[1]) / h - 1.0f);
    // For a point with z = 0, the transform scales its y by [1][1] into clip y and by [1][2] into
    // depth, so their ratio recovers the depth. This relies on a transform without perspective or
    // a shift along y or z.
    float nz = ny * (transform[1][2] / transform[1][1]);
    glm::vec4 p = inverse * glm::vec4(nx, ny, nz, 1.0f);
    return {p.x, p.y};
}

Vec2 screen_to_world_vec2(std::array<std::uint32_t, 2> resolution, std::array<std::int32_t, 2> point,
                          const glm::mat4& transform) {
    auto [x, y] = screen_to_world(resolution, point, transform);
    // Round halves away from zero, then wrap through a wide integer as the cell type does.
    auto cell = [](float v) { return static_cast<int>(saturate_cast<std::int32_t>(std::round(v))); };
    return {cell(x), cell(y)};
}

}  // namespace quillmoor::util
