// The map keeps its picture and, while the camera is still, redraws only what changed
// markers reach; the picture must stay the one a full redraw gives, to the pixel. Two
// overworlds are driven alike, one of them drawing every frame in full, through idle
// frames, a selection move, a zoom, the menu, a board opened and won (the board renderer
// takes the shared shadow map and canvas meanwhile), the fade and growth of markers and a
// resize, in the game's window configuration (4x multisampling, sRGB).
#include <algorithm>

#include "gl/overworld_fixture.hpp"

namespace quillmoor::overworld_testing {
namespace {

class MapPicture : public OverworldScreen {
protected:
    MapPicture() : OverworldScreen(4) {}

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

    static qm_test::Image draw(Overworld& o, ui::UI& u, int width, int height) {
        gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        gl::ClearDepth(1.0);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        o.render();
        u.finish();
        return qm_test::read_pixels(width, height);
    }

    // `n` frames of each, compared.
    void compare(int n, const std::string& phase) {
        int width = static_cast<int>(graphics::drawable_resolution()[0]);
        int height = static_cast<int>(graphics::drawable_resolution()[1]);
        for (int i = 0; i < n; ++i) {
            qm_test::Image a = draw(*ow, *ui, width, height);
            qm_test::Image b = draw(*plain_ow, *plain_ui, width, height);
            std::size_t differing = qm_test::differing_pixels(a, b);
            ++compared;
            if (differing > 0 && bad_frames++ == 0) {
                first_bad = phase + ", frame " + std::to_string(i) + ": " + std::to_string(differing) + " pixels";
                shot("map_picture_kept", a);
                shot("map_picture_plain", b);
            }
        }
    }

    std::unique_ptr<ui::UI> plain_ui;
    std::unique_ptr<board_renderer::BoardRenderer> plain_renderer;
    std::unique_ptr<Overworld> plain_ow;
    std::size_t compared = 0;
    std::size_t bad_frames = 0;
    std::string first_bad;
};

TEST_P(MapPicture, EveryFrameEqualsAFullRedraw) {
    start_both("completed:38\nselected:38\n");
    compare(5, "still");
    // The first frame draws in full; the second too, and keeps its picture now that the
    // camera is seen at rest; the others copy it. The markers are uploaded once.
    EXPECT_EQ(ow->counters().full_scenes, 2u);
    EXPECT_EQ(ow->counters().kept_scenes, 3u);
    EXPECT_EQ(ow->counters().uploads, 1u);

    tap_both(SDLK_UP);  // to "3": the camera eases over
    ASSERT_EQ(selected_id(), "3");
    compare(60, "selection moved");
    // A moving camera draws in full but uploads no markers that did not change.
    EXPECT_EQ(ow->counters().uploads, 1u);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    send_both(wheel);
    compare(8, "zoomed");
    tap_both(SDLK_ESCAPE);
    ASSERT_TRUE(std::holds_alternative<mode::SettingsMenu>(ow->submode));
    compare(3, "menu");
    tap_both(SDLK_ESCAPE);
    compare(3, "menu closed");

    tap_both(SDLK_RETURN);
    compare(41, "entering");
    ASSERT_TRUE(std::holds_alternative<mode::Playing>(ow->submode));
    compare(3, "playing");
    // Won and left: the wipe, the marker's fade, the growth of the points it reveals (the
    // camera still), then the camera eases to the next point.
    ow->handle_exit_playing(true);
    plain_ow->handle_exit_playing(true);
    std::size_t partial_before = ow->counters().partial_scenes;
    compare(40 + 21 + 34, "won");
    EXPECT_GT(ow->counters().partial_scenes, partial_before + 40);
    compare(60, "after the win");

    graphics::Resolution full = size;
    size = {static_cast<std::uint32_t>(WIDTH * 3 / 4), static_cast<std::uint32_t>(HEIGHT)};
    graphics::set_drawable_resolution(size);
    compare(4, "resized");
    size = full;
    graphics::set_drawable_resolution(full);
    compare(4, "resized back");

    EXPECT_EQ(bad_frames, 0u) << "first at " << first_bad << " of " << compared;
    EXPECT_GT(ow->counters().kept_scenes, 100u);
    EXPECT_EQ(plain_ow->counters().kept_scenes + plain_ow->counters().partial_scenes, 0u);
}

QM_GL_INSTANTIATE(MapPicture);

}  // namespace
}  // namespace quillmoor::overworld_testing
