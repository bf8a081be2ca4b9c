#pragma once
// The player's key map: fifteen SDL key codes, one process-wide map read by the board,
// the overworld map and the settings menu. Two fields may hold the same code.
#include <array>
#include <cstdint>
#include <string_view>

namespace quillmoor::settings {

struct Keymap {
    std::int32_t up = 0x40000052;     // Up arrow
    std::int32_t up2 = 119;           // W
    std::int32_t down = 0x40000051;   // Down arrow
    std::int32_t down2 = 115;         // S
    std::int32_t left = 0x40000050;   // Left arrow
    std::int32_t left2 = 97;          // A
    std::int32_t right = 0x4000004F;  // Right arrow
    std::int32_t right2 = 100;        // D
    std::int32_t undo = 122;          // Z
    std::int32_t reset = 114;         // R
    std::int32_t cycle_forward = 101; // E
    std::int32_t cycle_forward2 = 9;  // Tab
    std::int32_t cycle_backward = 113;// Q
    std::int32_t enter = 13;          // Return
    std::int32_t exit = 27;           // Escape

    friend bool operator==(const Keymap&, const Keymap&) = default;
};

inline constexpr Keymap DEFAULT_KEYMAP{};

// One field of the map with the name it has in the settings file.
struct KeymapField {
    std::string_view name;
    std::int32_t Keymap::*code;
};

// Every field, in declaration order: the order of the settings file's lines.
inline constexpr std::array<KeymapField, 15> KEYMAP_FIELDS = {{
    {"up", &Keymap::up},
    {"up2", &Keymap::up2},
    {"down", &Keymap::down},
    {"down2", &Keymap::down2},
    {"left", &Keymap::left},
    {"left2", &Keymap::left2},
    {"right", &Keymap::right},
    {"right2", &Keymap::right2},
    {"undo", &Keymap::undo},
    {"reset", &Keymap::reset},
    {"cycle_forward", &Keymap::cycle_forward},
    {"cycle_forward2", &Keymap::cycle_forward2},
    {"cycle_backward", &Keymap::cycle_backward},
    {"enter", &Keymap::enter},
    {"exit", &Keymap::exit},
}};

// The process-wide map, created with the defaults on first use.
Keymap& keymap();

// Whether `code` is a key code a key press can carry, so the settings menu may bind it
// and the settings file reads it back: a character (any Unicode scalar value, for the
// letters of every keyboard layout) or a scan code with SDL's scan-code flag. 0, the
// unknown key, is not one.
bool assignable_key_code(std::int32_t code);

}  // namespace quillmoor::settings
