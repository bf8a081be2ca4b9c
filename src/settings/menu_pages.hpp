#pragma once
// The menu's pages, each drawing itself and answering one event (or none while
// rendering) with the page to show next. `do_ui` picks the page by the state.
#include <optional>

#include "settings/menu.hpp"

namespace quillmoor::settings {

std::optional<State> main_page(MenuWidgets& widgets, std::optional<AnalogDirection>& latch, page::Normal page,
                               const SDL_Event* event);

// The reset and exit confirmations: `resetting` tells which.
std::optional<State> confirmation_page(MenuWidgets& widgets, std::optional<AnalogDirection>& latch, bool resetting,
                                       std::optional<bool> focus, const SDL_Event* event);

std::optional<State> keymap_page(MenuWidgets& widgets, std::optional<AnalogDirection>& latch, page::Keymap page,
                                 const SDL_Event* event);

// Credits page `index`, 0 to 6 in chain order.
std::optional<State> credits_page(MenuWidgets& widgets, std::optional<AnalogDirection>& latch, std::size_t index,
                                  const SDL_Event* event);

}  // namespace quillmoor::settings
