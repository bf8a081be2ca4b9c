/*
 * Cuts lines off the front of the text without copying them; the views returned point into it, so
 * it must outlive them.
 */
#include "main/controller_db.hpp"

namespace quillmoor::shell {

std::vector<std::string_view> controller_mappings(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        // Without a final newline, `end` is npos and substr takes all that remains.
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        bool blank = line.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos;
        if (blank || line.starts_with('#')) continue;
        lines.push_back(line);
    }
    return lines;
}

}  // namespace quillmoor::shell
