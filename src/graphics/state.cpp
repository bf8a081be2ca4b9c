/*
 * Sets the fixed GL state and holds the window's framebuffer and drawable size for the renderers.
 * Both values must be recorded before system_fbo or full_viewport is called, as each panics on an
 * unset value.
 */
#include "graphics/state.hpp"

#include "graphics/gl.hpp"
#include "util/panic.hpp"

namespace quillmoor::graphics {

namespace {
// -1 marks it unset, because 0 is a valid framebuffer: the default one.
std::int32_t SYSTEM_FBO = -1;
Resolution RESOLUTION = {0, 0};
}  // namespace

void set_defaults() {
    gl::Enable(GL_FRAMEBUFFER_SRGB);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthMask(GL_TRUE);
    gl::DepthFunc(GL_LEQUAL);
    gl::DepthRange(0.0, 1.0);
    gl::Enable(GL_CULL_FACE);
    gl::FrontFace(GL_CCW);
    gl::CullFace(GL_BACK);
    gl::Enable(GL_BLEND);
    gl::BlendEquation(GL_FUNC_ADD);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void set_system_fbo() {
    // Reads the current binding, so call it before binding any other framebuffer.
    GLint bound = 0;
    gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    SYSTEM_FBO = bound;
}

std::uint32_t system_fbo() {
    if (SYSTEM_FBO == -1) util::panic("Tried to get system fbo before it was set");
    return static_cast<std::uint32_t>(SYSTEM_FBO);
}

void set_drawable_resolution(Resolution size) { RESOLUTION = size; }

Resolution drawable_resolution() { return RESOLUTION; }

void viewport(Resolution size) {
    gl::Viewport(0, 0, static_cast<GLsizei>(size[0]), static_cast<GLsizei>(size[1]));
}

void full_viewport() {
    if (RESOLUTION[0] == 0) util::panic("Need to set resolution");
    viewport(RESOLUTION);
}

}  // namespace quillmoor::graphics
