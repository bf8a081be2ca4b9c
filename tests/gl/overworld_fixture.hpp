#pragma once
// The overworld in a real window, built the way start-up builds it: the game's interface,
// board renderer and catalogue, an open mixer and a save file of the test's choosing.
// Events reach it as the main loop hands them on, frames are drawn as the main loop draws
// them (each must leave the GL state every pass hands on), and map cells can be found on
// screen.
#include <SDL.h>
#include <SDL_mixer.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include "audio/enabled.hpp"
#include "audio/mute.hpp"
#include "audio/currently_playing.hpp"
#include "board_renderer/board_renderer.hpp"
#include "gl/gl_harness.hpp"
#include "input/method.hpp"
#include "main/catalogue.hpp"
#include "overworld/camera.hpp"
#include "overworld/overworld.hpp"
#include "overworld/save_file.hpp"
#include "ui/ui.hpp"
#include "ui/widgets.hpp"
#include "unit/fake_screen.hpp"

namespace quillmoor::overworld_testing {

using game::testing::key_event;
using game::testing::mouse_button;
using overworld::Overworld;
using overworld::State;
using util::Vec2;
namespace gl = graphics::gl;
namespace anim = overworld::anim;
namespace mode = overworld::mode;

inline constexpr int WIDTH = 480;
inline constexpr int HEIGHT = 360;

inline const shell::Catalogue& catalogue() {
    static const shell::Catalogue c = shell::build_catalogue();
    return c;
}

class OverworldScreen : public qm_test::GlTest {
protected:
    explicit OverworldScreen(int samples = 0, int width = WIDTH, int height = HEIGHT)
        : GlTest(width, height, samples) {}

    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        audio::enabled::currently_playing().reset();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void SetUp() override {
        GlTest::SetUp();
        if (HasFatalFailure()) return;
        size = {static_cast<std::uint32_t>(window.width), static_cast<std::uint32_t>(window.height)};
        ui = std::make_unique<ui::UI>(size, size);
        renderer = std::make_unique<board_renderer::BoardRenderer>(size, *ui);
        input::set_most_recent(input::Method::Keyboard);
        audio::set_muted(false);
        std::filesystem::remove(overworld::save_filename());
    }
    void TearDown() override {
        ow.reset();
        renderer.reset();
        ui.reset();
        GlTest::TearDown();
        std::filesystem::remove(overworld::save_filename());
        input::set_most_recent(input::Method::Mouse);
    }

    // Builds the overworld over a save file holding `save` (none when empty).
    void start(const std::string& save) {
        if (!save.empty()) std::ofstream(overworld::save_filename()) << save;
        ow = std::make_unique<Overworld>(*ui, *renderer, catalogue(), size);
    }

    static std::string saved() {
        std::ifstream in(overworld::save_filename());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // One event as the main loop hands it on: the interface sees it first.
    bool send(const SDL_Event& event) {
        ui->process_event(event);
        return ow->process_event(event, mouse);
    }
    void press(SDL_Keycode key) { send(key_event(key, true)); }
    void tap(SDL_Keycode key) {
        send(key_event(key, true));
        send(key_event(key, false));
    }
    void click(std::array<std::int32_t, 2> at) {
        send(mouse_button(at, true));
        send(mouse_button(at, false));
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            ow->render();
            frame_states.check("a frame's scene");
            ui->finish();
            frame_states.check("a frame's interface");
        }
    }
    qm_test::Image frame() {
        frames(1);
        return qm_test::read_pixels(window.width, window.height);
    }
    void shot(const std::string& name, const qm_test::Image& image) {
        EXPECT_TRUE(qm_test::write_png(qm_test::screenshot_path(name, GetParam()), image));
    }

    // Where the centre of a map cell is drawn, in window points (y from the top).
    std::array<std::int32_t, 2> cell_point(Vec2 cell) const {
        glm::vec4 ndc = ow->proj() * glm::vec4(cell.as_vec3(), 1.0f);
        return {static_cast<std::int32_t>((ndc.x + 1.0f) / 2.0f * static_cast<float>(window.width)),
                static_cast<std::int32_t>((1.0f - ndc.y) / 2.0f * static_cast<float>(window.height))};
    }

    // The settings button's square and its middle.
    ui::Square gear() const { return ui::place_icon(size, 0.01f, 0.01f, 0.1f); }
    std::array<std::int32_t, 2> gear_point() const {
        ui::Square g = gear();
        return {static_cast<std::int32_t>(g.x + g.size / 2), static_cast<std::int32_t>(g.y + g.size / 2)};
    }

    std::size_t index_of(std::string_view id) const {
        for (std::size_t i = 0; i < ow->levels.size(); ++i) {
            if (ow->levels[i].name == id) return i;
        }
        ADD_FAILURE() << "no point " << id;
        return 0;
    }
    std::string_view selected_id() const { return ow->levels[ow->selected].name; }

    graphics::Resolution size{};
    overworld::MousePosition mouse{WIDTH / 2, HEIGHT / 2};
    std::unique_ptr<ui::UI> ui;
    std::unique_ptr<board_renderer::BoardRenderer> renderer;
    std::unique_ptr<Overworld> ow;
};

// Colour tests on what was drawn. Markers are grey; the map's ground and props are not.
inline bool grey(std::array<std::uint8_t, 4> px) {
    return std::max({px[0], px[1], px[2]}) - std::min({px[0], px[1], px[2]}) < 12;
}
inline int brightness(std::array<std::uint8_t, 4> px) { return (px[0] + px[1] + px[2]) / 3; }
inline bool black(std::array<std::uint8_t, 4> px) { return std::max({px[0], px[1], px[2]}) < 8; }

// Near-white pixels (the title's letters, the icons) in rows [top, bottom) of the window.
inline int white_pixels(const qm_test::Image& image, int top, int bottom, int left = 0, int right = WIDTH) {
    int n = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, image.height); ++y) {
        for (int x = std::max(left, 0); x < std::min(right, image.width); ++x) {
            auto px = image.at(x, y);
            n += std::min({px[0], px[1], px[2]}) > 225;
        }
    }
    return n;
}

}  // namespace quillmoor::overworld_testing
