// Wall props and environment primitives: sizes, winding, repeatability, reed spacing.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include <glm/geometric.hpp>

#include "env_rendering/egg_mesh.hpp"
#include "env_rendering/primitives.hpp"
#include "env_rendering/wall_props.hpp"

namespace quillmoor::env_rendering {
namespace {

using util::Vec2;

struct Lists {
    std::vector<Vertex> plain;
    std::vector<TexturedVertex> textured;
};

Lists build(Setting setting, Vec2 cell) {
    Lists lists;
    draw_wall(setting, cell, lists.plain, lists.textured);
    return lists;
}

// Every non-degenerate triangle faces the way its normals point.
template <typename Get>
void expect_winding(const char* name, std::size_t count, Get vertex) {
    ASSERT_EQ(count % 3, 0u) << name;
    for (std::size_t i = 0; i < count; i += 3) {
        const Vertex& a = vertex(i);
        const Vertex& b = vertex(i + 1);
        const Vertex& c = vertex(i + 2);
        glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(face) < 1e-7f) continue;
        glm::vec3 normals = a.normal + b.normal + c.normal;
        if (glm::length(normals) < 1e-6f) continue;
        ASSERT_GT(glm::dot(glm::normalize(face), glm::normalize(normals)), 0.0f)
            << name << ": triangle " << i / 3 << " is wound against its normals";
    }
}

TEST(WallProps, TrianglesFaceTheirNormals) {
    const Setting settings[] = {Setting::Desert, Setting::Forest, Setting::Marsh, Setting::Nuclear, Setting::Concrete};
    const Vec2 cells[] = {{0, 0}, {5, 3}, {10, 6}, {-4, 7}, {2, -3}};
    for (Setting s : settings) {
        for (Vec2 cell : cells) {
            Lists lists = build(s, cell);
            std::string name = "setting " + std::to_string(int(s)) + " at " + cell.debug();
            expect_winding(name.c_str(), lists.plain.size(), [&](std::size_t i) -> const Vertex& { return lists.plain[i]; });
            expect_winding(name.c_str(), lists.textured.size(),
                           [&](std::size_t i) -> const Vertex& { return lists.textured[i].vertex; });
        }
    }
}

// The barrel's shell, trefoils aside, is closed and wound one way throughout: every edge
// of a triangle is met, the other way round, by exactly one other triangle. However far a
// barrel tilts, the floor cannot show through an open end or a gap.
TEST(WallProps, TheBarrelIsAClosedShell) {
    for (Vec2 cell : {Vec2{3, 1}, Vec2{0, 0}, Vec2{7, 5}, Vec2{2, -3}}) {
        SCOPED_TRACE(cell.debug());
        Lists barrel = build(Setting::Nuclear, cell);
        // Corners computed along different paths land a rounding error apart: one id each.
        std::vector<glm::vec3> corners;
        auto id = [&](glm::vec3 p) {
            for (std::size_t k = 0; k < corners.size(); ++k) {
                if (glm::length(corners[k] - p) < 1e-5f) return k;
            }
            corners.push_back(p);
            return corners.size() - 1;
        };
        std::map<std::pair<std::size_t, std::size_t>, int> edges;
        for (std::size_t i = 0; i < barrel.plain.size(); i += 3) {
            if (barrel.plain[i].color != util::Rgb{229, 173, 1}) continue;
            std::size_t t[3] = {id(barrel.plain[i].position), id(barrel.plain[i + 1].position),
                                id(barrel.plain[i + 2].position)};
            for (std::size_t k = 0; k < 3; ++k) ++edges[{t[k], t[(k + 1) % 3]}];
        }
        ASSERT_FALSE(edges.empty());
        for (const auto& [edge, count] : edges) {
            ASSERT_EQ(count, 1);
            auto back = edges.find({edge.second, edge.first});
            ASSERT_NE(back, edges.end()) << "open edge from " << glm::length(corners[edge.first] - cell.as_vec3())
                                         << " off the centre";
            ASSERT_EQ(back->second, 1);
        }
    }
}

TEST(Primitives, RectAndTriangles) {
    std::vector<Vertex> v;
    draw_rect(v, {0, 0}, {1, 2, 3}, 0.0f);
    const glm::vec3 expected[] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0},
                                  {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0},  {-0.5f, 0.5f, 0}};
    ASSERT_EQ(v.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(v[i].position, expected[i]);
        EXPECT_EQ(v[i].normal, glm::vec3(0, 0, 1));
        EXPECT_EQ(v[i].color, (util::Rgb{1, 2, 3}));
    }

    v.clear();
    draw_tri_colored(v, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3});
    draw_tri_colored(v, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(v[i].normal, glm::vec3(0, 0, 1));
    for (int i = 3; i < 6; ++i) EXPECT_EQ(v[i].normal, glm::vec3(0, 0, -1));
    EXPECT_EQ(v[1].color, (util::Rgb{2, 2, 2}));

    v.clear();
    draw_quad(v, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {9, 9, 9});
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[3].position, glm::vec3(0, 0, 0));
    EXPECT_EQ(v[4].position, glm::vec3(1, 1, 0));
    EXPECT_EQ(v[5].position, glm::vec3(0, 1, 0));
}

TEST(Primitives, EggPoints) {
    for (std::size_t rib = 0; rib < 16; ++rib) {
        glm::vec3 origin = draw_eggs::vertex(rib, 0);
        glm::vec3 far = draw_eggs::vertex(rib, 10);
        EXPECT_NEAR(glm::length(origin), 0.0f, 1e-6f) << rib;
        EXPECT_NEAR(far.x, 1.0f, 1e-5f) << rib;
        EXPECT_NEAR(far.y, 0.0f, 1e-3f) << rib;
        EXPECT_NEAR(far.z, 0.0f, 1e-3f) << rib;
        EXPECT_FALSE(std::isnan(far.y) || std::isnan(far.z)) << rib;
    }
    // The middle point is not shifted on either kind of rib: both lie on one ring.
    EXPECT_NEAR(draw_eggs::vertex(1, 5).x, draw_eggs::vertex(0, 5).x, 1e-6f);
    // Point 4 sits at frac 0.35 on even ribs and 0.4 on odd ones.
    auto spread = [](float f) { return (f / 0.6f) * (f / 0.6f) * 0.6f; };
    EXPECT_NEAR(draw_eggs::vertex(0, 4).x, spread(0.35f), 1e-6f);
    EXPECT_NEAR(draw_eggs::vertex(1, 4).x, spread(0.4f), 1e-6f);
    // Rib 0 lies in the plane y = 0, rib 4 a quarter turn on.
    EXPECT_NEAR(draw_eggs::vertex(0, 6).y, 0.0f, 1e-6f);
    EXPECT_NEAR(draw_eggs::vertex(4, 6).z, 0.0f, 1e-6f);

    std::vector<Vertex> v;
    glm::vec3 centre{2.0f, 3.0f, 0.4f};
    draw_eggs::make_face(v, centre, 0, 0, 5, 0, 9, 0, {7, 7, 7});
    ASSERT_EQ(v.size(), 3u);
    // All three corners at the origin tip, which faces straight back along the axis.
    for (const auto& vertex : v) {
        EXPECT_NEAR(glm::length(vertex.position - centre), 0.0f, 1e-6f);
        EXPECT_NEAR(glm::length(vertex.normal - glm::vec3(-1.0f, 0.0f, 0.0f)), 0.0f, 1e-6f);
    }
}

TEST(WallProps, SameCellSameProp) {
    const Setting settings[] = {Setting::Desert, Setting::Forest, Setting::Marsh, Setting::Nuclear, Setting::Concrete};
    for (Setting s : settings) {
        Lists first = build(s, {6, 2});
        Lists again = build(s, {6, 2});
        EXPECT_EQ(first.plain, again.plain) << int(s);
        EXPECT_EQ(first.textured, again.textured) << int(s);
        // Appending to a list that already holds something appends the same prop.
        Lists both = first;
        draw_wall(s, {6, 2}, both.plain, both.textured);
        ASSERT_EQ(both.plain.size(), 2 * first.plain.size());
        EXPECT_TRUE(std::equal(first.plain.begin(), first.plain.end(), both.plain.begin() + first.plain.size()));
        Lists other = build(s, {6, 3});
        EXPECT_NE(first.plain, other.plain) << int(s);
    }
}

TEST(WallProps, CellGeneratorSeed) {
    EXPECT_EQ(cell_rand({0, 0}).state, 5u);
    EXPECT_EQ(cell_rand({2, -3}).state, 0u);
    EXPECT_EQ(cell_rand({-1, -1}).state, 0u);
    EXPECT_EQ(cell_rand({-5, 1}).state, static_cast<std::uint64_t>(-2));
    // x + 1 wraps in 8 bits before the multiply: 127 + 1 is -128.
    EXPECT_EQ(cell_rand({127, -1}).state, static_cast<std::uint64_t>(-256));
}

// A cell whose generator is seeded 0 yields 0.0 for every draw.
TEST(WallProps, ZeroSeedPutsEveryDrawAtItsLowEnd) {
    Vec2 cell{2, -3};
    glm::vec3 w = cell.as_vec3();

    Lists rock = build(Setting::Desert, cell);
    EXPECT_EQ(rock.plain[0].position, w + glm::vec3(-0.47f, -0.37f, 0.0f));  // pa
    EXPECT_EQ(rock.plain[5].position, w + glm::vec3(-0.43f, 0.0f, 0.80f));   // pw

    Lists tyres = build(Setting::Concrete, cell);
    // G(0.2, 1, 0.3) of the single tyre: shifted by (-0.05, -0.05), standing 0.01 high.
    float theta = util::sample_tau(1, 32);
    glm::vec3 expected = w + glm::vec3(-0.05f, -0.05f, 0.01f) + 0.2f * glm::vec3(std::cos(theta), std::sin(theta), 0) +
                         glm::vec3(0, 0, 0.3f);
    EXPECT_NEAR(glm::length(tyres.plain[0].position - expected), 0.0f, 1e-6f);

    auto reeds = reed_locations(cell);
    ASSERT_EQ(reeds.size(), 1u);
    EXPECT_EQ(reeds[0].offset, glm::vec2(-0.47f, -0.47f));
    EXPECT_FALSE(reeds[0].cattail);

    Lists stump = build(Setting::Forest, cell);
    EXPECT_FLOAT_EQ(stump.textured[0].vertex.position.z, 0.8f);

    // The barrel lies on its side: its lid centre is 0.4 along (-1, -1, 0) / sqrt 2.
    Lists barrel = build(Setting::Nuclear, cell);
    glm::vec3 lid = barrel.plain[0].position - w;
    EXPECT_NEAR(lid.x, -0.4f / std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(lid.y, -0.4f / std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(lid.z, 0.0f, 1e-5f);
}

// The rock's corners come from the cell's generator in table order, x before y before z.
TEST(WallProps, RockDrawsInOrder) {
    Vec2 cell{4, 2};
    auto rng = cell_rand(cell);
    float pa_x = rng.fudge(-0.45f, 0.02f);
    float pa_y = rng.fudge(-0.35f, 0.02f);
    for (int i = 0; i < 14; ++i) rng.next();  // pb .. ph
    float pw_x = rng.fudge(-0.35f, 0.08f);
    float pw_z = rng.fudge(0.85f, 0.05f);
    Lists rock = build(Setting::Desert, cell);
    EXPECT_EQ(rock.plain[0].position, cell.as_vec3() + glm::vec3(pa_x, pa_y, 0.0f));
    EXPECT_EQ(rock.plain[5].position, cell.as_vec3() + glm::vec3(pw_x, 0.0f, pw_z));
}

TEST(Reeds, SpacingOfReedsAndCattails) {
    std::size_t total = 0, cattails = 0, cells = 0;
    for (int x = -3; x < 12; ++x) {
        for (int y = -3; y < 8; ++y) {
            auto reeds = reed_locations({x, y});
            if (cell_rand({x, y}).state == 0) continue;
            ++cells;
            total += reeds.size();
            for (std::size_t i = 0; i < reeds.size(); ++i) {
                const auto& a = reeds[i];
                ASSERT_LT(std::fabs(a.offset.x), 0.47f + 1e-6f);
                ASSERT_LT(std::fabs(a.offset.y), 0.47f + 1e-6f);
                if (a.cattail) {
                    ++cattails;
                    ASSERT_LT(std::fabs(a.offset.x), 0.42f);
                    ASSERT_LT(std::fabs(a.offset.y), 0.42f);
                }
                for (std::size_t j = 0; j < i; ++j) {
                    glm::vec2 d = a.offset - reeds[j].offset;
                    float sq = glm::dot(d, d);
                    ASSERT_GT(sq, 0.0049f) << x << "," << y;
                    if (a.cattail && reeds[j].cattail) {
                        ASSERT_GT(sq, 0.04f) << x << "," << y;
                    }
                }
            }
        }
    }
    // A typical clump holds fifty to eighty reeds, ten or so with cattails.
    EXPECT_GT(total / cells, 40u);
    EXPECT_LT(total / cells, 90u);
    EXPECT_GT(cattails / cells, 5u);
}

TEST(Reeds, CachedOnceAndLeanRepeatsThePlacementDraws) {
    Vec2 cell{9, 4};
    std::size_t before = reed_cache_size();
    const auto& first = reed_locations_memo(cell);
    EXPECT_EQ(reed_cache_size(), before + 1);
    const auto& again = reed_locations_memo(cell);
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(reed_cache_size(), before + 1);
    EXPECT_EQ(first, reed_locations(cell));

    // Reed 0 was the first candidate: its lean reuses the two draws that placed it.
    Lists reeds = build(Setting::Marsh, cell);
    EXPECT_EQ(reed_cache_size(), before + 1);
    glm::vec2 r0 = first[0].offset;
    float draw_x = (r0.x + 0.47f) / 0.94f;
    float draw_y = (r0.y + 0.47f) / 0.94f;
    glm::vec3 tip = reeds.plain[2].position;
    glm::vec3 root = cell.as_vec3() + glm::vec3(r0, 0.0f);
    EXPECT_NEAR(tip.x - root.x, 1.5f * (draw_x * 0.1f - 0.05f), 1e-5f);
    EXPECT_NEAR(tip.y - root.y, 1.5f * (draw_y * 0.1f - 0.05f), 1e-5f);
    EXPECT_FLOAT_EQ(tip.z, 1.5f);
}

}  // namespace
}  // namespace quillmoor::env_rendering
