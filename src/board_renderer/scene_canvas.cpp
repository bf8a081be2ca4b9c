/*
 * Keeps a colour copy of the window in a renderbuffer and moves pixels between the two by
 * blitting. The constructor reads the window's format, `fit` allocates storage and tries it out,
 * and `copy` does the work of `restore`, `keep` and `keep_all`. `fit` must succeed before any of
 * these is used. The region functions clip drawing in the window through the scissor test, which
 * also clips blits.
 */
#include "board_renderer/scene_canvas.hpp"

#include <string>

#include "graphics/gl.hpp"
#include "util/log.hpp"

namespace quillmoor::board_renderer {

namespace gl = graphics::gl;

SceneCanvas::SceneCanvas() {
    gl::GenFramebuffers(1, &framebuffer_);
    gl::GenRenderbuffers(1, &colour_);
    std::uint32_t window = graphics::system_fbo();
    // The sample count is that of the bound framebuffer, so the window's has to be bound before
    // asking.
    gl::BindFramebuffer(GL_FRAMEBUFFER, window);
    GLint samples = 0;
    gl::GetIntegerv(GL_SAMPLES, &samples);
    samples_ = samples;
    GLint encoding = GL_LINEAR;
    // The default framebuffer names its colour buffer differently from a framebuffer object.
    gl::GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, window == 0 ? GL_BACK_LEFT : GL_COLOR_ATTACHMENT0,
                                            GL_FRAMEBUFFER_ATTACHMENT_COLOR_ENCODING, &encoding);
    format_ = encoding == GL_SRGB ? GL_SRGB8_ALPHA8 : GL_RGBA8;
}

bool SceneCanvas::fit(graphics::Resolution drawable) {
    // A failure is final: later calls answer false without trying again.
    if (!usable_) return false;
    if (drawable == size_) return true;
    // Drops errors left by earlier calls, so that the check at the end sees only those raised
    // here.
    while (gl::GetError() != GL_NO_ERROR) {
    }
    auto width = static_cast<GLsizei>(drawable[0]), height = static_cast<GLsizei>(drawable[1]);
    gl::BindRenderbuffer(GL_RENDERBUFFER, colour_);
    if (samples_ > 0) {
        gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, format_, width, height);
    } else {
        gl::RenderbufferStorage(GL_RENDERBUFFER, format_, width, height);
    }
    gl::BindRenderbuffer(GL_RENDERBUFFER, 0);
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    GLenum status = gl::CheckFramebufferStatus(GL_FRAMEBUFFER);
    gl::BindFramebuffer(GL_FRAMEBUFFER, graphics::system_fbo());
    // Set before the trial copies, which take their rectangle from `size_`.
    size_ = drawable;
    // A copy each way proves that the driver takes the pair; GL reports a mismatch only
    // as an error.
    if (status == GL_FRAMEBUFFER_COMPLETE) {
        // Window first, then back: the other order would overwrite the window with the new
        // storage's undefined contents.
        keep_all();
        restore();
    }
    if (status != GL_FRAMEBUFFER_COMPLETE || gl::GetError() != GL_NO_ERROR) {
        usable_ = false;
        size_ = {0, 0};
        util::log(util::Level::Error, "Scenes are drawn in full every frame: no copy of them can be kept (" +
                                          std::to_string(samples_) + " samples, status " + std::to_string(status) +
                                          ").");
    }
    return usable_;
}

void SceneCanvas::restore() const {
    Rect all{0, 0, static_cast<int>(size_[0]), static_cast<int>(size_[1])};
    copy(framebuffer_, graphics::system_fbo(), {&all, 1});
}

void SceneCanvas::keep_all() const {
    Rect all{0, 0, static_cast<int>(size_[0]), static_cast<int>(size_[1])};
    copy(graphics::system_fbo(), framebuffer_, {&all, 1});
}

void SceneCanvas::keep(std::span<const Rect> rects) const { copy(graphics::system_fbo(), framebuffer_, rects); }

void begin_region(const Rect& region) {
    // Enabled before the clear, which would otherwise wipe the whole window.
    gl::Enable(GL_SCISSOR_TEST);
    gl::Scissor(region.x, region.y, region.width, region.height);
    gl::ClearDepth(1.0);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Has to come before `keep`, or the last region's scissor would cut off the copies of the others.
void end_regions() { gl::Disable(GL_SCISSOR_TEST); }

void SceneCanvas::copy(std::uint32_t from, std::uint32_t to, std::span<const Rect> rects) const {
    // Stored bytes as they are: no sRGB decoding and encoding on the way.
    gl::Disable(GL_FRAMEBUFFER_SRGB);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, from);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    for (const Rect& r : rects) {
        // The blit takes opposite corners, not sizes: x 16 and width 32 span 16 to 48. Source and
        // destination match because multisampled blits cannot scale.
        gl::BlitFramebuffer(r.x, r.y, r.x + r.width, r.y + r.height, r.x, r.y, r.x + r.width, r.y + r.height,
                            GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    // Leaves the window bound for both reading and drawing, and sRGB encoding on whatever it was
    // before.
    gl::BindFramebuffer(GL_FRAMEBUFFER, graphics::system_fbo());
    gl::Enable(GL_FRAMEBUFFER_SRGB);
}

}  // namespace quillmoor::board_renderer
