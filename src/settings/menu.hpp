#pragma once
// The settings menu: an immediate-mode overlay on the overworld map that mutes sound,
// remaps the keys, resets all progress after a confirmation, shows the credits pages and
// quits after a confirmation. It keeps no state of its own: the page being shown lives in
// the overworld's submode, and the only other value, the left stick's latch, is handed in.
//
//   page            payload                         shows
//   Normal          focused item 0..4, if any       the main page with five icons
//   Deleting        focused answer (true = "Yep")   "Reset all progress?"
//   Exiting         focused answer (true = "Yep")   "Exit?"
//   Exit            -                               result only: quit the game
//   Reset           -                               result only: reset all progress
//   Keymap          the action awaiting a key       the key map page
//   Credits*        -                               the seven credits pages, in chain order
//
// The widgets it draws with are in menu_widgets.hpp; the game's interface behind them in
// interface_menu_widgets.hpp.
//
// Contents: key actions · stick latch · pages · menu calls · helpers
#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>

#include "settings/keymap.hpp"
#include "settings/menu_widgets.hpp"

union SDL_Event;

namespace quillmoor::settings {

// One value per key map field, in field order: `Down2` is `down2`.
enum class KeyAction : std::uint8_t {
    Up,
    Up2,
    Down,
    Down2,
    Left,
    Left2,
    Right,
    Right2,
    Undo,
    Reset,
    CycleForward,
    CycleForward2,
    CycleBackward,
    Enter,
    Exit,
};
inline constexpr std::size_t KEY_ACTION_COUNT = 15;
static_assert(KEY_ACTION_COUNT == KEYMAP_FIELDS.size());

// The key map field an action sets.
inline std::int32_t& key_for(Keymap& map, KeyAction action) {
    return map.*KEYMAP_FIELDS[static_cast<std::size_t>(action)].code;
}

// The direction the left stick was last pushed in, held until it comes back to the centre.
enum class AnalogDirection : std::uint8_t { Up, Down, Left, Right };

// The main page's items, top to bottom: the focus of `page::Normal`, which is also where
// each page's way back puts it.
enum MainItem : std::uint8_t { SOUND_ITEM, KEYS_ITEM, TRASH_ITEM, CREDITS_ITEM, QUIT_ITEM, MAIN_ITEM_COUNT };

namespace page {
struct Normal {
    std::optional<std::uint8_t> focus;  // a MainItem
    friend bool operator==(const Normal&, const Normal&) = default;
};
struct Deleting {
    std::optional<bool> focus;  // false for "Nope", true for "Yep"
    friend bool operator==(const Deleting&, const Deleting&) = default;
};
struct Exiting {
    std::optional<bool> focus;  // false for "Nope", true for "Yep"
    friend bool operator==(const Exiting&, const Exiting&) = default;
};
struct Exit {
    friend bool operator==(const Exit&, const Exit&) = default;
};
struct Reset {
    friend bool operator==(const Reset&, const Reset&) = default;
};
struct Keymap {
    std::optional<KeyAction> waiting;  // the action whose next key press is taken
    friend bool operator==(const Keymap&, const Keymap&) = default;
};
struct CreditsOstrel {
    friend bool operator==(const CreditsOstrel&, const CreditsOstrel&) = default;
};
struct CreditsLevels {
    friend bool operator==(const CreditsLevels&, const CreditsLevels&) = default;
};
struct CreditsTesters {
    friend bool operator==(const CreditsTesters&, const CreditsTesters&) = default;
};
struct CreditsIcons {
    friend bool operator==(const CreditsIcons&, const CreditsIcons&) = default;
};
struct CreditsFont {
    friend bool operator==(const CreditsFont&, const CreditsFont&) = default;
};
struct CreditsMusic {
    friend bool operator==(const CreditsMusic&, const CreditsMusic&) = default;
};
struct CreditsSounds {
    friend bool operator==(const CreditsSounds&, const CreditsSounds&) = default;
};
}  // namespace page

// `Exit` and `Reset` are only ever answered: the overworld acts on them at once and
// never hands them back.
using State = std::variant<page::Normal, page::Deleting, page::Exiting, page::Exit, page::Reset, page::Keymap,
                           page::CreditsOstrel, page::CreditsLevels, page::CreditsTesters, page::CreditsIcons,
                           page::CreditsFont, page::CreditsMusic, page::CreditsSounds>;

// Draws `state` and, given an event, answers the page to show next; none closes the menu.
// Without an event nothing but drawing happens and the answer is `state`.
std::optional<State> do_ui(MenuWidgets& widgets, std::optional<AnalogDirection>& latch, const State& state,
                           const SDL_Event* event);

// One input event: the Android back key closes the menu from any page; everything else
// goes to `do_ui`.
std::optional<State> process_event(MenuWidgets& widgets, std::optional<AnalogDirection>& latch,
                                   const State& state, const SDL_Event& event);

// The frame's drawing: `do_ui` without an event.
void render_menu(MenuWidgets& widgets, std::optional<AnalogDirection>& latch, const State& state);

// Flips the mute flag and writes the settings file.
void toggle_muted();

// Whether the page's back icon in the top-left corner was released.
bool mouse_exit(MenuWidgets& widgets, const SDL_Event* event);

// Whether the event is a controller B or Back, or the key map's `exit` key.
bool button_exit(const SDL_Event* event);

// The credits page-turn icons, keys, D-pad and stick: whether the previous, resp. the
// next, page is asked for.
bool prev_button(std::optional<AnalogDirection>& latch, MenuWidgets& widgets, const SDL_Event* event);
bool next_button(std::optional<AnalogDirection>& latch, MenuWidgets& widgets, const SDL_Event* event);

}  // namespace quillmoor::settings
