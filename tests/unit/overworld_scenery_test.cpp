// The map's static scenery and the smoke over it, as vertex lists without a window.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include <glm/geometric.hpp>

#include "env_rendering/overworld_tile.hpp"
#include "env_rendering/wall_props.hpp"
#include "main/catalogue.hpp"
#include "overworld/map.hpp"
#include "overworld/progress.hpp"
#include "overworld/scenery.hpp"
#include "overworld/scenery_tables.hpp"
#include "overworld/smoke.hpp"

namespace quillmoor::overworld {
namespace {

using env_rendering::Pattern;
using env_rendering::Setting;
using env_rendering::TexturedVertex;
using env_rendering::Vertex;

// Fixture holding the shared board catalogue and the tables the scenery is built from. Only the
// wall list differs between calls of statics(), so a difference between two results comes from the
// walls alone.
class Scenery : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the tests share one catalogue and must
    // leave it unchanged.
    static void SetUpTestSuite() { catalogue = new shell::Catalogue(shell::build_catalogue()); }
    static void TearDownTestSuite() { delete catalogue; }

    static Statics statics(const std::vector<WallSpot>& walls) {
        return build_statics(map(), *catalogue, env_cells(), walls, water());
    }
    static std::vector<EnvCell> env_cells() { return {ENV_CELLS.begin(), ENV_CELLS.end()}; }
    static std::vector<Vec2> water() { return {WATER_CELLS.begin(), WATER_CELLS.end()}; }
    static std::vector<WallSpot> walls() { return {WALL_SPOTS.begin(), WALL_SPOTS.end()}; }

    static inline shell::Catalogue* catalogue = nullptr;
};

TEST_F(Scenery, OneTileUnderEveryPointAndGroundCellThenTheProps) {
    Statics bare = statics({});
    // Each tile is two triangles, so 144 tiles of 6 vertices make 864.
    EXPECT_EQ(bare.textured.size(), 6u * (79 + 65));
    // The stack has three times 32 pairs of an outer and an inner quad (1,152 vertices), then 32
    // rim quads (192) and 32 floor triangles (96).
    EXPECT_EQ(bare.lit.size(), 3u * 32 * 12 + 32 * 6 + 32 * 3);  // the stack alone: 1,440

    Statics full = statics(walls());
    ASSERT_GT(full.textured.size(), bare.textured.size());
    // The tiles must stay an unchanged prefix, with the props added after them. The size check
    // above also keeps this comparison from reading past the end of the longer list.
    EXPECT_TRUE(std::equal(bare.textured.begin(), bare.textured.end(), full.textured.begin()));
    // The walls come before the stack in the plain list.
    ASSERT_GT(full.lit.size(), bare.lit.size());
    // Here the shared part is the suffix, so the comparison starts as many vertices before the end
    // as the bare list holds.
    EXPECT_TRUE(std::equal(bare.lit.begin(), bare.lit.end(), full.lit.end() - static_cast<long>(bare.lit.size())));
}

TEST_F(Scenery, TilesTakeTheirSettingsColoursOrTheWaters) {
    // Water replaces both colours but leaves the pattern to the setting, which is why two settings
    // appear again with the water flag set.
    struct Case {
        Setting setting;
        bool water;
        util::Rgb color1;
        util::Rgb color2;
        Pattern pattern;
    };
    const Case cases[] = {
        {Setting::Desert, false, {218, 194, 124}, {215, 175, 114}, Pattern::Desert},
        {Setting::Forest, false, {18, 84, 15}, {16, 74, 13}, Pattern::Forest},
        {Setting::Marsh, false, {92, 128, 11}, {72, 95, 10}, Pattern::Marsh},
        {Setting::Nuclear, false, {83, 63, 45}, {75, 54, 38}, Pattern::Nuclear},
        {Setting::Concrete, false, {126, 126, 126}, {99, 99, 99}, Pattern::Concrete},
        {Setting::Marsh, true, {13, 44, 151}, {12, 36, 138}, Pattern::Marsh},
        {Setting::Concrete, true, {13, 44, 151}, {12, 36, 138}, Pattern::Concrete},  // water is not darkened
    };
    for (const Case& c : cases) {
        // Doubling the setting leaves the lowest bit for the water flag, so each pair has its own
        // number in a failure message.
        SCOPED_TRACE(static_cast<int>(c.setting) * 2 + c.water);
        std::array<TexturedVertex, 4> tile = env_rendering::overworld_tile(c.setting, {95, 103}, c.water);
        for (const TexturedVertex& v : tile) {
            EXPECT_EQ(v.vertex.color, c.color1);
            EXPECT_EQ(v.color2, c.color2);
            EXPECT_EQ(v.pattern, c.pattern);
            EXPECT_EQ(v.vertex.normal, glm::vec3(0, 0, 1));
        }
        // The tile is centred on its cell, and its corners run anticlockwise seen from above,
        // matching the upward normal. Texture coordinates are twice the cell number: x 95 spans
        // 190 to 192 and y 103 spans 206 to 208, so a pattern unit is half a cell.
        EXPECT_EQ(tile[0].vertex.position, glm::vec3(94.5f, 102.5f, 0));
        EXPECT_EQ(tile[0].uv, glm::vec2(190, 206));
        EXPECT_EQ(tile[1].vertex.position, glm::vec3(95.5f, 102.5f, 0));
        EXPECT_EQ(tile[1].uv, glm::vec2(192, 206));
        EXPECT_EQ(tile[2].vertex.position, glm::vec3(95.5f, 103.5f, 0));
        EXPECT_EQ(tile[2].uv, glm::vec2(192, 208));
        EXPECT_EQ(tile[3].vertex.position, glm::vec3(94.5f, 103.5f, 0));
        EXPECT_EQ(tile[3].uv, glm::vec2(190, 208));
    }
}

// A level point on water shows water in its board's pattern.
TEST_F(Scenery, WaterPointWithAMarshBoard) {
    std::vector<LevelPoint> levels = map();
    std::vector<Vec2> wet = water();
    Statics bare = statics({});
    bool seen = false;
    // The tiles of the level points come first and in map order, six vertices each, so point i
    // begins at vertex 6 * i.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (std::find(wet.begin(), wet.end(), levels[i].loc) == wet.end()) continue;
        if (level_named(*catalogue, levels[i].name).setting != Setting::Marsh) continue;
        seen = true;
        const TexturedVertex& corner = bare.textured[6 * i];
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(corner.vertex.color, (util::Rgb{13, 44, 151})) << levels[i].name;
        EXPECT_EQ(corner.pattern, Pattern::Marsh) << levels[i].name;
        EXPECT_EQ(corner.vertex.position, glm::vec3(levels[i].loc.x - 0.5f, levels[i].loc.y - 0.5f, 0));
    }
    // Without this the test would pass even if no marsh board stood on water and the loop had
    // compared nothing.
    EXPECT_TRUE(seen);
}

TEST_F(Scenery, WallSpotIsItsSeededPropAtHalfSizeInItsQuarter) {
    std::vector<Vertex> lit;
    std::vector<TexturedVertex> textured;
    draw_wall_spot({{99, 102}, 3}, Setting::Desert, lit, textured);

    std::vector<Vertex> prop;
    std::vector<TexturedVertex> prop_textured;
    // The reference prop is drawn with the spot's coordinates swapped, x 102 and y 99. The
    // position decides which prop comes out, so the same swap is needed to get the same one.
    env_rendering::draw_wall(Setting::Desert, {102, 99}, prop, prop_textured);
    ASSERT_EQ(lit.size(), prop.size());
    // Two empty lists would agree in size and leave the loop below with nothing to compare.
    ASSERT_FALSE(lit.empty());
    EXPECT_TRUE(textured.empty());
    for (std::size_t i = 0; i < lit.size(); ++i) {
        glm::vec3 p = prop[i].position;
        // The prop is taken back to the origin, halved and set down in its quarter; quarter 3 lies
        // 0.25 up in both x and y. A vertex at x 102.4 thus lands at 0.4 * 0.5 + 99.25 = 99.45.
        EXPECT_FLOAT_EQ(lit[i].position.x, (p.x - 102.0f) * 0.5f + 99.25f);
        EXPECT_FLOAT_EQ(lit[i].position.y, (p.y - 99.0f) * 0.5f + 102.25f);
        EXPECT_FLOAT_EQ(lit[i].position.z, p.z * 0.5f);
        // Scaling equally on all axes and moving leave directions alone, so the normals carry over
        // unchanged.
        EXPECT_EQ(lit[i].normal, prop[i].normal);
        EXPECT_EQ(lit[i].color, prop[i].color);
    }
    // A stump or a tyre sends its patterned parts to the textured list, moved the same way.
    std::vector<Vertex> forest_lit;
    std::vector<TexturedVertex> forest_textured;
    draw_wall_spot({{97, 105}, 2}, Setting::Forest, forest_lit, forest_textured);
    EXPECT_FALSE(forest_textured.empty());
    for (const TexturedVertex& v : forest_textured) {
        // Quarter 2 lies 0.25 down in x and 0.25 up in y, so cell (97, 105) gives the centre
        // (96.75, 105.25).
        EXPECT_NEAR(v.vertex.position.x, 96.75f, 0.5f);
        EXPECT_NEAR(v.vertex.position.y, 105.25f, 0.5f);
    }
}

// Every triangle of the stack faces the way its normals point, so culling keeps the
// outside of the outer wall, the inside of the inner wall and the tops of rim and floor.
TEST_F(Scenery, StackTrianglesFaceAlongTheirNormals) {
    std::vector<Vertex> stack;
    draw_stack(stack);
    ASSERT_EQ(stack.size(), 1440u);
    for (std::size_t i = 0; i < stack.size(); i += 3) {
        glm::vec3 a = stack[i].position;
        // The cross product of two edges points to the side from which the corners run
        // anticlockwise. A positive dot product with each normal means both agree; a triangle
        // without area would give zero and fail too.
        glm::vec3 face = glm::cross(stack[i + 1].position - a, stack[i + 2].position - a);
        for (std::size_t k = 0; k < 3; ++k) {
            const Vertex& v = stack[i + k];
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
            EXPECT_GT(glm::dot(face, v.normal), 0.0f) << "triangle " << i / 3;
            // Distance from the stack's axis, measured in the ground plane only.
            float r = glm::length(glm::vec2(v.position) - glm::vec2(90.5f, 105.5f));
            EXPECT_LE(r, 0.9f + 1e-5f);
            EXPECT_GE(v.position.z, 0.0f);
            EXPECT_LE(v.position.z, 3.0f);
        }
    }
    // Outer walls, inner walls, rim and floor in their greys.
    EXPECT_EQ(stack[0].color, (util::Rgb{178, 178, 178}));
    EXPECT_EQ(stack[6].color, (util::Rgb{127, 127, 127}));
    // These indices follow from the order of the parts: each outer quad is followed by its inner
    // quad at 6, the rim starts at 3 * 32 * 12 = 1152, and the floor 192 later at 1344 with its
    // centre vertex at height 2.
    EXPECT_EQ(stack[1152].color, (util::Rgb{153, 153, 153}));
    EXPECT_EQ(stack[1344].color, (util::Rgb{127, 127, 127}));
    EXPECT_EQ(stack[1344].position, glm::vec3(90.5f, 105.5f, 2.0f));
}

TEST_F(Scenery, WallOffTheGroundStopsTheGame) {
    // The statement runs in a child process, so its abort does not end the test run. The message
    // is matched as a regular expression, hence the escaped parentheses.
    EXPECT_DEATH(statics({{{50, 50}, 0}}), "Wall without setting: Vec2\\(50, 50\\)");
}

constexpr float PI = std::numbers::pi_v<float>;

// The frame refills last frame's list: what it held before must not show.
TEST(Smoke, RefilledListHoldsOnlyTheCurrentPlume) {
    Smoke smoke;
    for (int i = 0; i < 800; ++i) smoke.tick(false);
    std::vector<SmokeVertex> list;
    // Leaves 1,200 vertices in the list, far more than the young plume will write, so leftovers
    // would show.
    smoke.vertices_into(list);
    Smoke young;
    for (int i = 0; i < 40; ++i) young.tick(true);
    young.vertices_into(list);
    EXPECT_EQ(list, young.vertices());
    // One particle every 4 ticks gives 10 after 40 ticks, at 6 vertices each.
    EXPECT_EQ(list.size(), 60u);
}

TEST(Smoke, FullPlumeAfter800Ticks) {
    Smoke smoke;
    for (int i = 0; i < 800; ++i) smoke.tick(false);
    ASSERT_EQ(smoke.particles.size(), 200u);
    // New particles go in at the front, so age grows with the index. The first was emitted on tick
    // 4 and has aged 796 ticks since.
    EXPECT_EQ(smoke.particles.front().life, 0u);
    EXPECT_EQ(smoke.particles.back().life, 796u);
    // Opacity falls by 0.00125 a tick from 1, leaving 0.005 here; it would reach zero at age 800.
    EXPECT_NEAR(smoke.particles.back().alpha, 1.0f - 796 * 0.00125f, 1e-4f);
    EXPECT_EQ(smoke.vertices().size(), 1200u);

    // The next emission takes the oldest particle's place.
    SmokeParticle second_oldest = smoke.particles[198];
    for (int i = 0; i < 4; ++i) smoke.tick(false);
    ASSERT_EQ(smoke.particles.size(), 200u);
    // The particle at index 198 was 792 ticks old and is now last at 796, so the former last one
    // is gone and the count stays at 200.
    EXPECT_EQ(smoke.particles.back().life, second_oldest.life + 4);
    EXPECT_EQ(smoke.particles.front().life, 0u);
}

// The draws come in a fixed order from the seed 1: each emission's angle, and for each
// particle turning at age 70 its heading and then its speed.
TEST(Smoke, SequenceFollowsFromTheSeed) {
    util::Xorshift rand{1};
    // The results are compared exactly further down, so this has to round the same way as the
    // smoke's own calculation.
    auto heading = [](float angle, float speed) { return glm::vec2(std::cos(angle) * speed, std::sin(angle) * speed); };
    std::vector<glm::vec2> emitted;
    // Emissions fall on ticks 4, 8 and so on to 72, which makes 18 angles before the first
    // particle reaches age 70 on tick 74.
    for (int i = 0; i < 18; ++i) emitted.push_back(heading(rand.range(-0.4f * PI, 0.4f * PI), 0.007f));
    // Turn and speed are drawn in separate statements because the order of evaluation of function
    // arguments is unspecified.
    float turn = rand.range(0.9f * PI, 1.1f * PI);
    float speed = rand.range(0.001f, 0.005f);

    Smoke smoke;
    for (int i = 0; i < 4; ++i) smoke.tick(false);
    ASSERT_EQ(smoke.particles.size(), 1u);
    const SmokeParticle first = smoke.particles.front();
    EXPECT_EQ(first.loc, glm::vec2(90.5f, 105.5f));
    EXPECT_EQ(first.dloc, emitted[0]);
    EXPECT_EQ(first.color, (util::Rgb{240, 240, 240}));
    EXPECT_EQ(first.size, 0.2f);
    // Seventy more ticks, 74 in all, bring the first particle exactly to its turning age.
    for (int i = 4; i < 74; ++i) smoke.tick(false);
    ASSERT_EQ(smoke.particles.size(), 18u);
    EXPECT_EQ(smoke.particles.back().life, 70u);
    EXPECT_EQ(smoke.particles.back().dloc, heading(turn, speed));  // now drifting west
    EXPECT_LT(smoke.particles.back().dloc.x, 0.0f);
    EXPECT_EQ(smoke.particles.front().dloc, emitted[17]);
}

TEST(Smoke, RainbowOnceTheFinalBoardIsFinished) {
    Smoke smoke;
    for (int i = 0; i < 800; ++i) smoke.tick(false);
    for (const SmokeParticle& p : smoke.particles) EXPECT_EQ(p.color, (util::Rgb{240, 240, 240}));
    // Emits 100 new particles, which push out the oldest 100 and fill indices 0 to 99.
    for (int i = 0; i < 400; ++i) smoke.tick(true);
    int coloured = 0;
    for (std::size_t i = 0; i < smoke.particles.size(); ++i) {
        const SmokeParticle& p = smoke.particles[i];
        if (i < 100) {
            for (std::uint8_t channel : p.color) {
                EXPECT_GE(channel, 75);
                EXPECT_LE(channel, 254);
            }
            coloured += p.color != util::Rgb{240, 240, 240};
        } else {
            EXPECT_EQ(p.color, (util::Rgb{240, 240, 240}));  // emitted before, keeps its colour
        }
    }
    // The plain grey's 240 lies within the allowed channel range, so a coloured particle may match
    // it; the count therefore need not be the full 100.
    EXPECT_GT(coloured, 90);
}

TEST(Smoke, QuadOfAParticle) {
    Smoke smoke;
    // The values after the two vectors are opacity 0.5, size 0.25 and age 3. The size is half the
    // side of the quad, which therefore spans 89.75 to 90.25 in x.
    smoke.particles.push_back({{90.0f, 100.0f}, {0, 0}, 0.5f, 0.25f, 3, {1, 2, 3}});
    std::vector<SmokeVertex> v = smoke.vertices();
    const std::vector<SmokeVertex> expected = {
        {{89.75f, 99.75f}, {0, 0}, 0.5f, {1, 2, 3}},   {{90.25f, 100.25f}, {1, 1}, 0.5f, {1, 2, 3}},
        {{89.75f, 100.25f}, {0, 1}, 0.5f, {1, 2, 3}},  {{89.75f, 99.75f}, {0, 0}, 0.5f, {1, 2, 3}},
        {{90.25f, 99.75f}, {1, 0}, 0.5f, {1, 2, 3}},   {{90.25f, 100.25f}, {1, 1}, 0.5f, {1, 2, 3}},
    };
    EXPECT_EQ(v, expected);
}

}  // namespace
}  // namespace quillmoor::overworld
