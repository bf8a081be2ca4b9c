#pragma once
// Data compiled into the executable: every file under assets/, looked up by its path
// below that folder ("shaders/snake.vert"). See cmake/embed.cmake.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace quillmoor::util {

namespace detail {
struct EmbeddedFile {
    const char* path;
    const unsigned char* begin;
    const unsigned char* end;
};
extern const EmbeddedFile embedded_files[];
}  // namespace detail

// The bytes of an embedded file; a missing one is a programming error and fatal.
std::span<const std::uint8_t> embedded(std::string_view path);

// The same bytes as text.
std::string_view embedded_text(std::string_view path);

// Whether a file of that path was embedded.
bool has_embedded(std::string_view path);

// Every embedded path, sorted.
std::vector<std::string_view> embedded_paths();

}  // namespace quillmoor::util
