/*
 * Checks the small numeric tools: random numbers, interpolation and casts, text hashing, 8-bit
 * grid vectors, the mapping from window to ground, and a fixed-capacity ring. Pure functions are
 * held against worked values, while the generator and the ring run through many steps so that
 * range and wrap errors can surface. The generator with a fixed seed also drives the ring test, so
 * a failing step can be repeated.
 */
#include <gtest/gtest.h>

#include <deque>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "util/math.hpp"
#include "util/ring.hpp"
#include "util/vec2.hpp"
#include "util/xorshift.hpp"

namespace quillmoor::util {
namespace {

TEST(Xorshift, KnownSequence) {
    Xorshift r{1};
    EXPECT_EQ(r.next(), 0x47E4CE4B896CDD1DULL);
    Xorshift a{42}, b{42};
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.next(), b.next());
}

TEST(Xorshift, FloatsStayInRange) {
    Xorshift r{7};
    for (int i = 0; i < 10000; ++i) {
        float f = r.next_f32();
        // Both ends count as in range, so a result of exactly 1 passes. The bounds below follow
        // the arguments: fudge takes a centre and a spread, range a low and a high end.
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        float g = r.fudge(3.0f, 0.5f);
        ASSERT_GE(g, 2.5f);
        ASSERT_LE(g, 3.5f);
        float h = r.range(-2.0f, 4.0f);
        ASSERT_GE(h, -2.0f);
        ASSERT_LE(h, 4.0f);
    }
}

TEST(Numeric, Helpers) {
    EXPECT_EQ(clamp(5, 0, 1), 1);
    EXPECT_EQ(clamp(-1, 0, 1), 0);
    EXPECT_FLOAT_EQ(clamp(0.25f, 0, 1), 0.25f);
    EXPECT_FLOAT_EQ(sample_tau(4, 16), TAU / 4);
    // The factor comes first: 2 + 0.25 * (6 - 2) = 3.
    EXPECT_FLOAT_EQ(lerp(0.25f, 2.0f, 6.0f), 3.0f);
    // Channels truncate: halfway from 0 to 255 is 127.5, which becomes 127.
    EXPECT_EQ(clerp(0.5f, Rgb{0, 100, 255}, Rgb{255, 0, 255}), (Rgb{127, 50, 255}));
    glm::vec3 n = normal({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    EXPECT_FLOAT_EQ(n.z, 1.0f);
    std::vector<int> scratch(100);
    auto cap = scratch.capacity();
    fast_clear(scratch);
    EXPECT_TRUE(scratch.empty());
    EXPECT_EQ(scratch.capacity(), cap);
}

TEST(Numeric, SaturateCastHandlesNonFinite) {
    EXPECT_EQ(saturate_cast<std::int32_t>(std::nanf("")), 0);
    EXPECT_EQ(saturate_cast<std::int32_t>(1e20f), INT32_MAX);
    EXPECT_EQ(saturate_cast<std::int32_t>(-1e20f), INT32_MIN);
    EXPECT_EQ(saturate_cast<std::uint8_t>(300.0f), 255);
    EXPECT_EQ(saturate_cast<std::uint8_t>(-3.0f), 0);
    // The cast drops the fraction toward zero; rounding down would give -3.
    EXPECT_EQ(saturate_cast<std::int8_t>(-2.7f), -2);
}

TEST(Hash, SipHash13) {
    EXPECT_EQ(hash(""), 0x30406ea523c53defULL);
    EXPECT_EQ(hash("Undo"), 0xec77798f73724b0fULL);
    EXPECT_EQ(hash("abcdefg"), 0x2295ef44bd078ae9ULL);  // the 0xFF fills the first block
    EXPECT_EQ(hash("abcdefgh"), 0x5cd7657fa7f96c16ULL);
    EXPECT_EQ(hash("T\xC3\xAAte-\xC3\xA0-t\xC3\xAAte"), 0x9bc7cced5bdb18aaULL);
    // Equal texts hash equal; different texts differ.
    EXPECT_EQ(hash("Undo"), hash("Undo"));
    EXPECT_NE(hash("Undo"), hash("Undp"));
    EXPECT_NE(hash(""), hash("\xff"));
    // Every length around the 8-byte block boundary.
    std::string s;
    std::vector<std::uint64_t> seen;
    // Lengths 0 to 19 cross the block boundary at 8 and again at 16.
    for (int i = 0; i < 20; ++i) {
        seen.push_back(hash(s));
        s += 'a';
    }
    // std::unique only drops neighbouring duplicates, so the hashes must be sorted first.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
}

TEST(Vec2, Operations) {
    Vec2 a{2, 3};
    EXPECT_EQ(a + Vec2(1, -1), Vec2(3, 2));
    EXPECT_EQ(a - Vec2(2, 3), Vec2(0, 0));
    EXPECT_EQ(a * std::int8_t{-2}, Vec2(-4, -6));
    // Length counts steps along the axes, 3 + 2 = 5, so diagonal cells are not adjacent.
    EXPECT_EQ(Vec2(-3, 2).length(), 5);
    EXPECT_TRUE(a.adjacent({2, 4}));
    EXPECT_TRUE(a.adjacent({1, 3}));
    EXPECT_FALSE(a.adjacent({3, 4}));
    EXPECT_FALSE(a.adjacent(a));
    EXPECT_EQ(Vec2(127, 0) + Vec2(1, 0), Vec2(-128, 0));
    EXPECT_EQ(Vec2(-4, 7).debug(), "Vec2(-4, 7)");
    EXPECT_NE(std::hash<Vec2>{}({1, 2}), std::hash<Vec2>{}({2, 1}));
}

TEST(ScreenToWorld, InvertsATiltedProjection) {
    glm::mat4 proj = glm::ortho(-5.0f, 5.0f, -5.0f, 5.0f, -20.0f, 20.0f) *
                     glm::rotate(glm::mat4(1.0f), -0.6f, glm::vec3(1, 0, 0));
    std::array<std::uint32_t, 2> res{800, 600};
    // Project a ground point and map its window position back.
    for (glm::vec2 p : {glm::vec2(1.0f, 2.0f), glm::vec2(-3.0f, 0.5f), glm::vec2(0.0f, 0.0f)}) {
        glm::vec4 clip = proj * glm::vec4(p, 0.0f, 1.0f);
        float wx = (clip.x + 1.0f) / 2.0f * 800.0f;
        // Window y grows downward while clip y grows upward, hence the flip. The projection is
        // orthographic, so w stays 1 and needs no division.
        float wy = (1.0f - clip.y) / 2.0f * 600.0f;
        auto w = screen_to_world(res, {static_cast<int>(std::lround(wx)), static_cast<int>(std::lround(wy))}, proj);
        // Rounding to whole pixels loses up to half a pixel, about 0.006 in x and 0.01 in y, which
        // the tolerance covers.
        EXPECT_NEAR(w[0], p.x, 0.05f);
        EXPECT_NEAR(w[1], p.y, 0.05f);
    }
}

TEST(ScreenToWorld, HalvesRoundAwayFromZero) {
    // A plain scale: window x 0..100 maps to world -1..1 (y likewise, inverted).
    glm::mat4 identity(1.0f);
    // Pixel x 0 is clip -1, and undoing the scale of 2 gives -0.5, which rounds to -1.
    EXPECT_EQ(screen_to_world_vec2({4, 4}, {0, 2}, glm::scale(identity, glm::vec3(2.0f, 2.0f, 1.0f))), Vec2(-1, 0));
    EXPECT_EQ(screen_to_world_vec2({100, 100}, {75, 25}, identity), Vec2(1, 1));
    // Far off the board the cell wraps like the 8-bit cell type, without undefined behaviour.
    glm::mat4 wide = glm::scale(identity, glm::vec3(1.0f / 200.0f, 1.0f / 200.0f, 1.0f));
    EXPECT_EQ(screen_to_world_vec2({100, 100}, {100, 50}, wide), Vec2(200 - 256, 0));
}

// The ring against a deque through many turns of its storage: pushes at both ends while
// there is room, pops at the back, every element compared in order after each step.
TEST(Ring, BehavesAsADequeAcrossItsWrap) {
    Ring<int, 5> ring;
    std::deque<int> model;
    Xorshift rand(7);
    for (int step = 0; step < 500; ++step) {
        std::uint32_t r = rand.next() % 3;
        if (r == 0 && model.size() < 5) {
            ring.push_front(step);
            model.push_front(step);
        } else if (r == 1 && model.size() < 5) {
            ring.push_back(step);
            model.push_back(step);
        } else {
            // This branch also runs when a push was drawn but five elements are held. Popping an
            // empty ring must leave it empty, whereas the deque needs the guard because its
            // pop_back is undefined there.
            ring.pop_back();
            if (!model.empty()) model.pop_back();
        }
        ASSERT_EQ(ring.size(), model.size());
        std::deque<int> seen(ring.begin(), ring.end());
        ASSERT_EQ(seen, model) << "step " << step;
        if (!model.empty()) {
            EXPECT_EQ(ring.front(), model.front());
            EXPECT_EQ(ring.back(), model.back());
            // Indices count from the front wherever the storage has wrapped, so the last one
            // reaches the back.
            EXPECT_EQ(ring[model.size() - 1], model.back());
        }
    }
}

}  // namespace
}  // namespace quillmoor::util
