/*
 * Routes the settings menu: do_ui hands the current state to the function of its page, which
 * answers the next state or none to close. Drawing and event handling share this path and are told
 * apart by a null event. The stick latch belongs to the caller and is passed by reference, so what
 * one call latches the next one sees. The remaining functions are helpers the pages call back into
 * for page turns, ways out and the mute toggle.
 */
#include "settings/menu.hpp"

#include <SDL_events.h>

#include "audio/mute.hpp"
#include "settings/menu_input.hpp"
#include "settings/menu_pages.hpp"
#include "settings/settings_file.hpp"

namespace quillmoor::settings {

namespace {

// One page-turn control: its icon and place, and the key, button and push that turn.
struct PageTurn {
    ui::Icon icon;
    bool next;
    // Pointers to key map fields rather than key codes, so a remapped key works from the next
    // event on.
    std::int32_t Keymap::*key;
    std::int32_t Keymap::*key2;
    SDL_GameControllerButton dpad;
    AnalogDirection push;
};

constexpr PageTurn PREVIOUS = {ui::Icon::Undo, false, &Keymap::left, &Keymap::left2,
                               SDL_CONTROLLER_BUTTON_DPAD_LEFT, AnalogDirection::Left};
constexpr PageTurn NEXT = {ui::Icon::Next, true, &Keymap::right, &Keymap::right2, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                           AnalogDirection::Right};

// Tries the icon first, then keys, D-pad and stick. The icon comes before any return because the
// same call also draws it.
bool turn(const PageTurn& t, std::optional<AnalogDirection>& latch, MenuWidgets& widgets, const SDL_Event* event) {
    // Both icons end at 95 % of the window's height, the next one at 95 % of its width.
    float fx = t.next ? 0.95f - 0.1f * widgets.wscale() : 0.05f;
    // The icon has size 0.1, so its top is that much, scaled, above 0.95: with an hscale of 1 it
    // stands at 0.85.
    float fy = 0.95f - 0.1f * widgets.hscale();
    if (widgets.button(event, fx, fy, 0.1f, t.icon, true, WHITE) == ui::Action::Released) return true;
    const Keymap& keys = keymap();
    if (key_down(event, keys.*t.key, keys.*t.key2)) return true;
    if (controller_down(event, t.dpad)) return true;
    std::optional<AnalogDirection> push = stick_push(latch, event);
    // A sideways push meant for the other control is left unlatched. On a middle page prev_button
    // sees the event before next_button does, and latching a push to the right there would take it
    // away from next_button.
    if (push == t.push) {
        // Latched before answering, or the page just opened could turn again while the stick is
        // still held.
        latch = push;
        return true;
    }
    // An up or down push turns nothing but is latched all the same.
    if (push == AnalogDirection::Up || push == AnalogDirection::Down) latch = push;
    stick_release(latch, event);
    return false;
}

}  // namespace

std::optional<State> do_ui(MenuWidgets& widgets, std::optional<AnalogDirection>& latch, const State& state,
                           const SDL_Event* event) {
    // One overload per alternative of State; std::visit does not compile if a page added to the
    // variant has none here.
    struct Page {
        MenuWidgets& widgets;
        std::optional<AnalogDirection>& latch;
        const SDL_Event* event;

        std::optional<State> operator()(page::Normal p) { return main_page(widgets, latch, p, event); }
        std::optional<State> operator()(page::Deleting p) {
            return confirmation_page(widgets, latch, true, p.focus, event);
        }
        std::optional<State> operator()(page::Exiting p) {
            return confirmation_page(widgets, latch, false, p.focus, event);
        }
        // Exit and Reset have nothing to draw and are answered unchanged.
        std::optional<State> operator()(page::Exit p) { return p; }
        std::optional<State> operator()(page::Reset p) { return p; }
        std::optional<State> operator()(page::Keymap p) { return keymap_page(widgets, latch, p, event); }
        // Each number must match the same state in page_state, since credits_page answers
        // page_state(index) when nothing happens: a mismatch would switch pages on any event.
        std::optional<State> operator()(page::CreditsOstrel) { return credits_page(widgets, latch, 0, event); }
        std::optional<State> operator()(page::CreditsLevels) { return credits_page(widgets, latch, 1, event); }
        std::optional<State> operator()(page::CreditsTesters) { return credits_page(widgets, latch, 2, event); }
        std::optional<State> operator()(page::CreditsIcons) { return credits_page(widgets, latch, 3, event); }
        std::optional<State> operator()(page::CreditsFont) { return credits_page(widgets, latch, 4, event); }
        std::optional<State> operator()(page::CreditsMusic) { return credits_page(widgets, latch, 5, event); }
        std::optional<State> operator()(page::CreditsSounds) { return credits_page(widgets, latch, 6, event); }
    };
    return std::visit(Page{widgets, latch, event}, state);
}

std::optional<State> process_event(MenuWidgets& widgets, std::optional<AnalogDirection>& latch,
                                   const State& state, const SDL_Event& event) {
    // Caught ahead of the page, so a key map page waiting for a key cannot bind the back key,
    // which assignable_key_code would accept.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_AC_BACK) return std::nullopt;
    return do_ui(widgets, latch, state, &event);
}

void render_menu(MenuWidgets& widgets, std::optional<AnalogDirection>& latch, const State& state) {
    // The answer is dropped, as drawing never changes the page.
    do_ui(widgets, latch, state, nullptr);
}

void toggle_muted() {
    audio::set_muted(!audio::get_muted());
    save();
}

bool mouse_exit(MenuWidgets& widgets, const SDL_Event* event) {
    return widgets.button(event, 0.05f, 0.05f, 0.1f, ui::Icon::Exit, true, WHITE) == ui::Action::Released;
}

// The exit key is looked up on each call, so it follows the key map.
bool button_exit(const SDL_Event* event) {
    return controller_down(event, SDL_CONTROLLER_BUTTON_B) || controller_down(event, SDL_CONTROLLER_BUTTON_BACK) ||
           key_down(event, keymap().exit);
}

// credits_page skips this call on the first page, which also keeps the icon from being drawn
// there.
bool prev_button(std::optional<AnalogDirection>& latch, MenuWidgets& widgets, const SDL_Event* event) {
    return turn(PREVIOUS, latch, widgets, event);
}

// Reached only when prev_button has not turned the page, and left out on the last page along with
// its icon.
bool next_button(std::optional<AnalogDirection>& latch, MenuWidgets& widgets, const SDL_Event* event) {
    return turn(NEXT, latch, widgets, event);
}

}  // namespace quillmoor::settings
