#pragma once
// Which widget owns the current left-button press. The payload is the icon of an icon
// button or the label hash of a text button; `None` and `Other` carry 0. Two values are
// equal when tag and payload are.
#include <cstdint>

#include "ui/icon.hpp"

namespace quillmoor::ui {

struct Pressed {
    enum class Tag : std::uint8_t {
        None = 0,       // no press
        Other = 1,      // the button is down but no widget took the press
        Button = 2,     // an icon button holds the press, pointer over it
        OffButton = 3,  // the same, pointer outside it
        Text = 4,       // a text button holds the press, pointer over it
        OffText = 5,    // the same, pointer outside it
    };

    Tag tag = Tag::None;
    std::uint64_t payload = 0;

    static constexpr Pressed none() { return {}; }
    static constexpr Pressed other() { return {Tag::Other, 0}; }
    static constexpr Pressed button(Icon icon) { return {Tag::Button, static_cast<std::uint64_t>(icon)}; }
    static constexpr Pressed off_button(Icon icon) { return {Tag::OffButton, static_cast<std::uint64_t>(icon)}; }
    static constexpr Pressed text(std::uint64_t id) { return {Tag::Text, id}; }
    static constexpr Pressed off_text(std::uint64_t id) { return {Tag::OffText, id}; }

    friend constexpr bool operator==(Pressed, Pressed) = default;
};

}  // namespace quillmoor::ui
