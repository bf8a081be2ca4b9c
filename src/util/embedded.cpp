/*
 * Serves files compiled into the program by walking a table that ends at an entry with a null
 * path. The views handed out point straight into that table's data, so nothing is copied and the
 * caller has nothing to free.
 */
#include "util/embedded.hpp"

#include <string>

#include "util/panic.hpp"

namespace quillmoor::util {

namespace {
const detail::EmbeddedFile* find(std::string_view path) {
    for (const auto* f = detail::embedded_files; f->path != nullptr; ++f) {
        if (path == f->path) return f;
    }
    return nullptr;
}
}  // namespace

std::span<const std::uint8_t> embedded(std::string_view path) {
    const auto* f = find(path);
    if (f == nullptr) panic("No embedded file " + std::string(path));
    // `end` lies one past the last byte, so equal pointers give an empty span.
    return {f->begin, static_cast<std::size_t>(f->end - f->begin)};
}

std::string_view embedded_text(std::string_view path) {
    auto bytes = embedded(path);
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

bool has_embedded(std::string_view path) { return find(path) != nullptr; }

std::vector<std::string_view> embedded_paths() {
    std::vector<std::string_view> paths;
    for (const auto* f = detail::embedded_files; f->path != nullptr; ++f) paths.emplace_back(f->path);
    return paths;
}

}  // namespace quillmoor::util
