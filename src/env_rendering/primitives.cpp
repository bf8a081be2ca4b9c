/*
 * Appends flat-shaded triangles to the caller's list. Quads are split into single-colour
 * triangles, which go through the three-colour builder, where the normal is computed. Floor cells
 * bypass that path, since their normal is known to point up.
 */
#include "env_rendering/primitives.hpp"

namespace quillmoor::env_rendering {

void draw_tri_colored(std::vector<Vertex>& vertices, glm::vec3 a, glm::vec3 b, glm::vec3 c, util::Rgb color_a,
                      util::Rgb color_b, util::Rgb color_c) {
    // One normal, taken from the corner order, serves all three corners, which is what makes the
    // triangle look flat.
    glm::vec3 n = util::normal(a, b, c);
    vertices.push_back({a, n, color_a});
    vertices.push_back({b, n, color_b});
    vertices.push_back({c, n, color_c});
}

void draw_tri(std::vector<Vertex>& vertices, glm::vec3 a, glm::vec3 b, glm::vec3 c, util::Rgb color) {
    draw_tri_colored(vertices, a, b, c, color, color, color);
}

void draw_quad(std::vector<Vertex>& vertices, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, util::Rgb color) {
    // The corners must go round the outline, as both halves share the diagonal a to c. If the four
    // are not coplanar, each half is shaded with its own normal.
    draw_tri(vertices, a, b, c, color);
    draw_tri(vertices, a, c, d, color);
}

void draw_rect(std::vector<Vertex>& vertices, util::Vec2 cell, util::Rgb color, float padding) {
    // Cells are centred on whole coordinates: with padding 0, cell (2, 3) covers x from 1.5 to 2.5
    // and y from 2.5 to 3.5.
    float left = static_cast<float>(cell.x) - 0.5f + padding;
    float bottom = static_cast<float>(cell.y) - 0.5f + padding;
    float right = static_cast<float>(cell.x) + 0.5f;
    float top = static_cast<float>(cell.y) + 0.5f;
    const glm::vec3 up{0.0f, 0.0f, 1.0f};
    vertices.push_back({{left, bottom, 0.0f}, up, color});
    vertices.push_back({{right, bottom, 0.0f}, up, color});
    vertices.push_back({{right, top, 0.0f}, up, color});
    vertices.push_back({{left, bottom, 0.0f}, up, color});
    vertices.push_back({{right, top, 0.0f}, up, color});
    vertices.push_back({{left, top, 0.0f}, up, color});
}

}  // namespace quillmoor::env_rendering
