// Board environment: button depth, floor, goal hole, eggs, buttons, gate, "Reunion".
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "env_rendering/board_geometry.hpp"
#include "env_rendering/palette.hpp"
#include "env_rendering/pressing.hpp"
#include "env_rendering/wall_props.hpp"
#include "unit/board_fixture.hpp"

namespace quillmoor::env_rendering {
namespace {

using game::testing::board;
using game::testing::snake;
using snake_rendering::Animation;
using snake_rendering::MovementRecord;
using util::Vec2;
namespace anim = snake_rendering::anim;

Animation move(std::size_t index, float t, Vec2 previous) { return anim::Movement{index, MovementRecord{t, previous, {}}}; }

TEST(Pressing, Cases) {
    const Vec2 button{2, 0};
    // Snake 0 stands on the button with its head; its tail was at (0, 0) before the move.
    game::Level head_on = board(5, 3, {snake({{1, 0}, {2, 0}})});
    // Snake 0's tail has left the button (2, 0) for (3, 0)...(4, 0).
    game::Level left = board(5, 3, {snake({{3, 0}, {4, 0}})});
    game::Level egg_on = left;
    egg_on.eggs.push_back({game::EggType::Grow, button});
    // Two snakes cover the button; only snake 0 is tested against a movement.
    game::Level two = board(5, 3, {snake({{2, 0}, {2, 1}}), snake({{1, 0}, {2, 0}})});
    // A double-headed snake that arrives on the button with its back head (t > 0).
    game::Level back = board(5, 3, {snake({{2, 0}, {3, 0}}, game::SnakeKind::Boring, true)});

    struct Case {
        const char* name;
        const game::Level& level;
        Animation animation;
        float expected;
    };
    const Case cases[] = {
        {"standing, no animation", head_on, Animation{}, 1.0f},
        {"head arriving, start", head_on, move(0, -1.0f, {0, 0}), 0.0f},
        {"head arriving, half way", head_on, move(0, -0.5f, {0, 0}), 0.5f},
        {"head arrived", head_on, Animation{}, 1.0f},
        {"another snake moves", head_on, move(1, -0.5f, {0, 0}), 1.0f},
        {"the mover came from the button", head_on, move(0, -0.5f, button), 1.0f},
        {"back head arriving", back, move(0, 0.3f, {4, 0}), 0.7f},
        {"tail leaving, start", left, move(0, -1.0f, button), 1.0f},
        {"tail leaving, later", left, move(0, -0.3f, button), 0.3f},
        {"tail gone", left, Animation{}, 0.0f},
        {"egg holds it down", egg_on, move(0, -0.3f, button), 1.0f},
        {"first snake in level order", two, move(1, -0.5f, {0, 0}), 1.0f},
        {"first snake's own move", two, move(0, -0.25f, {2, 2}), 1.0f},
        {"nothing near", board(5, 3, {snake({{0, 2}, {1, 2}})}), move(0, -0.5f, {0, 1}), 0.0f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(pressing(button, c.level, c.animation), c.expected) << c.name;
}

game::Level desert_board() {
    game::Level level = board(4, 3, {snake({{0, 0}, {1, 0}})}, {3, 2});
    level.walls = {{2, 1}};
    return level;
}

TEST(BoardGeometry, StaticGroupSizes) {
    game::Level level = desert_board();
    StaticLists lists = static_vertices(level);
    // 11 floor cells, one rock, the goal hole.
    EXPECT_EQ(lists.lit.size(), 11u * 6 + 42 + 768);
    EXPECT_TRUE(lists.textured.empty());
    // Floor cells in row order, the goal cell left out, checkerboard colours.
    EXPECT_EQ(lists.lit[0].color, palette_for_setting(Setting::Desert)[0]);
    EXPECT_EQ(lists.lit[6].color, palette_for_setting(Setting::Desert)[1]);

    level.setting = Setting::Forest;
    StaticLists forest = static_vertices(level);
    EXPECT_EQ(forest.lit.size(), 11u * 6 + 192 + 768);
    EXPECT_EQ(forest.textured.size(), 288u);
}

TEST(BoardGeometry, ScratchListsKeepTheirStorage) {
    game::Level level = desert_board();
    level.setting = Setting::Forest;
    StaticLists lists = static_vertices(level);
    const Vertex* lit = lists.lit.data();
    const TexturedVertex* textured = lists.textured.data();
    std::size_t capacity = lists.lit.capacity();
    StaticLists again = static_vertices(level);
    EXPECT_EQ(again.lit.data(), lit);
    EXPECT_EQ(again.textured.data(), textured);
    EXPECT_EQ(again.lit.capacity(), capacity);

    level.eggs = {{game::EggType::Grow, {1, 1}}};
    std::vector<Vertex>& dynamic = dynamic_vertices(level, Animation{});
    const Vertex* d = dynamic.data();
    EXPECT_EQ(&dynamic_vertices(level, Animation{}), &dynamic);
    EXPECT_EQ(dynamic.data(), d);
}

TEST(BoardGeometry, EveryPieceFacesItsNormals) {
    game::Level level = desert_board();
    level.eggs = {{game::EggType::Grow, {1, 1}}, {game::EggType::Shrink, {0, 2}}};
    level.buttons = {{1, 2}, {0, 1}};
    level.snakes[0].route = {{0, 0}, {0, 1}};  // presses (0, 1) only
    std::vector<Vertex> all = static_vertices(level).lit;
    const auto& dynamic = dynamic_vertices(level, Animation{});
    all.insert(all.end(), dynamic.begin(), dynamic.end());
    for (std::size_t i = 0; i < all.size(); i += 3) {
        glm::vec3 face = glm::cross(all[i + 1].position - all[i].position, all[i + 2].position - all[i].position);
        glm::vec3 normals = all[i].normal + all[i + 1].normal + all[i + 2].normal;
        if (glm::length(face) < 1e-7f || glm::length(normals) < 1e-6f) continue;
        // The egg's tip triangles stand at right angles to their normals: allow rounding.
        ASSERT_GT(glm::dot(glm::normalize(face), glm::normalize(normals)), -1e-5f) << "triangle " << i / 3;
    }
}

TEST(BoardGeometry, GoalHole) {
    game::Level level = desert_board();
    level.water = {{3, 2}};
    StaticLists lists = static_vertices(level);
    std::vector<Vertex> hole(lists.lit.end() - 768, lists.lit.end());
    // In water, the rings take the water colours, darkening down the funnel.
    util::Rgb c = checker(WATER_COLORS, {3, 2});
    EXPECT_EQ(hole[0].color, c);
    EXPECT_EQ(hole.back().color, (util::Rgb{static_cast<std::uint8_t>(c[0] >> 3), static_cast<std::uint8_t>(c[1] >> 3),
                                            static_cast<std::uint8_t>(c[2] >> 3)}));
    float lowest = 0.0f, widest = 0.0f;
    for (const auto& v : hole) {
        lowest = std::min(lowest, v.position.z);
        widest = std::max({widest, std::fabs(v.position.x - 3.0f), std::fabs(v.position.y - 2.0f)});
    }
    EXPECT_FLOAT_EQ(lowest, -5.0f);
    EXPECT_FLOAT_EQ(widest, 0.5f);  // the outer layer traces the cell's square edge
}

TEST(BoardGeometry, ButtonsAndGate) {
    game::Level level = desert_board();
    EXPECT_TRUE(dynamic_vertices(level, Animation{}).empty());  // no buttons, no gate

    level.buttons = {{1, 1}};
    EXPECT_EQ(dynamic_vertices(level, Animation{}).size(), 216u + 24);  // raised button and a closed gate

    // Exactly half pressed still stands raised.
    level.snakes[0].route = {{0, 1}, {1, 1}};
    EXPECT_EQ(dynamic_vertices(level, move(0, -0.5f, {0, 0})).size(), 216u + 24);
    // Past half it lies flat; while the press is not complete the gate stays.
    EXPECT_EQ(dynamic_vertices(level, move(0, -0.4f, {0, 0})).size(), 72u + 24);
    // Fully pressed: the gate has gone.
    EXPECT_EQ(dynamic_vertices(level, Animation{}).size(), 72u);

    // The gate opens with the least pressed button.
    level.buttons = {{1, 1}, {2, 2}};
    const auto& v = dynamic_vertices(level, Animation{});
    ASSERT_EQ(v.size(), 72u + 216 + 24);
    glm::vec3 tip = v[72 + 216].position;
    EXPECT_NEAR(tip.x, 3.0f, 1e-6f);  // p = 0: the inner tips meet at the goal centre
    EXPECT_NEAR(tip.y, 2.0f, 1e-6f);
    EXPECT_FLOAT_EQ(tip.z, -0.1f);
    for (std::size_t i = 72; i < 72 + 216; ++i) EXPECT_EQ(v[i].color, BUTTON_COLOR);
}

TEST(BoardGeometry, EggsHideUnderABumpingSnake) {
    game::Level level = desert_board();
    level.eggs = {{game::EggType::Grow, {2, 0}}, {game::EggType::Shrink, {0, 2}}};
    const auto& both = dynamic_vertices(level, Animation{});
    ASSERT_EQ(both.size(), 2u * 864);
    EXPECT_EQ(both[0].color, GROW_EGG_COLOR);
    EXPECT_EQ(both[864].color, SHRINK_EGG_COLOR);
    // The egg's origin sits 0.4 left of its cell centre, 0.4 up.
    EXPECT_EQ(both[0].position, glm::vec3(1.6f, 0.0f, 0.4f));

    Animation bump = anim::FalseMovement{0, snake({{1, 0}, {2, 0}}), MovementRecord{-1.0f, {0, 0}, {}}};
    const auto& hidden = dynamic_vertices(level, bump);
    ASSERT_EQ(hidden.size(), 864u);
    EXPECT_EQ(hidden[0].color, SHRINK_EGG_COLOR);
}

TEST(BoardGeometry, EggNormalsAreUnitAndPointOutOfTheEgg) {
    game::Level level = desert_board();
    level.eggs = {{game::EggType::Grow, {2, 0}}};
    const auto& egg = dynamic_vertices(level, Animation{});
    ASSERT_EQ(egg.size(), 864u);
    // The egg is convex round its axis from (1.6, 0, 0.4) to (2.4, 0, 0.4); its tips face
    // along the axis.
    const glm::vec3 middle{2.0f, 0.0f, 0.4f};
    for (const Vertex& v : egg) {
        ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
        ASSERT_GT(glm::dot(v.normal, v.position - middle), 0.0f);
    }
    EXPECT_NEAR(egg[0].normal.x, -1.0f, 1e-5f);
}

TEST(BoardGeometry, ReunionUsesItsOwnTables) {
    game::Level level = board(9, 6, {snake({{8, 0}, {8, 1}})}, {0, 5});
    level.name = std::make_shared<const std::string>("Reunion");
    level.setting = Setting::Desert;
    level.walls = {{6, 0}};  // ignored: the table's walls stand instead
    StaticLists lists = static_vertices(level);

    std::vector<Vertex> expected_lit;
    std::vector<TexturedVertex> expected_textured;
    draw_reunion_floor(level, expected_lit);
    ASSERT_EQ(expected_lit.size(), 53u * 6);
    draw_reunion_walls(level, expected_lit, expected_textured);
    EXPECT_EQ(lists.textured, expected_textured);
    ASSERT_EQ(lists.lit.size(), expected_lit.size() + 768);
    EXPECT_TRUE(std::equal(expected_lit.begin(), expected_lit.end(), lists.lit.begin()));
    // Two stumps and three tyre stacks give textured parts.
    EXPECT_GE(lists.textured.size(), 2u * 288 + 3 * 192);

    // Water in the corner, desert on the right; the goal in the nuclear pair.
    EXPECT_EQ(lists.lit[0].color, WATER_COLORS[0]);
    EXPECT_EQ(lists.lit.end()[-768].color, checker(palette_for_setting(Setting::Nuclear), {0, 5}));

    // The same cells and settings outside "Reunion" give the same props: walls are
    // the same on the board and on the map.
    std::vector<Vertex> barrel;
    std::vector<TexturedVertex> none;
    draw_wall(Setting::Nuclear, {0, 2}, barrel, none);
    EXPECT_TRUE(std::equal(barrel.begin(), barrel.end(), lists.lit.begin() + 53 * 6));
}

}  // namespace
}  // namespace quillmoor::env_rendering
