// The board renderer's pure parts: window fit, projections, border, caching plan, overlays.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "board_renderer/border.hpp"
#include "board_renderer/frame_cache.hpp"
#include "board_renderer/overlays.hpp"
#include "board_renderer/window_fit.hpp"
#include "unit/board_fixture.hpp"
#include "util/math.hpp"

namespace quillmoor::board_renderer {
namespace {

using game::testing::board;
using game::testing::snake;
using snake_rendering::Animation;
using snake_rendering::MovementRecord;
using util::Vec2;
namespace anim = snake_rendering::anim;

bool finite(const Fit& f) {
    return std::isfinite(f.width) && std::isfinite(f.height) && std::isfinite(f.woff) && std::isfinite(f.hoff) &&
           std::isfinite(f.top_hoff);
}

TEST(WindowFit, KeepsTheWindowShapeAndHoldsTheBoard) {
    struct Case {
        std::uint8_t w, h;
        Resolution window;
    };
    // Rows one, two and four are limited by the window's height and the third by its width. The
    // last is square on square, so both limits meet at 1.08 * 2 = 2.16 cells.
    const Case cases[] = {{5, 3, {1280, 720}}, {11, 7, {1280, 720}}, {4, 7, {400, 1000}}, {9, 6, {1920, 1080}},
                          {2, 2, {400, 400}}};
    for (const auto& c : cases) {
        Fit fit = whwh(c.w, c.h, c.window);
        float aspect = static_cast<float>(c.window[0]) / static_cast<float>(c.window[1]);
        EXPECT_NEAR(fit.width / fit.height, aspect, 1e-4f);
        // The board with an 8 % margin on its tighter side fits in the visible rectangle.
        EXPECT_LE(fit.woff, -0.0f);
        EXPECT_LE(fit.hoff, -0.0f);
        // Height is tested for equality but width only from below. A 5 by 3 board in 1280 by 720
        // gets height 1.08 * 3 = 3.24 and width 3.24 * 16 / 9 = 5.76, more than the 5.4 its own
        // margin asks for.
        bool height_bound = std::fabs(fit.height - 1.08f * c.h) < 1e-4f;
        bool width_bound = fit.width >= 1.08f * c.w - 1e-4f;
        EXPECT_TRUE(height_bound || width_bound);
        EXPECT_FLOAT_EQ(fit.top_hoff, fit.hoff);
        // Cell centres stand on whole numbers, so the visible left edge is woff - 0.5 and the
        // middle column is (w - 1) / 2. For 5 columns and a width of 5.76, woff is 2 + 0.5 - 2.88
        // = -0.38.
        EXPECT_NEAR(fit.woff - 0.5f + fit.width / 2.0f, (c.w - 1) / 2.0f, 1e-5f);
    }
}

// The aspect ratio of such a window is 0 / 0, zero or infinite, and none of these may spread into
// the fit, the matrix or the cell lookup.
TEST(WindowFit, ZeroSizedWindowsStayFinite) {
    for (Resolution window : {Resolution{0, 0}, Resolution{0, 720}, Resolution{1280, 0}, Resolution{1, 1}}) {
        EXPECT_TRUE(finite(whwh(5, 3, window)));
        glm::mat4 proj = board_projection(5, 3, window);
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) EXPECT_TRUE(std::isfinite(proj[i][j]));
        }
        Vec2 cell = util::screen_to_world_vec2(window, {0, 0}, proj);
        (void)cell;
    }
}

TEST(Projection, BoardFillsTheWindowTiltedAway) {
    Resolution window{1280, 720};
    glm::mat4 proj = board_projection(5, 3, window);
    // The board's centre is the window's centre.
    glm::vec4 centre = proj * glm::vec4(2.0f, 1.0f, 0.0f, 1.0f);
    // The coordinates are compared without dividing by w, which suits a parallel projection; a
    // perspective one would need the division first.
    EXPECT_NEAR(centre.x, 0.0f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-5f);
    // Its corners are inside the window.
    for (glm::vec4 corner : {glm::vec4(-0.5f, -0.5f, 0, 1), glm::vec4(4.5f, 2.5f, 0, 1)}) {
        glm::vec4 p = proj * corner;
        EXPECT_LT(std::fabs(p.x), 1.0f);
        EXPECT_LT(std::fabs(p.y), 1.0f);
    }
    // A raised point shows higher on screen, by sin 0.2 of its height.
    Fit fit = whwh(5, 3, window);
    // Only z differs from the centre point. Clip space spans 2 units over fit.height cells, so
    // multiplying by height / 2 turns the shift back into cells: about 0.1226 * 1.62 = 0.1987.
    glm::vec4 raised = proj * glm::vec4(2.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_NEAR(raised.y * fit.height / 2.0f, std::sin(0.2f), 1e-5f);
}

TEST(Projection, WindowPointsMapBackToTheirCells) {
    for (Resolution window : {Resolution{1280, 720}, Resolution{500, 900}}) {
        glm::mat4 proj = board_projection(7, 4, window);
        for (Vec2 cell : {Vec2{0, 0}, Vec2{6, 3}, Vec2{3, 2}, Vec2{6, 0}}) {
            glm::vec4 ndc = proj * glm::vec4(cell.as_vec3(), 1.0f);
            // Clip x runs from -1 to 1, so 0 lands on pixel 640 of 1280. The cast drops the
            // fraction, which moves the point by less than a pixel, too little to leave the cell.
            auto px = static_cast<std::int32_t>((ndc.x + 1.0f) / 2.0f * static_cast<float>(window[0]));
            auto py = static_cast<std::int32_t>((1.0f - ndc.y) / 2.0f * static_cast<float>(window[1]));
            EXPECT_EQ(util::screen_to_world_vec2(window, {px, py}, proj), cell) << cell.debug();
        }
    }
}

// Half the z part of the cross product of two sides: positive when the corners run anticlockwise
// seen from above, zero when they lie in a line. (0, 0), (1, 0), (0, 1) gives 0.5.
float signed_area(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    return ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0f;
}

// Serves the return types of both border functions. The list must hold whole triangles, or the
// reads at i + 1 and i + 2 run past its end.
template <typename List>
float area_facing_up(const List& vertices) {
    float total = 0.0f;
    for (std::size_t i = 0; i < vertices.size(); i += 3) {
        float a = signed_area(vertices[i].vertex.position, vertices[i + 1].vertex.position,
                              vertices[i + 2].vertex.position);
        EXPECT_GT(a, 0.0f) << "triangle " << i / 3 << " faces down";
        total += a;
    }
    return total;
}

TEST(Border, FillsTheWindowAroundTheBoard) {
    for (Resolution window : {Resolution{1280, 720}, Resolution{600, 1000}}) {
        game::Level level = board(6, 4, {snake({{0, 0}, {1, 0}})}, {5, 3});
        level.setting = env_rendering::Setting::Concrete;
        Fit fit = whwh(6, 4, window);
        auto border = textured_vertices(level, fit);
        float visible = fit.width * (fit.height + 1.0f);  // half a cell beyond the bottom and the top
        // A gap in the border lowers the sum and an overlap raises it. In the wide window the fit
        // is 7.68 by 4.32, so the border covers 7.68 * 5.32 - 24 = 16.86 square cells.
        EXPECT_NEAR(area_facing_up(border), visible - 6.0f * 4.0f, 1e-3f);
        EXPECT_EQ(border[0].vertex.color, (util::Rgb{84, 84, 84}));
        EXPECT_EQ(border[0].color2, (util::Rgb{66, 66, 66}));
        EXPECT_EQ(border[0].pattern, env_rendering::Pattern::Concrete);
        EXPECT_EQ(border[1].uv, glm::vec2(0.0f, 0.0f));
        EXPECT_EQ(border[1].vertex.position, glm::vec3(-0.5f, -0.5f, 0.0f));

        level.name = std::make_shared<const std::string>("Reunion");
        level.width = 9;
        level.height = 6;
        fit = whwh(9, 6, window);
        auto reunion = reunion_textured_vertices(level, fit);
        EXPECT_NEAR(area_facing_up(reunion), fit.width * (fit.height + 1.0f) - 9.0f * 6.0f, 1e-3f);
        EXPECT_EQ(reunion[0].pattern, env_rendering::Pattern::Concrete);
        // This border mixes settings: it starts with Concrete vertices and ends with Nuclear ones,
        // though level.setting is still Concrete.
        EXPECT_EQ(reunion.back().pattern, env_rendering::Pattern::Nuclear);
    }
}

TEST(FrameCache, RebuildsOnlyWhatChanged) {
    BoardState board_a{{1280, 720}, "Alpha", false};
    BoardState resized{{1000, 720}, "Alpha", false};
    BoardState other{{1280, 720}, "Beta", false};
    GameState idle{3, false};
    GameState undone{2, false};
    GameState moving{4, true};
    struct Case {
        const char* name;
        BoardState previous_board, board;
        GameState previous_game, game;
        bool rebuild_static, rebuild_moving;
    };
    // A default state stands for no previous frame. While animating, the two states are equal and
    // the moving part is still rebuilt because the flag is set. When the animation ends the number
    // stays at 4, yet one more rebuild is due to leave the snakes at rest.
    const Case cases[] = {
        {"first frame", BoardState{}, board_a, GameState{}, idle, true, true},
        {"idle", board_a, board_a, idle, idle, false, false},
        {"resize", board_a, resized, idle, idle, true, true},
        {"another board", board_a, other, idle, idle, true, true},
        {"forced", board_a, BoardState{{1280, 720}, "Alpha", true}, idle, idle, true, true},
        {"undo", board_a, board_a, idle, undone, false, true},
        {"animating", board_a, board_a, moving, moving, false, true},
        {"animation ended", board_a, board_a, moving, GameState{4, false}, false, true},
    };
    for (const auto& c : cases) {
        FramePlan plan =
            plan_frame(c.previous_board, c.board.size, c.board.name, c.board.force_redraw, c.previous_game, c.game);
        EXPECT_EQ(plan.rebuild_static, c.rebuild_static) << c.name;
        EXPECT_EQ(plan.rebuild_moving, c.rebuild_moving) << c.name;
    }
}

// Routes run from tail to head, so the plain head is the last cell and the second head of a
// double-headed snake is the first. No value means the marker is hidden.
TEST(Overlays, SelectionMarker) {
    game::Level level = board(6, 3, {snake({{0, 0}, {1, 0}, {2, 0}}), snake({{0, 2}, {1, 2}}, game::SnakeKind::Boring, true)});
    auto at = [&](Selection s, Animation a) { return selection_centre(level, s, a); };
    auto move = [](std::size_t i, float t) { return Animation{anim::Movement{i, MovementRecord{t, {0, 0}, {}}}}; };
    EXPECT_EQ(at({0, false}, Animation{}), glm::vec3(2, 0, 0));
    EXPECT_EQ(at({1, true}, Animation{anim::Tutorial{1.0f}}), glm::vec3(0, 2, 0));
    EXPECT_EQ(at({0, false}, move(0, -0.5f)), glm::vec3(1.5f, 0, 0));  // slides from the old head
    EXPECT_EQ(at({0, false}, move(1, -0.5f)), std::nullopt);          // another snake moves
    // A bump into (3, 0): the payload reaches there; the marker goes half way and back.
    Animation bump = anim::FalseMovement{0, snake({{1, 0}, {2, 0}, {3, 0}}), MovementRecord{-0.9f, {0, 0}, {}}};
    EXPECT_NEAR(at({0, false}, bump)->x, 3.0f - 0.9f, 1e-6f);
    // Past the half-way point the distance back from x = 3 is one less the size of the offset: 1 -
    // 0.4 = 0.6, and for 0.3 below, 1 - 0.3 = 0.7.
    bump.as<anim::FalseMovement>()->movement.t_offset = -0.4f;
    EXPECT_NEAR(at({0, false}, bump)->x, 3.0f - 0.6f, 1e-6f);
    bump.as<anim::FalseMovement>()->movement.t_offset = 0.3f;
    EXPECT_NEAR(at({0, false}, bump)->x, 3.0f - 0.7f, 1e-6f);
    for (Animation a : {Animation{anim::Poof{0.2f, level.snakes[0], {0, 0}, false}}, Animation{anim::Enter{0.5f}},
                        Animation{anim::Exit{0.5f}}, Animation{anim::Win{0, level.snakes[0], 0, MovementRecord{}}}}) {
        EXPECT_EQ(at({0, false}, a), std::nullopt);
    }
    // The board has two snakes, so an index that fits neither must give no marker instead of
    // reading beyond the list.
    EXPECT_EQ(at({5, false}, Animation{}), std::nullopt);

    auto brackets = selection_target_vertices({2, 1, 0}, 0.5f, 0.07f, 0.0f, 0.8f);
    for (std::size_t i = 0; i < brackets.size(); i += 3) {
        EXPECT_GT(signed_area(brackets[i].position, brackets[i + 1].position, brackets[i + 2].position), 0.0f) << i;
        EXPECT_EQ(brackets[i].color, glm::vec4(1, 1, 1, 0.8f));
    }
    float reach = 0.0f;
    for (const auto& v : brackets) reach = std::max(reach, std::fabs(v.position.x - 2.0f));
    EXPECT_FLOAT_EQ(reach, 0.5f);
}

TEST(Overlays, EntryIrisAndTutorial) {
    game::Level level = board(5, 3, {snake({{0, 0}, {0, 1}}, game::SnakeKind::Boring), snake({{3, 0}, {4, 0}})});
    Fit fit = whwh(5, 3, {1280, 720});
    // At progress 0 the iris is shut: vertex 0, on its inner edge, lies on the head, while vertex
    // 1 is on the outer ring. At 1 the two meet and the band has no width.
    auto closed = enter_vertices(level, fit, 0.0f);
    ASSERT_EQ(closed.size(), 82u);
    EXPECT_EQ(closed[0].position, glm::vec3(4, 0, 0));  // the goal snake's head
    // The outer ring lies beyond every corner of the visible area.
    float outer = glm::length(closed[1].position - closed[0].position);
    // The head at (4, 0) is low on the right, so the upper left corner is the farthest. The left
    // edge is at 2 - 2.88 = -0.88, already 4.88 cells away in x alone.
    glm::vec2 corner{fit.woff - 0.5f, fit.hoff - 0.5f + fit.height};
    EXPECT_GT(outer, glm::length(corner - glm::vec2(4, 0)));
    auto open = enter_vertices(level, fit, 1.0f);
    EXPECT_FLOAT_EQ(glm::length(open[0].position - open[1].position), 0.0f);
    EXPECT_TRUE(enter_vertices(board(3, 3, {}), fit, 0.5f).empty());

    // The mouse hint presses the first snake's head, drags one cell down, fades.
    EXPECT_EQ(tutorial_circle_vertices(level, 0.5f)[0].position, glm::vec3(0, 1, 0));
    // Press, drag and fade take one unit of time apiece: 1.5 is half way down from y = 1 to y = 0,
    // and 2.5 is half way through the fade, hence the alpha of 0.5.
    EXPECT_EQ(tutorial_circle_vertices(level, 1.5f)[0].position, glm::vec3(0, 0.5f, 0));
    auto fading = tutorial_circle_vertices(level, 2.5f);
    EXPECT_EQ(fading[0].position, glm::vec3(0, 0, 0));
    EXPECT_FLOAT_EQ(fading[0].color.a, 0.5f);
    EXPECT_TRUE(tutorial_circle_vertices(level, 3.2f).empty());
    ASSERT_EQ(fading.size(), 96u);
    for (std::size_t i = 0; i < fading.size(); i += 3) {
        EXPECT_GT(signed_area(fading[i].position, fading[i + 1].position, fading[i + 2].position), 0.0f);
    }
}

// The hint hangs midway between a snake's head and the cell behind it: (1, 2) and (2, 2) give
// (1.5, 2). It points at the first snake unless that one is selected, and then at the second. An
// index beyond the list gives no hint.
TEST(Overlays, FriendHintAndIconQuad) {
    game::Level level = board(5, 3, {snake({{0, 0}, {1, 0}}), snake({{0, 2}, {1, 2}, {2, 2}})});
    EXPECT_EQ(friend_hint_position(level, std::nullopt), glm::vec3(0.5f, 0.0f, 0.2f));
    EXPECT_EQ(friend_hint_position(level, Selection{0, false}), glm::vec3(1.5f, 2.0f, 0.2f));
    EXPECT_EQ(friend_hint_position(level, Selection{1, false}), glm::vec3(0.5f, 0.0f, 0.2f));
    EXPECT_EQ(friend_hint_position(level, Selection{3, false}), std::nullopt);

    auto quad = icon_quad({1, 1, 0}, 0.25f, {0.1f, 0.2f, 0.3f, 0.4f});
    // The half-size 0.25 around (1, 1) puts the corners at 0.75 and 1.25. The four atlas numbers
    // are the smallest u and v, then the largest.
    EXPECT_EQ(quad[0].position, glm::vec3(0.75f, 0.75f, 0));
    EXPECT_EQ(quad[0].uv, glm::vec2(0.1f, 0.4f));  // the atlas's top row is its v minimum
    EXPECT_EQ(quad[3].position, glm::vec3(1.25f, 1.25f, 0));
    EXPECT_EQ(quad[3].uv, glm::vec2(0.3f, 0.2f));
    EXPECT_GT(signed_area(quad[0].position, quad[1].position, quad[2].position), 0.0f);
}

}  // namespace
}  // namespace quillmoor::board_renderer
