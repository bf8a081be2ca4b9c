#pragma once
// Shared by the tests that draw: a small SDL window with a GL context set up the way the
// game sets it up (entry points loaded, global state, window framebuffer, drawable
// size), pixel read-back and PNG output. Include it once per test executable.
//
// Mesa answers the game's 3.1 core request with a context that still has the
// compatibility features, which hides core-profile mistakes; so every GL test runs twice,
// once under that request and once under a 3.2 core request (a real core profile):
//
//   class MyTest : public qm_test::GlTest {};
//   TEST_P(MyTest, Draws) { ... }
//   QM_GL_INSTANTIATE(MyTest);
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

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
#include "graphics/version.hpp"

namespace qm_test {

namespace graphics = quillmoor::graphics;
namespace gl = quillmoor::graphics::gl;

enum class Profile { Core31, Core32 };

inline std::string profile_name(const testing::TestParamInfo<Profile>& info) {
    return info.param == Profile::Core31 ? "Core31" : "Core32";
}

struct GlWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    int width = 0;
    int height = 0;
    bool srgb = false;  // whether the window's framebuffer encodes sRGB
};

// Opens a window with a current context of that profile and sets it up like start-up
// does. Fails the test (returns an empty window) when no context can be had.
inline GlWindow open_gl(Profile profile, int width = 256, int height = 256) {
    GlWindow w;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        ADD_FAILURE() << "SDL_Init: " << SDL_GetError();
        return w;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, profile == Profile::Core31 ? 1 : 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_FRAMEBUFFER_SRGB_CAPABLE, 1);
    w.window = SDL_CreateWindow("Quillmoor test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                SDL_WINDOW_OPENGL);
    if (w.window == nullptr) {
        SDL_GL_SetAttribute(SDL_GL_FRAMEBUFFER_SRGB_CAPABLE, 0);
        w.window = SDL_CreateWindow("Quillmoor test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                    height, SDL_WINDOW_OPENGL);
    }
    if (w.window == nullptr) {
        ADD_FAILURE() << "SDL_CreateWindow: " << SDL_GetError();
        return w;
    }
    w.context = SDL_GL_CreateContext(w.window);
    if (w.context == nullptr) {
        ADD_FAILURE() << "SDL_GL_CreateContext: " << SDL_GetError();
        return w;
    }
    SDL_GL_MakeCurrent(w.window, w.context);
    graphics::adopt_current_context();
    SDL_GL_GetDrawableSize(w.window, &w.width, &w.height);
    graphics::set_drawable_resolution({static_cast<std::uint32_t>(w.width), static_cast<std::uint32_t>(w.height)});
    graphics::full_viewport();

    GLint encoding = GL_LINEAR;
    gl::GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_COLOR_ENCODING,
                                            &encoding);
    w.srgb = encoding == GL_SRGB;
    return w;
}

inline void close_gl(GlWindow& w) {
    if (w.context != nullptr) SDL_GL_DeleteContext(w.context);
    if (w.window != nullptr) SDL_DestroyWindow(w.window);
    w = GlWindow{};
    SDL_Quit();
}

// Whether the current context is a core profile without the compatibility features.
inline bool real_core_profile() {
    GLint mask = 0;
    gl::GetIntegerv(GL_CONTEXT_PROFILE_MASK, &mask);
    return (mask & GL_CONTEXT_CORE_PROFILE_BIT) != 0;
}

// The byte a shader output of `linear` (0..1) leaves in the window's framebuffer.
inline int stored_byte(const GlWindow& w, float linear) {
    float v = std::clamp(linear, 0.0f, 1.0f);
    if (w.srgb) v = v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
    return static_cast<int>(std::lround(v * 255.0f));
}

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // top row first

    std::array<std::uint8_t, 4> at(int x, int y) const {  // y from the top
        std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

// The pixels of the bound read framebuffer, turned so that the top row comes first.
inline Image read_pixels(int width, int height) {
    Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height) * 4)};
    std::vector<std::uint8_t> rows(image.rgba.size());
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    std::size_t stride = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height - 1 - y) * stride),
                    stride, image.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * stride));
    }
    return image;
}

inline bool write_png(const std::string& path, const Image& image) {
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0;
}

// One window and context per test, for each of the two profiles.
class GlTest : public testing::TestWithParam<Profile> {
protected:
    void SetUp() override {
        window = open_gl(GetParam());
        ASSERT_NE(window.context, nullptr);
        if (GetParam() == Profile::Core32) {
            ASSERT_TRUE(real_core_profile());
        }
    }
    void TearDown() override { close_gl(window); }

    GlWindow window;
};

}  // namespace qm_test

#define QM_GL_INSTANTIATE(suite) \
    INSTANTIATE_TEST_SUITE_P(Profiles, suite, testing::Values(qm_test::Profile::Core31, qm_test::Profile::Core32), \
                             qm_test::profile_name)
