// What the map shows, drawn for real: the title sequence of a first start, a first win
// with its fading marker and the reveal of the next point, and the wipe of leaving a board.
// Each leaves its pictures in build/screenshots.
#include "gl/overworld_fixture.hpp"

namespace quillmoor::overworld_testing {
namespace {

class OverworldPictures : public OverworldScreen {};

TEST_P(OverworldPictures, FirstStartPlaysTheTitleOverTheWholeMap) {
    start("");
    ASSERT_TRUE(std::holds_alternative<anim::Intro>(ow->animation));
    EXPECT_NEAR(ow->pan.x, 94.5f, 1e-3f);
    EXPECT_NEAR(ow->pan.y, 104.5f, 1e-3f);
    EXPECT_FLOAT_EQ(ow->zoom, ow->zoom_minmax().first);

    qm_test::Image before_title = frame();
    frames(118);
    qm_test::Image title = frame();  // intro time 3: the title at full strength
    shot("overworld_title", title);
    // The three rows fill the window's height; the settings button is not there yet.
    int title_white = white_pixels(title, 0, HEIGHT);
    // Only the smoke is as white before the title fades in.
    EXPECT_GT(title_white, 2 * white_pixels(before_title, 0, HEIGHT) + 2000);
    for (int row = 0; row < 3; ++row) {
        EXPECT_GT(white_pixels(title, row * HEIGHT / 3, (row + 1) * HEIGHT / 3), 300) << "row " << row;
    }
    // No marker on the first point: it is hidden until the end of the sequence.
    std::array<std::int32_t, 2> first = cell_point({99, 100});
    EXPECT_FALSE(grey(title.at(first[0], first[1])));
    ui::Square g = gear();
    EXPECT_EQ(white_pixels(title, static_cast<int>(g.y), static_cast<int>(g.y + g.size), static_cast<int>(g.x),
                           static_cast<int>(g.x + g.size)),
              0);

    // Input is ignored while the title plays, the menu keys and the button included.
    press(SDLK_ESCAPE);
    click(gear_point());
    press(SDLK_RETURN);
    EXPECT_TRUE(std::holds_alternative<mode::None>(ow->submode));
    EXPECT_TRUE(std::holds_alternative<anim::Intro>(ow->animation));

    // On to the end of the camera's flight: the sequence then ends 85 frames later, the
    // camera close in on the first point, which is selected.
    ow->animation = anim::Intro{7.9f};
    int rest = 0;
    while (std::holds_alternative<anim::Intro>(ow->animation) && rest < 200) {
        frames(1);
        ++rest;
    }
    EXPECT_EQ(rest, 85);
    qm_test::Image after = frame();
    shot("overworld_after_title", after);
    EXPECT_NEAR(ow->zoom, ow->zoom_minmax().second, 1e-3f);
    first = cell_point({99, 100});
    EXPECT_TRUE(grey(after.at(first[0], first[1])));
    EXPECT_LT(brightness(after.at(first[0], first[1])), 140);  // a dark, unfinished marker
    EXPECT_GT(white_pixels(after, static_cast<int>(g.y), static_cast<int>(g.y + g.size), static_cast<int>(g.x),
                           static_cast<int>(g.x + g.size)),
              static_cast<int>(g.size * g.size / 20));
}

TEST_P(OverworldPictures, WinningTheFirstBoardRevealsTheNextPointAndMovesOn) {
    start("selected:38\n");
    ow->animation = anim::None{};  // past the title sequence
    frames(1);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 5;
    mouse = cell_point({99, 100});
    send(wheel);
    send(wheel);
    frames(1);
    press(SDLK_RETURN);
    ASSERT_TRUE(std::holds_alternative<anim::Enter>(ow->animation));
    EXPECT_EQ(Mix_VolumeMusic(-1), audio::enabled::MUSIC_DIMMED);
    frames(39);
    EXPECT_TRUE(std::holds_alternative<mode::None>(ow->submode));
    frames(1);
    auto* playing = std::get_if<mode::Playing>(&ow->submode);
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(*playing->game.stack.current().name, "Humble Beginnings");
    ASSERT_FALSE(playing->game.animations.empty());
    EXPECT_NE(playing->game.animations.front().second.as<snake_rendering::anim::Tutorial>(), nullptr);

    // Its solution, each step played out; the exit key right after the winning step
    // leaves before the win has played, and the win still counts.
    playing->game.animations.clear();
    for (SDL_Keycode k : {SDLK_LEFT, SDLK_LEFT, SDLK_LEFT, SDLK_DOWN, SDLK_DOWN}) {
        tap(k);
        if (k != SDLK_DOWN || !playing->game.stack.current().won()) frames(12);
    }
    ASSERT_TRUE(playing->game.stack.current().won());
    press(SDLK_ESCAPE);
    ASSERT_TRUE(std::holds_alternative<mode::None>(ow->submode));
    ASSERT_EQ(ow->animation, overworld::Animation(anim::Exit{-1.0f, true}));
    EXPECT_EQ(Mix_VolumeMusic(-1), audio::enabled::FULL_VOLUME);

    // 40 frames of wipe: then the point is finished and saved.
    frames(39);
    EXPECT_EQ(ow->levels[0].state, State::Revealed);
    frames(1);
    EXPECT_EQ(ow->levels[0].state, State::Finished);
    EXPECT_EQ(saved(), "completed:38\nselected:38\n");
    // 21 frames of fading marker, then "3" is revealed and grows for 34 frames.
    frames(20);
    EXPECT_TRUE(std::holds_alternative<anim::Won>(ow->animation));
    frames(1);
    ASSERT_EQ(ow->animation, overworld::Animation(anim::Reveal{0.0f, {Vec2(99, 101)}}));
    EXPECT_EQ(ow->levels[index_of("3")].state, State::Revealed);
    EXPECT_EQ(ow->levels[overworld::FINAL_POINT].state, State::Reunion);
    frames(33);
    EXPECT_EQ(selected_id(), "38");
    frames(1);
    EXPECT_TRUE(std::holds_alternative<anim::None>(ow->animation));
    EXPECT_EQ(selected_id(), "3");
    EXPECT_EQ(saved(), "completed:38\nselected:3\n");

    frames(80);  // the camera eases over
    qm_test::Image map = frame();
    shot("overworld_after_38", map);
    std::array<std::int32_t, 2> p38 = cell_point({99, 100});
    std::array<std::int32_t, 2> p3 = cell_point({99, 101});
    EXPECT_TRUE(grey(map.at(p38[0], p38[1])));
    EXPECT_TRUE(grey(map.at(p3[0], p3[1])));
    EXPECT_GT(brightness(map.at(p38[0], p38[1])), brightness(map.at(p3[0], p3[1])) + 60);
    // Nothing else has a marker: the final point next to "38" stays closed.
    std::array<std::int32_t, 2> p89 = cell_point({99, 99});
    if (p89[1] < HEIGHT) {
        EXPECT_FALSE(grey(map.at(p89[0], p89[1])));
    }
    // The board's title along the bottom, the settings button in the top-left corner.
    EXPECT_GT(white_pixels(map, HEIGHT * 9 / 10, HEIGHT), 200);
    ui::Square g = gear();
    EXPECT_GT(white_pixels(map, static_cast<int>(g.y), static_cast<int>(g.y + g.size), static_cast<int>(g.x),
                           static_cast<int>(g.x + g.size)),
              static_cast<int>(g.size * g.size / 20));
}

TEST_P(OverworldPictures, ExitWipeDarkensTheMapThenOpensAroundThePoint) {
    start("completed:38\nselected:38\n");
    audio::set_muted(true);
    frames(1);
    press(SDLK_RETURN);
    frames(40);
    ASSERT_TRUE(std::holds_alternative<mode::Playing>(ow->submode));
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    press(SDLK_ESCAPE);
    ASSERT_EQ(ow->animation, overworld::Animation(anim::Exit{-1.0f, false}));
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    frames(9);
    qm_test::Image dark = frame();  // t = -0.5
    shot("overworld_exit_wipe_dark", dark);
    int lit = 0;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) lit += !black(dark.at(x, y));
    }
    EXPECT_EQ(lit, 0);
    frames(19);
    qm_test::Image opening = frame();  // t = 0.5
    shot("overworld_exit_wipe_open", opening);
    std::array<std::int32_t, 2> p = cell_point({99, 100});
    EXPECT_TRUE(grey(opening.at(p[0], p[1])));
    EXPECT_FALSE(black(opening.at(p[0], p[1])));
    for (auto [x, y] : {std::pair{0, 0}, std::pair{WIDTH - 1, 0}, std::pair{0, HEIGHT - 1}}) {
        EXPECT_TRUE(black(opening.at(x, y))) << x << ", " << y;
    }
    frames(10);
    // Left without a win: nothing more happens.
    EXPECT_TRUE(std::holds_alternative<anim::None>(ow->animation));
    EXPECT_EQ(selected_id(), "38");
    audio::set_muted(false);
}

QM_GL_INSTANTIATE(OverworldPictures);

}  // namespace
}  // namespace quillmoor::overworld_testing
