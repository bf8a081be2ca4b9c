#pragma once
// A play controller on fake screens, fed events and frames the way the main loop does:
// the interface sees each event first and settles its press owner after each frame.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "audio/effect_listener.hpp"
#include "board_fixture.hpp"
#include "fake_screen.hpp"
#include "game/game.hpp"
#include "input/method.hpp"
#include "settings/keymap.hpp"

namespace quillmoor::game::testing {

class PlayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        audio::set_effect_listener([this](audio::Effect e) { heard.push_back(e); });
        input::set_most_recent(input::Method::Keyboard);
        settings::keymap() = settings::DEFAULT_KEYMAP;
    }
    void TearDown() override {
        audio::set_effect_listener({});
        input::set_most_recent(input::Method::Mouse);
        settings::keymap() = settings::DEFAULT_KEYMAP;
    }

    Game make(Level level) { return Game(std::move(level), board_view, widgets); }

    std::optional<bool> send(Game& g, const SDL_Event& event) {
        widgets.process_event(event);
        return g.process_event(event);
    }
    std::optional<bool> tap_key(Game& g, SDL_Keycode key) {
        std::optional<bool> answer = send(g, key_event(key, true));
        send(g, key_event(key, false));
        return answer;
    }
    // One frame; its buttons stay placed, to look at or to aim at.
    bool frame(Game& g) {
        widgets.placed.clear();
        bool done = g.render();
        widgets.finish();
        return done;
    }

    std::vector<audio::Effect> take() { return std::exchange(heard, {}); }

    FakeBoard board_view;
    FakeWidgets widgets;
    std::vector<audio::Effect> heard;
};

inline bool is_slither(audio::Effect e) {
    return e == audio::Effect::Slither0 || e == audio::Effect::Slither1 || e == audio::Effect::Slither2;
}

}  // namespace quillmoor::game::testing
