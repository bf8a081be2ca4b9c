// The GL layer against a real context: global state, vertex buffers, the shadow target and
// the fatal lookups.
#include <cstddef>
#include <vector>

#include "gl/gl_harness.hpp"
#include "graphics/shader.hpp"
#include "graphics/shadow.hpp"
#include "graphics/state.hpp"
#include "graphics/vertex_buffer.hpp"

namespace quillmoor::graphics {
namespace {

// Two floats then three bytes: position sits at offset 0 and color at offset 8. The 11 bytes are
// padded to 12 to keep the floats aligned, so sizeof, and not the sum of the fields, is the stride
// the size checks below use.
struct FlatVertex {
    glm::vec2 position;
    std::array<std::uint8_t, 3> color;

    static void set_attrib_pointers(std::uint32_t program) {
        // The strings must match the `in` names of the shaders below, because the attributes are
        // found by name and not by a fixed location.
        attrib_pointer<FlatVertex, glm::vec2>(program, "position", offsetof(FlatVertex, position));
        attrib_pointer<FlatVertex, std::array<std::uint8_t, 3>>(program, "color", offsetof(FlatVertex, color));
    }
};

constexpr const char* FLAT_VERTEX = R"(
in vec2 position;
in vec3 color;
out vec3 fcolor;
void main() {
    fcolor = color;
    gl_Position = vec4(position, 0.0, 1.0);
}
)";
constexpr const char* FLAT_FRAGMENT = R"(
in vec3 fcolor;
void main() { gl_FragColor = vec4(fcolor, 1.0); }
)";
// Uses no colour at all, so the driver has no "color" attribute for it.
constexpr const char* WHITE_VERTEX = R"(
in vec2 position;
out vec3 fcolor;
void main() {
    fcolor = vec3(1.0);
    gl_Position = vec4(position, 0.0, 1.0);
}
)";

std::uint32_t program_of(const char* vertex, const char* fragment) {
    return link_program(compile_shader(vertex, GL_VERTEX_SHADER), compile_shader(fragment, GL_FRAGMENT_SHADER), {});
}

// Two triangles over the whole viewport.
std::vector<FlatVertex> full_quad(std::array<std::uint8_t, 3> color) {
    // Both triangles run counter-clockwise. With GL_CCW as the front face and back faces culled,
    // reversing either order would make that half of the quad vanish.
    return {{{-1, -1}, color}, {{1, -1}, color}, {{1, 1}, color},
            {{-1, -1}, color}, {{1, 1}, color},  {{-1, 1}, color}};
}

// Leaves no array buffer bound, so code after a call can't rely on an earlier binding.
GLint buffer_size(std::uint32_t vbo) {
    GLint size = 0;
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo);
    gl::GetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    gl::BindBuffer(GL_ARRAY_BUFFER, 0);
    return size;
}

class GraphicsGl : public qm_test::GlTest {};

TEST_P(GraphicsGl, DefaultsAndWindowFramebuffer) {
    // Nothing here sets any state first, so these values are what SetUp left in the fresh context.
    EXPECT_TRUE(gl::IsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(gl::IsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(gl::IsEnabled(GL_BLEND));
    EXPECT_TRUE(gl::IsEnabled(GL_FRAMEBUFFER_SRGB));
    GLint value = 0;
    gl::GetIntegerv(GL_DEPTH_FUNC, &value);
    EXPECT_EQ(value, GL_LEQUAL);
    gl::GetIntegerv(GL_FRONT_FACE, &value);
    EXPECT_EQ(value, GL_CCW);
    gl::GetIntegerv(GL_CULL_FACE_MODE, &value);
    EXPECT_EQ(value, GL_BACK);
    gl::GetIntegerv(GL_BLEND_DST_RGB, &value);
    EXPECT_EQ(value, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(system_fbo(), 0u);
}

TEST_P(GraphicsGl, BufferUploadsReuseStorageOnlyWhenNotLonger) {
    std::uint32_t program = program_of(FLAT_VERTEX, FLAT_FRAGMENT);
    VertexBuffer<FlatVertex> buffer(program, Usage::Dynamic);
    // No value means nothing was ever uploaded; an empty upload at the end gives 0 instead.
    EXPECT_FALSE(buffer.vertex_count.has_value());
    std::vector<FlatVertex> six = full_quad({255, 0, 0});
    constexpr GLint stride = sizeof(FlatVertex);

    buffer.buffer_vertices(six);
    EXPECT_EQ(buffer_size(buffer.vbo), 6 * stride);
    buffer.buffer_vertices(std::span(six).first(3));
    EXPECT_EQ(buffer_size(buffer.vbo), 6 * stride);  // replaced in place
    // The new length is compared with the last upload, not with the storage. There is still room
    // for 6 vertices (72 bytes), but the last count was 3, so 5 vertices get new storage of 60
    // bytes.
    buffer.buffer_vertices(std::span(six).first(5));
    EXPECT_EQ(buffer_size(buffer.vbo), 5 * stride);  // 3 < 5: re-specified
    EXPECT_EQ(buffer.vertex_count, 5u);
    buffer.buffer_vertices({});
    EXPECT_EQ(buffer.vertex_count, 0u);
}

TEST_P(GraphicsGl, BufferDrawsItsLastUpload) {
    std::uint32_t program = program_of(FLAT_VERTEX, FLAT_FRAGMENT);
    VertexBuffer<FlatVertex> buffer(program, Usage::Stream);
    gl::UseProgram(program);

    auto draw_and_read = [&] {
        gl::ClearColor(0, 0, 0, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        buffer.render(program, Primitive::Triangles);
        return qm_test::read_pixels(window.width, window.height);
    };

    // Before any upload and after an empty one nothing is drawn.
    EXPECT_EQ(draw_and_read().at(10, 10)[1], 0);
    // Full and zero channels are the same bytes with or without sRGB encoding, so the exact
    // comparisons hold for either kind of framebuffer.
    buffer.buffer_vertices(full_quad({0, 255, 0}));
    qm_test::Image image = draw_and_read();
    EXPECT_EQ(image.at(10, 10)[1], 255);
    EXPECT_EQ(image.at(window.width - 5, window.height - 5)[1], 255);
    EXPECT_EQ(image.at(10, 10)[0], 0);
    buffer.buffer_vertices({});
    // A vertex count left over from the quad would show up as green here.
    EXPECT_EQ(draw_and_read().at(10, 10)[1], 0);
}

TEST_P(GraphicsGl, AttributeTheProgramLacksIsLeftDisabled) {
    std::uint32_t program = program_of(WHITE_VERTEX, FLAT_FRAGMENT);
    EXPECT_FALSE(attribute_location(program, "color").has_value());
    VertexBuffer<FlatVertex> buffer(program, Usage::Static);
    // Enabled flags belong to the vertex array object, so the queries below need this buffer's one
    // bound.
    gl::BindVertexArray(buffer.vao);
    auto position = attribute_location(program, "position");
    ASSERT_TRUE(position.has_value());
    GLint enabled = 0;
    gl::GetVertexAttribiv(*position, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    EXPECT_EQ(enabled, GL_TRUE);
    // The linker picks the location of position, so the loop skips whichever it is. GL guarantees
    // at least 16 attributes, which keeps indices 0 to 3 valid.
    for (GLuint other = 0; other < 4; ++other) {
        if (other == *position) continue;
        gl::GetVertexAttribiv(other, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        EXPECT_EQ(enabled, GL_FALSE) << other;
    }
    gl::BindVertexArray(0);

    // The vertices are black but the shader writes white, so a reading of 255 can't come from the
    // color data.
    buffer.buffer_vertices(full_quad({0, 0, 0}));
    gl::UseProgram(program);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    buffer.render(program, Primitive::Triangles);
    EXPECT_EQ(qm_test::read_pixels(window.width, window.height).at(20, 20)[0], 255);
}

TEST_P(GraphicsGl, ShadowTargetIsCompleteAndRebindsTheWindow) {
    ShadowStorage storage = shadow_storage();
    EXPECT_NE(storage.framebuffer, 0u);
    EXPECT_NE(storage.depth_texture, 0u);
    // -1 is no framebuffer name, so a query that wrote nothing would fail the comparison.
    GLint bound = -1;
    gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, static_cast<GLint>(system_fbo()));

    gl::BindFramebuffer(GL_FRAMEBUFFER, storage.framebuffer);
    // The status is that of the framebuffer currently bound, hence the bind just before.
    EXPECT_EQ(gl::CheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    // A depth pass can write into it.
    viewport({SHADOW_MAP_SIZE, SHADOW_MAP_SIZE});
    gl::ClearDepth(0.25);
    gl::Clear(GL_DEPTH_BUFFER_BIT);
    GLint attached = 0;
    gl::GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME,
                                            &attached);
    EXPECT_EQ(static_cast<GLuint>(attached), storage.depth_texture);
    // The viewport belongs to the context and not to the framebuffer, so both have to be put back.
    gl::BindFramebuffer(GL_FRAMEBUFFER, system_fbo());
    full_viewport();
}

TEST_P(GraphicsGl, BrokenSourcesAndMissingUniformsAreFatal) {
    // In this style the child process starts the test binary again and runs this test from the
    // top, with its own window and context, instead of carrying on in a fork that shares the
    // parent's. It must be set before the first death check.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_DEATH(compile_shader("void main() { undeclared = 1.0; }", GL_VERTEX_SHADER), "undeclared");
    std::uint32_t program = program_of(FLAT_VERTEX, FLAT_FRAGMENT);
    // Neither shader declares a uniform, so any name would be missing. The pattern is matched
    // against what the dying child prints to stderr, so it must follow the message letter for
    // letter.
    EXPECT_DEATH(uniform_location(program, "proj"), "Tried to get a non-existant uniform location: proj");
}

QM_GL_INSTANTIATE(GraphicsGl);

}  // namespace
}  // namespace quillmoor::graphics
