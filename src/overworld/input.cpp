// Events on the overworld: routed to the settings menu or the board being played, or
// handled on the map (the tables of map_input.hpp, the mouse, the wheel and pinches);
// held map actions; entering and leaving boards; the title sequence.
#include <SDL_events.h>

#include "audio/enabled.hpp"
#include "overworld/camera.hpp"
#include "overworld/map_input.hpp"
#include "overworld/overworld.hpp"
#include "overworld/progress.hpp"
#include "overworld/timing.hpp"
#include "util/math.hpp"

namespace quillmoor::overworld {

namespace {

// The title sequence starts from far out; the camera limits then bring it to the farthest zoom.
constexpr float INTRO_ZOOM = 0.01f;

}  // namespace

bool Overworld::process_event(const SDL_Event& event, MousePosition mouse) {
    if (auto* menu = std::get_if<mode::SettingsMenu>(&submode)) {
        settings::State state = menu->state;
        std::optional<settings::State> next = settings::process_event(menu_widgets, settings_analog, state, event);
        if (!next) {
            submode = mode::None{};
        } else if (std::holds_alternative<settings::page::Exit>(*next)) {
            submode = mode::None{};
            return false;
        } else if (std::holds_alternative<settings::page::Reset>(*next)) {
            reset_progress();
            save_progress();
            pan = levels[selected].loc.as_vec3();
            target_pan = pan;
            submode = mode::None{};
            show_intro();
        } else {
            menu->state = *next;
        }
        return true;
    }
    if (auto* playing = std::get_if<mode::Playing>(&submode)) {
        // The answer says whether the board was won, also when the win is still playing out.
        if (std::optional<bool> won = playing->game.process_event(event)) handle_exit_playing(*won);
        return true;
    }
    if (!std::holds_alternative<anim::None>(animation)) return true;

    ui::Pressed before = ui.pressed();
    // A release on the button leaves the press record as it was, but it is the button's
    // all the same. Whatever the button takes also ends a click begun on the map before,
    // so that its release, on the button or beside it, cannot enter the selected board.
    if (do_ui(&event) != ui::Action::None || !(ui.pressed() == before)) {
        mouse_state = gesture::None{};
        return true;
    }

    for (MapCommand command : map_commands(event, settings::keymap(), holding.has_value())) {
        switch (command.kind) {
            case MapCommand::Kind::OpenMenu: open_menu(0); break;
            case MapCommand::Kind::Enter: start_start_playing(); break;
            case MapCommand::Kind::Begin: begin(command.action); break;
            case MapCommand::Kind::End: end(command.action); break;
        }
    }

    auto pan_with = [this](float wx, float wy, std::int32_t x, std::int32_t y) {
        Camera c = keep_under(resolution, {pan, target_pan, zoom}, {wx, wy}, x, y);
        pan = c.pan;
        target_pan = c.target_pan;
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                glm::vec2 w = screen_to_world(event.button.x, event.button.y);
                mouse_state = gesture::Pressed{event.button.x, event.button.y, w.x, w.y};
            }
            break;
        case SDL_MOUSEMOTION: {
            if ((event.motion.state & SDL_BUTTON_LMASK) == 0) break;
            std::int32_t x = event.motion.x;
            std::int32_t y = event.motion.y;
            if (const auto* pressed = std::get_if<gesture::Pressed>(&mouse_state)) {
                if (beyond_dead_zone(pressed->x, pressed->y, x, y)) {
                    mouse_state = gesture::Panning{pressed->wx, pressed->wy};
                } else {
                    pan_with(pressed->wx, pressed->wy, x, y);
                }
            } else if (const auto* panning = std::get_if<gesture::Panning>(&mouse_state)) {
                pan_with(panning->wx, panning->wy, x, y);
            }
            break;
        }
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            if (const auto* pressed = std::get_if<gesture::Pressed>(&mouse_state)) {
                // A click counts where the button went down.
                Vec2 cell = screen_to_world_vec2(pressed->x, pressed->y);
                if (cell == levels[selected].loc) {
                    start_start_playing();
                } else if (std::optional<std::size_t> point = selectable_at(levels, cell)) {
                    change_selected(*point);
                }
            } else if (std::holds_alternative<gesture::Multi>(mouse_state)) {
                mouse_state = gesture::None{};
            }
            break;
        case SDL_MOUSEWHEEL: change_zoom(wheel_zoom_factor(event.wheel.y), mouse[0], mouse[1]); break;
        case SDL_MULTIGESTURE: {
            if (const auto* pressed = std::get_if<gesture::Pressed>(&mouse_state)) {
                mouse_state = gesture::Multi{pressed->wx, pressed->wy};
            } else if (const auto* panning = std::get_if<gesture::Panning>(&mouse_state)) {
                mouse_state = gesture::Multi{panning->wx, panning->wy};
            }
            if (std::optional<float> factor = pinch_zoom_factor(event.mgesture.dDist)) {
                auto cx = util::saturate_cast<std::int32_t>(event.mgesture.x * static_cast<float>(resolution[0]));
                auto cy = util::saturate_cast<std::int32_t>(event.mgesture.y * static_cast<float>(resolution[1]));
                change_zoom(*factor, cx, cy);
            }
            break;
        }
        default: break;
    }
    return true;
}

std::optional<Action> Overworld::current_holding() const {
    if (!holding) return std::nullopt;
    return holding->second;
}

void Overworld::begin(Action action) {
    if (begin_holding(holding, action)) perform(action);
}

void Overworld::end(Action action) { end_holding(holding, action); }

void Overworld::change_zoom(float d, std::int32_t mx, std::int32_t my) {
    glm::vec2 grabbed = screen_to_world(mx, my);
    change_zoom_centered(d);
    // Clamped again by the next frame's camera limits.
    Camera c = keep_under(resolution, {pan, target_pan, zoom}, {grabbed.x, grabbed.y}, mx, my);
    pan = c.pan;
    target_pan = c.target_pan;
}

void Overworld::start_start_playing() {
    animation = anim::Enter{1.0f};
    audio::enabled::set_music_volume(audio::enabled::MUSIC_DIMMED);
    // Released keys and buttons reach the board, not the map: nothing may stay held here.
    holding.reset();
    mouse_state = gesture::None{};
}

void Overworld::handle_exit_playing(bool won) {
    submode = mode::None{};
    audio::enabled::set_music_volume(audio::enabled::FULL_VOLUME);
    animation = anim::Exit{-1.0f, won};
    holding.reset();
    mouse_state = gesture::None{};
}

void Overworld::show_intro() {
    zoom = INTRO_ZOOM;
    fix_camera();
    draw_name(0.0f);
    animation = anim::Intro{0.0f};
}

void Overworld::open_menu(std::optional<std::uint8_t> focus) {
    submode = mode::SettingsMenu{settings::page::Normal{focus}};
    holding.reset();
    mouse_state = gesture::None{};
}

}  // namespace quillmoor::overworld
