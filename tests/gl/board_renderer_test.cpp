// The board renderer in a real window: it builds its programs, draws the board's colours
// where they belong, restores the GL state, and redoes cached work only when it must.
#include <cmath>

#include "board_renderer/board_renderer.hpp"
#include "gl/gl_harness.hpp"
#include "graphics/state.hpp"
#include "input/method.hpp"
#include "ui/ui.hpp"
#include "unit/board_fixture.hpp"

namespace quillmoor::board_renderer {
namespace {

using game::testing::board;
using game::testing::snake;
using snake_rendering::Animation;
using snake_rendering::MovementRecord;
namespace anim = snake_rendering::anim;
namespace gl = graphics::gl;

constexpr int WIDTH = 400;
constexpr int HEIGHT = 240;

// A desert board with room around the probed cells: the goal snake far left, the goal
// far right, nothing near the floor cell (2, 0).
game::Level probe_board() {
    game::Level level = board(6, 3, {snake({{0, 2}, {1, 2}})}, {5, 1});
    level.walls = {{3, 2}};
    return level;
}

class BoardRendererGl : public qm_test::GlTest {
protected:
    BoardRendererGl() : GlTest(WIDTH, HEIGHT) {}

    void SetUp() override {
        GlTest::SetUp();
        if (HasFatalFailure()) return;
        size = {static_cast<std::uint32_t>(window.width), static_cast<std::uint32_t>(window.height)};
        ui = std::make_unique<ui::UI>(size, size);
        renderer = std::make_unique<BoardRenderer>(size, *ui);
        input::set_most_recent(input::Method::Mouse);
    }
    void TearDown() override {
        renderer.reset();
        ui.reset();
        GlTest::TearDown();
    }

    void draw(const game::Level& level, const Animation& animation = {}, std::size_t depth = 1,
              std::optional<Selection> selected = std::nullopt) {
        gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        renderer->render(level, animation, depth, false, selected);
    }

    // The pixel where a board point is drawn, as (x, y from the top).
    std::array<std::uint8_t, 4> pixel_at(const game::Level& level, glm::vec3 point) {
        glm::mat4 proj = board_projection(static_cast<std::uint8_t>(level.width),
                                          static_cast<std::uint8_t>(level.height), size);
        glm::vec4 ndc = proj * glm::vec4(point, 1.0f);
        int x = static_cast<int>((ndc.x + 1.0f) / 2.0f * static_cast<float>(window.width));
        int y = static_cast<int>((1.0f - ndc.y) / 2.0f * static_cast<float>(window.height));
        return qm_test::read_pixels(window.width, window.height).at(x, y);
    }

    Resolution size{};
    std::unique_ptr<ui::UI> ui;
    std::unique_ptr<BoardRenderer> renderer;
};

TEST_P(BoardRendererGl, FloorGoalAndGateShowTheirColours) {
    game::Level level = probe_board();
    draw(level);
    // A lit floor cell facing up: base × (0.894 × 0.45 + 0.55), through the sRGB output.
    auto floor = pixel_at(level, {2.0f, 0.0f, 0.0f});
    util::Rgb base = {218, 194, 124};  // desert, x + y even
    float lit = 0.89442718f * 0.45f + 0.55f;
    for (int c = 0; c < 3; ++c) {
        float linear = static_cast<float>(base[c]) / 255.0f * lit;
        EXPECT_NEAR(floor[c], qm_test::stored_byte(window, linear), 6) << "channel " << c;
    }
    // The open goal is a dark funnel.
    auto hole = pixel_at(level, {5.0f, 1.0f, 0.0f});
    EXPECT_LT(hole[0] + hole[1] + hole[2], (floor[0] + floor[1] + floor[2]) * 6 / 10);

    // A button nobody presses keeps the red gate closed over the goal.
    level.buttons = {{2, 1}};
    draw(level, Animation{}, 2);
    auto gate = pixel_at(level, {5.0f, 1.0f, 0.0f});
    EXPECT_GT(gate[0], 2 * gate[1]);
    EXPECT_GT(gate[0], 2 * gate[2]);
    EXPECT_GT(gate[0], 60);
    auto button = pixel_at(level, {2.0f, 1.0f, 0.2f});
    EXPECT_GT(button[0], 2 * button[1]);

    if (testing::Test::HasFailure()) {
        qm_test::write_png(qm_test::screenshot_path("board_renderer_probe", GetParam()),
                           qm_test::read_pixels(window.width, window.height));
    }
}

TEST_P(BoardRendererGl, EveryDrawRestoresTheGlState) {
    game::Level level = probe_board();
    game::Level friends = board(6, 3, {snake({{0, 0}, {1, 0}}), snake({{0, 2}, {1, 2}})}, {5, 1});
    friends.name = std::make_shared<const std::string>("A Friend");
    struct Case {
        const char* name;
        const game::Level& level;
        Animation animation;
        std::optional<Selection> selected;
        input::Method method;
    };
    const Case cases[] = {
        {"selection", level, Animation{}, Selection{0, false}, input::Method::Mouse},
        {"entering", level, Animation{anim::Enter{0.3f}}, std::nullopt, input::Method::Mouse},
        {"leaving", level, Animation{anim::Exit{0.6f}}, std::nullopt, input::Method::Mouse},
        {"tutorial, mouse", level, Animation{anim::Tutorial{1.2f}}, Selection{0, false}, input::Method::Mouse},
        {"tutorial, keys", level, Animation{anim::Tutorial{2.0f}}, std::nullopt, input::Method::Keyboard},
        {"tutorial, pad", level, Animation{anim::Tutorial{0.5f}}, std::nullopt, input::Method::Controller},
        {"switch hint", friends, Animation{}, Selection{0, false}, input::Method::Keyboard},
        {"moving", level, Animation{anim::Movement{0, MovementRecord{-0.5f, {0, 1}, {}}}}, Selection{0, false},
         input::Method::Mouse},
    };
    for (const auto& c : cases) {
        input::set_most_recent(c.method);
        draw(c.level, c.animation, 3, c.selected);
        EXPECT_TRUE(gl::IsEnabled(GL_DEPTH_TEST)) << c.name;
        EXPECT_TRUE(gl::IsEnabled(GL_CULL_FACE)) << c.name;
        EXPECT_TRUE(gl::IsEnabled(GL_BLEND)) << c.name;
        GLint value = -1;
        gl::GetIntegerv(GL_CURRENT_PROGRAM, &value);
        EXPECT_EQ(value, 0) << c.name;
        gl::GetIntegerv(GL_BLEND_SRC_RGB, &value);
        EXPECT_EQ(value, GL_SRC_ALPHA) << c.name;
        gl::GetIntegerv(GL_BLEND_DST_RGB, &value);
        EXPECT_EQ(value, GL_ONE_MINUS_SRC_ALPHA) << c.name;
        gl::GetIntegerv(GL_DEPTH_WRITEMASK, &value);
        EXPECT_EQ(value, GL_TRUE) << c.name;
        gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &value);
        EXPECT_EQ(static_cast<std::uint32_t>(value), graphics::system_fbo()) << c.name;
        GLint viewport[4] = {};
        gl::GetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], window.width) << c.name;
        EXPECT_EQ(viewport[3], window.height) << c.name;
        EXPECT_EQ(gl::GetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.name;
    }
}

TEST_P(BoardRendererGl, RedoesCachedWorkOnlyWhenItMust) {
    game::Level level = probe_board();
    const Counters& n = renderer->counters();
    draw(level, Animation{}, 1, Selection{0, false});
    EXPECT_EQ(n.static_rebuilds, 1u);
    EXPECT_EQ(n.moving_rebuilds, 1u);
    std::size_t uploads = n.uploads;

    for (int i = 0; i < 5; ++i) draw(level, Animation{}, 1, Selection{0, false});
    EXPECT_EQ(n.static_rebuilds, 1u) << "idle frames rebuild nothing";
    EXPECT_EQ(n.moving_rebuilds, 1u);
    EXPECT_EQ(n.uploads, uploads) << "idle frames upload nothing";

    // A step: every animated frame rebuilds the moving geometry, and the first still frame once more.
    for (float t : {-0.8f, -0.4f}) draw(level, Animation{anim::Movement{0, MovementRecord{t, {0, 1}, {}}}}, 2);
    EXPECT_EQ(n.moving_rebuilds, 3u);
    draw(level, Animation{}, 2);
    draw(level, Animation{}, 2);
    EXPECT_EQ(n.moving_rebuilds, 4u);

    // An undo: one rebuild of the moving geometry, none of the static.
    draw(level, Animation{}, 1);
    draw(level, Animation{}, 1);
    EXPECT_EQ(n.moving_rebuilds, 5u);
    EXPECT_EQ(n.static_rebuilds, 1u);

    // A resize: exactly one static rebuild, with the moving geometry and shadow map.
    size = {300, 300};
    draw(level);
    draw(level);
    EXPECT_EQ(n.static_rebuilds, 2u);
    EXPECT_EQ(n.moving_rebuilds, 6u);

    // Another board; then the same board again in the same window reuses everything.
    game::Level other = probe_board();
    other.name = std::make_shared<const std::string>("Other");
    draw(other);
    draw(other);
    EXPECT_EQ(n.static_rebuilds, 3u);
    draw(level);
    EXPECT_EQ(n.static_rebuilds, 4u);
}

TEST_P(BoardRendererGl, FramesCreateNoGlObjects) {
    game::Level level = probe_board();
    level.buttons = {{2, 1}};
    input::set_most_recent(input::Method::Keyboard);
    auto names = [] {
        GLuint buffer = 0, vao = 0, texture = 0;
        gl::GenBuffers(1, &buffer);
        gl::GenVertexArrays(1, &vao);
        gl::GenTextures(1, &texture);
        return std::array<GLuint, 3>{buffer, vao, texture};
    };
    draw(level, Animation{anim::Tutorial{2.0f}}, 1, Selection{0, false});
    auto before = names();
    for (int i = 0; i < 10; ++i) {
        float t = -1.0f + 0.1f * static_cast<float>(i);
        draw(level, Animation{anim::Movement{0, MovementRecord{t, {0, 1}, {}}}}, 2, Selection{0, false});
        draw(level, Animation{anim::Enter{0.1f * static_cast<float>(i)}}, 2);
        draw(level, Animation{anim::Tutorial{0.3f * static_cast<float>(i)}}, 2);
    }
    auto after = names();
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(after[k], before[k] + 1) << "kind " << k;
}

TEST_P(BoardRendererGl, ZeroSizedWindowDrawsNothing) {
    game::Level level = probe_board();
    draw(level);
    std::size_t rebuilds = renderer->counters().static_rebuilds;
    for (Resolution zero : {Resolution{0, 0}, Resolution{0, 240}, Resolution{400, 0}}) {
        size = zero;
        draw(level, Animation{anim::Enter{0.5f}}, 2, Selection{0, false});
        EXPECT_EQ(renderer->counters().static_rebuilds, rebuilds);
        Fit fit = renderer->whwh();
        EXPECT_TRUE(std::isfinite(fit.width) && std::isfinite(fit.height) && std::isfinite(fit.woff) &&
                    std::isfinite(fit.hoff));
        (void)renderer->screen_to_world(10, 10);
    }
    // Restored, the window is drawn again at its size.
    size = {static_cast<std::uint32_t>(window.width), static_cast<std::uint32_t>(window.height)};
    draw(level);
    EXPECT_EQ(renderer->counters().static_rebuilds, rebuilds);
}

// Both eggs read as round and stand clear of the floor around them, in every setting: the
// side facing the sun is clearly brighter than the side turned away, and differs from
// each checker colour of the floor beside the egg.
TEST_P(BoardRendererGl, EggsShowTheirShapeOnEverySettingsFloor) {
    using env_rendering::Setting;
    game::Level level = board(7, 3, {snake({{0, 2}, {1, 2}})}, {6, 2});
    level.eggs = {{game::EggType::Grow, {1, 1}}, {game::EggType::Shrink, {4, 1}}};
    auto sum = [](std::array<std::uint8_t, 4> p) { return p[0] + p[1] + p[2]; };
    for (Setting setting : {Setting::Desert, Setting::Forest, Setting::Marsh, Setting::Nuclear, Setting::Concrete}) {
        level.setting = setting;
        level.name = std::make_shared<const std::string>("Eggs " + std::to_string(static_cast<int>(setting)));
        draw(level);
        for (const game::Egg& egg : level.eggs) {
            SCOPED_TRACE(::testing::Message() << "setting " << static_cast<int>(setting) << ", egg at "
                                              << egg.cell.debug());
            // Around the widest ring, on the side toward the sun and on the side away from it.
            glm::vec3 axis{static_cast<float>(egg.cell.x) + 0.08f, static_cast<float>(egg.cell.y), 0.4f};
            auto lit = pixel_at(level, axis + 0.29f * glm::vec3(0.0f, 0.37f, 0.93f));
            auto shaded = pixel_at(level, axis + 0.29f * glm::vec3(0.0f, -0.93f, 0.37f));
            EXPECT_GT(sum(lit), sum(shaded) + 60);
            for (int dx : {1, 2}) {
                glm::vec3 beside{static_cast<float>(egg.cell.x + dx), static_cast<float>(egg.cell.y), 0.0f};
                auto floor = pixel_at(level, beside);
                int apart = 0;
                for (int c = 0; c < 3; ++c) apart = std::max(apart, std::abs(lit[c] - floor[c]));
                EXPECT_GT(apart, 20) << "beside floor " << dx;
            }
        }
        if (testing::Test::HasFailure()) {
            qm_test::write_png(qm_test::screenshot_path("board_renderer_eggs", GetParam()),
                               qm_test::read_pixels(window.width, window.height));
        }
    }
}

QM_GL_INSTANTIATE(BoardRendererGl);

}  // namespace
}  // namespace quillmoor::board_renderer
