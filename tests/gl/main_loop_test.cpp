// The main loop against a real window and interface, with a stand-in for the overworld:
// which events reach it, what a quit does to the rest of its pass, resize, minimise and
// restore, and the pacing of passes.
#include <SDL_mixer.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "audio/enabled.hpp"
#include "audio/mute.hpp"
#include "gl/gl_harness.hpp"
#include "graphics/state.hpp"
#include "input/method.hpp"
#include "main/main_loop.hpp"
#include "ui/ui.hpp"
#include "util/log.hpp"

namespace quillmoor::shell {
namespace {

// Records what the loop hands it; an event of type `stop` makes it answer false.
struct FakeOverworld {
    Uint32 stop = 0;
    std::vector<SDL_Event> events;  // the player's events it was given (keys, buttons, user events)
    int renders = 0;
    graphics::Resolution* resolution = nullptr;
    std::vector<graphics::Resolution> sizes_at_render;      // the window-size cell
    std::vector<graphics::Resolution> drawables_at_render;  // the GL layer's drawable size

    bool process_event(const SDL_Event& event, MousePosition) {
        if (event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN || event.type >= SDL_USEREVENT ||
            event.type == SDL_WINDOWEVENT) {
            events.push_back(event);
        }
        return event.type != stop;
    }
    void render() {
        ++renders;
        sizes_at_render.push_back(*resolution);
        drawables_at_render.push_back(graphics::drawable_resolution());
    }

    int count(Uint32 type) const {
        int n = 0;
        for (const SDL_Event& e : events) n += e.type == type ? 1 : 0;
        return n;
    }
    bool saw_window_event(Uint8 what) const {
        for (const SDL_Event& e : events) {
            if (e.type == SDL_WINDOWEVENT && e.window.event == what) return true;
        }
        return false;
    }
};

void push(const SDL_Event& event) { ASSERT_EQ(SDL_PushEvent(const_cast<SDL_Event*>(&event)), 1) << SDL_GetError(); }

SDL_Event event_of(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

SDL_Event key_down(bool repeat) {
    SDL_Event e = event_of(SDL_KEYDOWN);
    e.key.keysym.sym = SDLK_UP;
    e.key.keysym.scancode = SDL_SCANCODE_UP;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event mouse_down(Uint8 button) {
    SDL_Event e = event_of(SDL_MOUSEBUTTONDOWN);
    e.button.button = button;
    return e;
}

class MainLoopTest : public qm_test::GlTest {
protected:
    MainLoopTest() : GlTest(320, 240) {}

    void SetUp() override {
        GlTest::SetUp();
        if (HasFatalFailure()) return;
        resolution = window_size(window.window);
        drawable = drawable_size(window.window);
        ui = std::make_unique<ui::UI>(resolution, drawable);
        screen.stop = SDL_RegisterEvents(1);
        screen.resolution = &resolution;
        // What the window system has queued so far (shown, exposed) is not the test's.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        ui.reset();
        GlTest::TearDown();
    }

    Frame frame() { return Frame{window.window, *ui, resolution, drawable}; }
    void pass() { run_pass(frame(), screen, state); }

    graphics::Resolution resolution{};
    graphics::Resolution drawable{};
    std::unique_ptr<ui::UI> ui;
    FakeOverworld screen;
    LoopState state;
};

TEST_P(MainLoopTest, EventsAfterAQuitStillReachTheOverworldAndThePassDrawsNothing) {
    push(event_of(SDL_QUIT));
    push(key_down(false));
    push(mouse_down(SDL_BUTTON_RIGHT));
    run_main_loop(frame(), screen, state);  // returns after the one pass
    EXPECT_FALSE(state.running);
    EXPECT_EQ(screen.count(SDL_KEYDOWN), 1);
    EXPECT_EQ(screen.count(SDL_MOUSEBUTTONDOWN), 1);
    EXPECT_EQ(screen.renders, 0);
    EXPECT_EQ(input::most_recent(), input::Method::Mouse);
    EXPECT_NE(state.prev, 0u);
}

TEST_P(MainLoopTest, KeyRepeatsStopAtTheShellButCountAsKeyboard) {
    input::set_most_recent(input::Method::Mouse);
    push(key_down(false));
    push(key_down(true));
    push(key_down(true));
    pass();
    EXPECT_TRUE(state.running);
    EXPECT_EQ(screen.count(SDL_KEYDOWN), 1);
    EXPECT_EQ(screen.renders, 1);

    input::set_most_recent(input::Method::Mouse);
    push(key_down(true));
    push(event_of(screen.stop));
    pass();
    EXPECT_EQ(screen.count(SDL_KEYDOWN), 1);
    EXPECT_EQ(input::most_recent(), input::Method::Keyboard);
    EXPECT_FALSE(state.running);  // the overworld's false answer ends the loop...
    EXPECT_EQ(screen.renders, 1);  // ...and that pass draws nothing
}

TEST_P(MainLoopTest, AResizeRefreshesBothSizeCellsBeforeTheNextFrame) {
    SDL_SetWindowSize(window.window, 400, 300);
    SDL_Event resized = event_of(SDL_WINDOWEVENT);
    resized.window.event = SDL_WINDOWEVENT_RESIZED;
    resized.window.windowID = SDL_GetWindowID(window.window);
    // The window system takes a moment to carry the new size out; SDL reports it then.
    for (int i = 0; i < 100 && window_size(window.window) != graphics::Resolution{400, 300}; ++i) {
        SDL_PumpEvents();
        SDL_Delay(10);
    }
    ASSERT_EQ(window_size(window.window), (graphics::Resolution{400, 300}));
    push(resized);
    pass();
    ASSERT_EQ(screen.renders, 1);
    EXPECT_EQ(screen.sizes_at_render[0], (graphics::Resolution{400, 300}));
    EXPECT_EQ(drawable, drawable_size(window.window));
    EXPECT_EQ(screen.drawables_at_render[0], drawable);
    EXPECT_FALSE(screen.saw_window_event(SDL_WINDOWEVENT_RESIZED));
}

std::string log_text() {
    std::ifstream in(util::prefpath("log"));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_P(MainLoopTest, MinimisingStopsDrawingAndMusicUntilRestored) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024), 0) << Mix_GetError();
    audio::enabled::play_music(audio::Track::OverworldMarsh);
    SDL_Event minimised = event_of(SDL_WINDOWEVENT);
    minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_Event restored = minimised;
    restored.window.event = SDL_WINDOWEVENT_RESTORED;

    push(minimised);
    pass();
    pass();
    EXPECT_TRUE(state.paused);
    EXPECT_EQ(screen.renders, 0);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    push(key_down(false));  // still handed on while paused
    push(restored);
    pass();
    EXPECT_EQ(screen.count(SDL_KEYDOWN), 1);
    EXPECT_FALSE(state.paused);
    EXPECT_EQ(screen.renders, 1);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_FALSE(screen.saw_window_event(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_FALSE(screen.saw_window_event(SDL_WINDOWEVENT_RESTORED));

    // Muted music stays paused through a restore.
    audio::set_muted(true);
    push(minimised);
    push(restored);
    pass();
    EXPECT_EQ(Mix_PausedMusic(), 1);
    audio::set_muted(false);

    std::string log = log_text();
    EXPECT_NE(log.find("Paused!\nUnpaused!\nPaused!\nUnpaused!\n"), std::string::npos) << log;

    audio::enabled::release();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// SDL's ticks follow the raw monotonic clock and the sleep the adjusted one, and ticks are
// whole milliseconds: a single pass may read one tick short of 16, several passes together
// may not fall short by more.
TEST_P(MainLoopTest, APassLastsAtLeastSixteenMilliseconds) {
    pass();
    std::uint32_t start = state.prev;
    for (int i = 0; i < 5; ++i) {
        std::uint32_t before = state.prev;
        pass();
        EXPECT_GE(state.prev - before, 15u);
    }
    EXPECT_GE(state.prev - start, 5u * 16u - 1u);
    EXPECT_EQ(screen.renders, 6);
}

QM_GL_INSTANTIATE(MainLoopTest);

}  // namespace
}  // namespace quillmoor::shell
