#pragma once
// The typed vertex buffer all geometry goes through, and the vertex-layout interface
// every vertex type implements.
//
// A vertex type T declares its attributes in `static void set_attrib_pointers(GLuint)`
// with one `attrib_pointer<T, Field>(program, "name", offsetof(T, field))` per field. An
// attribute the program does not use is skipped, so one layout serves programs that read
// only some of its fields. The stride is always sizeof(T).
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "graphics/gl.hpp"
#include "graphics/shader.hpp"

namespace quillmoor::graphics {

enum class Usage : std::uint32_t { Stream = GL_STREAM_DRAW, Dynamic = GL_DYNAMIC_DRAW, Static = GL_STATIC_DRAW };

enum class Primitive : std::uint32_t { Triangles = GL_TRIANGLES, TriangleStrip = GL_TRIANGLE_STRIP };

template <typename T>
concept VertexLayout = requires(std::uint32_t program) { T::set_attrib_pointers(program); };

// How a field reaches the shader: component count, GL type, normalisation.
struct FieldFormat {
    GLint components;
    GLenum type;
    GLboolean normalized;
};

template <typename Field>
constexpr FieldFormat field_format() {
    if constexpr (std::is_same_v<Field, float>) {
        return {1, GL_FLOAT, GL_FALSE};
    } else if constexpr (std::is_same_v<Field, glm::vec2>) {
        return {2, GL_FLOAT, GL_FALSE};
    } else if constexpr (std::is_same_v<Field, glm::vec3>) {
        return {3, GL_FLOAT, GL_FALSE};
    } else if constexpr (std::is_same_v<Field, glm::vec4>) {
        return {4, GL_FLOAT, GL_FALSE};
    } else if constexpr (std::is_same_v<Field, std::array<std::uint8_t, 3>>) {
        // 0..255 reaches the shader as 0.0..1.0.
        return {3, GL_UNSIGNED_BYTE, GL_TRUE};
    } else {
        // A one-byte enumeration (the surface pattern number) reaches the shader as a float.
        static_assert(std::is_enum_v<Field> && sizeof(Field) == 1, "no GL format for this vertex field");
        return {1, GL_BYTE, GL_FALSE};
    }
}

// Declares one attribute of T, only if the program uses it. The vertex array and the
// array buffer must be bound.
template <typename T, typename Field>
void attrib_pointer(std::uint32_t program, const char* name, std::size_t offset) {
    std::optional<std::uint32_t> location = attribute_location(program, name);
    if (!location) return;
    constexpr FieldFormat format = field_format<Field>();
    gl::EnableVertexAttribArray(*location);
    gl::VertexAttribPointer(*location, format.components, format.type, format.normalized,
                            static_cast<GLsizei>(sizeof(T)), reinterpret_cast<const void*>(offset));
}

std::uint32_t gen_vao();
std::uint32_t gen_vbo();

// Consecutive vertices of a buffer: the first one and how many.
struct VertexRun {
    std::size_t first;
    std::size_t count;
};

// A vertex array and its buffer. Uploads and draws work through a const reference: the
// count of the last upload is the only thing they change.
template <VertexLayout T>
struct VertexBuffer {
    std::uint32_t vao;
    std::uint32_t vbo;
    // The number of vertices of the last upload; absent before the first.
    mutable std::optional<std::size_t> vertex_count;
    Usage usage;

    // Creates the objects and declares T's layout against the program.
    VertexBuffer(std::uint32_t program, Usage usage_) : vao(gen_vao()), vbo(gen_vbo()), usage(usage_) {
        gl::BindVertexArray(vao);
        gl::BindBuffer(GL_ARRAY_BUFFER, vbo);
        T::set_attrib_pointers(program);
        gl::BindBuffer(GL_ARRAY_BUFFER, 0);
        gl::BindVertexArray(0);
    }

    // Replaces the storage in place when the last upload was at least as long, and
    // re-specifies it otherwise.
    void buffer_vertices(std::span<const T> vertices) const {
        gl::BindBuffer(GL_ARRAY_BUFFER, vbo);
        std::size_t previous = vertex_count.value_or(0);
        auto bytes = static_cast<GLsizeiptr>(vertices.size() * sizeof(T));
        if (previous >= vertices.size()) {
            gl::BufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
        } else {
            gl::BufferData(GL_ARRAY_BUFFER, bytes, vertices.data(), static_cast<GLenum>(usage));
        }
        gl::BindBuffer(GL_ARRAY_BUFFER, 0);
        vertex_count = vertices.size();
    }

    // Draws the last upload with the program the caller has made current.
    void render(std::uint32_t /*program*/, Primitive primitive) const {
        if (!vertex_count || *vertex_count == 0) return;
        gl::BindVertexArray(vao);
        gl::DrawArrays(static_cast<GLenum>(primitive), 0, static_cast<GLsizei>(*vertex_count));
        gl::BindVertexArray(0);
    }

    // Draws only these runs of the last upload, in the order given, with the program the
    // caller has made current.
    void render_runs(Primitive primitive, std::span<const VertexRun> runs) const {
        if (runs.empty()) return;
        gl::BindVertexArray(vao);
        for (const VertexRun& run : runs) {
            gl::DrawArrays(static_cast<GLenum>(primitive), static_cast<GLint>(run.first),
                           static_cast<GLsizei>(run.count));
        }
        gl::BindVertexArray(0);
    }
};

}  // namespace quillmoor::graphics
