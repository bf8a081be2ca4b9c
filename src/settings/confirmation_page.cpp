/*
 * Runs the yes-or-no page shared by resetting progress and quitting; `resetting` picks the texts
 * and the states answered. The widgets come first, for drawing and events alike, then controller,
 * stick and keyboard move the focus or answer. Left focuses "Nope" and right "Yep", while
 * accepting with no focus just keeps the page open.
 */
#include "settings/menu_input.hpp"
#include "settings/menu_pages.hpp"
#include "util/math.hpp"

namespace quillmoor::settings {

std::optional<State> confirmation_page(MenuWidgets& widgets, std::optional<AnalogDirection>& latch, bool resetting,
                                       std::optional<bool> focus, const SDL_Event* event) {
    auto same = [&](std::optional<bool> f) -> State {
        if (resetting) return page::Deleting{f};
        return page::Exiting{f};
    };
    auto yes = [&]() -> State {
        if (resetting) return page::Reset{};
        return page::Exit{};
    };
    auto back = [&]() -> State { return page::Normal{resetting ? TRASH_ITEM : QUIT_ITEM}; };

    if (event == nullptr) widgets.darken(0.95f, 0.95f);
    if (resetting) {
        widgets.text(event, 0.5f, 0.3f, 0.15f, false, "Reset all progress?");
    } else {
        widgets.text(event, 0.5f, 0.25f, 0.25f, false, "Exit?");
        widgets.text(event, 0.5f, 0.45f, 0.05f, false, "All progress has been automatically saved");
    }
    // A button is dimmed only when the other one has the focus, so without a focus both stay
    // white.
    bool nope_dimmed = focus == true;
    bool yep_dimmed = focus == false;
    if (widgets.text_button(event, 0.3f, 0.6f, 0.1f, nope_dimmed ? DIMMED : WHITE, "Nope", util::hash("Nope")) ==
        ui::Action::Released) {
        // A click on "Nope" is not the same as back(): it returns from the reset question to a
        // main page without focus, and from the exit question it closes the menu.
        if (resetting) return page::Normal{};
        return std::nullopt;
    }
    if (widgets.text_button(event, 0.7f, 0.6f, 0.1f, yep_dimmed ? DIMMED : WHITE, "Yep", util::hash("Yep")) ==
        ui::Action::Released) {
        return yes();
    }

    // A drawing pass ends here, with the widgets drawn and the page unchanged.
    if (event == nullptr) return same(focus);
    const Keymap& keys = keymap();
    auto answer = [&]() -> State {
        if (!focus) return same(focus);
        return *focus ? yes() : back();
    };
    if (controller_down(event, SDL_CONTROLLER_BUTTON_A)) return answer();
    if (controller_down(event, SDL_CONTROLLER_BUTTON_B) || controller_down(event, SDL_CONTROLLER_BUTTON_BACK)) {
        return back();
    }
    if (controller_down(event, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) return same(false);
    if (controller_down(event, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) return same(true);
    if (std::optional<AnalogDirection> push = stick_push(latch, event)) {
        // The push is latched whatever its direction, so up and down are taken too, though they
        // leave the focus alone.
        latch = push;
        if (*push == AnalogDirection::Left) return same(false);
        if (*push == AnalogDirection::Right) return same(true);
        return same(focus);
    }
    stick_release(latch, event);
    if (key_down(event, keys.exit)) return back();
    if (key_down(event, keys.left, keys.left2)) return same(false);
    if (key_down(event, keys.right, keys.right2)) return same(true);
    if (key_down(event, keys.enter)) return answer();
    return same(focus);
}

}  // namespace quillmoor::settings
