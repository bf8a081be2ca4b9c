// Snake meshes and skins, without a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include <glm/geometric.hpp>

#include "snake_rendering/mesh.hpp"
#include "snake_rendering/skin.hpp"
#include "snake_rendering/spine.hpp"
#include "util/math.hpp"

namespace quillmoor::snake_rendering {
namespace {

using game::Level;
using game::SnakeKind;
using env_rendering::Setting;

Level board(std::vector<Snake> snakes, Setting setting = Setting::Desert, const char* name = "Board") {
    Level level;
    level.name = std::make_shared<const std::string>(name);
    level.width = 11;
    level.height = 7;
    level.snakes = std::move(snakes);
    level.setting = setting;
    return level;
}

std::vector<Vertex> mesh(const Snake& s, const Level& level, std::optional<MovementRecord> movement = std::nullopt,
                         std::size_t index = 0) {
    std::vector<Vertex> out;
    snake_vertices(s, index, level, movement, out);
    return out;
}

// A route winding over the board, `cells` long, starting at (1, 1): rows two cells apart,
// so no turn follows right on another (a fat snake folds inside a hairpin).
std::vector<Vec2> winding(std::size_t cells) {
    std::vector<Vec2> route;
    int x = 1, y = 1, dx = 1, climbed = 0;
    for (std::size_t i = 0; i < cells; ++i) {
        route.push_back({x, y});
        bool at_end = (dx > 0 && x == 9) || (dx < 0 && x == 1);
        if (at_end && climbed < 2) {
            ++y;
            ++climbed;
        } else {
            if (at_end) dx = -dx;
            x += dx;
            climbed = 0;
        }
    }
    return route;
}

TEST(SnakeVertex, LayoutSizesAndOffsets) {
    EXPECT_EQ(sizeof(Vertex), 32u);
    EXPECT_EQ(offsetof(Vertex, position), 0u);
    EXPECT_EQ(offsetof(Vertex, normal), 12u);
    EXPECT_EQ(offsetof(Vertex, color), 24u);
    EXPECT_EQ(offsetof(Vertex, bary), 27u);
}

TEST(SnakeMesh, VertexCounts) {
    // Per body triangle 3 vertices; (6L - 4) segments of 12 quads; each eye splits a
    // triangle in three; each rattle quad becomes four strips of six triangles.
    struct Case {
        std::size_t cells;
        bool double_headed;
        SnakeKind kind;
        std::size_t triangles;
    };
    for (Case c : {Case{2, false, SnakeKind::Boring, 8 * 24 + 4}, Case{5, false, SnakeKind::Water, 26 * 24 + 4},
                   Case{5, true, SnakeKind::Boring, 26 * 24 + 8}, Case{1, false, SnakeKind::Boring, 2 * 24 + 4},
                   Case{2, false, SnakeKind::Goal, 8 * 24 + 4 + 36 * 22},
                   Case{12, true, SnakeKind::Goal, 68 * 24 + 4 + 36 * 22}}) {
        Snake s{winding(c.cells), c.double_headed, c.kind};
        EXPECT_EQ(mesh(s, board({s})).size(), 3 * c.triangles) << c.cells << " cells";
    }
    EXPECT_TRUE(mesh(Snake{{}, false, SnakeKind::Boring}, board({})).empty());
}

TEST(SnakeMesh, AMovedSnakeAtTheStartOfItsMoveIsTheSnakeAtRest) {
    // Real steps through the rules: straight on and turning, with a front head and with a
    // back head, past a swallowed egg still being digested.
    Level before = board({Snake{{{1, 1}, {2, 1}, {3, 1}, {4, 1}}, false, SnakeKind::Goal},
                          Snake{{{1, 4}, {2, 4}, {3, 4}, {3, 5}, {4, 5}}, true, SnakeKind::Boring},
                          Snake{{{6, 2}, {7, 2}, {8, 2}}, false, SnakeKind::Water}},
                         Setting::Forest);
    before.goal = {10, 6};
    before.consumed_eggs = {{{3, 1}, 3}};
    struct Step {
        std::size_t index;
        bool back_head;
        Vec2 target;
    };
    for (Step step : {Step{0, false, {5, 1}}, Step{0, false, {4, 2}}, Step{1, false, {4, 6}}, Step{1, true, {0, 4}},
                      Step{1, true, {1, 5}}, Step{1, true, {1, 3}},
                      Step{2, false, {8, 3}}}) {
        ASSERT_TRUE(before.open_spot(step.target, step.index, step.back_head));
        Level after = before.mov(step.target, step.index, step.back_head);
        const Snake& old_snake = before.snakes[step.index];
        MovementRecord start{step.back_head ? 1.0f : -1.0f, old_snake.far_end(step.back_head), std::nullopt};
        std::vector<Vertex> moving = mesh(after.snakes[step.index], after, start, step.index);
        std::vector<Vertex> resting = mesh(old_snake, before, std::nullopt, step.index);
        ASSERT_EQ(moving.size(), resting.size()) << "snake " << step.index << " to " << step.target.debug();
        for (std::size_t v = 0; v < moving.size(); ++v) {
            ASSERT_LT(glm::length(moving[v].position - resting[v].position), 1e-4f)
                << "snake " << step.index << " to " << step.target.debug() << ", vertex " << v;
            ASSERT_LT(glm::length(moving[v].normal - resting[v].normal), 1e-3f) << v;
            ASSERT_EQ(moving[v].color, resting[v].color) << v;
        }
    }
}

TEST(SnakeMesh, EveryTriangleFacesOutward) {
    // Culling hides a triangle wound the wrong way; its corner normals still point out.
    Level level = board({}, Setting::Concrete);
    level.eggs = {{EggType::Grow, {9, 3}}, {EggType::Shrink, {0, 1}}};
    level.consumed_eggs = {{{4, 1}, 2}};
    std::vector<std::pair<Snake, std::optional<MovementRecord>>> cases;
    for (SnakeKind kind : {SnakeKind::Goal, SnakeKind::Boring, SnakeKind::Water}) {
        cases.push_back({Snake{winding(9), false, kind}, std::nullopt});
        cases.push_back({Snake{winding(9), true, kind}, MovementRecord{-0.4f, {0, 1}, std::nullopt}});
        cases.push_back({Snake{winding(14), true, kind}, MovementRecord{0.7f, {5, 2}, EggType::Grow}});
    }
    // Mouths open on both heads: an egg ahead of the front head and one behind the back head.
    for (const auto& [snake, movement] : cases) {
        std::vector<Vertex> v = mesh(snake, level, movement);
        std::size_t checked = 0;
        for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
            glm::vec3 face = glm::cross(v[i + 1].position - v[i].position, v[i + 2].position - v[i].position);
            // The rattle's strips end in a point.
            if (glm::length(face) < 1e-7f) continue;
            glm::vec3 normals = v[i].normal + v[i + 1].normal + v[i + 2].normal;
            // Ribs piled up while a grown snake's ramp catches up give flat rings: zero.
            ASSERT_GE(glm::dot(glm::normalize(face), normals), -1e-4f) << "triangle " << i / 3 << " of a " << snake.route.size()
                                                     << "-cell snake";
            ++checked;
        }
        EXPECT_GT(checked, v.size() / 3 * 9 / 10);
    }
}

TEST(SnakeSkins, ByKindSettingAndReunionOrder) {
    EXPECT_EQ(snake_color(SnakeKind::Goal, Setting::Concrete), Color::Rattle);
    EXPECT_EQ(snake_color(SnakeKind::Water, Setting::Desert), Color::Cottonmouth);
    std::pair<Setting, Color> boring[] = {{Setting::Desert, Color::GreyBandedKing},
                                          {Setting::Forest, Color::Milk},
                                          {Setting::Marsh, Color::Coral},
                                          {Setting::Nuclear, Color::White},
                                          {Setting::Concrete, Color::Gradder}};
    for (auto [setting, skin] : boring) EXPECT_EQ(snake_color(SnakeKind::Boring, setting), skin);
    Color reunion[] = {Color::Rattle, Color::Gradder, Color::Cottonmouth, Color::White,
                       Color::GreyBandedKing, Color::Coral, Color::Milk, Color::White, Color::White};
    for (std::size_t i = 0; i < std::size(reunion); ++i) EXPECT_EQ(reunion_color(i), reunion[i]) << i;

    // The mesh picks them: on "Reunion" the eighth snake is white whatever its kind.
    Snake goal{winding(4), false, SnakeKind::Goal};
    auto colours = [](const std::vector<Vertex>& v) {
        std::set<Rgb> set;
        for (const Vertex& x : v) set.insert(x.color);
        return set;
    };
    std::set<Rgb> white = colours(mesh(Snake{winding(4), false, SnakeKind::Boring}, board({}, Setting::Nuclear)));
    EXPECT_EQ(colours(mesh(goal, board({}, Setting::Desert, "Reunion"), std::nullopt, 7)), white);
    EXPECT_NE(colours(mesh(goal, board({}, Setting::Desert, "Reunion"), std::nullopt, 1)), white);
}

TEST(SnakeSkins, BodyColours) {
    // Milk bands by segment; the White spots wind around the body; heads are plain.
    EXPECT_EQ(color(Color::Milk, 4, 0, true, 60, false), (Rgb{235, 222, 138}));
    EXPECT_EQ(color(Color::Milk, 5, 0, true, 60, false), (Rgb{3, 3, 5}));
    EXPECT_EQ(color(Color::Milk, 6, 0, true, 60, false), (Rgb{200, 5, 2}));
    EXPECT_EQ(color(Color::Milk, 55, 0, true, 60, false), (Rgb{235, 222, 138}));  // head, h = 2
    EXPECT_EQ(color(Color::White, 8, 0, true, 60, false), (Rgb{230, 230, 230}));
    EXPECT_EQ(color(Color::White, 8, 16, true, 60, false), (Rgb{255, 210, 70}));
    EXPECT_EQ(color(Color::GreyBandedKing, 9, 3, false, 60, false), (Rgb{0, 1, 3}));
    EXPECT_EQ(color(Color::Coral, 3, 0, true, 60, true), (Rgb{1, 1, 2}));  // back head, h = 1
    EXPECT_EQ(color(Color::Coral, 4, 0, true, 60, false), (Rgb{246, 13, 2}));
    EXPECT_EQ(color(Color::Cottonmouth, 4, 0, false, 60, false), (Rgb{10, 4, 2}));
    EXPECT_EQ(color(Color::Gradder, 12, 7, true, 60, false), (Rgb{104, 146, 68}));
    EXPECT_EQ(color(Color::Gradder, 13, 0, true, 60, false), (Rgb{8, 5, 3}));
    EXPECT_EQ(color(Color::Rattle, 8, 10, true, 60, false), (Rgb{41, 20, 6}));
    EXPECT_EQ(color(Color::Rattle, 11, 6, true, 60, false), (Rgb{177, 115, 47}));
    EXPECT_EQ(eye_color(Color::Gradder), (std::pair<Rgb, Rgb>{{222, 222, 222}, {22, 22, 22}}));
}

std::size_t count_colour(const std::vector<Vertex>& v, Rgb colour) {
    return static_cast<std::size_t>(std::count_if(v.begin(), v.end(), [&](const Vertex& x) { return x.color == colour; }));
}

TEST(SnakeMesh, RattleAndEyesOfATwoCellGoalSnake) {
    Snake s{{{2, 2}, {3, 2}}, false, SnakeKind::Goal};
    std::vector<Vertex> v = mesh(s, board({s}, Setting::Forest));
    // Rattle rings run from the light tip colour toward the darker base: two strips of six
    // triangles per tube point at the tip.
    EXPECT_EQ(count_colour(v, {204, 196, 183}), 12u * 12 * 3);
    EXPECT_GT(count_colour(v, util::clerp(0.8f, {204, 196, 183}, {154, 142, 122})), 0u);
    // Two eyes, each an inner slice between two outer ones, in segment 8 near the nose.
    EXPECT_EQ(count_colour(v, {1, 1, 2}), 2u * 3);
    EXPECT_EQ(count_colour(v, {45, 29, 13}), 4u * 3);
    for (const Vertex& x : v) {
        if (x.color == Rgb{1, 1, 2}) {
            EXPECT_GT(x.position.x, 2.8f);
        }
    }
}

TEST(SnakeMesh, OpenMouthShowsPlateAndRaisedFangs) {
    Snake s{{{1, 1}, {2, 1}, {3, 1}}, false, SnakeKind::Boring};
    Level closed = board({s});
    EXPECT_EQ(count_colour(mesh(s, closed), {214, 166, 171}), 0u);
    EXPECT_EQ(count_colour(mesh(s, closed), {255, 255, 255}), 0u);

    Level on_egg = closed;
    on_egg.eggs = {{EggType::Grow, {3, 1}}, {EggType::Shrink, {0, 1}}};
    std::vector<Vertex> v = mesh(s, on_egg);
    // Three mouth segments of two triangles; only the front head of a single-headed snake.
    EXPECT_EQ(count_colour(v, {214, 166, 171}), 6u * 3);
    float highest_fang = 0.0f;
    for (const Vertex& x : v) {
        if (x.color == Rgb{255, 255, 255}) highest_fang = std::max(highest_fang, x.position.z);
    }
    EXPECT_NEAR(highest_fang, 0.55f, 1e-5f);

    Snake both = s;
    both.double_headed = true;
    EXPECT_EQ(count_colour(mesh(both, on_egg), {214, 166, 171}), 12u * 3);
}

TEST(SnakeMesh, ASwallowedEggBulgesItsCellAndShrinksAsItIsDigested) {
    // After a step to the right; the egg eaten at (2, 0) has one move left.
    Snake s{{{1, 0}, {2, 0}, {3, 0}, {4, 0}}, false, SnakeKind::Boring};
    Level plain = board({s});
    Level digesting = plain;
    digesting.consumed_eggs = {{{2, 0}, 1}};
    // The top of the ring at the centre of (2, 0): its ribs lie in the plane x = 2.
    auto top = [&](const Level& level, float t) {
        float z = 0.0f;
        for (const Vertex& v : mesh(s, level, MovementRecord{t, {0, 0}, std::nullopt})) {
            if (std::fabs(v.position.x - 2.0f) < 1e-4f) z = std::max(z, v.position.z);
        }
        return z;
    };
    // The highest of a ring's 12 points sits at sin = cos(15 degrees).
    float height_per_width = 0.7f * (1.0f + std::cos(3.14159265f / 12.0f));
    float at_start = top(digesting, -1.0f) - top(plain, -1.0f);
    float at_end = top(digesting, 0.0f) - top(plain, 0.0f);
    EXPECT_NEAR(at_start, 2.0f / 4.0f * 0.2f * height_per_width, 1e-4f);
    EXPECT_NEAR(at_end, 1.0f / 4.0f * 0.2f * height_per_width, 1e-4f);
}

}  // namespace
}  // namespace quillmoor::snake_rendering
