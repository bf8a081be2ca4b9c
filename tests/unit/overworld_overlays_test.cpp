/*
 * Checks what is laid over the map: the markers of the points, the black ring of the wipe, and the
 * timed opening with its title, camera flight and growing markers. The functions under test turn a
 * time, a scale or a view into vertices, colours or a camera, so the tests compare results
 * directly and need no window or drawing. The opening runs in order: the title is gone at t = 5,
 * the flight ends by 8, and the markers grow up to 10.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "overworld/map_overlays.hpp"

namespace quillmoor::overworld {
namespace {

TEST(MapMarkers, DiscAndRimColours) {
    struct Case {
        bool finished;
        std::optional<float> won_t;
        util::Rgb disc;
    };
    // Without a time the finished flag picks the colour. With one the colour is blended from 44 to
    // 204: at 0.5 it is 44 + 160 / 2 = 124, even though the flag is still false.
    for (Case c : {Case{true, std::nullopt, {204, 204, 204}}, Case{false, std::nullopt, {44, 44, 44}},
                   Case{false, 0.0f, {44, 44, 44}}, Case{false, 0.5f, {124, 124, 124}},
                   Case{true, 1.0f, {204, 204, 204}}}) {
        EXPECT_EQ(marker_color(c.finished, c.won_t), c.disc);
    }
    std::vector<env_rendering::Vertex> out;
    push_marker(out, {99, 100}, FINISHED_COLOR, 1.0f);
    ASSERT_EQ(out.size(), MARKER_VERTICES);
    EXPECT_EQ(out[0].color, FINISHED_COLOR);
    // 0.7 * 204 is 142.8, and the fraction is cut off rather than rounded, so 142 is expected.
    EXPECT_EQ(out[3].color, (util::Rgb{142, 142, 142}));  // 70 % of the disc
    for (const env_rendering::Vertex& v : out) {
        EXPECT_FLOAT_EQ(v.position.z, 0.1f);
        // The radius is 0.35 cells, and the small extra allows for float rounding near coordinates
        // of 100.
        EXPECT_LE(glm::length(glm::vec2(v.position) - glm::vec2(99.0f, 100.0f)), 0.35f + 1e-5f);
        EXPECT_EQ(v.normal, glm::vec3(0.0f, 0.0f, 1.0f));
    }
    // Every triangle faces up (counter-clockwise seen from above), so none is culled.
    for (std::size_t i = 0; i < out.size(); i += 3) {
        // The cross product of two edges points toward the side from which the corners run
        // counter-clockwise, so a positive z means the triangle faces up.
        glm::vec3 n = glm::cross(out[i + 1].position - out[i].position, out[i + 2].position - out[i].position);
        EXPECT_GT(n.z, 0.0f) << "triangle " << i / 3;
    }
    // A marker at scale 0 is a point: nothing shows.
    out.clear();
    push_marker(out, {99, 100}, REVEALED_COLOR, 0.0f);
    // The scale also shrinks the height of 0.1, so z falls to 0 together with the radius.
    for (const env_rendering::Vertex& v : out) EXPECT_EQ(v.position, glm::vec3(99.0f, 100.0f, 0.0f));
}

TEST(MapWipe, RingReachesPastTheViewAndOpensWithT) {
    std::array<float, 2> cells{12.0f, 9.0f};
    glm::vec3 pan{95.0f, 104.0f, 0.0f};
    util::Vec2 cell{99, 100};
    // A negative t counts as 0: the inner edge collapses onto the cell and the black covers the
    // whole view.
    std::vector<board_renderer::BoringVertex> closed = wipe_vertices(cells, pan, cell, -0.4f);
    ASSERT_EQ(closed.size(), 82u);
    // The farthest view corner is the top left one, at (89, 108.5).
    float reach = std::hypot(99.0f - 89.0f, 108.5f - 100.0f) + 1.0f;
    // Vertices come in pairs, inner edge first and outer second; 82 of them make 41 pairs.
    for (std::size_t i = 0; i < closed.size(); i += 2) {
        EXPECT_EQ(closed[i].position, glm::vec3(99.0f, 100.0f, 0.0f));
        EXPECT_NEAR(glm::length(glm::vec2(closed[i + 1].position) - glm::vec2(99.0f, 100.0f)), reach, 1e-4f);
        EXPECT_EQ(closed[i].color, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    }
    std::vector<board_renderer::BoringVertex> half = wipe_vertices(cells, pan, cell, 0.5f);
    EXPECT_NEAR(glm::length(glm::vec2(half[0].position) - glm::vec2(99.0f, 100.0f)), reach / 2.0f, 1e-4f);
}

TEST(TitleSequence, TitleFadesAndMarkersGrow) {
    struct Case {
        float t;
        std::optional<float> alpha;
        float marker_scale;
    };
    // No title at all differs from a title with alpha 0, as at t = 1. The fades are eased: 0.25
    // into the first one gives 2 * 0.25 * 0.25 = 0.125, and 0.25 before the end mirrors it. Marker
    // growth is half done at 9.5.
    for (Case c : {Case{0.5f, std::nullopt, 0.0f}, Case{1.0f, 0.0f, 0.0f}, Case{1.25f, 0.125f, 0.0f},
                   Case{1.5f, 0.5f, 0.0f}, Case{3.0f, 1.0f, 0.0f}, Case{4.75f, 0.125f, 0.0f},
                   Case{5.0f, std::nullopt, 0.0f}, Case{8.9f, std::nullopt, 0.0f}, Case{9.5f, std::nullopt, 0.5f},
                   Case{10.0f, std::nullopt, 1.0f}}) {
        SCOPED_TRACE(c.t);
        std::optional<float> alpha = intro_title_alpha(c.t);
        // Asserted, not just expected, so that both optionals hold a value when they are read
        // below.
        ASSERT_EQ(alpha.has_value(), c.alpha.has_value());
        if (alpha) {
            EXPECT_NEAR(*alpha, *c.alpha, 1e-5f);
        }
        EXPECT_NEAR(intro_marker_scale(c.t), c.marker_scale, 1e-5f);
    }
}

TEST(TitleSequence, CameraFliesFromTheWholeMapToTheFirstPoint) {
    for (Resolution window : {Resolution{800, 600}, Resolution{600, 900}, Resolution{1, 1}}) {
        SCOPED_TRACE(testing::Message() << window[0] << "x" << window[1]);
        ZoomLimits limits = zoom_limits(window);
        Camera start = intro_camera(window, 5.0f);
        EXPECT_FLOAT_EQ(start.zoom, limits.smallest);
        EXPECT_EQ(start.pan, glm::vec3(94.5f, 104.5f, 0.0f));
        Camera end = intro_camera(window, 8.0f);
        EXPECT_FLOAT_EQ(end.zoom, limits.largest);
        EXPECT_EQ(end.pan, end.target_pan);
        // The closest view in the map's lower right corner: allowed, and showing (99, 100).
        Camera clamped = clamp_camera(window, end);
        EXPECT_NEAR(clamped.pan.x, end.pan.x, 1e-4f);
        EXPECT_NEAR(clamped.pan.y, end.pan.y, 1e-4f);
        auto [w, h] = cells_on_screen(window, end.pan, end.zoom);
        // The point is in view when it lies less than half the visible width and height from the
        // pan.
        EXPECT_LT(std::abs(99.0f - end.pan.x), w / 2.0f);
        EXPECT_LT(std::abs(100.0f - end.pan.y), h / 2.0f);
        // Just before the end the flight is complete already.
        EXPECT_EQ(intro_camera(window, 7.98f).pan, end.pan);
    }
}

TEST(TitleSequence, RowsTakeTheMiddleOfTheWindow) {
    // Sizes are fractions of the window height. Three rows fill a centred square, which is the
    // full height in a wide window. At 6 by 12 the square takes 0.5 of the height, so a row is 0.5
    // / 3 and 0.25 stays free above.
    TitleRows wide = title_rows({16.0f, 9.0f});
    EXPECT_FLOAT_EQ(wide.size, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(wide.top, 0.0f);
    TitleRows tall = title_rows({6.0f, 12.0f});
    EXPECT_FLOAT_EQ(tall.size, 0.5f / 3.0f);
    EXPECT_FLOAT_EQ(tall.top, 0.25f);
}

}  // namespace
}  // namespace quillmoor::overworld
