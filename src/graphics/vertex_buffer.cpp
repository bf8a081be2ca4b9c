/*
 * Each call creates one new GL object name and leaves the current bindings alone.
 */
#include "graphics/vertex_buffer.hpp"

namespace quillmoor::graphics {

std::uint32_t gen_vao() {
    GLuint vao = 0;
    gl::GenVertexArrays(1, &vao);
    return vao;
}

std::uint32_t gen_vbo() {
    GLuint vbo = 0;
    gl::GenBuffers(1, &vbo);
    return vbo;
}

}  // namespace quillmoor::graphics
