// The overworld map drawn for real, with the game's board renderer and interface: the
// title sequence of a first start, a board entered, won and left with its reveal, the
// wipes, the zoom limits, and the map's input around the settings button and held keys.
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

namespace quillmoor {
namespace {

using game::testing::key_event;
using game::testing::mouse_button;
using overworld::Overworld;
using overworld::State;
using util::Vec2;
namespace gl = graphics::gl;
namespace anim = overworld::anim;
namespace mode = overworld::mode;

constexpr int WIDTH = 480;
constexpr int HEIGHT = 360;

const shell::Catalogue& catalogue() {
    static const shell::Catalogue c = shell::build_catalogue();
    return c;
}

class OverworldScreen : public qm_test::GlTest {
protected:
    OverworldScreen() : GlTest(WIDTH, HEIGHT) {}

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
            ui->finish();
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
        return {static_cast<std::int32_t>((ndc.x + 1.0f) / 2.0f * WIDTH),
                static_cast<std::int32_t>((1.0f - ndc.y) / 2.0f * HEIGHT)};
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
bool grey(std::array<std::uint8_t, 4> px) {
    return std::max({px[0], px[1], px[2]}) - std::min({px[0], px[1], px[2]}) < 12;
}
int brightness(std::array<std::uint8_t, 4> px) { return (px[0] + px[1] + px[2]) / 3; }
bool black(std::array<std::uint8_t, 4> px) { return std::max({px[0], px[1], px[2]}) < 8; }

// Near-white pixels (the title's letters, the icons) in rows [top, bottom) of the window.
int white_pixels(const qm_test::Image& image, int top, int bottom, int left = 0, int right = WIDTH) {
    int n = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, image.height); ++y) {
        for (int x = std::max(left, 0); x < std::min(right, image.width); ++x) {
            auto px = image.at(x, y);
            n += std::min({px[0], px[1], px[2]}) > 225;
        }
    }
    return n;
}

TEST_P(OverworldScreen, FirstStartPlaysTheTitleOverTheWholeMap) {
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

    // 401 frames in all; then the camera is close in on the first point, which is selected.
    frames(280);
    EXPECT_TRUE(std::holds_alternative<anim::Intro>(ow->animation));
    frames(1);
    EXPECT_TRUE(std::holds_alternative<anim::None>(ow->animation));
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

TEST_P(OverworldScreen, WinningTheFirstBoardRevealsTheNextPointAndMovesOn) {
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

TEST_P(OverworldScreen, ExitWipeDarkensTheMapThenOpensAroundThePoint) {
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

TEST_P(OverworldScreen, ZoomStopsAtItsLimitsAndBadPinchesAreIgnored) {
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
    float zoom = ow->zoom;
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

TEST_P(OverworldScreen, AHeldStepStopsWhenABoardOpensOrTheMenuOpens) {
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

TEST_P(OverworldScreen, AClickOnTheSettingsButtonOpensOnlyTheMenu) {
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

    // Back on the map, a click on the selected point enters its board.
    press(SDLK_ESCAPE);
    ASSERT_TRUE(std::holds_alternative<mode::None>(ow->submode));
    frames(1);
    click(cell_point({99, 101}));
    EXPECT_TRUE(std::holds_alternative<anim::Enter>(ow->animation));
}

QM_GL_INSTANTIATE(OverworldScreen);

}  // namespace
}  // namespace quillmoor
