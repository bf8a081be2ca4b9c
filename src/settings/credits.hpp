#pragma once
// The seven credits pages: each line's text, its top as a fraction of the window height
// and its size. Every line is centred. What they credit agrees with the README's list of
// assets and their licences.
#include <array>
#include <span>
#include <string_view>

namespace quillmoor::settings {

struct CreditLine {
    std::string_view text;
    float y;
    float size;
};

inline constexpr std::size_t CREDITS_PAGE_COUNT = 7;

// Page `index` (0 to 6) in chain order, from the game's makers to the sound effects.
std::span<const CreditLine> credits_page(std::size_t index);

}  // namespace quillmoor::settings
