/*
 * Brings the overworld up in one pass: the public constructor compiles the shader programs and
 * hands them to the private one, which fills the fields and then runs the start-up steps. Those
 * steps depend on their order. The saved progress is read before the camera is placed, the music
 * chosen and the title sequence decided, because all three look at the restored points or
 * selection.
 */
#include "overworld/overworld.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

#include "graphics/gl.hpp"
#include "graphics/programs.hpp"
#include "graphics/shadow.hpp"
#include "overworld/progress.hpp"

namespace quillmoor::overworld {

namespace {

// The map's sun shines from the upper right of the screen, down onto the ground.
const glm::vec3 LIGHT_DIRECTION = glm::normalize(glm::vec3(-0.6f, -0.8f, -2.0f));
constexpr float LIGHT_INTENSITY = 0.4f;
// Ticks of smoke before the first frame, so the plume is already full.
constexpr int SMOKE_WARM_UP = 800;

}  // namespace

Overworld::Programs Overworld::Programs::build() {
    Programs p{};
    p.program = graphics::shadowed_program();
    p.textured_program = graphics::shadowed_textured_program();
    p.shadow_depth_program = graphics::shadow_depth_program();
    p.smoke_program = graphics::smoke_program();
    p.boring_program = graphics::boring_program();
    return p;
}

// Delegating lets the programs exist before any member is initialised, since the vertex buffers
// take a program handle in the initialiser list.
Overworld::Overworld(ui::UI& ui, const board_renderer::BoardRenderer& board_renderer, const shell::Catalogue& levels,
                     const graphics::Resolution& resolution)
    : Overworld(Programs::build(), ui, board_renderer, levels, resolution) {}

// Members initialise in the order the class declares them, so `levels` is filled before `pan`
// reads its front, and `pan` before `target_pan` copies it. Zoom follows the shorter window side:
// 1200 by 800 gives 600 / 800 = 0.75.
Overworld::Overworld(const Programs& programs, ui::UI& ui_, const board_renderer::BoardRenderer& board_renderer_,
                     const shell::Catalogue& catalogue, const graphics::Resolution& resolution_)
    : program(programs.program),
      textured_program(programs.textured_program),
      shadow_depth_program(programs.shadow_depth_program),
      vertex_buffer(program.program, graphics::Usage::Stream),
      static_vertex_buffer(program.program, graphics::Usage::Static),
      textured_vertex_buffer(textured_program.program, graphics::Usage::Static),
      boring_program(programs.boring_program),
      boring_vertex_buffer(boring_program.program, graphics::Usage::Stream),
      shadow_depth_framebuffer(0),
      shadow_depth_texture(0),
      resolution(resolution_),
      selected(0),
      levels(map()),
      env_cells(ENV_CELLS.begin(), ENV_CELLS.end()),
      walls(WALL_SPOTS.begin(), WALL_SPOTS.end()),
      water(WATER_CELLS.begin(), WATER_CELLS.end()),
      level_data(catalogue),
      pan(levels.front().loc.as_vec3()),
      target_pan(pan),
      zoom(600.0f / static_cast<float>(std::min(resolution[0], resolution[1]))),
      mouse_state(gesture::None{}),
      smoke_program(programs.smoke_program),
      smoke_vertex_buffer(smoke_program.program, graphics::Usage::Stream),
      ui(ui_),
      board_renderer(board_renderer_),
      board_view(board_renderer_),
      widgets(ui_),
      menu_widgets(ui_),
      submode(mode::None{}),
      animation(anim::None{}),
      selection_pulse(0.0f) {
    graphics::set_lighting(program, LIGHT_DIRECTION, LIGHT_INTENSITY);
    graphics::set_lighting(textured_program, LIGHT_DIRECTION, LIGHT_INTENSITY);
    graphics::gl::UseProgram(0);
    // The board renderer's shadow map: the map and a board are never drawn in one frame.
    shadow_depth_framebuffer = board_renderer.store().shadow.framebuffer;
    shadow_depth_texture = board_renderer.store().shadow.depth_texture;
    // The shadow map's size is fixed, so this mask is sized once; the pixel mask follows the
    // drawable and is sized in find_marker_changes.
    kept.texels.reset(graphics::SHADOW_MAP_SIZE, graphics::SHADOW_MAP_SIZE);
    check_cells_unique(levels, env_cells);
    load_progress();
    // Loading may have changed `selected`, so the pan set from the first point is replaced.
    // Setting both pans alike starts the camera at rest.
    pan = levels[selected].loc.as_vec3();
    target_pan = pan;
    play_current_music();
    if (!any_finished(levels)) show_intro();
    buffer_statics();
    for (int i = 0; i < SMOKE_WARM_UP; ++i) tick_smoke();
}

}  // namespace quillmoor::overworld
