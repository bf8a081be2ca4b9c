#include <algorithm>

#include "audio/mute.hpp"
#include "main/version.hpp"
#include "settings/menu_input.hpp"
#include "settings/menu_pages.hpp"

namespace quillmoor::settings {

namespace {

constexpr float ITEM_Y[MAIN_ITEM_COUNT] = {0.09f, 0.25f, 0.37f, 0.56f, 0.74f};

ui::Icon item_icon(std::uint8_t item) {
    switch (item) {
        case SOUND_ITEM: return audio::get_muted() ? ui::Icon::SoundOff : ui::Icon::Sound;
        case KEYS_ITEM: return ui::Icon::Keyboard;
        case TRASH_ITEM: return ui::Icon::Trashcan;
        case CREDITS_ITEM: return ui::Icon::Credits;
        default: return ui::Icon::Quit;
    }
}

// Enter or A on the focused item. The sound toggle keeps the page and its focus; the
// confirmations open with "Yep" focused, so a second press carries on.
State activate(std::uint8_t item) {
    switch (item) {
        case SOUND_ITEM: toggle_muted(); return page::Normal{item};
        case KEYS_ITEM: return page::Keymap{};
        case TRASH_ITEM: return page::Deleting{true};
        case CREDITS_ITEM: return page::CreditsOstrel{};
        default: return page::Exiting{true};
    }
}

// The back icon stands just inside the band's left edge. In a window about square or
// narrower the band leaves no room for it beside the sound icon, so it keeps to the left
// of that icon instead of covering it.
float back_icon_x(float wscale) {
    constexpr float ITEM_SIZE = 0.15f;
    constexpr float BACK_SIZE = 0.1f;
    return std::min(0.35f + 0.02f * wscale, 0.5f - (ITEM_SIZE / 2 + BACK_SIZE) * wscale);
}

// A click opens the confirmations without focus.
State clicked(std::uint8_t item) {
    switch (item) {
        case KEYS_ITEM: return page::Keymap{};
        case TRASH_ITEM: return page::Deleting{};
        case CREDITS_ITEM: return page::CreditsOstrel{};
        default: return page::Exiting{};
    }
}

}  // namespace

std::optional<State> main_page(MenuWidgets& widgets, std::optional<AnalogDirection>& latch, page::Normal page,
                               const SDL_Event* event) {
    if (event == nullptr) widgets.darken(0.3f, 0.85f);
    for (std::uint8_t item = 0; item < MAIN_ITEM_COUNT; ++item) {
        bool lit = !page.focus || *page.focus == item;
        if (widgets.button(event, 0.5f, ITEM_Y[item], 0.15f, item_icon(item), true, lit ? WHITE : DIMMED) !=
            ui::Action::Released) {
            continue;
        }
        // The sound toggle leaves the page as it is, so the rest of it still sees the event.
        if (item == SOUND_ITEM) {
            toggle_muted();
        } else {
            return clicked(item);
        }
    }
    if (widgets.button(event, back_icon_x(widgets.wscale()), 0.1f, 0.1f, ui::Icon::Exit, true, {0.8f, 0.8f, 0.8f}) ==
        ui::Action::Released) {
        return std::nullopt;
    }
    widgets.text(event, 0.5f, 0.895f, 0.03f, false, shell::version());

    if (event == nullptr) return page;
    const Keymap& keys = keymap();
    if (controller_down(event, SDL_CONTROLLER_BUTTON_A)) {
        if (page.focus) return activate(*page.focus);
        return page;
    }
    if (controller_down(event, SDL_CONTROLLER_BUTTON_B) || controller_down(event, SDL_CONTROLLER_BUTTON_BACK)) {
        return std::nullopt;
    }
    if (controller_down(event, SDL_CONTROLLER_BUTTON_DPAD_UP)) return page::Normal{focus_up(page.focus)};
    if (controller_down(event, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) return page::Normal{focus_down(page.focus)};
    // Left and right have no meaning here; a push to the right is latched all the same,
    // so a credits page opened while the stick is held does not turn at once.
    if (std::optional<AnalogDirection> push = stick_push(latch, event)) {
        switch (*push) {
            case AnalogDirection::Down: latch = push; return page::Normal{focus_down(page.focus)};
            case AnalogDirection::Up: latch = push; return page::Normal{focus_up(page.focus)};
            case AnalogDirection::Right: latch = push; return page;
            case AnalogDirection::Left: return page;
        }
    }
    stick_release(latch, event);
    if (key_down(event, keys.exit)) return std::nullopt;
    if (key_down(event, keys.down, keys.down2)) return page::Normal{focus_down(page.focus)};
    if (key_down(event, keys.up, keys.up2)) return page::Normal{focus_up(page.focus)};
    if (key_down(event, keys.enter) && page.focus) return activate(*page.focus);
    return page;
}

}  // namespace quillmoor::settings
