#include "settings/keymap.hpp"

namespace quillmoor::settings {

Keymap& keymap() {
    static Keymap map;
    return map;
}

namespace {
struct CodeRange {
    std::int32_t first;
    std::int32_t last;
};

constexpr std::int32_t SCANCODE_FLAG = 0x40000000;

// SDL's key-code enumeration: printable characters by value, every other key as its
// scan code with the flag set.
constexpr CodeRange NAMED_CODES[] = {
    {8, 9},
    {13, 13},
    {27, 27},
    {32, 64},
    {91, 122},
    {127, 127},
    {SCANCODE_FLAG | 0x39, SCANCODE_FLAG | 0x4B},
    {SCANCODE_FLAG | 0x4D, SCANCODE_FLAG | 0x63},
    {SCANCODE_FLAG | 0x65, SCANCODE_FLAG | 0x81},
    {SCANCODE_FLAG | 0x85, SCANCODE_FLAG | 0x86},
    {SCANCODE_FLAG | 0x99, SCANCODE_FLAG | 0xA4},
    {SCANCODE_FLAG | 0xB0, SCANCODE_FLAG | 0xDD},
    {SCANCODE_FLAG | 0xE0, SCANCODE_FLAG | 0xE7},
    {SCANCODE_FLAG | 0x101, SCANCODE_FLAG | 0x11A},
};
}  // namespace

bool named_key_code(std::int32_t code) {
    for (CodeRange r : NAMED_CODES) {
        if (code >= r.first && code <= r.last) return true;
    }
    return false;
}

}  // namespace quillmoor::settings
