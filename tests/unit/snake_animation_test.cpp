// Snake animations frame by frame: how long each lasts, the sounds of a win, what is
// drawn, and finite meshes for every snake of the catalogue at every step.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "audio/effect_listener.hpp"
#include "fake_screen.hpp"
#include "game/game.hpp"
#include "main/catalogue.hpp"
#include "snake_rendering/mesh.hpp"
#include "snake_rendering/spine.hpp"
#include "snake_rendering/vertices.hpp"

namespace quillmoor::snake_rendering {
namespace {

using audio::Effect;
using game::SnakeKind;

// Advances until the animation ends; the number of advances, or -1 past `limit`.
int advances_until_done(Animation a, std::size_t queue_size, int limit = 1000) {
    for (int n = 1; n <= limit; ++n) {
        a = a.advance(queue_size);
        if (a.is_none()) return n;
    }
    return -1;
}

// Collects the effects raised while it lives.
struct HeardEffects {
    std::vector<Effect> heard;
    HeardEffects() {
        audio::set_effect_listener([this](Effect e) { heard.push_back(e); });
    }
    ~HeardEffects() { audio::set_effect_listener({}); }
};

Snake snake_of(std::vector<Vec2> route, SnakeKind kind = SnakeKind::Boring) {
    return Snake{std::move(route), false, kind};
}

TEST(SnakeAnimation, StepCounts) {
    Snake s = snake_of({{0, 0}, {1, 0}});
    MovementRecord front{-1.0f, {0, 0}, std::nullopt};
    MovementRecord back{1.0f, {2, 0}, EggType::Grow};
    struct Case {
        Animation animation;
        std::size_t queue_size;
        int advances;
    };
    Case cases[] = {
        {anim::Movement{0, front}, 1, 10},
        {anim::Movement{0, back}, 1, 10},
        {anim::Movement{0, front}, 2, 6},  // a backlog plays faster
        {anim::Movement{0, front}, 0, 10},  // an empty queue still lets a move end
        {anim::FalseMovement{0, s, front}, 5, 10},
        {anim::Poof{0.0f, s, {0, 0}, false}, 1, 25},
        {anim::Enter{0.0f}, 1, 20},
        {anim::Exit{1.0f}, 1, 20},
        {anim::None{}, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(advances_until_done(c.animation, c.queue_size), c.advances)
            << "tag " << int{c.animation.tag()} << ", queue " << c.queue_size;
    }

    Animation tutorial = anim::Tutorial{0.0f};
    for (int i = 0; i < 500; ++i) {
        tutorial = tutorial.advance(1);
        ASSERT_NE(tutorial.as<anim::Tutorial>(), nullptr);
        ASSERT_GE(tutorial.as<anim::Tutorial>()->t, 0.0f);
        ASSERT_LT(tutorial.as<anim::Tutorial>()->t, 4.0f);
    }
}

TEST(SnakeAnimation, AWinningGoalSnakeSinksCellByCellThenTheBoardCloses) {
    HeardEffects effects;
    Snake goal = snake_of({{1, 0}, {2, 0}, {3, 0}}, SnakeKind::Goal);
    Animation a = anim::Win{0, goal, 0, MovementRecord{-1.0f, {0, 0}, std::nullopt}};
    int n = 0;
    while (!a.as<anim::Exit>()) {
        a = a.advance(1);
        ++n;
        ASSERT_LT(n, 100);
        if (n == 10) {
            // The tail has moved on to the next cell; the head stays in the goal.
            const auto* w = a.as<anim::Win>();
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->snake.route, (std::vector<Vec2>{{2, 0}, {3, 0}, {3, 0}}));
            EXPECT_EQ(w->movement, (MovementRecord{-1.0f, {1, 0}, std::nullopt}));
        }
    }
    EXPECT_EQ(n, 30);
    EXPECT_EQ(*a.as<anim::Exit>(), anim::Exit{1.0f});
    EXPECT_EQ(effects.heard, (std::vector<Effect>{Effect::Slither0, Effect::Slither1, Effect::Rattle}));
}

game::Level board_with(std::vector<Snake> snakes) {
    game::Level level;
    level.name = std::make_shared<const std::string>("Board");
    level.width = 8;
    level.height = 5;
    level.snakes = std::move(snakes);
    return level;
}

std::size_t mesh_size(const Snake& s, const game::Level& level) {
    std::vector<Vertex> out;
    snake_vertices(s, 0, level, std::nullopt, out);
    return out.size();
}

TEST(SnakeAnimation, WhatEachAnimationDraws) {
    Snake goal = snake_of({{1, 1}, {2, 1}}, SnakeKind::Goal);
    Snake other = snake_of({{1, 3}, {2, 3}, {3, 3}});
    game::Level level = board_with({goal, other});
    std::size_t goal_size = mesh_size(goal, level), other_size = mesh_size(other, level);

    EXPECT_EQ(vertices(level, Animation{}).size(), goal_size + other_size);
    EXPECT_EQ(vertices(level, anim::Exit{0.5f}).size(), other_size);

    // A bump ends where the board's snake stands: the fake snake one cell further,
    // drawn a whole cell back.
    Snake pushed = snake_of({{2, 3}, {3, 3}, {4, 3}});
    std::vector<Vertex> at_rest = vertices(level, Animation{});
    std::vector<Vertex> bumped = vertices(level, anim::FalseMovement{1, pushed, {-1.0f, {1, 3}, std::nullopt}});
    ASSERT_EQ(bumped.size(), at_rest.size());
    for (std::size_t i = 0; i < at_rest.size(); ++i) {
        ASSERT_NEAR(bumped[i].position.x, at_rest[i].position.x, 1e-4f) << i;
        ASSERT_NEAR(bumped[i].position.y, at_rest[i].position.y, 1e-4f) << i;
    }
    // Halfway through the bump it has pushed half a cell into the blocked cell.
    auto nose_x = [](const std::vector<Vertex>& v) {
        float x = -100.0f;
        for (const Vertex& p : v) x = std::max(x, p.position.x);
        return x;
    };
    float rest_nose = nose_x(at_rest);
    EXPECT_NEAR(nose_x(vertices(level, anim::FalseMovement{1, pushed, {-0.5f, {1, 3}, std::nullopt}})) - rest_nose,
                0.5f, 0.05f);
    EXPECT_NEAR(nose_x(vertices(level, anim::FalseMovement{1, pushed, {-0.2f, {1, 3}, std::nullopt}})) - rest_nose,
                0.2f, 0.05f);

    // A win made by another snake's move: that move is drawn first, the goal snake at rest.
    MovementRecord step{-0.4f, {0, 3}, std::nullopt};
    std::vector<Vertex> plain_move = vertices(level, anim::Movement{1, step});
    EXPECT_EQ(vertices(level, anim::Win{0, goal, 1, step}), plain_move);

    // A vanishing snake: eight smoke discs of 16 triangles, and the snake itself while the
    // smoke is still growing.
    game::Level gone = board_with({goal, snake_of({})});
    Snake ghost = snake_of({{5, 3}, {6, 3}});
    std::size_t puff = 8 * 16 * 3;
    EXPECT_EQ(vertices(gone, anim::Poof{0.3f, ghost, {4, 3}, false}).size(), goal_size + puff + mesh_size(ghost, gone));
    EXPECT_EQ(vertices(gone, anim::Poof{0.8f, ghost, {4, 3}, false}).size(), goal_size + puff);
}

// Every step of every animation a few moves on every catalogue board can make, for
// every end of every snake: all positions and normals finite.
TEST(SnakeAnimation, CatalogueSnakesStayFiniteAtEveryStep) {
    audio::set_effect_listener([](Effect) {});
    shell::Catalogue catalogue = shell::build_catalogue();
    ASSERT_FALSE(catalogue.empty());
    auto check = [](const game::Level& level, const Animation& a, const std::string& where) {
        for (const Vertex& v : vertices(level, a)) {
            for (int c = 0; c < 3; ++c) {
                if (!std::isfinite(v.position[c]) || !std::isfinite(v.normal[c])) {
                    ADD_FAILURE() << where << ", tag " << int{a.tag()};
                    return false;
                }
            }
        }
        return true;
    };
    util::Xorshift rand{7};
    std::size_t frames = 0;
    for (const shell::CatalogueEntry& entry : catalogue) {
        game::testing::FakeBoard view;
        game::testing::FakeWidgets widgets;
        game::Game game(entry.level, view, widgets, std::nullopt);
        // A short random walk; each queued animation is played to its end.
        for (int step = 0; step < 20; ++step) {
            const game::Level& now = game.stack.current();
            if (now.won()) break;
            std::vector<game::SnakeEnd> ends;
            for (std::size_t i = 0; i < now.snakes.size(); ++i) {
                if (now.snakes[i].vanished()) continue;
                ends.push_back({i, false});
                if (now.snakes[i].double_headed) ends.push_back({i, true});
            }
            if (ends.empty()) break;
            game.selected_snake = ends[rand.next() % ends.size()];
            game.attempt_move(game::STEPS[rand.next() % 4], false);
            while (!game.animations.empty()) {
                auto [index, a] = game.animations.front();
                game.animations.pop_front();
                const game::Level& drawn = game.stack.entries()[index].first;
                for (; !a.is_none(); a = a.advance(game.animations.size() + 1), ++frames) {
                    if (!check(drawn, a, entry.id + " step " + std::to_string(step))) return;
                }
            }
        }
        // The goal snake sinking into whatever cell its head is on.
        const game::Level& start = entry.level;
        for (std::size_t i = 0; i < start.snakes.size(); ++i) {
            const Snake& s = start.snakes[i];
            if (s.kind != SnakeKind::Goal || s.route.size() < 2) continue;
            Vec2 behind = extraproute(s.route, -1);
            Animation a = anim::Win{i, s, i, MovementRecord{-1.0f, behind, std::nullopt}};
            for (; !a.is_none(); a = a.advance(1), ++frames) {
                if (!check(start, a, entry.id + " sinking")) return;
            }
        }
    }
    audio::set_effect_listener({});
    EXPECT_GT(frames, 1000u);
}

}  // namespace
}  // namespace quillmoor::snake_rendering
