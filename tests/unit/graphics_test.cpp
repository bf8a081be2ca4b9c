// The GL layer's pure parts and its fatal paths, without a context.
#include <gtest/gtest.h>

#include "graphics/gl.hpp"
#include "graphics/shader.hpp"
#include "graphics/state.hpp"
#include "graphics/version.hpp"
#include "graphics/vertex_buffer.hpp"

namespace quillmoor::graphics {
namespace {

// No test here loads the GL functions, so a call through an entry point must end the process with
// this message. One call returns nothing and the other a pointer, covering both shapes of
// signature.
TEST(GlLoader, EntryPointThatDidNotLoadIsFatal) {
    EXPECT_DEATH(gl::Clear(GL_COLOR_BUFFER_BIT), "gl function was not loaded");
    EXPECT_DEATH(gl::GetString(GL_VERSION), "gl function was not loaded");
}

TEST(GlVersionFlavour, ProfileMasks) {
    struct Case {
        int mask;
        std::uint8_t major;
        GLVersion expected;
    };
    // The major version only tells the ES flavours apart, and a mask of 0 counts as desktop GL.
    // The last case repeats the first so that a store after ES3 must replace the flavour kept from
    // the call before.
    for (Case c : {Case{PROFILE_CORE, 3, GLVersion::GL}, Case{PROFILE_COMPATIBILITY, 4, GLVersion::GL},
                   Case{0, 3, GLVersion::GL}, Case{PROFILE_ES, 2, GLVersion::ES2}, Case{PROFILE_ES, 3, GLVersion::ES3},
                   Case{PROFILE_CORE, 3, GLVersion::GL}}) {
        store_gl_version(c.mask, c.major, 0);
        EXPECT_EQ(gl_version(), c.expected) << c.mask << " " << int{c.major};
    }
    EXPECT_DEATH(store_gl_version(PROFILE_ES, 1, 0), "not yet implemented");
    EXPECT_DEATH(store_gl_version(8, 3, 0), "not yet implemented");
}

// The closing #line restarts the numbering, so compile messages don't count the header's own
// lines.
TEST(ShaderHeaders, ByFlavourAndKind) {
    EXPECT_EQ(shader_header(GLVersion::GL, GL_VERTEX_SHADER), "#version 140\n#line 1\n");
    EXPECT_EQ(shader_header(GLVersion::GL, GL_FRAGMENT_SHADER),
              "#version 140\nout vec4 outcolor;\n#define gl_FragColor outcolor\n#line 1\n");
    // GLSL 100 has no in and out globals, so the macros turn them into attribute and varying. ES3
    // takes the same dialect and lacks only the GLES2 define.
    EXPECT_EQ(shader_header(GLVersion::ES2, GL_VERTEX_SHADER),
              "#version 100\n#define GLES2\n#define in attribute\n#define out varying\n#line 1\n");
    EXPECT_EQ(shader_header(GLVersion::ES3, GL_VERTEX_SHADER),
              "#version 100\n#define in attribute\n#define out varying\n#line 1\n");
    EXPECT_DEATH(shader_header(GLVersion::ES2, GL_FRAGMENT_SHADER), "not yet implemented");
}

TEST(GlValues, UnsetValuesAreFatal) {
    EXPECT_DEATH(system_fbo(), "Tried to get system fbo before it was set");
    // A single zero dimension is enough to count as unset. The setter runs inside the death
    // statement, in the child process, so the zero width never reaches later tests.
    EXPECT_DEATH(
        {
            set_drawable_resolution({0, 480});
            full_viewport();
        },
        "Need to set resolution");
}

TEST(VertexFields, Formats) {
    enum class OneByte : std::uint8_t {};
    constexpr FieldFormat f = field_format<float>(), v2 = field_format<glm::vec2>(), v3 = field_format<glm::vec3>(),
                          v4 = field_format<glm::vec4>(), rgb = field_format<std::array<std::uint8_t, 3>>(),
                          pattern = field_format<OneByte>();
    EXPECT_EQ((std::array{f.components, v2.components, v3.components, v4.components, rgb.components,
                          pattern.components}),
              (std::array{1, 2, 3, 4, 3, 1}));
    EXPECT_EQ(rgb.type, static_cast<GLenum>(GL_UNSIGNED_BYTE));
    // Normalized colour bytes reach the shader as fractions, 255 as 1.0, while the one-byte enum
    // below keeps its number, 3 as 3.0.
    EXPECT_EQ(rgb.normalized, GL_TRUE);
    EXPECT_EQ(pattern.type, static_cast<GLenum>(GL_BYTE));
    EXPECT_EQ(pattern.normalized, GL_FALSE);
    EXPECT_EQ(v4.type, static_cast<GLenum>(GL_FLOAT));
    // The enumerators carry GL's own constants, so a plain cast can be handed to GL.
    EXPECT_EQ(static_cast<std::uint32_t>(Usage::Stream), 35040u);
    EXPECT_EQ(static_cast<std::uint32_t>(Usage::Dynamic), 35048u);
    EXPECT_EQ(static_cast<std::uint32_t>(Usage::Static), 35044u);
    EXPECT_EQ(static_cast<std::uint32_t>(Primitive::Triangles), 4u);
    EXPECT_EQ(static_cast<std::uint32_t>(Primitive::TriangleStrip), 5u);
}

}  // namespace
}  // namespace quillmoor::graphics
