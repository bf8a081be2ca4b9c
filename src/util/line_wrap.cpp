#include "util/line_wrap.hpp"

namespace quillmoor::util {

namespace {

bool continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The byte offset after the first `count` characters of `line`, or its size when it holds
// no more than that.
std::size_t after_characters(std::string_view line, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t seen = 0; at < line.size(); ++at) {
        if (!continuation(line[at]) && seen++ == count) return at;
    }
    return at;
}

// Appends `line`, which holds no line feed, broken to `columns`.
void wrap_line(std::string_view line, std::size_t columns, std::string& out) {
    for (;;) {
        std::size_t limit = after_characters(line, columns);
        if (limit == line.size()) break;
        // A space at `limit` itself still leaves `columns` characters before it.
        std::size_t space = line.rfind(' ', limit);
        if (space != std::string_view::npos && space > 0) {
            out += line.substr(0, space);
            out += '\n';
            line.remove_prefix(space + 1);
            continue;
        }
        std::size_t slash = line.rfind('/', limit - 1);
        std::size_t cut = slash != std::string_view::npos && slash > 0 ? slash + 1 : limit;
        out += line.substr(0, cut);
        out += '\n';
        line.remove_prefix(cut);
    }
    out += line;
}

}  // namespace

std::string wrapped(std::string_view text, std::size_t columns) {
    std::string out;
    out.reserve(text.size() + text.size() / columns);
    for (;;) {
        std::size_t end = text.find('\n');
        wrap_line(text.substr(0, end), columns, out);
        if (end == std::string_view::npos) return out;
        out += '\n';
        text.remove_prefix(end + 1);
    }
}

}  // namespace quillmoor::util
