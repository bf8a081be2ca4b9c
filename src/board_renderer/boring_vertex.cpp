// The GPU side of the overlay vertex types.
#include "board_renderer/boring_vertex.hpp"

#include "graphics/vertex_buffer.hpp"

namespace quillmoor::board_renderer {

// Describes three floats at byte 0 and four at byte 12, each under the attribute name given. A new
// field needs its own call here.
void BoringVertex::set_attrib_pointers(std::uint32_t program) {
    graphics::attrib_pointer<BoringVertex, glm::vec3>(program, "position", offsetof(BoringVertex, position));
    graphics::attrib_pointer<BoringVertex, glm::vec4>(program, "color", offsetof(BoringVertex, color));
}

// The first 28 bytes match BoringVertex; the two floats of `uv` follow them.
void BoringTexVertex::set_attrib_pointers(std::uint32_t program) {
    graphics::attrib_pointer<BoringTexVertex, glm::vec3>(program, "position", offsetof(BoringTexVertex, position));
    graphics::attrib_pointer<BoringTexVertex, glm::vec4>(program, "color", offsetof(BoringTexVertex, color));
    graphics::attrib_pointer<BoringTexVertex, glm::vec2>(program, "uv", offsetof(BoringTexVertex, uv));
}

}  // namespace quillmoor::board_renderer
