// The desert's wall prop: an octagonal block with a four-cornered top, 14 flat triangles.
#include "env_rendering/primitives.hpp"
#include "env_rendering/wall_props.hpp"

namespace quillmoor::env_rendering {

namespace {
constexpr util::Rgb ROCK_COLOR = {192, 58, 10};
}

void draw_rock(util::Vec2 wall, std::vector<Vertex>& vertices) {
    auto rng = cell_rand(wall);
    glm::vec3 w = wall.as_vec3();
    // Braced lists evaluate left to right: x, then y, then z of each corner.
    auto ground = [&](float cx, float cy) { return w + glm::vec3{rng.fudge(cx, 0.02f), rng.fudge(cy, 0.02f), 0.0f}; };
    // The ground corners run counterclockwise seen from above, starting at the lower-left cut.
    // Each one makes two calls on the cell's generator, so swapping two of these statements would
    // give every corner after them the same numbers but reshape the rock.
    glm::vec3 pa = ground(-0.45f, -0.35f);
    glm::vec3 pb = ground(-0.35f, -0.45f);
    glm::vec3 pc = ground(0.35f, -0.45f);
    glm::vec3 pd = ground(0.45f, -0.35f);
    glm::vec3 pe = ground(0.45f, 0.35f);
    glm::vec3 pf = ground(0.35f, 0.45f);
    glm::vec3 pg = ground(-0.35f, 0.45f);
    glm::vec3 ph = ground(-0.45f, 0.35f);
    // A top corner sits just inside the middle of each long side, about 0.85 high. Each height
    // varies by itself, so the top is rarely level.
    glm::vec3 pw = w + glm::vec3{rng.fudge(-0.35f, 0.08f), 0.0f, rng.fudge(0.85f, 0.05f)};
    glm::vec3 px = w + glm::vec3{0.0f, rng.fudge(-0.35f, 0.08f), rng.fudge(0.85f, 0.05f)};
    glm::vec3 py = w + glm::vec3{rng.fudge(0.35f, 0.08f), 0.0f, rng.fudge(0.85f, 0.05f)};
    glm::vec3 pz = w + glm::vec3{0.0f, rng.fudge(0.35f, 0.08f), rng.fudge(0.85f, 0.05f)};

    // Above a short ground edge the side is a quad ending in a top edge; above a long one it
    // narrows to a single top corner. Neighbours reuse the same points, which leaves no gaps.
    draw_quad(vertices, pa, pb, px, pw, ROCK_COLOR);
    draw_tri(vertices, pb, pc, px, ROCK_COLOR);
    draw_quad(vertices, pc, pd, py, px, ROCK_COLOR);
    draw_tri(vertices, pd, pe, py, ROCK_COLOR);
    draw_quad(vertices, pe, pf, pz, py, ROCK_COLOR);
    draw_tri(vertices, pf, pg, pz, ROCK_COLOR);
    draw_quad(vertices, pg, ph, pw, pz, ROCK_COLOR);
    draw_tri(vertices, ph, pa, pw, ROCK_COLOR);
    draw_quad(vertices, pw, px, py, pz, ROCK_COLOR);
}

}  // namespace quillmoor::env_rendering
