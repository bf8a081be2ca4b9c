#pragma once
// Shared by the tests that draw: a small SDL window with a GL context set up the way the
// game sets it up (tools/gl_window), pixel read-back, PNG output and the check of the GL
// state a frame leaves.
//
// Mesa answers the game's 3.1 core request with a context that still has the
// compatibility features, which hides core-profile mistakes; so every GL test runs twice,
// once under that request and once under a 3.2 core request (a real core profile):
//
//   class MyTest : public qm_test::GlTest {};
//   TEST_P(MyTest, Draws) { ... }
//   QM_GL_INSTANTIATE(MyTest);
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "gl_window.hpp"
#include "graphics/gl.hpp"
#include "graphics/state.hpp"

namespace qm_test {

namespace gl = quillmoor::graphics::gl;
using quillmoor::gl_window::Image;
using quillmoor::gl_window::read_pixels;
using quillmoor::gl_window::write_png;
using GlWindow = quillmoor::gl_window::Window;

enum class Profile { Core31, Core32 };

inline std::string profile_label(Profile profile) { return profile == Profile::Core31 ? "Core31" : "Core32"; }
inline std::string profile_name(const testing::TestParamInfo<Profile>& info) { return profile_label(info.param); }

// Opens a window with a current context of that profile, set up like start-up does, with
// `samples` multisampling where the display has it. Fails the test (returns a window
// without a context) when no context can be had.
inline GlWindow open_gl(Profile profile, int width = 256, int height = 256, int samples = 0) {
    GlWindow w = quillmoor::gl_window::open(
        {"Quillmoor test", width, height, profile == Profile::Core31 ? 1 : 2, samples});
    if (w.context == nullptr) ADD_FAILURE() << w.error;
    return w;
}

inline void close_gl(GlWindow& w) { quillmoor::gl_window::close(w); }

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

// How many pixels of two pictures of one size differ in any channel.
inline std::size_t differing_pixels(const Image& a, const Image& b) {
    std::size_t differing = 0;
    for (std::size_t i = 0; i + 4 <= a.rgba.size() && i + 4 <= b.rgba.size(); i += 4) {
        differing += !std::equal(a.rgba.begin() + static_cast<std::ptrdiff_t>(i),
                                 a.rgba.begin() + static_cast<std::ptrdiff_t>(i + 4),
                                 b.rgba.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return differing;
}

// What the GL state left now differs in from the one every pass of a frame hands on
// (graphics/state.hpp): the window's framebuffer bound for drawing and reading, the
// viewport over the whole drawable, the scissor test off. Empty when it holds.
inline std::string frame_state_fault() {
    namespace graphics = quillmoor::graphics;
    auto window = static_cast<GLint>(graphics::system_fbo());
    graphics::Resolution drawable = graphics::drawable_resolution();
    GLint draw = -1, read = -1;
    GLint view[4] = {-1, -1, -1, -1};
    gl::GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    gl::GetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    gl::GetIntegerv(GL_VIEWPORT, view);
    std::string fault;
    if (draw != window) fault += " draw framebuffer " + std::to_string(draw) + ", not " + std::to_string(window) + ";";
    if (read != window) fault += " read framebuffer " + std::to_string(read) + ", not " + std::to_string(window) + ";";
    if (view[0] != 0 || view[1] != 0 || view[2] != static_cast<GLint>(drawable[0]) ||
        view[3] != static_cast<GLint>(drawable[1])) {
        fault += " viewport (" + std::to_string(view[0]) + ", " + std::to_string(view[1]) + ", " +
                 std::to_string(view[2]) + ", " + std::to_string(view[3]) + "), not (0, 0, " +
                 std::to_string(drawable[0]) + ", " + std::to_string(drawable[1]) + ");";
    }
    if (gl::IsEnabled(GL_SCISSOR_TEST)) fault += " scissor test on;";
    return fault;
}

// Checks that state after each frame a renderer drew and keeps the first frame that broke
// it; one report at the end instead of one per frame.
class FrameStates {
public:
    void check(const std::string& where) {
        ++checked_;
        std::string fault = frame_state_fault();
        if (!fault.empty() && broken_++ == 0) first_ = where + ":" + fault;
    }
    void expect_kept() const {
        EXPECT_EQ(broken_, 0u) << "the GL state was left wrong after " << broken_ << " of " << checked_
                               << " frames, first after " << first_;
    }

private:
    std::size_t checked_ = 0;
    std::size_t broken_ = 0;
    std::string first_;
};

// Where a test leaves a picture for a person to look at: build/screenshots/NAME_PROFILE.png,
// one per profile, so the second run does not overwrite the first.
inline std::string screenshot_path(const std::string& name, Profile profile) {
    std::filesystem::path dir = std::filesystem::path(QM_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    return (dir / (name + "_" + profile_label(profile) + ".png")).string();
}

// One window and context per test, for each of the two profiles. A fixture that needs
// another window size or multisampling passes it to the constructor; one that sets up
// more in SetUp calls GlTest::SetUp first and stops when it failed.
class GlTest : public testing::TestWithParam<Profile> {
protected:
    explicit GlTest(int width = 256, int height = 256, int samples = 0)
        : requested_width(width), requested_height(height), requested_samples(samples) {}

    void SetUp() override {
        window = open_gl(GetParam(), requested_width, requested_height, requested_samples);
        ASSERT_NE(window.context, nullptr);
        if (GetParam() == Profile::Core32) {
            ASSERT_TRUE(real_core_profile());
        }
    }
    void TearDown() override {
        frame_states.expect_kept();
        close_gl(window);
    }

    GlWindow window;
    // The fixtures that draw frames check the state after each; it is judged at the end.
    FrameStates frame_states;

private:
    int requested_width;
    int requested_height;
    int requested_samples;
};

}  // namespace qm_test

#define QM_GL_INSTANTIATE(suite) \
    INSTANTIATE_TEST_SUITE_P(Profiles, suite, ::testing::Values(qm_test::Profile::Core31, qm_test::Profile::Core32), \
                             qm_test::profile_name)
