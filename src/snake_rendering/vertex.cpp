/*
 * Ties the fields of Vertex to the program's inputs by name, type and byte offset, so a field that
 * changes its type must change its template argument here too.
 */
#include "snake_rendering/vertex.hpp"

#include <cstddef>

#include "graphics/vertex_buffer.hpp"

namespace quillmoor::snake_rendering {

void Vertex::set_attrib_pointers(std::uint32_t program) {
    using graphics::attrib_pointer;
    attrib_pointer<Vertex, glm::vec3>(program, "position", offsetof(Vertex, position));
    attrib_pointer<Vertex, glm::vec3>(program, "normal", offsetof(Vertex, normal));
    attrib_pointer<Vertex, Rgb>(program, "color", offsetof(Vertex, color));
    attrib_pointer<Vertex, Rgb>(program, "bary", offsetof(Vertex, bary));
}

}  // namespace quillmoor::snake_rendering
