// How many vertices every prop, primitive and overlay builds: one table.
#include <gtest/gtest.h>

#include <functional>

#include "board_renderer/border.hpp"
#include "board_renderer/overlays.hpp"
#include "env_rendering/board_geometry.hpp"
#include "env_rendering/egg_mesh.hpp"
#include "env_rendering/primitives.hpp"
#include "env_rendering/wall_props.hpp"
#include "unit/board_fixture.hpp"

namespace quillmoor {
namespace {

using env_rendering::Setting;
using game::testing::board;
using game::testing::snake;
using util::Vec2;

// What one builder adds to the two kinds of vertex buffer, used both for the measured result and
// for the expected figure of a table row.
struct Counts {
    std::size_t plain;
    std::size_t textured;
};

// Both buffers start empty on every call, so their sizes belong to this one cell's prop. A prop
// that writes to only one of them leaves the other count at 0, as the rock does with {42, 0}.
Counts wall(Setting setting, Vec2 cell) {
    std::vector<env_rendering::Vertex> plain;
    std::vector<env_rendering::TexturedVertex> textured;
    env_rendering::draw_wall(setting, cell, plain, textured);
    return {plain.size(), textured.size()};
}

// How many tyres the stack of a cell holds: the builder's first draw.
std::size_t tyres(Vec2 cell) {
    // The generator is made from the cell alone, so the expected count can be worked out apart
    // from the builder. It holds only while this stays the first number the builder takes.
    auto rng = env_rendering::cell_rand(cell);
    // The cast drops the fraction before 1 is added: a draw of 0 gives 1 tyre, and a draw of 0.6
    // gives 2.4, then 2, then 3 tyres.
    return static_cast<std::size_t>(4.0f * rng.next_f32()) + 1;
}

std::size_t reed_vertices(Vec2 cell) {
    std::size_t count = 0;
    // A bare reed counts 9 vertices and one with a cattail 57, so a cell holding one of each would
    // give 66.
    for (const auto& reed : env_rendering::reed_locations(cell)) count += 9 + (reed.cattail ? 48 : 0);
    return count;
}

// Runs a builder that fills only a plain buffer. The textured count is a fixed 0, not a
// measurement.
template <typename F>
Counts plain(F build) {
    std::vector<env_rendering::Vertex> v;
    build(v);
    return {v.size(), 0};
}

// The snake lies on (0, 0) and (1, 0). The button rows depend on that: (1, 0) is covered and
// expects the pressed count, while (2, 1) is free and expects the raised one.
game::Level level_with(std::vector<Vec2> buttons, std::vector<game::Egg> eggs) {
    game::Level level = board(5, 3, {snake({{0, 0}, {1, 0}})}, {4, 2});
    level.buttons = std::move(buttons);
    level.eggs = std::move(eggs);
    return level;
}

// The table's functions capture the locals by reference, so they must run before this body ends,
// as the loop below does.
TEST(VertexCounts, EveryBuilder) {
    game::Level level = level_with({}, {});
    game::Level reunion = board(9, 6, {}, {0, 5});
    reunion.name = std::make_shared<const std::string>("Reunion");
    board_renderer::Fit fit = board_renderer::whwh(5, 3, {1280, 720});
    snake_rendering::Animation none;

    struct Case {
        const char* name;
        std::function<Counts()> built;
        Counts expected;
    };
    // Expected values are computed while the table is initialised, but nothing is built until the
    // loop. Rows whose size varies by cell take their figure from the helpers; with 3 tyres, that
    // row would expect 2304 and 576. The "seed 0" rows use plain numbers instead, so they also
    // check the per-tyre and per-reed figures without the helpers.
    const Case cases[] = {
        {"rock", [] { return wall(Setting::Desert, {3, 1}); }, {42, 0}},
        {"stump", [] { return wall(Setting::Forest, {3, 1}); }, {192, 288}},
        {"barrel", [] { return wall(Setting::Nuclear, {3, 1}); }, {1584, 0}},
        {"tyres", [] { return wall(Setting::Concrete, {3, 1}); }, {768 * tyres({3, 1}), 192 * tyres({3, 1})}},
        {"one tyre (seed 0)", [] { return wall(Setting::Concrete, {2, -3}); }, {768, 192}},
        {"reeds", [] { return wall(Setting::Marsh, {3, 1}); }, {reed_vertices({3, 1}), 0}},
        {"one reed (seed 0)", [] { return wall(Setting::Marsh, {-1, -1}); }, {9, 0}},
        {"floor cell", [] { return plain([](auto& v) { env_rendering::draw_rect(v, {4, 2}, {1, 2, 3}, 0.0f); }); },
         {6, 0}},
        {"egg triangle",
         [] { return plain([](auto& v) { env_rendering::draw_eggs::make_face(v, {}, 0, 3, 1, 4, 0, 4, {}); }); },
         {3, 0}},
        {"egg",
         [&] {
             return plain([](auto& v) {
                 env_rendering::draw_eggs::draw(level_with({}, {{game::EggType::Grow, {2, 1}}}), v, {});
             });
         },
         {864, 0}},
        {"goal hole", [&] { return plain([&](auto& v) { env_rendering::draw_goal(level, v); }); }, {768, 0}},
        {"raised button",
         [&] { return plain([&](auto& v) { env_rendering::draw_button(level, v, none, {2, 1}); }); },
         {216, 0}},
        {"pressed button",
         [&] { return plain([&](auto& v) { env_rendering::draw_button(level, v, none, {1, 0}); }); },
         {72, 0}},
        {"closed gate",
         [&] { return plain([&](auto& v) { env_rendering::draw_gate(level_with({{2, 1}}, {}), v, none); }); },
         {24, 0}},
        {"border", [&] { return Counts{0, board_renderer::textured_vertices(level, fit).size()}; }, {0, 24}},
        {"Reunion border",
         [&] { return Counts{0, board_renderer::reunion_textured_vertices(reunion, fit).size()}; },
         {0, 54}},
        {"selection brackets",
         [] { return Counts{board_renderer::selection_target_vertices({}, 0.5f, 0.07f, 0, 1).size(), 0}; },
         {48, 0}},
        {"entry iris", [&] { return Counts{board_renderer::enter_vertices(level, fit, 0.5f).size(), 0}; }, {82, 0}},
        {"tutorial circle", [&] { return Counts{board_renderer::tutorial_circle_vertices(level, 0.5f).size(), 0}; },
         {96, 0}},
        {"icon quad", [] { return Counts{board_renderer::icon_quad({}, 0.3f, {0, 0, 1, 1}).size(), 0}; }, {4, 0}},
    };
    for (const auto& c : cases) {
        // Built once, so both checks look at the same result. EXPECT lets the remaining rows run
        // after a mismatch, and the name tells which row failed.
        Counts got = c.built();
        EXPECT_EQ(got.plain, c.expected.plain) << c.name;
        EXPECT_EQ(got.textured, c.expected.textured) << c.name;
    }
}

}  // namespace
}  // namespace quillmoor
