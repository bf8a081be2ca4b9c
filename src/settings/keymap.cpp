#include "settings/keymap.hpp"

namespace quillmoor::settings {

Keymap& keymap() {
    static Keymap map;
    return map;
}

namespace {
constexpr std::int32_t SCANCODE_FLAG = 0x40000000;
constexpr std::int32_t SCANCODE_COUNT = 512;  // SDL_NUM_SCANCODES
constexpr std::int32_t LAST_CODE_POINT = 0x10FFFF;

// Keys that SDL always reports by their character (Return, Escape, Backspace, Tab,
// Delete), never by scan code.
constexpr std::int32_t CHARACTER_SCANCODES[] = {0x28, 0x29, 0x2A, 0x2B, 0x4C};
}  // namespace

bool assignable_key_code(std::int32_t code) {
    if (code >= SCANCODE_FLAG) {
        std::int32_t scancode = code - SCANCODE_FLAG;
        if (scancode == 0 || scancode >= SCANCODE_COUNT) return false;
        for (std::int32_t c : CHARACTER_SCANCODES) {
            if (scancode == c) return false;
        }
        return true;
    }
    bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code > 0 && code <= LAST_CODE_POINT && !surrogate;
}

}  // namespace quillmoor::settings
