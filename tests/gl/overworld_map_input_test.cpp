// The map's input in a real window: the zoom's limits under the wheel and pinches, held
// steps when a board or the menu opens, the settings button after a press on the map,
// clicks and drags, the triggers' zoom, what the menu's reset and quit do to the map, and
// the win that opens the final point.
#include "gl/overworld_fixture.hpp"

namespace quillmoor::overworld_testing {
namespace {

class OverworldInput : public OverworldScreen {};

TEST_P(OverworldInput, ZoomStopsAtItsLimitsAndBadPinchesAreIgnored) {
    start("completed:38\nselected:38\n");
    frames(1);
    auto narrow = [&] {
        glm::vec2 cells = ow->world_cells_on_screen();
        return std::min(cells.x, cells.y);
    };
    mouse = cell_point({99, 100});
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1000;
    for (int i = 0; i < 8; ++i) send(wheel);
    qm_test::Image in = frame();
    shot("overworld_zoomed_in", in);
    EXPECT_NEAR(narrow(), 3.0f, 1e-3f);
    std::array<std::int32_t, 2> p = cell_point({99, 100});
    EXPECT_TRUE(grey(in.at(p[0], p[1])));
    EXPECT_TRUE(grey(in.at(p[0] + 20, p[1])));  // a marker some 70 points across

    wheel.wheel.y = -1000;
    for (int i = 0; i < 8; ++i) send(wheel);
    qm_test::Image out = frame();
    shot("overworld_zoomed_out", out);
    EXPECT_NEAR(narrow(), 12.0f, 1e-3f);
    p = cell_point({99, 100});
    EXPECT_TRUE(grey(out.at(p[0], p[1])));
    EXPECT_FALSE(grey(out.at(p[0] + 20, p[1])));

    SDL_Event pinch{};
    pinch.type = SDL_MULTIGESTURE;
    pinch.mgesture.x = 0.5f;
    pinch.mgesture.y = 0.5f;
    // Between the limits, where a flattened or flipped view would have to be clamped.
    wheel.wheel.y = 2;
    send(wheel);
    float zoom = ow->zoom;
    ASSERT_GT(zoom, ow->zoom_minmax().first);
    for (float d : {-1.0f / 3.0f, -1.0f, std::nanf(""), INFINITY, -INFINITY}) {
        pinch.mgesture.dDist = d;
        send(pinch);
        EXPECT_EQ(ow->zoom, zoom) << d;
    }
    pinch.mgesture.dDist = 0.1f;
    send(pinch);
    EXPECT_NEAR(ow->zoom, zoom * 1.3f, 1e-5f);

    // Any window size, down to a single point, and any wheel amount.
    for (graphics::Resolution s : {graphics::Resolution{1, 1}, graphics::Resolution{1, 4000},
                                   graphics::Resolution{4000, 1}, graphics::Resolution{0, 0}}) {
        size = s;
        for (int y : {INT32_MAX, INT32_MIN, 3}) {
            wheel.wheel.y = y;
            mouse = {0, 0};
            send(wheel);
            pinch.mgesture.dDist = 0.2f;
            send(pinch);
            frames(1);
            for (float v : {ow->zoom, ow->pan.x, ow->pan.y, ow->target_pan.x, ow->target_pan.y}) {
                ASSERT_TRUE(std::isfinite(v)) << s[0] << "x" << s[1] << " wheel " << y;
            }
            EXPECT_GT(ow->zoom, 0.0f);
        }
    }
}

TEST_P(OverworldInput, AHeldStepStopsWhenABoardOpensOrTheMenuOpens) {
    // 57 selected; 83 and 3 on either side of it, both finished; 51 revealed left of 83.
    start("completed:38\ncompleted:3\ncompleted:57\ncompleted:83\nselected:57\n");
    frames(1);
    press(SDLK_LEFT);  // held
    EXPECT_EQ(selected_id(), "83");
    press(SDLK_RETURN);
    // Held on, the step would repeat on the 26th frame and pick "51" behind the wipe.
    frames(40);
    auto* playing = std::get_if<mode::Playing>(&ow->submode);
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(selected_id(), "83");
    EXPECT_EQ(playing->game.stack.current().name, ow->level_for_index(index_of("83")).name);
    ASSERT_FALSE(playing->game.animations.empty());
    EXPECT_NE(playing->game.animations.front().second.as<snake_rendering::anim::Enter>(), nullptr);
    send(key_event(SDLK_LEFT, false));
    press(SDLK_ESCAPE);
    frames(40);
    ASSERT_TRUE(std::holds_alternative<anim::None>(ow->animation));

    press(SDLK_RIGHT);  // held
    EXPECT_EQ(selected_id(), "57");
    press(SDLK_ESCAPE);
    ASSERT_TRUE(std::holds_alternative<mode::SettingsMenu>(ow->submode));
    EXPECT_FALSE(ow->current_holding());
    frames(40);
    EXPECT_EQ(selected_id(), "57");
    // The menu's own exit key closes it again; the step stays dropped.
    press(SDLK_ESCAPE);
    ASSERT_TRUE(std::holds_alternative<mode::None>(ow->submode));
    frames(40);
    EXPECT_EQ(selected_id(), "57");
}

TEST_P(OverworldInput, AClickOnTheSettingsButtonOpensOnlyTheMenu) {
    start("completed:38\nselected:38\n");
    frames(1);
    // A click on "3" selects it; the press it began stays on record.
    click(cell_point({99, 101}));
    EXPECT_EQ(selected_id(), "3");
    EXPECT_TRUE(std::holds_alternative<overworld::gesture::Pressed>(ow->mouse_state));
    frames(1);
    send(mouse_button(gear_point(), true));
    frames(1);
    send(mouse_button(gear_point(), false));
    EXPECT_TRUE(std::holds_alternative<mode::SettingsMenu>(ow->submode));
    EXPECT_TRUE(std::holds_alternative<anim::None>(ow->animation));
    frames(45);
    EXPECT_TRUE(std::holds_alternative<mode::SettingsMenu>(ow->submode));

    // Back on the map: a click on "38" selects it. A press on the button, slid off it
    // and let go beside it, opens nothing: neither the menu nor the board.
    press(SDLK_ESCAPE);
    ASSERT_TRUE(std::holds_alternative<mode::None>(ow->submode));
    frames(1);
    click(cell_point({99, 100}));
    EXPECT_EQ(selected_id(), "38");
    frames(1);
    send(mouse_button(gear_point(), true));
    frames(1);
    std::array<std::int32_t, 2> beside{gear_point()[0] + 100, gear_point()[1] + 100};
    send(game::testing::mouse_motion(beside));
    frames(1);
    send(mouse_button(beside, false));
    frames(1);
    EXPECT_TRUE(std::holds_alternative<mode::None>(ow->submode));
    EXPECT_TRUE(std::holds_alternative<anim::None>(ow->animation));
    // A click on the selected point enters its board.
    click(cell_point({99, 100}));
    EXPECT_TRUE(std::holds_alternative<anim::Enter>(ow->animation));
}

TEST_P(OverworldInput, AWiggleSelectsAndADragPans) {
    start("completed:38\nselected:38\n");
    mouse = cell_point({99, 100});
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    send(wheel);
    frames(1);
    // A press on "3", a wiggle of 10 points: the map follows the pointer, and the
    // release selects "3".
    std::array<std::int32_t, 2> at = cell_point({99, 101});
    glm::vec2 grabbed = ow->screen_to_world(at[0], at[1]);
    send(mouse_button(at, true));
    std::array<std::int32_t, 2> moved{at[0] + 6, at[1] + 4};
    send(game::testing::mouse_motion(moved));
    EXPECT_TRUE(std::holds_alternative<overworld::gesture::Pressed>(ow->mouse_state));
    glm::vec2 under = ow->screen_to_world(moved[0], moved[1]);
    EXPECT_NEAR(under.x, grabbed.x, 1e-3f);
    EXPECT_NEAR(under.y, grabbed.y, 1e-3f);
    send(mouse_button(moved, false));
    EXPECT_EQ(selected_id(), "3");

    // A press on "38" and a drag of 11 points: it pans and selects nothing.
    frames(1);
    at = cell_point({99, 100});
    glm::vec3 pan = ow->pan;
    send(mouse_button(at, true));
    send(game::testing::mouse_motion({at[0] - 11, at[1]}));
    EXPECT_TRUE(std::holds_alternative<overworld::gesture::Panning>(ow->mouse_state));
    EXPECT_EQ(ow->pan, pan);  // the move that starts the drag moves nothing
    send(game::testing::mouse_motion({at[0] - 40, at[1] + 30}));
    send(mouse_button({at[0] - 40, at[1] + 30}, false));
    EXPECT_EQ(selected_id(), "3");
    EXPECT_GT(ow->pan.x, pan.x);
    glm::vec2 dragged = ow->screen_to_world(at[0] - 40, at[1] + 30);
    EXPECT_NEAR(dragged.x, 99.0f, 0.1f);
    EXPECT_NEAR(dragged.y, 100.0f, 0.1f);
    // Motion without the button held, and other buttons, do nothing.
    pan = ow->pan;
    send(game::testing::mouse_motion({10, 10}, false));
    send(mouse_button(cell_point({99, 100}), true, SDL_BUTTON_RIGHT));
    send(mouse_button(cell_point({99, 100}), false, SDL_BUTTON_RIGHT));
    EXPECT_EQ(ow->pan, pan);
    EXPECT_EQ(selected_id(), "3");
}

TEST_P(OverworldInput, TheMenusQuitEndsTheGameAndItsResetStartsAfresh) {
    start("completed:38\ncompleted:3\nselected:3\n");
    frames(1);
    // Opened with the exit key, its first item focused: down four times to the quit icon,
    // and Enter twice (the confirmation opens with "Yep" focused).
    press(SDLK_ESCAPE);
    for (int i = 0; i < 4; ++i) press(SDLK_DOWN);
    EXPECT_TRUE(send(key_event(SDLK_RETURN, true)));
    EXPECT_FALSE(send(key_event(SDLK_RETURN, true)));
    EXPECT_TRUE(std::holds_alternative<mode::None>(ow->submode));

    // Down twice to the trash can, Enter twice: a fresh map, saved, with the title sequence.
    press(SDLK_ESCAPE);
    for (SDL_Keycode k : {SDLK_DOWN, SDLK_DOWN, SDLK_RETURN}) EXPECT_TRUE(send(key_event(k, true)));
    ASSERT_TRUE(std::holds_alternative<mode::SettingsMenu>(ow->submode));
    EXPECT_TRUE(send(key_event(SDLK_RETURN, true)));
    EXPECT_TRUE(std::holds_alternative<mode::None>(ow->submode));
    EXPECT_EQ(ow->animation, overworld::Animation(anim::Intro{0.0f}));
    EXPECT_EQ(ow->levels, overworld::map());
    EXPECT_EQ(selected_id(), "38");
    EXPECT_EQ(saved(), "selected:38\n");
    EXPECT_FLOAT_EQ(ow->zoom, ow->zoom_minmax().first);
    EXPECT_NEAR(ow->pan.x, 94.5f, 1e-3f);
    EXPECT_NEAR(ow->pan.y, 104.5f, 1e-3f);
}

TEST_P(OverworldInput, TriggersZoomEverySecondFrame) {
    start("completed:38\ncompleted:3\nselected:38\n");
    frames(1);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -5;
    for (int i = 0; i < 5; ++i) send(wheel);
    frames(1);
    auto [smallest, largest] = ow->zoom_minmax();
    ASSERT_FLOAT_EQ(ow->zoom, smallest);
    ow->selected = index_of("3");

    // The right trigger zooms in at once and then on every second frame, bringing the
    // selection back to the middle.
    send(game::testing::stick(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
    EXPECT_NEAR(ow->zoom, smallest * 1.05f, 1e-6f);
    EXPECT_EQ(ow->target_pan, glm::vec3(99.0f, 101.0f, 0.0f));
    frames(4);
    EXPECT_NEAR(ow->zoom, smallest * 1.05f * 1.05f * 1.05f, 1e-5f);
    // Let go, it stops; the left trigger zooms out and leaves the camera's goal alone.
    send(game::testing::stick(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0));
    EXPECT_FALSE(ow->current_holding());
    float zoom = ow->zoom;
    frames(4);
    EXPECT_EQ(ow->zoom, zoom);
    ow->target_pan = ow->pan;
    send(game::testing::stick(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 22932));
    EXPECT_NEAR(ow->zoom, zoom * 0.95f, 1e-6f);
    EXPECT_EQ(ow->current_holding(), overworld::Action::ZoomOut);
    // A stick pushed while the trigger is held does nothing.
    send(game::testing::stick(SDL_CONTROLLER_AXIS_LEFTX, 32767));
    EXPECT_EQ(ow->current_holding(), overworld::Action::ZoomOut);
    EXPECT_EQ(selected_id(), "3");
    EXPECT_NE(ow->target_pan, glm::vec3(99.0f, 101.0f, 0.0f));
}

TEST_P(OverworldInput, TheLastWinOpensTheFinalPointAtFullSizeAtOnce) {
    // Every point finished but "79" (selected) and the final point.
    std::string save;
    for (std::size_t i = 0; i + 2 < overworld::MAP_SIZE; ++i) {
        save += "completed:" + std::string(overworld::MAP_TABLE[i].name) + "\n";
    }
    save += "selected:79\n";
    start(save);
    ASSERT_EQ(selected_id(), "79");
    ASSERT_EQ(ow->levels[overworld::FINAL_POINT].state, State::Reunion);
    ow->handle_exit_playing(true);
    frames(40 + 21);
    EXPECT_EQ(ow->levels[index_of("79")].state, State::Finished);
    EXPECT_EQ(ow->levels[overworld::FINAL_POINT].state, State::Revealed);
    // Nothing grows: the final point is not among the revealed cells.
    EXPECT_EQ(ow->animation, overworld::Animation(anim::Reveal{1.0f, {}}));
    frames(1);
    EXPECT_TRUE(std::holds_alternative<anim::None>(ow->animation));
    // No unfinished neighbour: the selection and the saved selection stay.
    EXPECT_EQ(selected_id(), "79");
    EXPECT_NE(saved().find("completed:79\nselected:79\n"), std::string::npos);

    // Winning it again changes nothing after the wipe.
    std::string before = saved();
    ow->handle_exit_playing(true);
    frames(41);
    EXPECT_TRUE(std::holds_alternative<anim::None>(ow->animation));
    EXPECT_EQ(saved(), before);
}

QM_GL_INSTANTIATE(OverworldInput);

}  // namespace
}  // namespace quillmoor::overworld_testing
