#pragma once
// Text from outside (file contents, paths, driver and device names, system messages) on
// its way to the log and the console: every byte that is not part of printable UTF-8
// text is written out as \xNN, so that no terminal control (C0, DEL, C1, raw or encoded)
// and no malformed sequence reaches a terminal or a log viewer. Backslashes stay as
// they are.
#include <string>
#include <string_view>

namespace quillmoor::util {

std::string printable(std::string_view text);

}  // namespace quillmoor::util
