// Splitting any bytes as the controller database: every mapping handed to SDL is one
// whole line of the text, without its line end (a line feed, and one carriage return
// before it), neither a heading nor blank.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "main/controller_db.hpp"

using namespace quillmoor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t bytes = 0;
    for (std::string_view line : shell::controller_mappings(text)) {
        if (line.data() < text.data() || line.data() + line.size() > text.data() + text.size()) std::abort();
        if (line.find('\n') != std::string_view::npos || line.starts_with('#')) std::abort();
        if (line.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos) std::abort();
        bool starts_line = line.data() == text.data() || line.data()[-1] == '\n';
        std::string_view rest = text.substr(static_cast<std::size_t>(line.data() - text.data()) + line.size());
        bool ends_line = rest.empty() || rest.starts_with('\n') || rest == "\r" || rest.starts_with("\r\n");
        if (!starts_line || !ends_line) std::abort();
        bytes += line.size();
    }
    if (bytes > size) std::abort();
    return 0;
}
