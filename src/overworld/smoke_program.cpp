/*
 * Builds the smoke shader program from embedded sources, putting the noise code in front of the
 * fragment shader, and answers the linked program with its "proj" location.
 */
#include "overworld/smoke_program.hpp"

#include <string>

#include "graphics/gl.hpp"
#include "graphics/shader.hpp"
#include "util/embedded.hpp"

namespace quillmoor::overworld {

SmokeProgram smoke_program() {
    // The noise is left out where the fragment stage cannot afford it.
    std::string fragment = "#ifndef GLES2\n";
    fragment += util::embedded_text("shaders/noise.glsl");
    // The leading newline puts #endif on its own line even if the noise text ends without one.
    fragment += "\n#endif\n";
    fragment += util::embedded_text("shaders/smoke.frag");
    std::uint32_t vs = graphics::compile_shader(util::embedded_text("shaders/smoke.vert"), GL_VERTEX_SHADER);
    std::uint32_t fs = graphics::compile_shader(fragment, GL_FRAGMENT_SHADER);
    std::uint32_t program = graphics::link_program(vs, fs, {});
    return {program, graphics::uniform_location(program, "proj")};
}

}  // namespace quillmoor::overworld
