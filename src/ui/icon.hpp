#pragma once
// The twenty icons of the interface atlas, in atlas order. Icons up to `Keyboard` are
// 256 pixels square, the controller and key hints from `DpadNeutral` on 100 pixels.
#include <cstddef>
#include <cstdint>

namespace quillmoor::ui {

enum class Icon : std::uint8_t {
    Undo = 0,
    Restart = 1,
    Settings = 2,
    Sound = 3,
    SoundOff = 4,
    Exit = 5,
    Trashcan = 6,
    Credits = 7,
    Next = 8,
    Quit = 9,
    Keyboard = 10,
    DpadNeutral = 11,
    DpadDown = 12,
    DownKeyNeutral = 13,
    DownKeyPressed = 14,
    Tab = 15,
    RightBumper = 16,
    XboxB = 17,
    XboxY = 18,
    XboxBack = 19,
};
inline constexpr std::size_t ICON_COUNT = 20;

}  // namespace quillmoor::ui
