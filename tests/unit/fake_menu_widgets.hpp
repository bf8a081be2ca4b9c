#pragma once
// A stand-in for the interface under the settings menu, on an 800 × 600 window unless a
// test resizes it. Icon and
// text buttons follow the interface's own rules for placement, hit tests and the press
// owner; a text button's label is taken to be half its height wide per character.
#include <SDL_events.h>

#include <optional>
#include <string>
#include <vector>

#include "settings/menu.hpp"
#include "ui/pointer_event.hpp"
#include "ui/widgets.hpp"

namespace quillmoor::settings::testing {

struct FakeMenuWidgets : MenuWidgets {
    enum class Kind { Button, TextButton, Text };
    struct Drawn {
        Kind kind;
        float x, y, size;
        ui::Icon icon;   // buttons only
        Color color;     // buttons and text buttons
        std::string text;
        bool left_justify;
    };

    ui::Action button(const SDL_Event* event, float fx, float fy, float size, ui::Icon icon, bool enabled,
                      Color color) override {
        if (event == nullptr) {
            drawn.push_back({Kind::Button, fx, fy, size, icon, color, "", false});
            return ui::Action::None;
        }
        return ui::icon_button_event(press, ui::pointer_event(*event), ui::place_icon(window, fx, fy, size), icon,
                                     enabled);
    }
    ui::Action text_button(const SDL_Event* event, float x, float y, float size, Color color,
                           std::string_view text, std::uint64_t id) override {
        if (event == nullptr) {
            drawn.push_back({Kind::TextButton, x, y, size, ui::Icon::Undo, color, std::string(text), false});
            return ui::Action::None;
        }
        return ui::text_button_event(press, ui::pointer_event(*event), box(x, y, size, text), id);
    }
    void text(const SDL_Event* event, float x, float y, float size, bool left_justify,
              std::string_view text) override {
        if (event == nullptr) drawn.push_back({Kind::Text, x, y, size, ui::Icon::Undo, {}, std::string(text), left_justify});
    }
    void darken(float w, float h) override { darkened.push_back({w, h}); }
    float wscale() override { return ui::wscale(window); }
    float hscale() override { return ui::hscale(window); }
    ui::Pressed pressed() override { return press; }
    ui::Size window_size() override { return window; }

    ui::HitBox box(float x, float y, float size, std::string_view text) const {
        ui::TextAnchor a = ui::place_text(window, x, y, size);
        return ui::text_hit_box(a, static_cast<std::int32_t>(text.size() * a.size / 2));
    }

    // One frame's drawing of `state`, forgetting the frame before.
    void render(std::optional<AnalogDirection>& latch, const State& state) {
        drawn.clear();
        darkened.clear();
        render_menu(*this, latch, state);
    }

    // What the interface sees of every event before a screen does, then the menu's answer.
    std::optional<State> send(std::optional<AnalogDirection>& latch, const State& state, const SDL_Event& event) {
        ui::PointerEvent e = ui::pointer_event(event);
        if (e.kind == ui::PointerEvent::Kind::LeftDown) mousedown = true;
        if (e.kind == ui::PointerEvent::Kind::LeftUp) mousedown = false;
        std::size_t darkened_before = darkened.size();
        std::optional<State> next = process_event(*this, latch, state, event);
        // Darkening draws at once, so it belongs to rendering only.
        EXPECT_EQ(darkened.size(), darkened_before);
        return next;
    }
    // The end of a frame: settles the press owner.
    void finish() { press = ui::end_of_frame(press, mousedown); }

    const Drawn* find(Kind kind, std::string_view text) const {
        for (const Drawn& d : drawn) {
            if (d.kind == kind && d.text == text) return &d;
        }
        return nullptr;
    }
    const Drawn* find(ui::Icon icon) const {
        for (const Drawn& d : drawn) {
            if (d.kind == Kind::Button && d.icon == icon) return &d;
        }
        return nullptr;
    }
    std::vector<const Drawn*> all(Kind kind) const {
        std::vector<const Drawn*> out;
        for (const Drawn& d : drawn) {
            if (d.kind == kind) out.push_back(&d);
        }
        return out;
    }

    // The window point at the centre of a drawn icon or text button.
    std::array<std::int32_t, 2> centre(const Drawn& d) const {
        if (d.kind == Kind::Button) {
            ui::Square sq = ui::place_icon(window, d.x, d.y, d.size);
            return {static_cast<std::int32_t>(sq.x + sq.size / 2), static_cast<std::int32_t>(sq.y + sq.size / 2)};
        }
        ui::HitBox b = box(d.x, d.y, d.size, d.text);
        return {static_cast<std::int32_t>(b.left + b.width / 2), static_cast<std::int32_t>(b.top + b.height / 2)};
    }

    ui::Size window = {800, 600};
    std::vector<Drawn> drawn;
    std::vector<std::array<float, 2>> darkened;
    ui::Pressed press;
    bool mousedown = false;
};

}  // namespace quillmoor::settings::testing
