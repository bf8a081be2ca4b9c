// A board played through the play controller in a real window, with the game's own board
// renderer and interface: a step moves the snake on screen, and the level screen's
// buttons are drawn beside the board.
#include "audio/effect_listener.hpp"
#include "board_renderer/board_renderer.hpp"
#include "game/game.hpp"
#include "game/interface_widgets.hpp"
#include "game/renderer_view.hpp"
#include "gl/gl_harness.hpp"
#include "input/method.hpp"
#include "ui/ui.hpp"
#include "unit/board_fixture.hpp"
#include "unit/fake_screen.hpp"

namespace quillmoor {
namespace {

using game::Game;
using game::InterfaceWidgets;
using game::Level;
using game::RendererView;
using game::testing::board;
using game::testing::key_event;
using game::testing::snake;
using util::Vec2;
namespace gl = graphics::gl;

constexpr int WIDTH = 480;
constexpr int HEIGHT = 320;

class PlayScreen : public qm_test::GlTest {
protected:
    PlayScreen() : GlTest(WIDTH, HEIGHT) {}

    void SetUp() override {
        GlTest::SetUp();
        if (HasFatalFailure()) return;
        size = {static_cast<std::uint32_t>(window.width), static_cast<std::uint32_t>(window.height)};
        ui = std::make_unique<ui::UI>(size, size);
        renderer = std::make_unique<board_renderer::BoardRenderer>(size, *ui);
        widgets = std::make_unique<InterfaceWidgets>(*ui);
        view = std::make_unique<RendererView>(*renderer);
        input::set_most_recent(input::Method::Keyboard);
        audio::set_effect_listener([this](audio::Effect e) { heard.push_back(e); });
    }
    void TearDown() override {
        view.reset();
        widgets.reset();
        renderer.reset();
        ui.reset();
        GlTest::TearDown();
        input::set_most_recent(input::Method::Mouse);
        audio::set_effect_listener({});
    }

    qm_test::Image frame(Game& g) {
        gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        g.render();
        ui->finish();
        return qm_test::read_pixels(window.width, window.height);
    }

    // Where the centre of a cell is drawn, as (x, y from the top).
    std::array<int, 2> cell_pixel(const Level& level, Vec2 cell) const {
        glm::mat4 proj = board_renderer::board_projection(static_cast<std::uint8_t>(level.width),
                                                          static_cast<std::uint8_t>(level.height), size);
        glm::vec4 ndc = proj * glm::vec4(cell.as_vec3(), 1.0f);
        return {static_cast<int>((ndc.x + 1.0f) / 2.0f * WIDTH), static_cast<int>((1.0f - ndc.y) / 2.0f * HEIGHT)};
    }

    static int distance(std::array<std::uint8_t, 4> a, std::array<std::uint8_t, 4> b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    }

    board_renderer::Resolution size{};
    std::unique_ptr<ui::UI> ui;
    std::unique_ptr<board_renderer::BoardRenderer> renderer;
    std::unique_ptr<InterfaceWidgets> widgets;
    std::unique_ptr<RendererView> view;
    std::vector<audio::Effect> heard;
};

TEST_P(PlayScreen, AStepMovesTheSnakeOnScreenAndTheButtonsStandBeside) {
    Level level = board(6, 3, {snake({{0, 1}, {1, 1}})}, {5, 1});
    Game g(level, *view, *widgets);
    qm_test::Image before = frame(g);
    std::array<int, 2> tail = cell_pixel(level, {0, 1});
    std::array<int, 2> ahead = cell_pixel(level, {2, 1});

    SDL_Event right = key_event(SDLK_RIGHT, true);
    ui->process_event(right);
    EXPECT_EQ(g.process_event(right), std::nullopt);
    qm_test::Image after;
    for (int f = 0; f < 12; ++f) after = frame(g);
    EXPECT_TRUE(g.animations.empty());
    EXPECT_EQ(heard.size(), 1u);

    // The snake left its tail cell for the free cell ahead of its head. (3, 2) is bare floor
    // of the same checker shade throughout.
    std::array<int, 2> floor = cell_pixel(level, {3, 2});
    auto is_floor = [&](const qm_test::Image& image, std::array<int, 2> at) {
        return distance(image.at(at[0], at[1]), image.at(floor[0], floor[1])) < 30;
    };
    EXPECT_FALSE(is_floor(before, tail));
    EXPECT_TRUE(is_floor(before, ahead));
    EXPECT_TRUE(is_floor(after, tail));
    EXPECT_FALSE(is_floor(after, ahead));

    // The Undo and Restart buttons stand in the column right of the board, the Exit
    // button in the top-left corner: each square holds the white of an icon, which
    // neither the floor nor the sand around the board has.
    board_renderer::Fit fit = renderer->whwh();
    float mx = std::max(-fit.woff / fit.width - 0.13f * ui->wscale(), 0.0f);
    float my = -fit.top_hoff / fit.height;
    struct Place {
        const char* name;
        float fx, fy;
    };
    for (Place p : {Place{"undo", -mx, my + 0.15f}, Place{"restart", -mx, my + 0.01f}, Place{"exit", 0.01f, 0.01f}}) {
        ui::Square sq = ui::place_icon(size, p.fx, p.fy, 0.1f);
        int lit = 0;
        for (std::uint32_t y = sq.y; y < sq.y + sq.size; ++y) {
            for (std::uint32_t x = sq.x; x < sq.x + sq.size; ++x) {
                auto px = after.at(static_cast<int>(x), static_cast<int>(y));
                lit += std::min({px[0], px[1], px[2]}) > 235;
            }
        }
        EXPECT_GT(lit, static_cast<int>(sq.size * sq.size / 20)) << p.name;
    }

    EXPECT_TRUE(qm_test::write_png(qm_test::screenshot_path("play_screen_before", GetParam()), before));
    EXPECT_TRUE(qm_test::write_png(qm_test::screenshot_path("play_screen_after", GetParam()), after));
}

QM_GL_INSTANTIATE(PlayScreen);

}  // namespace
}  // namespace quillmoor
