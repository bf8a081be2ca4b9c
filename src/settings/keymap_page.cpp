#include <SDL_keyboard.h>

#include <algorithm>
#include <string>

#include "settings/menu_input.hpp"
#include "settings/menu_pages.hpp"
#include "settings/settings_file.hpp"
#include "util/math.hpp"

namespace quillmoor::settings {

namespace {


constexpr float LINE_HEIGHT = 0.08f;
constexpr float NAME_COLUMN = 0.3f;
constexpr float LEFT_COLUMN = 0.6f;
constexpr float RIGHT_COLUMN = 0.7f;

struct Row {
    std::string_view label;
    KeyAction primary;
    std::optional<KeyAction> secondary;
};

constexpr Row ROWS[] = {
    {"Up ", KeyAction::Up, KeyAction::Up2},
    {"Down ", KeyAction::Down, KeyAction::Down2},
    {"Left ", KeyAction::Left, KeyAction::Left2},
    {"Right ", KeyAction::Right, KeyAction::Right2},
    {"Undo ", KeyAction::Undo, std::nullopt},
    {"Reset", KeyAction::Reset, std::nullopt},
    {"Next", KeyAction::CycleForward, KeyAction::CycleForward2},
    {"Previous", KeyAction::CycleBackward, std::nullopt},
    {"Enter ", KeyAction::Enter, std::nullopt},
    {"Exit", KeyAction::Exit, std::nullopt},
};

// What a key button shows. A key SDL has no name for still gets a label, or its button
// could not be clicked to bind it again.
std::string key_label(std::int32_t code, bool waiting) {
    if (waiting) return "...";
    std::string name = SDL_GetKeyName(code);
    if (name.empty()) name = "Key " + std::to_string(code);
    return name;
}

// Each key button is told apart by its action, not by its label: two actions may be
// bound to one key and show the same name.
std::uint64_t button_id(KeyAction action) {
    return util::hash("keymap." + std::string(KEYMAP_FIELDS[static_cast<std::size_t>(action)].name));
}

// The columns stand at fractions of the width but the text is sized by the height: in a
// window narrower than a 5:4 screen the text shrinks with the width, or the columns run
// together.
float key_text_size(ui::Size window) {
    constexpr float SIZE = 0.08f;
    constexpr float NARROWEST_FULL_SIZE = 1.25f;
    auto [w, h] = window;
    if (h == 0) return SIZE;
    float aspect = static_cast<float>(w) / static_cast<float>(h);
    return SIZE * std::min(1.0f, aspect / NARROWEST_FULL_SIZE);
}

}  // namespace

std::optional<State> keymap_page(MenuWidgets& widgets, std::optional<AnalogDirection>& latch, page::Keymap page,
                                 const SDL_Event* event) {
    if (page.waiting && event != nullptr) {
        // Any key the settings file reads back is taken, the exit key included.
        if (event->type == SDL_KEYDOWN && assignable_key_code(event->key.keysym.sym)) {
            key_for(keymap(), *page.waiting) = event->key.keysym.sym;
            save();
            return page::Keymap{};
        }
        // A click drops the wait and then acts on the page as usual.
        if (event->type == SDL_MOUSEBUTTONDOWN && event->button.button == SDL_BUTTON_LEFT) {
            return keymap_page(widgets, latch, page::Keymap{}, event);
        }
    }
    if (event == nullptr) widgets.darken(0.8f, 0.95f);
    if (widgets.button(event, 0.125f, 0.05f, 0.1f, ui::Icon::Exit, true, WHITE) == ui::Action::Released) {
        return page::Normal{};
    }
    if (button_exit(event)) return page::Normal{KEYS_ITEM};

    const float text_size = key_text_size(widgets.window_size());
    Keymap& keys = keymap();
    for (std::size_t k = 0; k < std::size(ROWS); ++k) {
        const Row& row = ROWS[k];
        float y = 0.04f + LINE_HEIGHT * static_cast<float>(k);
        widgets.text(event, NAME_COLUMN, y, text_size, true, row.label);
        auto key_button = [&](KeyAction action, float x) {
            std::string label = key_label(key_for(keys, action), page.waiting == action);
            return widgets.text_button(event, x, y, text_size, WHITE, label, button_id(action)) == ui::Action::Released;
        };
        if (key_button(row.primary, LEFT_COLUMN)) return page::Keymap{row.primary};
        if (row.secondary && key_button(*row.secondary, RIGHT_COLUMN)) return page::Keymap{row.secondary};
    }
    if (widgets.text_button(event, 0.65f, 0.9f, text_size, WHITE, "Reset to defaults",
                            util::hash("Reset to defaults")) == ui::Action::Released) {
        keys = DEFAULT_KEYMAP;
        save();
    }
    return page;
}

}  // namespace quillmoor::settings
