/*
 * Assembles embedded GLSL texts into linked programs and looks up the uniforms their users set.
 * Each factory joins the texts of its two stages, compiles both, links them with one of the
 * attribute tables below and returns the program together with its uniform locations. Nothing is
 * cached, so the caller must keep the result. The uniform setters write to whichever program is
 * current, so the program a location came from must be in use before that location is passed to
 * them.
 */
#include "graphics/programs.hpp"

#include <initializer_list>
#include <string>
#include <string_view>

#include <glm/gtc/type_ptr.hpp>

#include "graphics/gl.hpp"
#include "graphics/shader.hpp"
#include "util/embedded.hpp"

namespace quillmoor::graphics {

namespace {

// TEXTURED and SNAKE begin with the same three slots, and the shadow depth program links with this
// table too, so all of them read "position" from slot 0.
constexpr AttribBinding LIT[] = {{0, "position"}, {1, "normal"}, {2, "color1"}};
constexpr AttribBinding TEXTURED[] = {{0, "position"}, {1, "normal"}, {2, "color1"},
                                      {3, "color2"},   {4, "uv"},     {5, "pattern"}};
// "color1" is not in the snake program; binding it does nothing.
constexpr AttribBinding SNAKE[] = {{0, "position"}, {1, "normal"}, {2, "color1"}, {3, "color"}, {4, "bary"}};
constexpr AttribBinding BORING[] = {{0, "position"}, {1, "color"}};
constexpr AttribBinding BORING_TEXTURED[] = {{0, "position"}, {1, "color"}, {2, "uv"}};
constexpr AttribBinding SMOKE[] = {{0, "position"}, {1, "uv"}, {2, "alpha"}, {3, "color"}};
constexpr AttribBinding SCREEN[] = {{0, "position"}, {1, "uv"}, {2, "color"}};
constexpr AttribBinding DARKEN[] = {{0, "position"}, {1, "color"}};

// GLSL has no includes: a stage's source is its files put together in order.
std::string joined(std::initializer_list<std::string_view> paths) {
    std::string text;
    for (std::string_view path : paths) {
        text += util::embedded_text(path);
        // Keeps the last line of one file from running into the first line of the next, which
        // would break a directive such as #endif or #define.
        text += '\n';
    }
    return text;
}

// Order inside each list matters: GLSL wants a name declared before its use, so shared files such
// as lighting.glsl are listed ahead of the stage's own file.
std::uint32_t build(std::initializer_list<std::string_view> vertex, std::initializer_list<std::string_view> fragment,
                    std::span<const AttribBinding> bindings) {
    std::uint32_t vs = compile_shader(joined(vertex), GL_VERTEX_SHADER);
    std::uint32_t fs = compile_shader(joined(fragment), GL_FRAGMENT_SHADER);
    return link_program(vs, fs, bindings);
}

// The values are matched to LitProgram's fields by position. The four locations have the same
// type, so swapping two would still compile and send values to the wrong uniform.
LitProgram lit(std::uint32_t program) {
    return {program, uniform_location(program, "proj"), uniform_location(program, "light_proj"),
            uniform_location(program, "directional_dir"), uniform_location(program, "directional_intensity")};
}

ScreenProgram screen(std::uint32_t program) {
    return {program, uniform_location(program, "width"), uniform_location(program, "height")};
}

}  // namespace

LitProgram shadowed_program() {
    return lit(build({"shaders/shadowed.vert"}, {"shaders/lighting.glsl", "shaders/shadowed.frag"}, LIT));
}

LitProgram shadowed_textured_program() {
    return lit(build({"shaders/shadowed_textured.vert"},
                     {"shaders/lighting.glsl", "shaders/noise.glsl", "shaders/shadowed_textured.frag"}, TEXTURED));
}

LitProgram snake_program() {
    return lit(build({"shaders/snake.vert"}, {"shaders/lighting.glsl", "shaders/snake.frag"}, SNAKE));
}

ShadowDepthProgram shadow_depth_program() {
    std::uint32_t program = build({"shaders/shadow_depth.vert"}, {"shaders/shadow_depth.frag"}, LIT);
    return {program, uniform_location(program, "light_proj")};
}

BoringProgram boring_program() {
    std::uint32_t program = build({"shaders/boring.vert"}, {"shaders/boring.frag"}, BORING);
    return {program, uniform_location(program, "proj")};
}

BoringProgram boring_textured_program() {
    std::uint32_t program = build({"shaders/boring_textured.vert"}, {"shaders/boring_textured.frag"}, BORING_TEXTURED);
    return {program, uniform_location(program, "proj")};
}

SmokeProgram smoke_program() {
    // The noise is left out where the fragment stage cannot afford it.
    std::string fragment = "#ifndef GLES2\n";
    // The guard lines are literal text while build() takes only file paths, so this program is put
    // together by hand.
    fragment += util::embedded_text("shaders/noise.glsl");
    fragment += "\n#endif\n";
    fragment += util::embedded_text("shaders/smoke.frag");
    std::uint32_t vs = compile_shader(util::embedded_text("shaders/smoke.vert"), GL_VERTEX_SHADER);
    std::uint32_t fs = compile_shader(fragment, GL_FRAGMENT_SHADER);
    std::uint32_t program = link_program(vs, fs, SMOKE);
    return {program, uniform_location(program, "proj")};
}

ScreenProgram icon_program() { return screen(build({"shaders/icon.vert"}, {"shaders/icon.frag"}, SCREEN)); }

ScreenProgram text_program() { return screen(build({"shaders/text.vert"}, {"shaders/text.frag"}, SCREEN)); }

// Reuses the fragment stage of the boring program; only the vertex stage differs.
DarkenProgram darken_program() { return {build({"shaders/darken.vert"}, {"shaders/boring.frag"}, DARKEN)}; }

void set_uniform(std::int32_t location, const glm::mat4& value) {
    // No transpose: glm stores matrices column by column, the order GL expects.
    gl::UniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

void set_uniform(std::int32_t location, glm::vec3 value) { gl::Uniform3f(location, value.x, value.y, value.z); }

void set_uniform(std::int32_t location, float value) { gl::Uniform1f(location, value); }

void set_lighting(const LitProgram& program, glm::vec3 direction, float intensity) {
    // Must come before the setters, since glUniform calls carry no program and act on the current
    // one.
    gl::UseProgram(program.program);
    set_uniform(program.directional_dir, direction);
    set_uniform(program.directional_intensity, intensity);
}

}  // namespace quillmoor::graphics
