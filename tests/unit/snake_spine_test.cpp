// The snake's spine, rib widths and mouth, without a window.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include <glm/geometric.hpp>

#include "snake_rendering/spine.hpp"

namespace quillmoor::snake_rendering {
namespace {

Snake snake_of(std::vector<Vec2> route, bool double_headed = false) {
    return Snake{std::move(route), double_headed, game::SnakeKind::Boring};
}

void expect_vec(glm::vec3 got, glm::vec3 want, const std::string& what, float tolerance = 1e-5f) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

TEST(Spine, ExtendsTheRouteStraightPastBothEnds) {
    std::vector<Vec2> bent = {{2, 2}, {2, 3}, {3, 3}};
    EXPECT_EQ(extraproute(bent, -2), Vec2(2, 0));
    EXPECT_EQ(extraproute(bent, 1), Vec2(2, 3));
    EXPECT_EQ(extraproute(bent, 4), Vec2(5, 3));
    std::vector<Vec2> one = {{4, 1}};
    EXPECT_EQ(extraproute(one, -1), Vec2(3, 1));
    EXPECT_EQ(extraproute(one, 2), Vec2(6, 1));
}

TEST(Spine, AtRestOnTheFloor) {
    Snake straight = snake_of({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    for (std::size_t c = 0; c < 4; ++c) {
        SpineFrame f = snakepoint(straight, 6 * c + 3, 0.0f, std::nullopt);
        expect_vec(f.loc, {static_cast<float>(c), 0, 0}, "centre of cell " + std::to_string(c));
        expect_vec(f.normal, {0, -1, 0}, "to the right of +x");
    }
    // A bent snake stays on the floor with its up vector straight up, and its spine passes
    // the midpoints between cells.
    Snake bent = snake_of({{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}}, true);
    for (std::size_t i = 0; i < 30; ++i) {
        SpineFrame f = snakepoint(bent, i, 0.0f, std::nullopt);
        EXPECT_EQ(f.loc.z, 0.0f) << i;
        expect_vec(f.up, {0, 0, 1}, "up");
        EXPECT_NEAR(glm::dot(f.normal, f.normal), 1.0f, 1e-5f) << i;
    }
    expect_vec(snakepoint(bent, 12, 0.0f, std::nullopt).loc, {1.0f, 0.5f, 0.0f}, "midpoint");
}

TEST(Spine, MidMoveTheBodySlidesAlongTheRoute) {
    // After a step to the right from (0..3, 0): the tail has left (0, 0).
    Snake moved = snake_of({{1, 0}, {2, 0}, {3, 0}, {4, 0}});
    MovementRecord half{-0.5f, {0, 0}, std::nullopt};
    for (std::size_t c = 0; c < 4; ++c) {
        expect_vec(snakepoint(moved, 6 * c + 3, 0.0f, half).loc, {static_cast<float>(c) + 0.5f, 0, 0},
                   "half a cell back, cell " + std::to_string(c));
    }
    // With a Grow egg the tail stays put and only the new head cell slides.
    MovementRecord grow{-0.5f, {0, 0}, EggType::Grow};
    expect_vec(snakepoint(moved, 3, 0.0f, grow).loc, {1, 0, 0}, "tail stays");
    expect_vec(snakepoint(moved, 21, 0.0f, grow).loc, {3.5f, 0, 0}, "head slides");
}

TEST(Spine, ADivingSnakeBendsIntoTheFloor) {
    // The goal snake sinking into (3, 0): its last cell repeats.
    Snake diving = snake_of({{1, 0}, {2, 0}, {3, 0}, {3, 0}});
    diving.kind = game::SnakeKind::Goal;
    MovementRecord move{-0.5f, {0, 0}, std::nullopt};
    float lowest = 0.0f;
    for (std::size_t i = 0; i < 24; ++i) {
        SpineFrame f = snakepoint(diving, i, 0.0f, move);
        ASSERT_TRUE(std::isfinite(f.loc.z) && std::isfinite(f.normal.x) && std::isfinite(f.up.x)) << i;
        lowest = std::min(lowest, f.loc.z);
    }
    EXPECT_LT(lowest, -0.4f);

    // Deeper in, the head's cells pile up in the hole and the spine stands still there.
    Snake sunk = snake_of({{2, 0}, {3, 0}, {3, 0}, {3, 0}});
    for (std::size_t i = 0; i < 24; ++i) {
        SpineFrame f = snakepoint(sunk, i, 0.0f, MovementRecord{-0.6f, {1, 0}, std::nullopt});
        for (glm::vec3 v : {f.loc, f.normal, f.up}) {
            ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << i;
        }
    }
}

TEST(Spine, ANonFiniteRibPositionIsFatalBeforeItBecomesACell) {
    Snake s = snake_of({{0, 0}, {1, 0}});
    float nan = std::numeric_limits<float>::quiet_NaN();
    float inf = std::numeric_limits<float>::infinity();
    EXPECT_DEATH(snakepoint(s, 3, 0.0f, MovementRecord{nan, {0, 0}, std::nullopt}), "assertion failed: t >= 0.0");
    EXPECT_DEATH(snakepoint(s, 3, 0.0f, MovementRecord{-inf, {0, 0}, std::nullopt}), "assertion failed: t >= 0.0");
    EXPECT_DEATH(snakepoint(s, 3, 0.0f, MovementRecord{nan, {0, 0}, EggType::Grow}), "assertion failed");
}

std::vector<float> widths_of(const Snake& snake, const std::optional<MovementRecord>& movement) {
    std::vector<float> widths;
    rib_widths(snake, movement, widths);
    return widths;
}

TEST(RibWidths, Profiles) {
    // Two cells, single-headed: tail tip, body, then the head.
    std::vector<float> two = widths_of(snake_of({{0, 0}, {1, 0}}), std::nullopt);
    ASSERT_EQ(two.size(), 12u);
    EXPECT_EQ(two[0], 0.0f);
    EXPECT_EQ(two[1], 0.0f);
    EXPECT_NEAR(two[2], 0.05f, 1e-6f);
    EXPECT_NEAR(two[6], 0.187f, 5e-4f);
    for (std::size_t i = 2; i < 6; ++i) EXPECT_LT(two[i], two[i + 1]) << "rising tail at " << i;
    EXPECT_EQ((std::vector<float>(two.begin() + 7, two.begin() + 11)), (std::vector<float>{0.32f, 0.32f, 0.25f, 0.15f}));

    // The body is 0.18 plus 0.012 per cell, capped at 0.35 from 15 cells on: the widest rib.
    for (auto [cells, e] : {std::pair{14, 0.348f}, std::pair{15, 0.35f}, std::pair{20, 0.35f}}) {
        std::size_t n = 6 * static_cast<std::size_t>(cells);
        float widest = 0.0f;
        for (std::size_t i = 2; i + 6 < n; ++i) widest = std::max(widest, rib_width(i, n, false));
        EXPECT_NEAR(widest, e, 1e-5f) << cells;
    }

    // Double-headed, four cells: mirrored heads, 0.18 where each meets the body.
    std::vector<float> dh = widths_of(snake_of({{0, 0}, {1, 0}, {2, 0}, {3, 0}}, true), std::nullopt);
    EXPECT_EQ((std::vector<float>(dh.begin() + 2, dh.begin() + 6)), (std::vector<float>{0.15f, 0.25f, 0.32f, 0.32f}));
    EXPECT_EQ((std::vector<float>(dh.begin() + 19, dh.begin() + 23)), (std::vector<float>{0.32f, 0.32f, 0.25f, 0.15f}));
    EXPECT_NEAR(dh[6], 0.18f, 1e-6f);
    EXPECT_NEAR(dh[18], 0.18f, 1e-6f);
}

TEST(RibWidths, EatingBlendsTheOldLengthIntoTheNewAndNeverGoesNegative) {
    Snake three = snake_of({{0, 0}, {1, 0}, {2, 0}});
    MovementRecord shrink{-1.0f, {0, 0}, EggType::Shrink};
    std::vector<float> start = widths_of(three, shrink);
    for (std::size_t i = 2; i < 18; ++i) EXPECT_FLOAT_EQ(start[i], rib_width(i, 24, false)) << i;
    shrink.t_offset = 0.0f;
    EXPECT_EQ(widths_of(three, shrink), widths_of(three, std::nullopt));

    // A double-headed snake grown to four cells evaluates its old three-cell profile past
    // its end at rib 18, where the curve is below zero.
    EXPECT_GE(rib_width(18, 18, true), 0.0f);
    Snake four = snake_of({{0, 0}, {1, 0}, {2, 0}, {3, 0}}, true);
    for (float t : {-1.0f, -0.9f, -0.5f, 0.5f, 1.0f}) {
        std::vector<float> w = widths_of(four, MovementRecord{t, {0, 0}, EggType::Grow});
        for (std::size_t i = 0; i < w.size(); ++i) EXPECT_GE(w[i], 0.0f) << "rib " << i << " at " << t;
    }
}

TEST(Mouth, OpensTowardEggsAndClosesAfterSwallowing) {
    game::Level level;
    Snake s = snake_of({{0, 0}, {1, 0}, {2, 0}}, true);
    Snake single = snake_of(s.route);
    EXPECT_EQ(is_mouth_open(s, level, true, -0.3f), 0.0f);

    level.eggs = {{EggType::Grow, {3, 0}}};  // straight ahead
    EXPECT_FLOAT_EQ(is_mouth_open(s, level, true, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(is_mouth_open(s, level, true, -0.25f), 0.75f);
    EXPECT_FLOAT_EQ(is_mouth_open(s, level, true, 0.0f), 1.0f);

    level.eggs = {{EggType::Shrink, {2, 0}}};  // under the head
    EXPECT_EQ(is_mouth_open(s, level, true, -1.0f), 1.0f);

    level.eggs = {};
    level.consumed_eggs = {{{1, 0}, 3}};  // just swallowed, now at the neck
    EXPECT_FLOAT_EQ(is_mouth_open(s, level, true, -0.25f), 0.25f);

    level.eggs = {{EggType::Grow, {-1, 0}}};  // behind the back head
    level.consumed_eggs = {};
    EXPECT_FLOAT_EQ(is_mouth_open(s, level, false, 0.5f), 0.5f);
    EXPECT_EQ(is_mouth_open(single, level, false, 0.0f), 0.0f);
}

}  // namespace
}  // namespace quillmoor::snake_rendering
