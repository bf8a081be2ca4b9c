#pragma once
// Breaking long lines of text for a place that shows them whole or not at all: SDL's
// message box draws each line in one piece, and a box wider than the screen cuts off the
// end of a report, which is where its reason stands.
#include <cstddef>
#include <string>
#include <string_view>

namespace quillmoor::util {

// `text` with each line longer than `columns` characters (UTF-8 sequences count as one)
// broken into lines of at most that many: at the last space that fits, which the break
// replaces; else after the last slash that fits, so that a path breaks between its
// folders; else where the line reaches `columns`, never inside a sequence. Line feeds
// already in `text` stay.
std::string wrapped(std::string_view text, std::size_t columns);

}  // namespace quillmoor::util
