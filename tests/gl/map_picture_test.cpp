// The map keeps its picture and, while the camera is still, redraws only what changed
// markers reach; the picture must stay the one a full redraw gives, to the pixel. Two
// overworlds are driven alike, one of them drawing every frame in full, through idle
// frames, a selection move, a zoom, the menu, a board opened and won (the board renderer
// takes the shared shadow map and canvas meanwhile), the fade and growth of markers, a
// resize and a win off-screen, in the game's window configuration (4x multisampling, sRGB).
#include "gl/twin_overworlds.hpp"

namespace quillmoor::overworld_testing {
namespace {

class MapPicture : public TwinOverworlds {
protected:
    MapPicture() : TwinOverworlds(4, WIDTH, HEIGHT, "map_picture") {}

    // How far right of the window's right edge the centre of a map cell is drawn, in
    // halves of the window's width.
    float right_of_window(Vec2 cell) const {
        return (ow->proj() * glm::vec4(cell.as_vec3(), 1.0f)).x - 1.0f;
    }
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

    resize(WIDTH * 3 / 4, HEIGHT);
    compare(4, "resized");
    resize(WIDTH, HEIGHT);
    compare(4, "resized back");

    // A narrow window zoomed in all the way, the map dragged right until the selected
    // point and its hidden neighbours are just off-screen, though still inside the
    // light's wider frustum: while the won marker fades and the revealed ones grow, their
    // shadow texels change and no pixel does, so those frames run a shadow pass and no
    // main pass, and the smoke and the interface drawn after it get the viewport it left.
    ASSERT_EQ(selected_id(), "57");
    resize(WIDTH / 3, HEIGHT);
    mouse = {WIDTH / 6, HEIGHT / 2};
    SDL_Event closer{};
    closer.type = SDL_MOUSEWHEEL;
    closer.wheel.y = 3;
    for (int i = 0; i < 10; ++i) send_both(closer);
    compare(60, "narrow, zoomed in");
    std::array<std::int32_t, 2> grab{5, HEIGHT / 2};
    send_both(mouse_button(grab, true));
    send_both(game::testing::mouse_motion({grab[0] + 20, grab[1]}));
    send_both(game::testing::mouse_motion({grab[0] + 191, grab[1]}));
    send_both(mouse_button({grab[0] + 191, grab[1]}, false));
    compare(3, "dragged");
    for (Vec2 cell : {Vec2{98, 101}, Vec2{97, 101}, Vec2{98, 102}}) {  // "57", "83", "12"
        EXPECT_GT(right_of_window(cell), 0.5f) << cell.x << ", " << cell.y;
    }
    tap_both(SDLK_RETURN);
    compare(41, "entering off-screen");
    ASSERT_TRUE(std::holds_alternative<mode::Playing>(ow->submode));
    compare(3, "playing off-screen");
    ow->handle_exit_playing(true);
    plain_ow->handle_exit_playing(true);
    partial_before = ow->counters().partial_scenes;
    compare(40 + 21 + 34, "won off-screen");
    EXPECT_GT(ow->counters().partial_scenes, partial_before + 50);
    compare(60, "after the win off-screen");

    expect_same_pictures();
    EXPECT_GT(ow->counters().kept_scenes, 100u);
    EXPECT_EQ(plain_ow->counters().kept_scenes + plain_ow->counters().partial_scenes, 0u);
}

QM_GL_INSTANTIATE(MapPicture);

}  // namespace
}  // namespace quillmoor::overworld_testing
