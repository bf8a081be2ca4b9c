#pragma once
// Everything on a board that is not a snake, as vertex lists in two groups:
//   static  (floor, wall props, goal hole): rebuilt when the window or the board changes;
//   dynamic (eggs, buttons, gate):          rebuilt when the board state or animation changes.
// The lists are process-wide scratch lists: each rebuild empties and refills them and
// keeps their storage, so steady rebuilds allocate nothing. A returned list stays valid
// until the next call that refills it.
#include <vector>

#include "env_rendering/vertex.hpp"
#include "game/level.hpp"
#include "snake_rendering/animation.hpp"

namespace quillmoor::env_rendering {

struct StaticLists {
    std::vector<Vertex>& lit;
    std::vector<TexturedVertex>& textured;
};

// Floor, walls and goal of `level` in the two static scratch lists.
StaticLists static_vertices(const game::Level& level);

// Eggs, buttons and gate of `level` as `animation` shows them, in the dynamic scratch list.
std::vector<Vertex>& dynamic_vertices(const game::Level& level, const snake_rendering::Animation& animation);

// The floor colour of a cell: water or the setting's pair, as a checkerboard.
util::Rgb color(const game::Level& level, util::Vec2 loc);

bool is_reunion(const game::Level& level);

void draw_floor(const game::Level& level, std::vector<Vertex>& vertices);
void draw_reunion_floor(const game::Level& level, std::vector<Vertex>& vertices);
void draw_walls(const game::Level& level, std::vector<Vertex>& vertices,
                std::vector<TexturedVertex>& textured_vertices);
void draw_reunion_walls(const game::Level& level, std::vector<Vertex>& vertices,
                        std::vector<TexturedVertex>& textured_vertices);
// A round opening in the goal cell and a funnel that narrows and darkens to (goal, -5).
void draw_goal(const game::Level& level, std::vector<Vertex>& vertices);
void draw_buttons(const game::Level& level, std::vector<Vertex>& vertices,
                  const snake_rendering::Animation& animation);
// A red disc; raised 0.2 with its side, or flush with the floor once pressed past half.
void draw_button(const game::Level& level, std::vector<Vertex>& vertices,
                 const snake_rendering::Animation& animation, util::Vec2 button);
// Eight blades below the goal opening that close it until every button is fully down.
void draw_gate(const game::Level& level, std::vector<Vertex>& vertices, const snake_rendering::Animation& animation);

namespace draw_eggs {
// Every egg of the board; eggs under a bumping snake's pushed-in body are hidden.
void draw(const game::Level& level, std::vector<Vertex>& vertices, const snake_rendering::Animation& animation);
}  // namespace draw_eggs

}  // namespace quillmoor::env_rendering
