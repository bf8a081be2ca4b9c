#include "util/printable.hpp"

#include <cstddef>

namespace quillmoor::util {

namespace {

bool continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// How many bytes of printable text start `text`: one for printable ASCII, the length of a
// well-formed UTF-8 sequence (no overlong form, no surrogate, at most U+10FFFF) that is no
// C1 control, else 0.
std::size_t printable_length(std::string_view text) {
    auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = at(0);
    if (lead < 0x80) return lead >= 0x20 && lead != 0x7F ? 1 : 0;
    std::size_t length;
    // The range of the second byte, which rules out overlong forms, surrogates and code
    // points beyond U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length || at(1) < low || at(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!continuation(at(i))) return 0;
    }
    // U+0080 to U+009F: the C1 controls, which terminals obey as the raw bytes are.
    if (lead == 0xC2 && at(1) <= 0x9F) return 0;
    return length;
}

}  // namespace

std::string printable(std::string_view text, Layout layout) {
    constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        std::size_t length = printable_length(text);
        if (length == 0 && layout == Layout::Lines && (text.front() == '\n' || text.front() == '\t')) length = 1;
        if (length == 0) {
            // Only the first byte goes: what follows may still begin good text.
            auto byte = static_cast<unsigned char>(text.front());
            out += "\\x";
            out += HEX[byte >> 4];
            out += HEX[byte & 0xF];
            length = 1;
        } else {
            out += text.substr(0, length);
        }
        text.remove_prefix(length);
    }
    return out;
}

}  // namespace quillmoor::util
