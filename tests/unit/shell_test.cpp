// The shell's pure pieces: splitting the controller database, routing events, pacing
// frames, the fallback chains of the window and the context, and what start-up logs.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/wait.h>

#include "audio/currently_playing.hpp"
#include "audio/enabled.hpp"
#include "child_process.hpp"
#include "main/attempts.hpp"
#include "main/controller_db.hpp"
#include "main/controllers.hpp"
#include "main/event_route.hpp"
#include "main/fatal_hook.hpp"
#include "main/frame_pacing.hpp"
#include "main/sdl_handles.hpp"
#include "main/window.hpp"
#include "util/embedded.hpp"
#include "util/log.hpp"

namespace quillmoor::shell {
namespace {

using input::Method;

// Each dropped or kept line of the sample shows one rule: a line holding only spaces, tabs or a
// carriage return counts as blank, and a '#' in front drops a line even when the rest is a
// well-formed mapping.
TEST(ControllerDatabase, SkipsHeadersAndBlankLinesAndDropsCarriageReturns) {
    std::string_view text =
        "# Windows\n"
        "\n"
        "   \t\n"
        "0300,Pad One,a:b0,platform:Linux,\r\n"
        "#0300,commented out,a:b0,\n"
        "\r\n"
        " 0500,Pad Two,a:b1, \n"
        "0600,Pad Three,a:b2,";
    // Only the carriage return is trimmed. The spaces around "0500,Pad Two" survive on both sides,
    // and the last mapping counts although no newline ends it.
    std::vector<std::string_view> expected = {"0300,Pad One,a:b0,platform:Linux,", " 0500,Pad Two,a:b1, ",
                                              "0600,Pad Three,a:b2,"};
    EXPECT_EQ(controller_mappings(text), expected);
    // Text without mappings gives an empty list, not a list holding one empty line.
    EXPECT_TRUE(controller_mappings("").empty());
    EXPECT_TRUE(controller_mappings("\n\n# only a header\n").empty());
}

TEST(ControllerDatabase, TheEmbeddedOneIsAllMappings) {
    std::string_view text = util::embedded_text("controllers/gamecontrollerdb.txt");
    std::vector<std::string_view> lines = controller_mappings(text);
    // Without a lower bound on the count, the loop below would pass on an empty list without
    // checking anything.
    EXPECT_GT(lines.size(), 20u);
    for (std::string_view line : lines) {
        EXPECT_FALSE(line.starts_with('#')) << line;
        EXPECT_FALSE(line.ends_with('\r')) << line;
        // GUID, name and bindings, comma separated.
        EXPECT_GE(std::count(line.begin(), line.end(), ','), 2) << line;
    }
}

// SDL_Event is a union whose members all begin with the type, so setting it here still holds once
// a caller fills in e.window or e.key.
SDL_Event event_of(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// Every window event carries the same type; what happened to the window is told only by
// window.event, so the routing has to look at both.
SDL_Event window_event(Uint8 what) {
    SDL_Event e = event_of(SDL_WINDOWEVENT);
    e.window.event = what;
    return e;
}

// SDL sends further key-down events while a key is held and tells them from the first press by a
// nonzero repeat.
SDL_Event key_down(bool repeat) {
    SDL_Event e = event_of(SDL_KEYDOWN);
    e.key.keysym.sym = SDLK_UP;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

TEST(EventRouting, TheShellKeepsWhatConcernsTheWholeGame) {
    struct Case {
        const char* what;
        SDL_Event event;
        Route route;
        std::optional<Method> method;
    };
    // Among these cases only presses name a Method. Releases, mouse motion, axis travel and window
    // events carry nullopt, while a key repeat still names the keyboard although it has a route of
    // its own. Of the two size events only RESIZED leads to Resize; SIZE_CHANGED goes on to the
    // overworld like any other event.
    const Case cases[] = {
        {"quit", event_of(SDL_QUIT), Route::Quit, std::nullopt},
        {"key repeat", key_down(true), Route::KeyRepeat, Method::Keyboard},
        {"key down", key_down(false), Route::Overworld, Method::Keyboard},
        {"key up", event_of(SDL_KEYUP), Route::Overworld, std::nullopt},
        {"mouse button", event_of(SDL_MOUSEBUTTONDOWN), Route::Overworld, Method::Mouse},
        {"mouse button up", event_of(SDL_MOUSEBUTTONUP), Route::Overworld, std::nullopt},
        {"mouse motion", event_of(SDL_MOUSEMOTION), Route::Overworld, std::nullopt},
        {"controller button", event_of(SDL_CONTROLLERBUTTONDOWN), Route::Overworld, Method::Controller},
        {"controller axis", event_of(SDL_CONTROLLERAXISMOTION), Route::Overworld, std::nullopt},
        {"resized", window_event(SDL_WINDOWEVENT_RESIZED), Route::Resize, std::nullopt},
        {"minimised", window_event(SDL_WINDOWEVENT_MINIMIZED), Route::Minimise, std::nullopt},
        {"restored", window_event(SDL_WINDOWEVENT_RESTORED), Route::Restore, std::nullopt},
        {"size changed", window_event(SDL_WINDOWEVENT_SIZE_CHANGED), Route::Overworld, std::nullopt},
        {"focus", window_event(SDL_WINDOWEVENT_FOCUS_GAINED), Route::Overworld, std::nullopt},
        {"gesture", event_of(SDL_MULTIGESTURE), Route::Overworld, std::nullopt},
    };
    for (const Case& c : cases) {
        Routing r = route(c.event);
        EXPECT_EQ(r.route, c.route) << c.what;
        EXPECT_EQ(r.method, c.method) << c.what;
    }
}

TEST(FramePacing, SleepsOutSixteenMillisecondsAndReportsOverEighteen) {
    struct Case {
        std::uint32_t prev, now;
        std::uint32_t sleep;
        // The whole time since the previous frame, not the excess over the target: 1000 to 1019
        // reports 19.
        std::optional<std::uint32_t> missed;
    };
    // The sleep is what is left of 16 ms, never below zero, and a report starts above 18, so a
    // frame of 16 to 18 ms neither sleeps nor reports. Tick differences are taken modulo 2^32:
    // from 0xFFFFFFF0 to 20 is 16 ticks up to the wrap and 20 after it, 36 in all. A previous tick
    // of 0 stands for no earlier frame, which is why 5000 ms goes unreported there.
    const Case cases[] = {
        {0, 5000, 0, std::nullopt},              // the first frame: no report, long past 16
        {1000, 1000, 16, std::nullopt},          // nothing took any time
        {1000, 1010, 6, std::nullopt},
        {1000, 1016, 0, std::nullopt},
        {1000, 1018, 0, std::nullopt},           // on target
        {1000, 1019, 0, 19},                     // missed
        {0xFFFFFFF0u, 0xFFFFFFF8u, 8, std::nullopt},  // just before the tick counter wraps
        {0xFFFFFFFCu, 4, 8, std::nullopt},       // across the wrap: 8 ms, not four billion
        {0xFFFFFFF0u, 20, 0, 36},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sleep_time(c.prev, c.now), c.sleep) << c.prev << " -> " << c.now;
        EXPECT_EQ(missed_target(c.prev, c.now), c.missed) << c.prev << " -> " << c.now;
    }
}

// Runs a chain against a fake SDL that accepts the attempt numbered `accepted` (or none).
struct ChainRun {
    // Index of the attempt that was accepted, counted from zero; nullopt when all were refused.
    std::optional<std::size_t> result;
    std::vector<std::string> said;
    std::vector<std::string> set;  // "NAME=value", in order
    int tries = 0;
};

// With -1 for `accepted` no attempt succeeds, since the number compared with it starts at 0. The
// callbacks write into `run` while run_attempts is working, so its fields record the order in
// which the chain acted.
ChainRun run_chain(std::span<const Attempt> attempts, int accepted) {
    ChainRun run;
    run.result = run_attempts(
        attempts, [&](const AttributeChange& c) { run.set.push_back(std::string(c.name) + "=" + std::to_string(c.value)); },
        [&] { return ++run.tries - 1 == accepted; }, [&](std::string_view line) { run.said.emplace_back(line); });
    return run;
}

TEST(FallbackChains, TheContextIsAskedForWithFallingDemands) {
    ChainRun first = run_chain(CONTEXT_ATTEMPTS, 0);
    // The first attempt goes out with the attributes as they stand, so success there leaves
    // nothing said and nothing set.
    EXPECT_EQ(first.result, 0u);
    EXPECT_TRUE(first.said.empty());
    EXPECT_TRUE(first.set.empty());

    ChainRun bumped = run_chain(CONTEXT_ATTEMPTS, 1);
    // One refusal moves the chain on by one step: its message is said and its two version
    // attributes are set before the second try.
    EXPECT_EQ(bumped.result, 1u);
    EXPECT_EQ(bumped.said, std::vector<std::string>{"Bumping up to 3.2"});
    EXPECT_EQ(bumped.set,
              (std::vector<std::string>{"SDL_GL_CONTEXT_MAJOR_VERSION=3", "SDL_GL_CONTEXT_MINOR_VERSION=2"}));

    ChainRun none = run_chain(CONTEXT_ATTEMPTS, -1);
    EXPECT_EQ(none.result, std::nullopt);
    // Five tries but four messages, because the first try has none.
    EXPECT_EQ(none.tries, 5);
    EXPECT_EQ(none.said, (std::vector<std::string>{"Bumping up to 3.2", "Letting SDL/OS/Driver choose profile",
                                                   "Forcing hardware accelerated", "Disabling srgb"}));
    // The changes add up. No attribute is put back between tries, so the last request still
    // carries version 3.2 and the other settings made on the way.
    EXPECT_EQ(none.set, (std::vector<std::string>{
                            "SDL_GL_CONTEXT_MAJOR_VERSION=3", "SDL_GL_CONTEXT_MINOR_VERSION=2",
                            "SDL_GL_CONTEXT_PROFILE_MASK=0", "SDL_GL_ACCELERATED_VISUAL=1",
                            "SDL_GL_FRAMEBUFFER_SRGB_CAPABLE=0"}));
}

TEST(FallbackChains, ARefusedWindowIsAskedForOnceMoreWithoutMultisamplingAndSrgb) {
    ChainRun second = run_chain(WINDOW_ATTEMPTS, 1);
    EXPECT_EQ(second.result, 1u);
    EXPECT_EQ(second.said, std::vector<std::string>{"Falling back to non-MSAA, non-sRGB"});
    // A single step may change several attributes; all three are set before the one remaining try.
    EXPECT_EQ(second.set, (std::vector<std::string>{"SDL_GL_MULTISAMPLEBUFFERS=0", "SDL_GL_MULTISAMPLESAMPLES=0",
                                                    "SDL_GL_FRAMEBUFFER_SRGB_CAPABLE=0"}));
    EXPECT_EQ(run_chain(WINDOW_ATTEMPTS, -1).tries, 2);
}

TEST(StartUp, TheWindowFitsTheDisplayUpToFullHd) {
    EXPECT_EQ(first_window_size(2560, 1440), (graphics::Resolution{1920, 1080}));
    EXPECT_EQ(first_window_size(1920, 1080), (graphics::Resolution{1920, 1080}));
    EXPECT_EQ(first_window_size(1366, 768), (graphics::Resolution{1366, 768}));
    // Width and height are capped separately, so the shape of the display is not kept: 1024 stays
    // as it is while 1280 is cut to 1080.
    EXPECT_EQ(first_window_size(1024, 1280), (graphics::Resolution{1024, 1080}));
}

// SDL falls back to a driver that shows nothing when it finds no display; only a player who
// names it in SDL_VIDEODRIVER (a comma-separated list, matched as SDL matches it) wants it.
TEST(StartUp, ADriverThatShowsNothingIsWantedOnlyWhenNamed) {
    struct Case {
        const char* driver;
        const char* requested;
        bool unseen;
    };
    // The name must match the driver in use, so asking for "offscreen" does not excuse "dummy".
    // Whole list entries are compared without regard to case: "OffScreen" matches, "offscreenx"
    // does not. A variable that is set but empty counts as naming nothing, and drivers that do
    // show a window are never unwanted.
    const Case cases[] = {
        {"x11", nullptr, false},
        {"wayland", nullptr, false},
        {"kmsdrm", "kmsdrm", false},
        {"offscreen", nullptr, true},
        {"dummy", nullptr, true},
        {"offscreen", "", true},
        {"offscreen", "x11", true},
        {"offscreen", "offscreenx", true},
        {"dummy", "offscreen", true},
        {"offscreen", "offscreen", false},
        {"offscreen", "OffScreen", false},
        {"offscreen", "x11,offscreen", false},
        {"dummy", "offscreen,dummy", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(unwanted_unseen_driver(c.driver, c.requested), c.unseen)
            << c.driver << " with SDL_VIDEODRIVER " << (c.requested != nullptr ? c.requested : "unset");
    }
}

TEST(StartUp, WithoutADisplayTheStartIsRefused) {
    // The cast gives both list elements one type; a bare nullptr next to a string literal would
    // leave the type of the list undeducible.
    for (const char* requested : {static_cast<const char*>(nullptr), "offscreen"}) {
        // A refused start ends the process, so each case runs in a child and is judged by its exit
        // status and output.
        auto r = testing::run_child(testing::fresh_dir("no-display"), [&] {
            // SDL reads the variable when the video subsystem starts, so it has to be set before
            // Subsystem is constructed.
            if (requested != nullptr) ::setenv("SDL_VIDEODRIVER", requested, 1);
            install_fatal_hook();
            Subsystem video(SDL_INIT_VIDEO, "Couldn't get video subsystem");
            require_display();
            std::puts("shown");
        });
        ASSERT_TRUE(WIFEXITED(r.status)) << r.out;
        if (requested == nullptr) {
            EXPECT_EQ(WEXITSTATUS(r.status), 1);
            EXPECT_NE(r.out.find(" - Couldn't open a window: no display"), std::string::npos) << r.out;
        } else {
            EXPECT_EQ(WEXITSTATUS(r.status), 0);
            // "shown" is printed only once require_display has returned, and the exact comparison
            // also rules out any other output.
            EXPECT_EQ(r.out, "shown\n");
        }
    }
}

TEST(StartUp, TheContextLineNamesVersionAndProfile) {
    EXPECT_EQ(gl_report(3, 1, SDL_GL_CONTEXT_PROFILE_CORE), "OpenGL (3, 1) Core");
    EXPECT_EQ(gl_report(3, 2, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY), "OpenGL (3, 2) Compatibility");
    EXPECT_EQ(gl_report(3, 0, SDL_GL_CONTEXT_PROFILE_ES), "OpenGL (3, 0) GLES");
    EXPECT_EQ(gl_report(3, 2, 0), "OpenGL (3, 2) Unknown(0)");
    // The profile is compared as a single value, not tested bit by bit: 7 has the core,
    // compatibility and ES bits all set and is still reported as unknown, with its number.
    EXPECT_EQ(gl_report(4, 6, 7), "OpenGL (4, 6) Unknown(7)");
}

TEST(Controllers, SdlTakesTheWholeEmbeddedDatabaseAndARejectedMappingIsFatal) {
    auto accepted = testing::run_child(testing::fresh_dir("mappings"), [] {
        // Each way to fail has its own exit code, so a failing status tells which step went wrong:
        // 2 when SDL did not start, 3 when no mapping was added.
        if (SDL_Init(SDL_INIT_GAMECONTROLLER) != 0) std::_Exit(2);
        int before = SDL_GameControllerNumMappings();
        load_controller_mappings();
        // Lines for devices SDL already knows replace its own mappings instead of adding one.
        std::_Exit(SDL_GameControllerNumMappings() > before ? 0 : 3);
    });
    ASSERT_TRUE(WIFEXITED(accepted.status)) << accepted.out;
    EXPECT_EQ(WEXITSTATUS(accepted.status), 0) << accepted.out;

    auto home = testing::fresh_dir("bad-mapping");
    auto rejected = testing::run_child(home, [] {
        util::log(util::Level::Info, "Hello!");
        install_fatal_hook();
        if (SDL_Init(SDL_INIT_GAMECONTROLLER) != 0) std::_Exit(2);
        // The header is skipped and the first mapping is accepted, so the failure comes from the
        // last line, which has no commas at all.
        add_controller_mappings("# a header\n030000,Fine Pad,a:b0,\nnot a mapping at all\n");
        std::_Exit(0);
    });
    // A rejected mapping ends the child by a signal, unlike the missing display above, which exits
    // with status 1. Reaching _Exit(0) would fail here.
    ASSERT_TRUE(WIFSIGNALED(rejected.status)) << rejected.out;
    std::string log = testing::read_file(testing::log_path(home));
    EXPECT_NE(log.find("Panic at src/main/controllers.cpp:"), std::string::npos) << log;
    EXPECT_NE(log.find(" - Couldn't parse"), std::string::npos) << log;
}

// Controllers present at start-up are opened and logged; a joystick SDL cannot use as a
// game controller is left alone.
TEST(Controllers, OnlyGameControllersAreOpenedAndLogged) {
    auto home = testing::fresh_dir("controllers");
    auto result = testing::run_child(home, [] {
        if (SDL_Init(SDL_INIT_GAMECONTROLLER) != 0) std::_Exit(2);
        // Both virtual devices must be attached before Controllers is constructed, as the test is
        // about what is already present at that moment.
        if (SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 1) < 0) std::_Exit(3);
        if (SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 0, 0, 0) < 0) std::_Exit(4);
        {
            // The inner scope closes the controllers before the child ends; _Exit would not run
            // their destructor.
            Controllers opened;
            if (opened.size() != 1) std::_Exit(5);
        }
        std::_Exit(0);
    });
    ASSERT_TRUE(WIFEXITED(result.status)) << result.out;
    EXPECT_EQ(WEXITSTATUS(result.status), 0) << result.out;
    std::string log = testing::read_file(testing::log_path(home));
    // Two joysticks are attached but exactly one line may be logged, so the ignored device leaves
    // no trace.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    // rfind with position 0 looks only at the very start of the log, which makes this a prefix
    // check.
    EXPECT_EQ(log.rfind("Detected game controller: ", 0), 0u) << log;
}

// Static destructors run after SDL has quit: the music and effects must be gone by then.
TEST(Teardown, TheMixerTakesTheMusicAndEffectsWithItBeforeShuttingDown) {
    auto result = testing::run_child(testing::fresh_dir("teardown"), [] {
        if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024) != 0) std::_Exit(2);
        {
            Mixer mixer;
            audio::enabled::play_music(audio::Track::OverworldDesert);
            audio::enabled::play_effect(audio::Effect::Thud);
            // Proves that the music really started; otherwise the checks after the scope would
            // pass without the mixer having stopped anything.
            if (!audio::enabled::currently_playing() || Mix_PlayingMusic() == 0) std::_Exit(3);
        }
        // The mixer is gone here but SDL is still running, so its state can be asked for. Channel
        // -1 counts all channels, which finds the effect wherever it was played.
        if (audio::enabled::currently_playing() || Mix_PlayingMusic() != 0 || Mix_Playing(-1) != 0) std::_Exit(4);
        SDL_Quit();
        std::_Exit(0);
    });
    // A crash during the teardown or in SDL_Quit would end the child by a signal and fail here,
    // before the exit code is looked at.
    ASSERT_TRUE(WIFEXITED(result.status)) << result.out;
    EXPECT_EQ(WEXITSTATUS(result.status), 0) << result.out;
}

}  // namespace
}  // namespace quillmoor::shell
