#pragma once
// Stand-ins for the board renderer and the interface, so the play controller runs
// without a window. The board is seen straight from above on an 800 × 600 window, one
// cell per 100 points, cell (0, 0) in the bottom-left corner. The buttons follow the
// interface's own rules for placement, hit tests and the press owner.
#include <SDL_events.h>

#include <cmath>
#include <optional>
#include <vector>

#include "game/board_view.hpp"
#include "game/widgets.hpp"
#include "ui/pointer_event.hpp"
#include "ui/widgets.hpp"

namespace quillmoor::game::testing {

using snake_rendering::Animation;

struct FakeBoard : BoardView {
    struct Drawn {
        Level level;
        Animation animation;
        std::size_t depth;
        Selection selected;
    };

    void render(const Level& level, const Animation& animation, std::size_t depth, bool,
                Selection selected) override {
        drawn.push_back({level, animation, depth, selected});
    }
    board_renderer::Fit whwh() override { return frame; }
    Vec2 screen_to_world(std::int32_t x, std::int32_t y) override {
        return {static_cast<int>(std::floor(x / 100.0)), static_cast<int>(std::floor((600 - y) / 100.0))};
    }

    // The window point at the centre of a cell.
    static std::array<std::int32_t, 2> centre(Vec2 cell) { return {cell.x * 100 + 50, 550 - cell.y * 100}; }

    board_renderer::Fit frame{10.0f, 6.0f, -1.0f, 0.0f, -0.5f};
    std::vector<Drawn> drawn;
};

struct FakeWidgets : Widgets {
    struct Placed {
        float fx, fy, size;
        ui::Icon icon;
        bool enabled;
        Color color;
        bool is_button;
    };

    ui::Action button(const SDL_Event* event, float fx, float fy, float size, ui::Icon icon, bool enabled,
                      Color color) override {
        if (event == nullptr) {
            placed.push_back({fx, fy, size, icon, enabled, color, true});
            return ui::Action::None;
        }
        return ui::icon_button_event(press, ui::pointer_event(*event), ui::place_icon(SIZE, fx, fy, size), icon,
                                     enabled);
    }
    void icon(const SDL_Event* event, float fx, float fy, float size, ui::Icon icon, bool enabled,
              Color color) override {
        if (event == nullptr) placed.push_back({fx, fy, size, icon, enabled, color, false});
    }
    float wscale() override { return ui::wscale(SIZE); }
    float hscale() override { return ui::hscale(SIZE); }
    ui::Pressed pressed() override { return press; }
    std::array<std::uint32_t, 2> window_size() override { return SIZE; }

    // What the interface sees of every event before a screen does.
    void process_event(const SDL_Event& event) {
        ui::PointerEvent e = ui::pointer_event(event);
        if (e.kind == ui::PointerEvent::Kind::LeftDown) mousedown = true;
        if (e.kind == ui::PointerEvent::Kind::LeftUp) mousedown = false;
    }
    // The end of a frame: settles the press owner.
    void finish() { press = ui::end_of_frame(press, mousedown); }

    const Placed* find(ui::Icon icon) const {
        for (const Placed& p : placed) {
            if (p.icon == icon) return &p;
        }
        return nullptr;
    }
    // The window point at the centre of a placed icon.
    std::array<std::int32_t, 2> centre(ui::Icon icon) const {
        const Placed* p = find(icon);
        ui::Square sq = ui::place_icon(SIZE, p->fx, p->fy, p->size);
        return {static_cast<std::int32_t>(sq.x + sq.size / 2), static_cast<std::int32_t>(sq.y + sq.size / 2)};
    }

    static constexpr ui::Size SIZE = {800, 600};
    std::vector<Placed> placed;
    ui::Pressed press;
    bool mousedown = false;
};

// Events as SDL delivers them.
inline SDL_Event key_event(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    return e;
}
inline SDL_Event mouse_button(std::array<std::int32_t, 2> at, bool down, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = at[0];
    e.button.y = at[1];
    return e;
}
inline SDL_Event mouse_motion(std::array<std::int32_t, 2> at, bool left_held = true) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = left_held ? SDL_BUTTON_LMASK : 0;
    e.motion.x = at[0];
    e.motion.y = at[1];
    return e;
}
inline SDL_Event controller_button(Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = button;
    return e;
}
inline SDL_Event stick(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

}  // namespace quillmoor::game::testing
