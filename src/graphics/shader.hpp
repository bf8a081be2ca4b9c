#pragma once
// Compiling and linking GLSL programs. Sources are written in GLSL 1.40 against
// `gl_FragColor`; `compile_shader` puts the header of the context's flavour in front.
// Every failure here is fatal.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "graphics/version.hpp"

namespace quillmoor::graphics {

// Attribute location fixed before linking, and the attribute's name.
using AttribBinding = std::pair<std::uint32_t, const char*>;

// The text put in front of a source of that kind (GL_VERTEX_SHADER or GL_FRAGMENT_SHADER).
std::string shader_header(GLVersion version, std::uint32_t kind);

std::uint32_t compile_shader(std::string_view source, std::uint32_t kind);

std::uint32_t link_program(std::uint32_t vertex_shader, std::uint32_t fragment_shader,
                           std::span<const AttribBinding> bindings);

// Location of a uniform the program must use.
std::int32_t uniform_location(std::uint32_t program, const char* name);

// Location of an active attribute; absent when the program does not use it.
std::optional<std::uint32_t> attribute_location(std::uint32_t program, const char* name);

}  // namespace quillmoor::graphics
