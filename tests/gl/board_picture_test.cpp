// The board renderer keeps a copy of its scene and redraws only what a frame changes; the
// picture must stay the one a full redraw gives, to the pixel. Boards are played through
// the play controller (entry, steps, a blocked step, undo, restart, a resize, a win), and
// every frame of a kept renderer is compared with a plain one's, in the game's window
// configuration (4x multisampling, sRGB) and without multisampling. After each frame of
// either renderer the GL state must be the one every pass hands on.
#include <algorithm>
#include <map>

#include "audio/effect_listener.hpp"
#include "board_renderer/board_renderer.hpp"
#include "game/board_view.hpp"
#include "game/game.hpp"
#include "gl/gl_harness.hpp"
#include "graphics/state.hpp"
#include "input/method.hpp"
#include "main/catalogue.hpp"
#include "ui/ui.hpp"
#include "unit/board_fixture.hpp"
#include "unit/fake_screen.hpp"
#include "unit/map_boards.hpp"

namespace quillmoor {
namespace {

using board_renderer::BoardRenderer;
using board_renderer::Resolution;
using game::Level;
using snake_rendering::Animation;
using testing::Step;
using util::Vec2;
namespace gl = graphics::gl;

constexpr int WIDTH = 320;
constexpr int HEIGHT = 192;

qm_test::Image drawn(const BoardRenderer& renderer, const Level& level, const Animation& animation, std::size_t depth,
                     bool force_redraw, game::Selection selected, int width, int height) {
    gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl::ClearDepth(1.0);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    renderer.render(level, animation, depth, force_redraw, selected);
    return qm_test::read_pixels(width, height);
}

// What the play controller draws goes to both renderers; the frames are compared.
struct TwinView : game::BoardView {
    TwinView(const BoardRenderer& kept_, const BoardRenderer& plain_, int width_, int height_,
             qm_test::FrameStates& states_)
        : kept(kept_), plain(plain_), width(width_), height(height_), states(states_) {}

    void render(const Level& level, const Animation& animation, std::size_t depth, bool force_redraw,
                game::Selection selected) override {
        qm_test::Image a = drawn(kept, level, animation, depth, force_redraw, selected, width, height);
        states.check(phase + ", frame " + std::to_string(frames + 1) + " of the kept renderer");
        qm_test::Image b = drawn(plain, level, animation, depth, force_redraw, selected, width, height);
        states.check(phase + ", frame " + std::to_string(frames + 1) + " of the plain renderer");
        std::size_t differing = qm_test::differing_pixels(a, b);
        ++frames;
        if (differing > 0 && bad_frames++ == 0) {
            first_bad = phase + ", frame " + std::to_string(frames) + ": " + std::to_string(differing) + " pixels";
            first_kept = std::move(a);
            first_plain = std::move(b);
        }
    }
    board_renderer::Fit whwh() override { return kept.whwh(); }
    Vec2 screen_to_world(std::int32_t x, std::int32_t y) override { return kept.screen_to_world(x, y); }

    const BoardRenderer& kept;
    const BoardRenderer& plain;
    int width, height;
    qm_test::FrameStates& states;
    std::string phase;
    std::size_t frames = 0;
    std::size_t bad_frames = 0;
    std::string first_bad;
    qm_test::Image first_kept, first_plain;
};

class BoardPicture : public qm_test::GlTest {
protected:
    explicit BoardPicture(int samples = 4) : GlTest(WIDTH, HEIGHT, samples) {}

    void SetUp() override {
        GlTest::SetUp();
        if (HasFatalFailure()) return;
        size = {static_cast<std::uint32_t>(window.width), static_cast<std::uint32_t>(window.height)};
        ui = std::make_unique<ui::UI>(size, size);
        kept = std::make_unique<BoardRenderer>(size, *ui);
        plain = std::make_unique<BoardRenderer>(size, *ui);
        plain->set_plain(true);
        twins = std::make_unique<TwinView>(*kept, *plain, window.width, window.height, frame_states);
        input::set_most_recent(input::Method::Keyboard);
        audio::set_effect_listener([](audio::Effect) {});
    }
    void TearDown() override {
        twins.reset();
        plain.reset();
        kept.reset();
        ui.reset();
        GlTest::TearDown();
        input::set_most_recent(input::Method::Mouse);
        audio::set_effect_listener({});
    }

    // Frames until the queued animations have played out (or the board is won).
    void play_out(game::Game& g, const std::string& phase) {
        twins->phase = phase;
        for (int f = 0; f < 400; ++f) {
            if (g.render()) return;
            if (g.animations.empty()) {
                // The first still frame rebuilds once more; one more is idle.
                g.render();
                g.render();
                return;
            }
        }
        ADD_FAILURE() << phase << ": animations never ended";
    }

    void step(game::Game& g, const Step& s, const std::string& phase) {
        g.selected_snake = game::SnakeEnd{s.snake, s.back_head};
        g.attempt_move(s.dir, false);
        play_out(g, phase);
    }

    // The drawable shrinks to a corner of the window and grows back, as a resize does.
    void resize(game::Game& g, Resolution to) {
        Resolution full = size;
        size = to;
        graphics::set_drawable_resolution(to);
        play_out(g, "resized");
        size = full;
        graphics::set_drawable_resolution(full);
        play_out(g, "resized back");
    }

    // Entry (when asked: it shows the same still scene on every board), the first steps of
    // the solution, a blocked step, undo, restart, a resize; then, from the state before
    // the last step, the winning step to the board's end.
    void play(const Level& start, const std::vector<Step>& solution, bool enter) {
        game::testing::FakeWidgets widgets;
        {
            game::Game g(start.clone(), *twins, widgets);
            if (enter) {
                g.play_enter();
                play_out(g, "entering");
            }
            std::size_t first = std::min<std::size_t>(2, solution.size() - 1);
            for (std::size_t i = 0; i < first; ++i) step(g, solution[i], "step " + std::to_string(i));
            const Level& now = g.stack.current();
            for (std::size_t i = 0; i < now.snakes.size(); ++i) {
                Vec2 end = now.snakes[i].end(false);
                auto blocked = std::find_if(std::begin(game::STEPS), std::end(game::STEPS),
                                            [&](Vec2 d) { return !now.open_spot(end + d, i, false); });
                if (blocked != std::end(game::STEPS)) {
                    step(g, {i, false, *blocked}, "blocked step");
                    break;
                }
            }
            g.undo();
            play_out(g, "undo");
            g.reset();
            play_out(g, "restart");
            resize(g, {static_cast<std::uint32_t>(window.width * 3 / 4), static_cast<std::uint32_t>(window.height)});
        }
        Level near = start.clone();
        for (std::size_t i = 0; i + 1 < solution.size(); ++i) {
            const Step& s = solution[i];
            near = near.mov(near.snakes[s.snake].end(s.back_head) + s.dir, s.snake, s.back_head);
        }
        game::Game g(std::move(near), *twins, widgets);
        play_out(g, "before the win");
        step(g, solution.back(), "win");
    }

    void expect_same_pictures(const std::string& name) {
        EXPECT_EQ(twins->bad_frames, 0u) << name << ": first at " << twins->first_bad << " of " << twins->frames;
        if (twins->bad_frames > 0) {
            qm_test::write_png(qm_test::screenshot_path("board_picture_kept_" + name, GetParam()), twins->first_kept);
            qm_test::write_png(qm_test::screenshot_path("board_picture_plain_" + name, GetParam()), twins->first_plain);
        }
    }

    Resolution size{};
    std::unique_ptr<ui::UI> ui;
    std::unique_ptr<BoardRenderer> kept;
    std::unique_ptr<BoardRenderer> plain;
    std::unique_ptr<TwinView> twins;
};

// One board of each setting, the one with the shortest stored solution, and "Reunion".
std::vector<const shell::CatalogueEntry*> subjects(const shell::Catalogue& catalogue,
                                                   const std::map<std::string, std::string>& solutions) {
    std::vector<const shell::CatalogueEntry*> out;
    for (int s = 0; s < 5; ++s) {
        const shell::CatalogueEntry* best = nullptr;
        std::size_t best_length = 0;
        for (const auto& entry : catalogue) {
            auto found = solutions.find(entry.id);
            if (entry.level.setting != static_cast<env_rendering::Setting>(s) || entry.level.title() == "Reunion" ||
                found == solutions.end()) {
                continue;
            }
            std::size_t length = testing::parse_steps(found->second).value().size();
            if (length >= 2 && (best == nullptr || length < best_length)) best = &entry, best_length = length;
        }
        if (best) out.push_back(best);
    }
    for (const auto& entry : catalogue) {
        if (entry.level.title() == "Reunion") out.push_back(&entry);
    }
    return out;
}

TEST_P(BoardPicture, EveryFrameEqualsAFullRedraw) {
    ASSERT_GT(window.samples, 0) << "no multisampled window";
    shell::Catalogue catalogue = shell::build_catalogue();
    std::map<std::string, std::string> solutions = testing::stored_solutions();
    auto boards = subjects(catalogue, solutions);
    ASSERT_EQ(boards.size(), 6u);
    for (const shell::CatalogueEntry* entry : boards) {
        SCOPED_TRACE(entry->level.title());
        play(entry->level, testing::parse_steps(solutions.at(entry->id)).value(), entry == boards.front());
    }
    expect_same_pictures("boards");
    // The kept renderer took its short paths.
    EXPECT_GT(kept->counters().partial_scenes, 100u);
    EXPECT_LT(kept->counters().full_scenes, 30u);
}

class BoardPictureSingleSampled : public BoardPicture {
protected:
    BoardPictureSingleSampled() : BoardPicture(0) {}
};

TEST_P(BoardPictureSingleSampled, EveryFrameEqualsAFullRedraw) {
    shell::Catalogue catalogue = shell::build_catalogue();
    std::map<std::string, std::string> solutions = testing::stored_solutions();
    const shell::CatalogueEntry* reunion = subjects(catalogue, solutions).back();
    play(reunion->level, testing::parse_steps(solutions.at(reunion->id)).value(), true);
    expect_same_pictures("single_sampled");
}

QM_GL_INSTANTIATE(BoardPicture);
QM_GL_INSTANTIATE(BoardPictureSingleSampled);

}  // namespace
}  // namespace quillmoor
