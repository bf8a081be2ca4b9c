/*
 * Changes which point is selected and turns actions into selection moves and zoom steps. Moves set
 * only target_pan, and the view glides there over the following frames. Zooming acts at once and
 * then corrects the camera.
 */
#include "overworld/overworld.hpp"
#include "overworld/progress.hpp"

namespace quillmoor::overworld {

const game::Level& Overworld::level_for_index(std::size_t index) const {
    return level_named(level_data, levels[index].name);
}

void Overworld::reveal_neighbors(Vec2 loc) { overworld::reveal_neighbors(levels, loc); }

void Overworld::reset_progress() {
    levels = map();
    selected = 0;
    play_current_music();
}

void Overworld::change_selected(std::size_t new_index) {
    // Read before selected changes; comparing the settings lets the music run on between boards
    // that share one.
    env_rendering::Setting before = level_for_index(selected).setting;
    selected = new_index;
    if (level_for_index(selected).setting != before) play_current_music();
}

void Overworld::move_selection(Vec2 dir) {
    if (std::optional<std::size_t> target = move_target(levels, selected, dir)) {
        selected = *target;
        target_pan = levels[selected].loc.as_vec3();
    }
}

void Overworld::change_zoom_centered(float d) {
    // Steps multiply, so one out and one in give 0.95 * 1.05 = 0.9975, not quite the old zoom.
    zoom *= d;
    fix_camera();
}

void Overworld::perform(Action action) {
    if (std::optional<Vec2> step = step_of(action)) {
        move_selection(*step);
    } else if (action == Action::ZoomOut) {
        change_zoom_centered(0.95f);
    } else {
        // Zooming in with the controller's trigger also brings the selection back to the middle.
        change_zoom_centered(1.05f);
        target_pan = levels[selected].loc.as_vec3();
    }
}

}  // namespace quillmoor::overworld
