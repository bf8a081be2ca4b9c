/*
 * Trims the embedded version text and returns a view into it; blank text gives an empty view.
 */
#include "main/version.hpp"

#include "util/embedded.hpp"

namespace quillmoor::shell {

std::string_view version() {
    std::string_view text = util::embedded_text("version.txt");
    constexpr std::string_view space = " \t\r\n\f\v";
    std::size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    // For "1.0.6\n" the ends are 0 and 4, giving 5 characters.
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

}  // namespace quillmoor::shell
