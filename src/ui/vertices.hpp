#pragma once
// The vertex types of the interface. `UIVertex` positions are drawable pixels from the
// top-left corner, y downward; `DarkenVertex` positions are normalised device coordinates.
#include <cstddef>
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "graphics/vertex_buffer.hpp"

namespace quillmoor::ui {

struct UIVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;

    static void set_attrib_pointers(std::uint32_t program) {
        graphics::attrib_pointer<UIVertex, glm::vec2>(program, "position", offsetof(UIVertex, position));
        graphics::attrib_pointer<UIVertex, glm::vec2>(program, "uv", offsetof(UIVertex, uv));
        graphics::attrib_pointer<UIVertex, glm::vec4>(program, "color", offsetof(UIVertex, color));
    }
};
static_assert(sizeof(UIVertex) == 32);

struct DarkenVertex {
    glm::vec2 position;
    glm::vec4 color;

    static void set_attrib_pointers(std::uint32_t program) {
        graphics::attrib_pointer<DarkenVertex, glm::vec2>(program, "position", offsetof(DarkenVertex, position));
        graphics::attrib_pointer<DarkenVertex, glm::vec4>(program, "color", offsetof(DarkenVertex, color));
    }
};
static_assert(sizeof(DarkenVertex) == 24);

}  // namespace quillmoor::ui
