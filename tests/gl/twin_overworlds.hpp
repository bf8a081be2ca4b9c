#pragma once
// Two whole games side by side in one window: the fixture's interface, board renderer and
// overworld, which keep their pictures and share one shadow map and canvas as the game's
// do, and a second set that draws every frame in full. Both get every event; each frame
// is drawn by both, as the main loop draws it, and the two pictures are compared pixel
// for pixel. The first frame that differs is left in build/screenshots. After the scene
// and after the interface of each frame the GL state must be the one every pass hands on.
#include <string>

#include "gl/overworld_fixture.hpp"

namespace quillmoor::overworld_testing {

class TwinOverworlds : public OverworldScreen {
protected:
    TwinOverworlds(int samples, int width, int height, std::string name)
        : OverworldScreen(samples, width, height), name_(std::move(name)) {}

    void TearDown() override {
        plain_ow.reset();
        plain_renderer.reset();
        plain_ui.reset();
        OverworldScreen::TearDown();
    }

    // Both overworlds over the same save file.
    void start_both(const std::string& save) {
        start(save);
        plain_ui = std::make_unique<ui::UI>(size, size);
        plain_renderer = std::make_unique<board_renderer::BoardRenderer>(size, *plain_ui);
        plain_renderer->set_plain(true);
        plain_ow = std::make_unique<Overworld>(*plain_ui, *plain_renderer, catalogue(), size);
        plain_ow->set_plain(true);
    }

    void send_both(const SDL_Event& event) {
        ui->process_event(event);
        ow->process_event(event, mouse);
        plain_ui->process_event(event);
        plain_ow->process_event(event, mouse);
    }
    void tap_both(SDL_Keycode key) {
        send_both(key_event(key, true));
        send_both(key_event(key, false));
    }

    // The window's points and the drawable change together, as the shell does on a resize.
    void resize(int width, int height) {
        size = {static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
        graphics::set_drawable_resolution(size);
    }

    qm_test::Image draw(Overworld& o, ui::UI& u, int width, int height, const std::string& frame) {
        gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        gl::ClearDepth(1.0);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        o.render();
        frame_states.check(frame + ", the scene");
        u.finish();
        frame_states.check(frame + ", the interface");
        return qm_test::read_pixels(width, height);
    }

    // `n` frames of each, compared.
    void compare(int n, const std::string& phase) {
        int width = static_cast<int>(graphics::drawable_resolution()[0]);
        int height = static_cast<int>(graphics::drawable_resolution()[1]);
        for (int i = 0; i < n; ++i) {
            std::string frame = phase + ", frame " + std::to_string(i);
            qm_test::Image a = draw(*ow, *ui, width, height, frame + " of the kept game");
            qm_test::Image b = draw(*plain_ow, *plain_ui, width, height, frame + " of the plain game");
            std::size_t differing = qm_test::differing_pixels(a, b);
            ++compared;
            if (differing > 0 && bad_frames++ == 0) {
                first_bad = phase + ", frame " + std::to_string(i) + ": " + std::to_string(differing) + " pixels";
                shot(name_ + "_kept", a);
                shot(name_ + "_plain", b);
            }
        }
    }

    void expect_same_pictures() const {
        EXPECT_EQ(bad_frames, 0u) << "first at " << first_bad << " of " << compared << " frames";
    }

    std::unique_ptr<ui::UI> plain_ui;
    std::unique_ptr<board_renderer::BoardRenderer> plain_renderer;
    std::unique_ptr<Overworld> plain_ow;
    std::size_t compared = 0;
    std::size_t bad_frames = 0;
    std::string first_bad;

private:
    std::string name_;
};

}  // namespace quillmoor::overworld_testing
