// What a moving frame must redraw: the tile mask and its rectangles, the changed
// triangles' old and new places, and the surfaces whose shadow lookups read changed texels.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "board_renderer/scene_changes.hpp"
#include "board_renderer/tile_mask.hpp"

namespace quillmoor::board_renderer {

// For the failure messages.
std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "(" << r.x << ", " << r.y << " " << r.width << " x " << r.height << ")";
}

namespace {

std::size_t area(const std::vector<Rect>& rects) {
    std::size_t total = 0;
    for (const Rect& r : rects) total += static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height);
    return total;
}

TEST(TileMask, MarksTheTilesABoxTouchesAndGivesThemBackAsFewRectangles) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<Box> boxes;
        float margin;
        std::vector<Rect> rects;  // on a 100 x 50 area: tiles of 16, the last ones cut short
    };
    const Case cases[] = {
        {"one point", {{20, 20, 20, 20}}, 0, {{16, 16, 16, 16}}},
        {"the margin reaches the tile before", {{16.5f, 20, 20, 20}}, 1, {{0, 16, 32, 16}}},
        {"clipped to the area", {{90, 40, 500, 500}}, 0, {{80, 32, 20, 18}}},
        {"outside", {{-50, -50, -2, -2}, {200, 10, 300, 20}}, 1, {}},
        {"not a box", {{nan, 0, 10, 10}, {10, 10, 5, 5}}, 0, {}},
        // Columns 0-1 in rows 0-1 stack into one; row 2 has another run, so it stands alone.
        {"same runs merge upwards", {{0, 0, 31, 31}, {0, 32, 47, 40}}, 0, {{0, 0, 32, 32}, {0, 32, 48, 16}}},
        {"two runs in a row", {{0, 0, 5, 5}, {70, 0, 75, 5}}, 0, {{0, 0, 16, 16}, {64, 0, 16, 16}}},
    };
    for (const Case& c : cases) {
        TileMask mask;
        mask.reset(100, 50);
        for (const Box& b : c.boxes) mask.mark(b, c.margin);
        EXPECT_EQ(mask.rects(), c.rects) << c.name;
        EXPECT_EQ(mask.empty(), c.rects.empty()) << c.name;
        if (c.rects.empty()) continue;
        // The rectangles cover each marked tile once, and the bounds hold them all.
        Rect all = mask.bounds();
        for (const Rect& r : mask.rects()) {
            EXPECT_TRUE(r.x >= all.x && r.y >= all.y && r.x + r.width <= all.x + all.width &&
                        r.y + r.height <= all.y + all.height)
                << c.name;
        }
    }
}

TEST(TileMask, ASnakeShapedMarkingCostsFarLessThanItsBounds) {
    // An L of thin boxes across a 1920 x 1080 window, like a long snake along two edges.
    TileMask mask;
    mask.reset(1920, 1080);
    mask.mark({100, 100, 1800, 140}, 1);
    mask.mark({1760, 100, 1800, 1000}, 1);
    Rect all = mask.bounds();
    EXPECT_EQ(all.x, 96);
    EXPECT_EQ(all.width, 1808 - 96);
    EXPECT_LT(area(mask.rects()) * 8, static_cast<std::size_t>(all.width) * static_cast<std::size_t>(all.height));
    EXPECT_TRUE(mask.touches({1790, 500, 1790, 500}, 0));
    EXPECT_FALSE(mask.touches({500, 500, 600, 600}, 1));

    mask.clear();
    EXPECT_TRUE(mask.empty());
    EXPECT_TRUE(mask.rects().empty());
}

// One board unit is one pixel and one texel: the light looks straight down, the camera too.
SceneMaps unit_maps() { return {glm::mat4(1.0f), glm::mat4(1.0f)}; }

snake_rendering::Vertex corner(float x, float y) { return {{x, y, 0.0f}, {0, 0, 1}, {1, 2, 3}, {0, 0, 0}}; }

TEST(SceneChanges, OnlyChangedTrianglesMarkTheirOldAndNewPlaces) {
    std::vector<snake_rendering::Vertex> before = {corner(10, 10), corner(14, 10), corner(10, 14),
                                                   corner(200, 200), corner(204, 200), corner(200, 204)};
    TileMask pixels, texels;
    pixels.reset(400, 400);
    texels.reset(400, 400);

    mark_changed(before, before, unit_maps(), pixels, texels);
    EXPECT_TRUE(pixels.empty());
    EXPECT_TRUE(texels.empty());

    // The second triangle moves right by 100; a colour change alone also counts.
    std::vector<snake_rendering::Vertex> after = before;
    for (int k = 3; k < 6; ++k) after[k].position.x += 100;
    mark_changed(before, after, unit_maps(), pixels, texels);
    EXPECT_EQ(pixels.rects(), (std::vector<Rect>{{192, 192, 16, 16}, {288, 192, 32, 16}}));
    EXPECT_EQ(texels.rects(), pixels.rects());

    pixels.clear();
    texels.clear();
    after = before;
    after[0].color = {9, 9, 9};
    mark_changed(before, after, unit_maps(), pixels, texels);
    EXPECT_EQ(pixels.rects(), (std::vector<Rect>{{0, 0, 16, 16}}));

    // A list that grows or shrinks: the triangles only one of the two has.
    pixels.clear();
    texels.clear();
    std::vector<snake_rendering::Vertex> shorter(before.begin(), before.begin() + 3);
    mark_changed(before, shorter, unit_maps(), pixels, texels);
    EXPECT_EQ(pixels.rects(), (std::vector<Rect>{{192, 192, 16, 16}}));
    pixels.clear();
    texels.clear();
    mark_changed(shorter, before, unit_maps(), pixels, texels);
    EXPECT_EQ(pixels.rects(), (std::vector<Rect>{{192, 192, 16, 16}}));
}

// A region's pass draws only the triangles that may reach it, as few runs of the buffer.
TEST(SceneChanges, ARegionDrawsTheRunsOfTrianglesThatReachIt) {
    const float inf = std::numeric_limits<float>::infinity();
    auto at = [](float x0, float x1, float spread = 1.0f) {
        Receiver r{};
        r.pixels = {x0, 0, x1, 10};
        r.texels = {0, 0, 1, 1};
        r.spread = spread;
        return r;
    };
    using Runs = std::vector<graphics::VertexRun>;
    struct Case {
        const char* name;
        std::vector<Receiver> receivers;
        std::size_t gap;
        Runs runs;
    };
    // The area is x 100..200; the margin lets a box ending at 99.5 touch it.
    const Case cases[] = {
        {"inside, outside, inside", {at(110, 120), at(300, 310), at(150, 160)}, 0, {{0, 3}, {6, 3}}},
        {"joined over a short gap", {at(110, 120), at(300, 310), at(150, 160)}, 1, {{0, 9}}},
        {"within the margin", {at(0, 99.5f), at(201, 210), at(202, 210)}, 0, {{0, 6}}},
        {"none reaches it", {at(0, 50), at(300, 400)}, 4, {}},
        {"a sliver is always drawn", {at(0, 10, inf), at(0, 10)}, 0, {{0, 3}}},
        {"so is a box off the maps", {at(0, 10), at(std::nanf(""), 10)}, 0, {{3, 3}}},
    };
    for (const Case& c : cases) {
        Runs runs{{99, 99}};  // left from before: replaced
        touching_runs(c.receivers, &Receiver::pixels, {100, 0, 100, 10}, c.gap, runs);
        ASSERT_EQ(runs.size(), c.runs.size()) << c.name;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].first, c.runs[i].first) << c.name;
            EXPECT_EQ(runs[i].count, c.runs[i].count) << c.name;
        }
    }
    // The shadow pass asks by texels: on screen inside the area, but not in the shadow map.
    std::vector<Receiver> by_texels = {at(500, 600), at(110, 120)};
    by_texels[1].texels = {500, 500, 501, 501};
    Runs runs;
    touching_runs(by_texels, &Receiver::texels, {0, 0, 4, 4}, 0, runs);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].first, 0u);
    EXPECT_EQ(runs[0].count, 3u);
}

TEST(SceneChanges, ShadowedSurfacesAreRedrawnWhereTheyReadChangedTexels) {
    TileMask texels, pixels;
    texels.reset(400, 400);
    pixels.reset(400, 400);
    texels.mark({100, 100, 101, 101}, 0);  // the texel tile (96..112)²

    // A floor triangle far larger than the changed texels: only its part within the
    // lookup's reach of them is marked, not the whole triangle.
    SceneMaps maps = unit_maps();
    std::vector<glm::vec3> floor = {{0, 0, 0}, {390, 0, 0}, {0, 390, 0}};
    // A surface far away, and one the light sees edge-on (all its texels on one line).
    std::vector<glm::vec3> far = {{300, 300, 0}, {310, 300, 0}, {300, 310, 0}};
    std::vector<Receiver> receivers;
    add_receivers(floor, maps, receivers);
    add_receivers(far, maps, receivers);
    mark_shadowed(receivers, texels, pixels);
    ASSERT_FALSE(pixels.empty());
    Rect marked = pixels.bounds();
    EXPECT_EQ(marked.x, 80);
    EXPECT_EQ(marked.y, 80);
    EXPECT_EQ(marked.width, 48);
    EXPECT_EQ(marked.height, 48);

    // The camera sees a wall that the light sees from above: its texels spread along x while
    // its pixels stay in one column band, so a pixel step moves the lookup many texels.
    pixels.clear();
    receivers.clear();
    SceneMaps tilted{glm::mat4(1.0f), glm::mat4(1.0f)};
    tilted.pixels[0][0] = 0.01f;  // x of the board squeezed to a hundredth on screen
    std::vector<glm::vec3> wall = {{0, 90, 0}, {390, 90, 0}, {0, 110, 0}};
    add_receivers(wall, tilted, receivers);
    EXPECT_GT(receivers[0].spread, 50.0f);
    mark_shadowed(receivers, texels, pixels);
    EXPECT_FALSE(pixels.empty()) << "its lookups may reach the changed texels from anywhere on it";

    // A face the camera sees edge-on (straight down, z drops out) has no fragments,
    // whatever it reads.
    pixels.clear();
    receivers.clear();
    std::vector<glm::vec3> edge_on = {{100, 100, 0}, {100, 104, 0}, {100, 100, 5}};
    add_receivers(edge_on, maps, receivers);
    mark_shadowed(receivers, texels, pixels);
    EXPECT_TRUE(pixels.empty());

    // Nothing changed in the shadow map: nothing to redraw.
    pixels.clear();
    texels.clear();
    mark_shadowed(receivers, texels, pixels);
    EXPECT_TRUE(pixels.empty());
}

}  // namespace
}  // namespace quillmoor::board_renderer
