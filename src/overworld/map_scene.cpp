// The map's kept picture. While the camera is still, only the smoke, the selection's
// pulse and the markers change, and the smoke and the pulse are drawn over the scene
// every frame: a still map costs one copy of the picture kept in the canvas, a marker
// that grows or fades only the tiles it and its shadow reach.
#include "graphics/gl.hpp"
#include "graphics/shadow.hpp"
#include "graphics/version.hpp"
#include "overworld/overworld.hpp"

namespace quillmoor::overworld {

namespace {

bool es2() { return graphics::gl_version() == graphics::GLVersion::ES2; }

}  // namespace

void Overworld::draw_scene(const std::vector<env_rendering::Vertex>& markers) {
    board_renderer::SceneStore& store = board_renderer.store();
    // The board renderer draws with the same shadow map and canvas while a board is open.
    bool held = store.claim(this);
    View view{resolution, graphics::drawable_resolution(), pan, zoom};
    // A camera that moved since the frame before is likely to move again: keeping its
    // picture would cost a copy every frame of a pan. It is kept once the camera rests.
    bool resting = view == kept.last_view;
    kept.last_view = view;
    bool keep = !kept.plain && store.canvas.fit(view.drawable);
    bool same_view = keep && held && kept.current && view == kept.view;
    bool markers_changed = markers != kept.markers;
    if (same_view && !markers_changed) {
        store.canvas.restore();
        ++kept.counters.kept_scenes;
        return;
    }
    // Against the markers of the kept picture, before they are replaced.
    if (same_view) find_marker_changes(markers);
    if (markers_changed) {
        vertex_buffer.buffer_vertices(markers);
        kept.markers.assign(markers.begin(), markers.end());
        ++kept.counters.uploads;
    }
    if (!same_view) {
        if (!es2()) shadow_pass();
        main_pass();
        ++kept.counters.full_scenes;
        kept.current = keep && resting;
        if (kept.current) {
            store.canvas.keep_all();
            kept.view = view;
            kept.statics_mapped = false;
        }
        return;
    }
    if (!es2() && !kept.texels.empty()) {
        board_renderer::Rect area = kept.texels.bounds();
        shadow_pass(&area);
    }
    store.canvas.restore();
    board_renderer::redraw_regions(
        store.canvas, kept.pixels.regions(board_renderer::MOST_REGIONS, board_renderer::REGION_SLACK),
        [this](const board_renderer::Rect&) { main_pass(); });
    ++kept.counters.partial_scenes;
}

void Overworld::find_marker_changes(const std::vector<env_rendering::Vertex>& markers) {
    graphics::Resolution drawable = kept.view.drawable;
    if (!kept.statics_mapped) {
        kept.maps = board_renderer::scene_maps(proj(), light_proj(), drawable, graphics::SHADOW_MAP_SIZE);
        kept.static_receivers.clear();
        board_renderer::add_receivers(kept.static_corners, kept.maps, kept.static_receivers);
        kept.pixels.reset(static_cast<int>(drawable[0]), static_cast<int>(drawable[1]));
        kept.statics_mapped = true;
    }
    kept.pixels.clear();
    kept.texels.clear();
    board_renderer::mark_changed(kept.markers, markers, kept.maps, kept.pixels, kept.texels);
    if (es2() || kept.texels.empty()) return;
    kept.marker_receivers.clear();
    board_renderer::add_receivers(markers, kept.maps, kept.marker_receivers);
    board_renderer::mark_shadowed(kept.static_receivers, kept.texels, kept.pixels);
    board_renderer::mark_shadowed(kept.marker_receivers, kept.texels, kept.pixels);
}

}  // namespace quillmoor::overworld
