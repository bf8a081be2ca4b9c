#pragma once
// What the keys, the controller and the pointer ask of the map, as plain answers: the
// overworld's event handling acts on them. Key codes come from the key map; the keys are
// tested in key map order, so a key bound twice takes the first meaning.
//
// Contents: commands of keys, buttons and axes · pointer thresholds and zoom factors
#include <cstdint>
#include <optional>
#include <vector>

#include "overworld/action.hpp"
#include "settings/keymap.hpp"

union SDL_Event;

namespace quillmoor::overworld {

struct MapCommand {
    enum class Kind : std::uint8_t {
        OpenMenu,  // the settings menu, its first item focused
        Enter,     // enter the selected board
        Begin,     // start holding `action`
        End,       // stop holding `action`
    };
    Kind kind;
    Action action = Action::Left;

    friend bool operator==(const MapCommand&, const MapCommand&) = default;
};

// The commands of a key, controller button or axis event, in the order to carry them out;
// none for anything else. `holding` says whether an action is held: a stick or trigger
// never takes over a held action, keys and the D-pad do.
std::vector<MapCommand> map_commands(const SDL_Event& event, const settings::Keymap& keys, bool holding);

// A press turns into a drag once the pointer is more than 10 points from it, |dx| + |dy|.
bool beyond_dead_zone(std::int32_t px, std::int32_t py, std::int32_t x, std::int32_t y);

// The zoom factor of one wheel event; the amount is capped at five steps either way.
float wheel_zoom_factor(std::int32_t wheel_y);

// The zoom factor of one pinch, none when the pinch would give a factor that is not a
// positive number (it would flatten or flip the view).
std::optional<float> pinch_zoom_factor(float d_dist);

}  // namespace quillmoor::overworld
