/*
 * Turns GLSL source into shader objects and linked programs, and resolves names to locations. A
 * source first gets a header chosen by the stored context flavour, so store_gl_version has to run
 * before the first compile unless the desktop default is right. Compile and link errors panic with
 * the driver's log, and so does a missing uniform, while a missing attribute is an ordinary
 * result.
 */
#include "graphics/shader.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "graphics/gl.hpp"
#include "util/log.hpp"
#include "util/panic.hpp"

namespace quillmoor::graphics {

namespace {

// The info log without its terminating NUL.
std::string info_log(GLint length, auto get) {
    // GL counts the terminating NUL in the length, so 0 means no log and 1 an empty one. A length
    // of 6 gives a buffer of 6 and a string of 5.
    if (length <= 1) return {};
    std::vector<GLchar> text(static_cast<std::size_t>(length));
    get(length, text.data());
    return std::string(text.data(), static_cast<std::size_t>(length - 1));
}

}  // namespace

std::string shader_header(GLVersion version, std::uint32_t kind) {
    bool vertex = kind == GL_VERTEX_SHADER;
    // "#line 1" numbers the driver's error lines from the first line of our own source.
    switch (version) {
        // #version has to precede all other code, so the sources carry none themselves. Fragment
        // sources write gl_FragColor, which the macro redirects to the declared output.
        case GLVersion::GL:
            return vertex ? "#version 140\n#line 1\n"
                          : "#version 140\nout vec4 outcolor;\n#define gl_FragColor outcolor\n#line 1\n";
        case GLVersion::ES2:
            // GLSL ES 1.00 has no in and out for globals, so the macros map them to attribute and
            // varying.
            if (vertex) return "#version 100\n#define GLES2\n#define in attribute\n#define out varying\n#line 1\n";
            break;
        case GLVersion::ES3:
            if (vertex) return "#version 100\n#define in attribute\n#define out varying\n#line 1\n";
            break;
    }
    // The fragment sources are desktop GLSL; no ES context is ever created for them.
    util::panic("not yet implemented");
}

std::uint32_t compile_shader(std::string_view source, std::uint32_t kind) {
    std::string text = shader_header(gl_version(), kind);
    text += source;
    GLuint shader = gl::CreateShader(kind);
    const GLchar* sources[] = {text.c_str()};
    // Null lengths make GL read up to the terminating NUL, which c_str() provides.
    gl::ShaderSource(shader, 1, sources, nullptr);
    gl::CompileShader(shader);
    GLint status = 0;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status != 0) return shader;
    GLint length = 0;
    gl::GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log = info_log(length, [&](GLint n, GLchar* out) { gl::GetShaderInfoLog(shader, n, nullptr, out); });
    // Line by line: the log writes out a line feed inside a line.
    for (std::size_t start = 0; start < text.size();) {
        // Without a further line feed, find gives npos and min cuts it to the text's end: "a\nb"
        // logs [0, 1), then [2, 3), and start becomes 4, ending the loop.
        std::size_t end = std::min(text.find('\n', start), text.size());
        util::log(util::Level::Error, std::string_view(text).substr(start, end - start));
        start = end + 1;
    }
    util::panic(log);
}

std::uint32_t link_program(std::uint32_t vertex_shader, std::uint32_t fragment_shader,
                           std::span<const AttribBinding> bindings) {
    GLuint program = gl::CreateProgram();
    gl::AttachShader(program, vertex_shader);
    gl::AttachShader(program, fragment_shader);
    // Bindings take effect only at the next link, so they must precede LinkProgram.
    for (const auto& [location, name] : bindings) gl::BindAttribLocation(program, location, name);
    gl::LinkProgram(program);
    GLint status = 0;
    gl::GetProgramiv(program, GL_LINK_STATUS, &status);
    if (status == GL_TRUE) return program;
    GLint length = 0;
    gl::GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    util::panic(info_log(length, [&](GLint n, GLchar* out) { gl::GetProgramInfoLog(program, n, nullptr, out); }));
}

std::int32_t uniform_location(std::uint32_t program, const char* name) {
    GLint location = gl::GetUniformLocation(program, name);
    // GL also gives -1 for a uniform that is declared but optimised away as unused.
    if (location < 0) util::panic(std::string("Tried to get a non-existant uniform location: ") + name);
    return location;
}

std::optional<std::uint32_t> attribute_location(std::uint32_t program, const char* name) {
    GLint location = gl::GetAttribLocation(program, name);
    if (location == -1) return std::nullopt;
    return static_cast<std::uint32_t>(location);
}

}  // namespace quillmoor::graphics
