#pragma once
// The frame loop between start-up and teardown. Each pass takes every pending event,
// handles the few that concern the whole application (event_route.hpp) and hands the rest,
// with the mouse position sampled at the start of the pass, to the screen (the overworld);
// then it clears, lets the screen draw, flushes the interface, swaps and paces
// (frame_pacing.hpp). Nothing else in the game reads the clock: animations advance per
// rendered frame.
#include <SDL.h>

#include <array>
#include <cstdint>

#include "graphics/state.hpp"
#include "ui/ui.hpp"

namespace quillmoor::shell {

struct LoopState {
    bool running = true;
    bool paused = false;     // while the window is minimised: no drawing, no animation
    std::uint32_t prev = 0;  // ticks at the end of the previous pass; 0 before the first
};

// The mouse pointer (x, y) in window points, as sampled once per pass.
using MousePosition = std::array<std::int32_t, 2>;

// What the loop draws into and keeps current. The size cells are the shell's.
struct Frame {
    SDL_Window* window;
    ui::UI& ui;
    graphics::Resolution& resolution;
    graphics::Resolution& drawable_resolution;
};

// The window's size in points, and its drawable's size in pixels.
graphics::Resolution window_size(SDL_Window* window);
graphics::Resolution drawable_size(SDL_Window* window);

MousePosition sample_mouse();

// The shell's own share of one event (quit, key repeats, resize, minimise, restore, and
// the most recent input method); whether the event goes on to the screen.
bool handle_event(const SDL_Event& event, const Frame& frame, LoopState& state);

// Clears colour and depth to black and 1.
void clear_frame();
// Reports a missed frame target at Debug, then swaps.
void show_frame(SDL_Window* window, std::uint32_t prev);
// Sleeps out the rest of the minimum frame time and starts the next frame's clock.
void pace(LoopState& state);

// One pass of the loop. `Screen` has `bool process_event(SDL_Event, MousePosition)`,
// whose false answer ends the game, and `void render()`.
template <typename Screen>
void run_pass(const Frame& frame, Screen& screen, LoopState& state) {
    MousePosition mouse = sample_mouse();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        frame.ui.process_event(event);
        if (!handle_event(event, frame, state)) continue;
        // Asked even after a quit earlier in this pass: the events behind it still count.
        bool goes_on = screen.process_event(event, mouse);
        state.running = state.running && goes_on;
    }
    clear_frame();
    if (state.running && !state.paused) {
        screen.render();
        frame.ui.finish();
        show_frame(frame.window, state.prev);
    }
    pace(state);
}

template <typename Screen>
void run_main_loop(const Frame& frame, Screen& screen, LoopState& state) {
    while (state.running) run_pass(frame, screen, state);
}

}  // namespace quillmoor::shell
