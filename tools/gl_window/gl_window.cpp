/*
 * Opens an SDL window with a current OpenGL core context, reads back what was drawn and saves it
 * as a PNG. Opening fills the Window step by step and returns at the first failure with the
 * handles gained so far, which closing then releases. Reading pixels needs the context still
 * current, and turns GL's rows over into the order the PNG writer expects. The stb implementation
 * is compiled here as static, so its functions stay private to this file.
 */
#include "gl_window.hpp"

#include <algorithm>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "graphics/context.hpp"
#include "graphics/gl.hpp"
#include "graphics/state.hpp"

namespace quillmoor::gl_window {

namespace gl = graphics::gl;

namespace {

// SDL picks the pixel format when the window is created, so these attributes must come first. Each
// attempt sets all three again, leaving nothing over from a failed one.
SDL_Window* create(const Request& request, int samples, bool srgb) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    SDL_GL_SetAttribute(SDL_GL_FRAMEBUFFER_SRGB_CAPABLE, srgb ? 1 : 0);
    return SDL_CreateWindow(request.title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, request.width,
                            request.height, SDL_WINDOW_OPENGL);
}

}  // namespace

Window open(const Request& request) {
    Window w;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        w.error = std::string("SDL_Init: ") + SDL_GetError();
        return w;
    }
    // SDL's video must be running before attributes are set, and these stay in force through every
    // creation attempt below.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, request.minor_version);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // What the display lacks is given up in this order: multisampling, then sRGB.
    w.window = create(request, request.samples, true);
    // A request for 4 samples tries 4 with sRGB, 0 with sRGB, then 0 without. A request for 0
    // skips this step, which would only repeat the first.
    if (w.window == nullptr && request.samples > 0) w.window = create(request, 0, true);
    if (w.window == nullptr) w.window = create(request, 0, false);
    if (w.window == nullptr) {
        w.error = std::string("SDL_CreateWindow: ") + SDL_GetError();
        return w;
    }
    w.context = SDL_GL_CreateContext(w.window);
    if (w.context == nullptr) {
        w.error = std::string("SDL_GL_CreateContext: ") + SDL_GetError();
        return w;
    }
    // The context must be current before it is adopted, and the GL calls further down come after
    // both.
    SDL_GL_MakeCurrent(w.window, w.context);
    graphics::adopt_current_context();
    SDL_GL_GetDrawableSize(w.window, &w.width, &w.height);
    graphics::set_drawable_resolution({static_cast<std::uint32_t>(w.width), static_cast<std::uint32_t>(w.height)});
    graphics::full_viewport();

    // A failed query leaves this value untouched, so srgb then reads false.
    GLint encoding = GL_LINEAR;
    gl::GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_COLOR_ENCODING,
                                            &encoding);
    w.srgb = encoding == GL_SRGB;
    gl::GetIntegerv(GL_SAMPLES, &w.samples);
    return w;
}

void close(Window& w) {
    // The context goes before its window. The null checks cover a partly opened Window, and the
    // reset below clears the stale handles.
    if (w.context != nullptr) SDL_GL_DeleteContext(w.context);
    if (w.window != nullptr) SDL_DestroyWindow(w.window);
    w = Window{};
    SDL_Quit();
}

Image read_pixels(int width, int height) {
    Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height) * 4)};
    std::vector<std::uint8_t> rows(image.rgba.size());
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    std::size_t stride = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // GL returns the bottom row first: at height 720, output row 0 comes from row 719.
        std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height - 1 - y) * stride),
                    stride, image.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * stride));
    }
    return image;
}

bool write_png(const std::string& path, const Image& image) {
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0;
}

}  // namespace quillmoor::gl_window
