#pragma once
// Draws one board state per frame in 3-D: snakes, environment, a shadow map and the
// overlays (selection brackets, entry iris, tutorial hint, the switch hint of "A Friend").
//
// It caches work between frames (frame_cache.hpp): the static geometry and projections are
// rebuilt only when the window size or the board changes, the moving geometry and the
// shadow map only when the board state or its animation changes. It also keeps a copy of
// the scene it drew (scene_canvas.hpp), without the overlays: an idle board costs one
// copy of it and the overlays, and a moving frame redraws only the tiles its changes
// reach (scene_changes.hpp), the picture staying the same as a full redraw's to the
// pixel. All GL objects are created by the constructor.
//
// Contents: construction · frame · window fit and mapping · overlays shared with the map ·
// counters
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>

#include "board_renderer/boring_vertex.hpp"
#include "board_renderer/frame_cache.hpp"
#include "board_renderer/overlays.hpp"
#include "board_renderer/scene_changes.hpp"
#include "board_renderer/scene_store.hpp"
#include "board_renderer/tile_mask.hpp"
#include "board_renderer/window_fit.hpp"
#include "env_rendering/vertex.hpp"
#include "game/level.hpp"
#include "graphics/programs.hpp"
#include "graphics/vertex_buffer.hpp"
#include "snake_rendering/animation.hpp"
#include "snake_rendering/vertex.hpp"
#include "ui/icon.hpp"

namespace quillmoor::ui {
class UI;
}

namespace quillmoor::board_renderer {

// How often the cached work was redone; for tests and benchmarks.
struct Counters {
    std::size_t static_rebuilds = 0;  // floor, props, goal, border and projections
    std::size_t moving_rebuilds = 0;  // snakes, eggs, buttons, gate and the shadow map
    std::size_t uploads = 0;          // uploads to the four cached geometry buffers
    std::size_t full_scenes = 0;      // scenes drawn whole
    std::size_t partial_scenes = 0;   // moving frames that redrew only their changed tiles
    std::size_t redrawn_pixels = 0;   // window pixels those partial frames redrew, together
};

class BoardRenderer {
public:
    // Needs a current GL context with the flavour recorded. `resolution` is the shell's
    // window size in points; both it and `ui` outlive the renderer.
    BoardRenderer(const Resolution& resolution, const ui::UI& ui);

    // Draws `level` as `animation` shows it into the window's framebuffer, which the caller
    // has cleared to its clear colour and a depth of 1. `depth` is the undo-stack length of
    // the state drawn; `selected` the selected snake. Leaves no program in use and the GL
    // state as it found it. A kept scene covers the whole window, and the depth buffer
    // holds the scene's depth only where this frame redrew it: what follows (overlays,
    // interface) draws without the depth test.
    void render(const game::Level& level, const snake_rendering::Animation& animation, std::size_t depth,
                bool force_redraw, std::optional<Selection> selected) const;

    // The visible world rectangle for the current window and the board last drawn.
    Fit whwh() const;
    // The cell under a window point (points, y down).
    util::Vec2 screen_to_world(std::int32_t x, std::int32_t y) const;

    // Four corner brackets around `center`, drawn at once through `program`, which takes
    // the `BoringVertex` layout and has its "proj" set.
    void draw_selection_target(glm::vec3 center, std::uint32_t program, float size, float thickness, float height,
                               float alpha) const;
    // The entry iris around the goal snake's head, drawn at once.
    void draw_enter(const game::Level& level, float t) const;

    const Counters& counters() const { return counters_; }

    // Draws every frame in full, as if nothing were kept from the frame before: the picture
    // the kept one must equal, for tests and benchmarks.
    void set_plain(bool plain) { plain_ = plain; }

    // The shadow map and the scene canvas, which the overworld map draws with too.
    SceneStore& store() const { return store_; }

private:
    void set_size(const game::Level& level) const;
    void set_proj() const;
    void buffer_statics(const game::Level& level) const;
    // The whole shadow map, or only `area` of it (texels).
    void shadow_pass(const Rect* area = nullptr) const;
    // The whole scene, or only what may reach `region` (pixels), which the scissor bounds.
    void main_pass(const Rect* region = nullptr) const;
    // A scene buffer's triangles drawn whole, or only those whose `box` among `receivers`
    // (the buffer's triangles in order) may reach `area`.
    template <typename T>
    void draw_triangles(const graphics::VertexBuffer<T>& buffer, std::uint32_t program,
                        std::span<const Receiver> receivers, Box Receiver::*box, const Rect* area) const;
    // The receivers of each scene buffer's triangles, as a moving frame maps them.
    struct SceneTriangles {
        std::span<const Receiver> snakes, lit, dynamic, textured;
    };
    SceneTriangles scene_triangles() const;
    // Whether the scene may be taken from the canvas this frame; fits it to the window.
    bool use_canvas() const;
    void map_statics() const;
    // Marks what the new moving lists change against the shown ones; then shows them.
    void find_changes(std::span<const snake_rendering::Vertex> snakes,
                      std::span<const env_rendering::Vertex> dynamic) const;
    // The scene over the canvas's copy, redrawn in the marked tiles only.
    void redraw_changed() const;
    void draw_selection(const game::Level& level, Selection selection,
                        const snake_rendering::Animation& animation) const;
    void draw_tutorial(const game::Level& level, float t) const;
    void draw_friend_hint(const game::Level& level, std::optional<Selection> selected) const;
    // Overlay vertices drawn at once over the scene through `program`, which takes the
    // `BoringVertex` layout.
    void draw_boring(std::span<const BoringVertex> vertices, graphics::Primitive primitive,
                     std::uint32_t program) const;
    void draw_icon(ui::Icon icon, glm::vec3 center, float half) const;

    graphics::LitProgram shadowed_program_;
    graphics::LitProgram shadowed_textured_program_;
    graphics::LitProgram snake_program_;
    graphics::ShadowDepthProgram shadow_depth_program_;
    graphics::BoringProgram boring_program_;
    graphics::BoringProgram boring_tex_program_;
    graphics::VertexBuffer<snake_rendering::Vertex> snake_vertex_buffer_;
    graphics::VertexBuffer<env_rendering::Vertex> env_static_vertex_buffer_;
    graphics::VertexBuffer<env_rendering::Vertex> env_dynamic_vertex_buffer_;
    graphics::VertexBuffer<env_rendering::TexturedVertex> textured_vertex_buffer_;
    graphics::VertexBuffer<BoringVertex> boring_vertex_buffer_;
    graphics::VertexBuffer<BoringTexVertex> boring_tex_vertex_buffer_;

    const Resolution& resolution_;
    const ui::UI& ui_;

    mutable glm::mat4 proj_{1.0f};
    mutable std::uint8_t board_width_ = 0;
    mutable std::uint8_t board_height_ = 0;
    mutable BoardState previous_board_state_;
    mutable GameState previous_game_state_;
    mutable Counters counters_;

    // The shadow map and the picture cache (scene_store.hpp, scene_changes.hpp).
    mutable SceneStore store_;
    bool plain_ = false;
    mutable bool canvas_current_ = false;  // it holds the scene of the current keys
    mutable bool statics_mapped_ = false;  // `static_receivers_` match `maps_`
    // The drawable size that `maps_` and `changed_pixels_` were made for.
    mutable graphics::Resolution mapped_drawable_{0, 0};
    mutable SceneMaps maps_{};
    mutable std::vector<glm::vec3> static_corners_;
    mutable std::vector<Receiver> static_receivers_;
    mutable std::vector<Receiver> moving_receivers_;
    mutable std::size_t static_lit_triangles_ = 0;    // of `static_receivers_`, before the textured
    mutable std::size_t moving_snake_triangles_ = 0;  // of `moving_receivers_`, before the dynamic
    mutable std::vector<graphics::VertexRun> runs_;
    mutable std::vector<snake_rendering::Vertex> shown_snakes_;
    mutable std::vector<env_rendering::Vertex> shown_dynamic_;
    mutable TileMask changed_pixels_;
    mutable TileMask changed_texels_;
};

}  // namespace quillmoor::board_renderer
