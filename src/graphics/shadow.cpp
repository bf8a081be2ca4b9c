/*
 * Builds the depth texture and framebuffer that shadow passes draw into. It changes the
 * framebuffer and 2D texture bindings on the way, and ends with texture 0 and the window's
 * framebuffer bound, so set_system_fbo must have run first.
 */
#include "graphics/shadow.hpp"

#include <cstdio>

#include "graphics/gl.hpp"
#include "graphics/state.hpp"
#include "graphics/version.hpp"
#include "util/panic.hpp"

namespace quillmoor::graphics {

ShadowStorage shadow_storage() {
    if (gl_version() == GLVersion::ES2) return {0, 0};
    GLuint framebuffer = 0;
    GLuint texture = 0;
    gl::GenFramebuffers(1, &framebuffer);
    gl::GenTextures(1, &texture);
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // There is no colour attachment, and a draw or read buffer naming one can make the framebuffer
    // incomplete.
    gl::DrawBuffer(GL_NONE);
    gl::ReadBuffer(GL_NONE);

    gl::BindTexture(GL_TEXTURE_2D, texture);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, SHADOW_MAP_SIZE, SHADOW_MAP_SIZE, 0, GL_DEPTH_COMPONENT,
                   GL_UNSIGNED_INT, nullptr);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // The default minifying filter needs mipmaps, and only level 0 exists here.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    GLenum status = gl::CheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        char text[48];
        std::snprintf(text, sizeof text, "Framebuffer incomplete: %x", status);
        util::panic(text);
    }
    gl::BindTexture(GL_TEXTURE_2D, 0);
    gl::BindFramebuffer(GL_FRAMEBUFFER, system_fbo());
    return {framebuffer, texture};
}

}  // namespace quillmoor::graphics
