#pragma once
// The embedded game-controller mapping database, split into the lines SDL is given: one
// mapping per line; section headers ("#") and blank lines are not mappings.
#include <string_view>
#include <vector>

namespace quillmoor::shell {

// The mapping lines of `text`, in order, each whole and untrimmed but for a carriage
// return at its end (the file may have been saved with Windows line ends). A line that
// starts with "#" or holds only white space is left out.
std::vector<std::string_view> controller_mappings(std::string_view text);

}  // namespace quillmoor::shell
