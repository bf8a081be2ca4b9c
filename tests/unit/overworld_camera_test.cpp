/*
 * Checks the camera arithmetic of the map: how many cells a window shows at a zoom, which zooms
 * and pans are allowed, and which ground point lies under a window pixel. The zoom limits underlie
 * the rest, because the pan bounds depend on the zoom and clamping needs both. The expected
 * numbers rest on a map running from 88.5 to 100.5 in x and from 98.5 to 110.5 in y. The tests
 * share constants but no changing state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "overworld/camera.hpp"

namespace quillmoor::overworld {
namespace {

// Half of 12 cells in from the lower edges: 88.5 + 6 and 98.5 + 6.
constexpr glm::vec3 MIDDLE{94.5f, 104.5f, 0.0f};

float narrow_side(Resolution window, float zoom) {
    auto [w, h] = cells_on_screen(window, MIDDLE, zoom);
    return std::min(w, h);
}

TEST(MapCamera, ZoomLimitsShowTwelveAndThreeCellsOnTheNarrowSide) {
    // Wide, tall, one-pixel and zero-sized windows must give the same 12 and 3 cells, so the
    // limits have to follow the window's shape and survive a side of 0.
    for (Resolution window : {Resolution{800, 600}, Resolution{600, 900}, Resolution{1920, 400}, Resolution{1, 1},
                              Resolution{400, 1920}, Resolution{0, 0}}) {
        SCOPED_TRACE(testing::Message() << window[0] << "x" << window[1]);
        ZoomLimits limits = zoom_limits(window);
        EXPECT_NEAR(narrow_side(window, limits.smallest), 12.0f, 1e-3f);
        EXPECT_NEAR(narrow_side(window, limits.largest), 3.0f, 1e-3f);
    }
}

TEST(MapCamera, GroundOfTheTiltedViewIsTallerThanTheWindowSide) {
    // A square window: 4 / zoom cells across, and more up the ground, which recedes.
    auto [w, h] = cells_on_screen({500, 500}, MIDDLE, 1.0f);
    EXPECT_NEAR(w, 4.0f, 1e-4f);
    EXPECT_NEAR(h, 4.0f / std::cos(0.3f), 1e-4f);
    // The width is the narrow side of a square window, so 4 / zoom = 12 gives a smallest zoom of
    // 1/3.
    EXPECT_FLOAT_EQ(zoom_limits({500, 500}).smallest, 4.0f / 12.0f);
}

TEST(MapCamera, MiddleOfTheWindowIsThePan) {
    glm::vec3 pan{97.25f, 101.5f, 0.0f};
    auto [x, y] = ground_point({800, 600}, pan, 0.8f, 400, 300);
    EXPECT_NEAR(x, pan.x, 1e-4f);
    EXPECT_NEAR(y, pan.y, 1e-4f);
    // Window y grows downward, the map's y upward.
    auto [x2, y2] = ground_point({800, 600}, pan, 0.8f, 800, 0);
    EXPECT_GT(x2, pan.x);
    EXPECT_GT(y2, pan.y);
}

TEST(MapCamera, PanBoundsOfWideAndTallWindows) {
    struct Case {
        Resolution window;
        bool x_held;  // at the closest zoom: the visible width is still the whole map's
        bool y_held;
    };
    // Zoomed in fully, the short side shows 3 cells, yet the long side of the first two windows
    // still covers 12 or more, which leaves that axis no room to move.
    for (Case c : {Case{{2000, 400}, true, false}, Case{{400, 1600}, false, true}, Case{{800, 600}, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.window[0] << "x" << c.window[1]);
        ZoomLimits limits = zoom_limits(c.window);
        // The farthest zoom shows the whole map on both axes: the pan is held at its middle.
        PanBounds far = pan_bounds(c.window, limits.smallest);
        for (std::size_t i : {0, 1}) {
            EXPECT_NEAR(far.lowest[i], MIDDLE[i], 1e-3f);
            EXPECT_NEAR(far.highest[i], MIDDLE[i], 1e-3f);
        }
        PanBounds close = pan_bounds(c.window, limits.largest);
        auto [w, h] = cells_on_screen(c.window, MIDDLE, limits.largest);
        EXPECT_EQ(w >= 12.0f, c.x_held);
        EXPECT_EQ(h >= 12.0f, c.y_held);
        // The middle of the view may travel over the map's 12 cells less the visible ones. With 3
        // cells visible that is 9, from 1.5 inside one edge to 1.5 inside the other.
        float x_room = c.x_held ? 0.0f : 12.0f - w;
        float y_room = c.y_held ? 0.0f : 12.0f - h;
        EXPECT_NEAR(close.highest[0] - close.lowest[0], x_room, 1e-3f);
        EXPECT_NEAR(close.highest[1] - close.lowest[1], y_room, 1e-3f);
        EXPECT_NEAR(close.lowest[0], c.x_held ? 94.5f : 88.5f + w / 2.0f, 1e-3f);
        EXPECT_NEAR(close.lowest[1], c.y_held ? 104.5f : 98.5f + h / 2.0f, 1e-3f);
    }
}

TEST(MapCamera, ClampKeepsZoomAndBothPansInside) {
    Resolution window{800, 600};
    ZoomLimits limits = zoom_limits(window);
    // The fields are pan, target pan and zoom. The pan is outside on both axes, low in x and high
    // in y, while the target is already allowed and must come back unchanged.
    Camera c = clamp_camera(window, {{0.0f, 500.0f, 0.25f}, {97.0f, 100.0f, 0.0f}, 1000.0f});
    EXPECT_FLOAT_EQ(c.zoom, limits.largest);
    // The bounds are taken at the clamped zoom; those for the requested 1000 would belong to a far
    // smaller view.
    PanBounds b = pan_bounds(window, c.zoom);
    EXPECT_FLOAT_EQ(c.pan.x, b.lowest[0]);
    EXPECT_FLOAT_EQ(c.pan.y, b.highest[1]);
    EXPECT_FLOAT_EQ(c.pan.z, 0.25f);
    EXPECT_FLOAT_EQ(c.target_pan.x, 97.0f);
    EXPECT_FLOAT_EQ(c.target_pan.y, 100.0f);
    EXPECT_FLOAT_EQ(clamp_camera(window, {MIDDLE, MIDDLE, 1e-9f}).zoom, limits.smallest);
}

TEST(MapCamera, StaysFiniteForDegenerateZoomsAndWindows) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    for (Resolution window : {Resolution{1, 1}, Resolution{0, 0}, Resolution{0, 700}, Resolution{65535, 1}}) {
        // NaN compares false with everything, so an ordinary minimum and maximum can let it
        // through; it needs a case of its own next to the infinities.
        for (float zoom : {0.0f, -3.0f, inf, -inf, nan, 1e-30f, 1e30f}) {
            SCOPED_TRACE(testing::Message() << window[0] << "x" << window[1] << " zoom " << zoom);
            Camera c = clamp_camera(window, {{nan, inf, 0.0f}, {-inf, 1e30f, 0.0f}, zoom});
            // The zoom is asserted before the pans because a bad zoom would make the later results
            // meaningless.
            ASSERT_TRUE(std::isfinite(c.zoom));
            ASSERT_GT(c.zoom, 0.0f);
            for (float v : {c.pan.x, c.pan.y, c.target_pan.x, c.target_pan.y}) {
                ASSERT_TRUE(std::isfinite(v));
                // One loose range serves both axes: the lowest x edge of the map and its highest y
                // edge.
                ASSERT_GE(v, 88.5f);
                ASSERT_LE(v, 110.5f);
            }
            auto [x, y] = ground_point(window, c.pan, c.zoom, 0, 0);
            EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
        }
    }
}

TEST(MapCamera, GrabbedGroundPointStaysUnderThePointer) {
    Resolution window{900, 600};
    // Twice the smallest zoom shows 6 cells on the short side; the 1.5 times closer view below
    // shows 4, still within the limits of 12 and 3.
    Camera c{{95.0f, 104.0f, 0.0f}, {96.0f, 103.0f, 0.0f}, zoom_limits(window).smallest * 2.0f};
    // Panning: grab at one point, drag to another.
    std::array<float, 2> grabbed = ground_point(window, c.pan, c.zoom, 200, 150);
    Camera dragged = keep_under(window, c, grabbed, 260, 420);
    auto [x, y] = ground_point(window, dragged.pan, dragged.zoom, 260, 420);
    EXPECT_NEAR(x, grabbed[0], 1e-4f);
    EXPECT_NEAR(y, grabbed[1], 1e-4f);
    // The target moves by the same amount as the pan, here staying 1 cell ahead in x, so easing
    // does not pull the grabbed point away.
    EXPECT_FLOAT_EQ(dragged.target_pan.x - dragged.pan.x, c.target_pan.x - c.pan.x);
    // Zooming in about a corner of the window.
    grabbed = ground_point(window, c.pan, c.zoom, 850, 40);
    Camera zoomed = c;
    // The ground point has to be read before the zoom changes; keep_under then shifts the new view
    // until that point is back under the pointer.
    zoomed.zoom *= 1.5f;
    zoomed = keep_under(window, zoomed, grabbed, 850, 40);
    auto [zx, zy] = ground_point(window, zoomed.pan, zoomed.zoom, 850, 40);
    EXPECT_NEAR(zx, grabbed[0], 1e-4f);
    EXPECT_NEAR(zy, grabbed[1], 1e-4f);
    EXPECT_GT(zoomed.pan.x, c.pan.x);  // toward the pointer
}

TEST(MapCamera, PanEasesByAFractionAndLandsOnTheTarget) {
    glm::vec3 target{99.0f, 100.0f, 0.0f};
    // Far away: 4 % of the distance per frame.
    glm::vec3 p = ease_pan({89.0f, 100.0f, 0.0f}, target);
    EXPECT_FLOAT_EQ(p.x, 89.4f);
    // Near: at least 0.04 per frame, and never past the target.
    EXPECT_FLOAT_EQ(ease_pan({98.9f, 100.0f, 0.0f}, target).x, 98.94f);
    // Only 0.03 is left, less than the smallest step of 0.04, so the result is the target itself
    // and exact comparison holds.
    EXPECT_EQ(ease_pan({98.97f, 100.0f, 0.0f}, target), target);
    int frames = 0;
    // From 10 cells away the fraction takes about 57 frames to come within 1 cell, then steps of
    // 0.04 need about 25 more. The cap of 1000 ends the loop if the pan never lands.
    for (p = {89.0f, 100.0f, 0.0f}; p != target && frames < 1000; ++frames) p = ease_pan(p, target);
    EXPECT_EQ(p, target);
    EXPECT_LT(frames, 200);
}

}  // namespace
}  // namespace quillmoor::overworld
