#pragma once
// Text from outside (file contents, paths, driver and device names, system messages) on
// its way to the log and the console: every byte that is not part of printable UTF-8
// text is written out as \xNN, so that no terminal control (C0, DEL, C1, raw or encoded)
// and no malformed sequence reaches a terminal or a log viewer. Backslashes stay as
// they are.
#include <cstdint>
#include <string>
#include <string_view>

namespace quillmoor::util {

// Where the text goes. OneLine: a line of the log or of standard output, one per entry, so a
// line feed is written out too. Lines: a box or standard error, shown to a person, where a
// report's own lines (a shader's info log) stay lines: line feeds and tabs are kept.
enum class Layout : std::uint8_t { OneLine, Lines };

std::string printable(std::string_view text, Layout layout = Layout::OneLine);

}  // namespace quillmoor::util
