/*
 * Shows one credits page and steps along the chain by index. The ways out are tested first, then
 * the page turns, and the lines are reached only when none of these has answered another state.
 */
#include "settings/credits.hpp"
#include "settings/menu_input.hpp"
#include "settings/menu_pages.hpp"

namespace quillmoor::settings {

namespace {

// The reverse of the visitor in menu.cpp, from index to state; anything above 5 gives the last
// page.
State page_state(std::size_t index) {
    switch (index) {
        case 0: return page::CreditsOstrel{};
        case 1: return page::CreditsLevels{};
        case 2: return page::CreditsTesters{};
        case 3: return page::CreditsIcons{};
        case 4: return page::CreditsFont{};
        case 5: return page::CreditsMusic{};
        default: return page::CreditsSounds{};
    }
}
}  // namespace

std::optional<State> credits_page(MenuWidgets& widgets, std::optional<AnalogDirection>& latch, std::size_t index,
                                  const SDL_Event* event) {
    if (event == nullptr) widgets.darken(0.95f, 0.95f);
    // The clicked icon leads to a main page without focus, a key or controller exit to one focused
    // on the credits item.
    if (mouse_exit(widgets, event)) return page::Normal{};
    if (button_exit(event)) return page::Normal{CREDITS_ITEM};
    // The chain does not wrap: the first page has no way back, the last none onward.
    if (index > 0 && prev_button(latch, widgets, event)) return page_state(index - 1);
    if (index + 1 < CREDITS_PAGE_COUNT && next_button(latch, widgets, event)) return page_state(index + 1);
    for (const CreditLine& line : credits_page(index)) widgets.text(event, 0.5f, line.y, line.size, false, line.text);
    return page_state(index);
}

}  // namespace quillmoor::settings
