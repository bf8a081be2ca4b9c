// The GPU side of the environment vertex types.
#include "env_rendering/vertex.hpp"
#include "graphics/vertex_buffer.hpp"
#include "graphics/version.hpp"

namespace quillmoor::env_rendering {

void Vertex::set_attrib_pointers(std::uint32_t program) {
    using graphics::attrib_pointer;
    // Attributes are matched by name, so these strings must equal the names in the shader source;
    // the offsets are 0, 12 and 24.
    attrib_pointer<Vertex, glm::vec3>(program, "position", offsetof(Vertex, position));
    attrib_pointer<Vertex, glm::vec3>(program, "normal", offsetof(Vertex, normal));
    attrib_pointer<Vertex, util::Rgb>(program, "color1", offsetof(Vertex, color));
}

void TexturedVertex::set_attrib_pointers(std::uint32_t program) {
    using graphics::attrib_pointer;
    // The offsets equal those of a plain vertex because `vertex` is the first member, but the
    // calls name the textured type, which takes 44 bytes per vertex instead of 28.
    attrib_pointer<TexturedVertex, glm::vec3>(program, "position", offsetof(TexturedVertex, vertex.position));
    attrib_pointer<TexturedVertex, glm::vec3>(program, "normal", offsetof(TexturedVertex, vertex.normal));
    attrib_pointer<TexturedVertex, util::Rgb>(program, "color1", offsetof(TexturedVertex, vertex.color));
    // The three attributes above are needed on every version, so they must stay ahead of this
    // return.
    if (graphics::gl_version() == graphics::GLVersion::ES2) return;
    attrib_pointer<TexturedVertex, util::Rgb>(program, "color2", offsetof(TexturedVertex, color2));
    attrib_pointer<TexturedVertex, glm::vec2>(program, "uv", offsetof(TexturedVertex, uv));
    attrib_pointer<TexturedVertex, Pattern>(program, "pattern", offsetof(TexturedVertex, pattern));
}

}  // namespace quillmoor::env_rendering
