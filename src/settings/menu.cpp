#include "settings/menu.hpp"

#include <SDL_events.h>

#include "audio/mute.hpp"
#include "settings/settings_file.hpp"

namespace quillmoor::settings {

namespace {
// The windowing library's "AC Back" key, the Android back key.
constexpr SDL_Keycode AC_BACK = 0x4000010E;
}  // namespace

std::optional<State> do_ui(MenuWidgets&, std::optional<AnalogDirection>&, const State& state, const SDL_Event*) {
    return state;
}

std::optional<State> process_event(MenuWidgets& widgets, std::optional<AnalogDirection>& latch,
                                   const State& state, const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == AC_BACK) return std::nullopt;
    return do_ui(widgets, latch, state, &event);
}

void render_menu(MenuWidgets& widgets, std::optional<AnalogDirection>& latch, const State& state) {
    do_ui(widgets, latch, state, nullptr);
}

void toggle_muted() {
    audio::set_muted(!audio::get_muted());
    save();
}

bool mouse_exit(MenuWidgets& widgets, const SDL_Event* event) {
    return widgets.button(event, 0.05f, 0.05f, 0.1f, ui::Icon::Exit, true, {1.0f, 1.0f, 1.0f}) ==
           ui::Action::Released;
}

bool button_exit(const SDL_Event* event) {
    if (event == nullptr) return false;
    if (event->type == SDL_CONTROLLERBUTTONDOWN) {
        return event->cbutton.button == SDL_CONTROLLER_BUTTON_B || event->cbutton.button == SDL_CONTROLLER_BUTTON_BACK;
    }
    return event->type == SDL_KEYDOWN && event->key.keysym.sym == keymap().exit;
}

bool prev_button(std::optional<AnalogDirection>&, MenuWidgets&, const SDL_Event*) { return false; }

bool next_button(std::optional<AnalogDirection>&, MenuWidgets&, const SDL_Event*) { return false; }

}  // namespace quillmoor::settings
