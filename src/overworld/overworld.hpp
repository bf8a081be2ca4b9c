#pragma once
// The overworld: the game's top screen. It owns the map of level points and the player's
// progress on it, the camera over the map, its own animations (entering and leaving a
// board, a win, newly revealed points, the title sequence) and whatever is shown on top
// of the map: the board being played or the settings menu. The shell builds exactly one,
// after the interface and the board renderer, renders it every frame and hands it every
// event it does not handle itself.
//
// Where each job lives:
//   overworld.cpp     construction
//   map.hpp           points and their states; the table in map_table.cpp
//   progress.hpp      reveal and final-point rules, lookups (pure, on the point list)
//   selection.cpp     selection moves, zoom actions, catalogue lookup, reset of progress
//   save_file.hpp     the save file "save"
//   scenery.hpp       ground, water, walls and the stack, built once; tables in scenery_tables.hpp
//   smoke.hpp         the smoke particles and their quads
//   render.cpp        the frame: markers, shadow and main passes, smoke, wipe, title, music
//   map_scene.cpp     the kept picture of the map: an unchanged map costs one copy
//   animation.cpp     one step of the overworld animation; opening a board
//   camera.cpp        the camera methods; camera.hpp the projections and limits (pure)
//   input.cpp         events on the map, held actions, entering and leaving boards, intro
//   timing.hpp        the animation clocks and held-action repeats (pure)
//   map_input.hpp     what keys, buttons and sticks ask of the map (pure)
//   map_overlays.hpp  marker, wipe and title geometry (pure)
//
// World units are map cells: cell (x, y) is centred on (x, y, 0), y grows up the screen,
// z up out of the ground.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "board_renderer/board_renderer.hpp"
#include "board_renderer/boring_vertex.hpp"
#include "board_renderer/scene_changes.hpp"
#include "board_renderer/tile_mask.hpp"
#include "env_rendering/vertex.hpp"
#include "game/game.hpp"
#include "game/interface_widgets.hpp"
#include "game/level.hpp"
#include "game/renderer_view.hpp"
#include "graphics/programs.hpp"
#include "graphics/state.hpp"
#include "graphics/vertex_buffer.hpp"
#include "main/catalogue.hpp"
#include "overworld/action.hpp"
#include "overworld/map.hpp"
#include "overworld/scenery_tables.hpp"
#include "overworld/smoke.hpp"
#include "overworld/timing.hpp"
#include "settings/interface_menu_widgets.hpp"
#include "settings/menu.hpp"
#include "ui/ui.hpp"

union SDL_Event;

namespace quillmoor::overworld {

// The overworld's own animation. Each variant's `t` is its progress.
namespace anim {
struct None {
    friend bool operator==(const None&, const None&) = default;
};
// Entering the selected board: t from 1.0 down.
struct Enter {
    float t;
    friend bool operator==(const Enter&, const Enter&) = default;
};
// Back from a board: t from -1.0 up; `won` whether the board was won.
struct Exit {
    float t;
    bool won;
    friend bool operator==(const Exit&, const Exit&) = default;
};
// The selected point turns from dark to light: t from 0.0 up.
struct Won {
    float t;
    friend bool operator==(const Won&, const Won&) = default;
};
// Newly revealed points grow: t from 0.0 up; `cells` those points' cells.
struct Reveal {
    float t;
    std::vector<Vec2> cells;
    friend bool operator==(const Reveal&, const Reveal&) = default;
};
// The title sequence: t from 0.0 up to 10.0.
struct Intro {
    float t;
    friend bool operator==(const Intro&, const Intro&) = default;
};
}  // namespace anim

using Animation = std::variant<anim::None, anim::Enter, anim::Exit, anim::Won, anim::Reveal, anim::Intro>;

// What is shown on top of the map.
namespace mode {
// The map itself takes input.
struct None {};
// A board is open; its play controller lives here while it is played.
struct Playing {
    game::Game game;
};
// The settings menu is open on a page.
struct SettingsMenu {
    settings::State state;
};
}  // namespace mode

using Submode = std::variant<mode::None, mode::Playing, mode::SettingsMenu>;

// The mouse gesture in progress on the map. Window positions in pixels, map points in cells.
namespace gesture {
struct None {
    friend bool operator==(const None&, const None&) = default;
};
// Left button down at window (x, y), over map point (wx, wy).
struct Pressed {
    std::int32_t x;
    std::int32_t y;
    float wx;
    float wy;
    friend bool operator==(const Pressed&, const Pressed&) = default;
};
// Dragging with map point (wx, wy) held under the pointer.
struct Panning {
    float wx;
    float wy;
    friend bool operator==(const Panning&, const Panning&) = default;
};
// A multi-finger gesture is in progress.
struct Multi {
    float wx;
    float wy;
    friend bool operator==(const Multi&, const Multi&) = default;
};
}  // namespace gesture

using MouseState = std::variant<gesture::None, gesture::Pressed, gesture::Panning, gesture::Multi>;

// The pointer position the main loop samples once per frame, in window points.
using MousePosition = std::array<std::int32_t, 2>;

// How often the map's scene was drawn how; for tests and benchmarks.
struct MapCounters {
    std::size_t full_scenes = 0;     // drawn whole
    std::size_t partial_scenes = 0;  // the camera still, only the tiles of changed markers redrawn
    std::size_t kept_scenes = 0;     // nothing changed: the kept picture copied
    std::size_t uploads = 0;         // marker uploads
};

class Overworld {
public:
    // Builds the map, reads the save file, starts the selected board's music, starts the
    // title sequence when nothing is finished yet and builds the static scenery. Needs a
    // current GL context and an open mixer. The four references belong to the shell and
    // outlive the overworld: `levels` is the catalogue, `resolution` the window size in points.
    Overworld(ui::UI& ui, const board_renderer::BoardRenderer& board_renderer, const shell::Catalogue& levels,
              const graphics::Resolution& resolution);
    // The play controller and the menu hold references into the object.
    Overworld(const Overworld&) = delete;
    Overworld& operator=(const Overworld&) = delete;

    // --- map and progress (selection.cpp) ---
    // The catalogue board of map point `index`.
    const game::Level& level_for_index(std::size_t index) const;
    // The reveal rule around `loc`, then the final-point rule.
    void reveal_neighbors(Vec2 loc);
    // A fresh map, the first point selected, its music playing.
    void reset_progress();
    // Selects `new_index`; the music changes when the board's setting does.
    void change_selected(std::size_t new_index);
    // Selects the neighbour in direction `dir` when it may be selected; the camera eases to it.
    void move_selection(Vec2 dir);
    // `zoom` times `d`, then the camera limits.
    void change_zoom_centered(float d);
    // One map action, at its start or a repeat.
    void perform(Action action);

    // --- save file (save_file.cpp) ---
    void save_progress() const;
    void load_progress();

    // --- scenery and smoke (scenery.cpp) ---
    // Uploads the ground, walls and stack once.
    void buffer_statics();
    // One tick of the smoke; rainbow once the final board is finished.
    void tick_smoke();

    // --- frame (render.cpp, animation.cpp) ---
    void render();
    void advance_animation();
    // Opens the selected board (the end of the enter animation).
    void start_playing();
    // The black wipe around the selected point; `t` from the Enter or Exit animation.
    void draw_enter_exit(float t);
    // The three rows of the game title.
    void draw_name(float alpha);
    // The settings button: placed for drawing without an event, reacting with one; answers
    // what the button made of the event.
    ui::Action do_ui(const SDL_Event* event);
    // Plays the track of the selected board's setting.
    void play_current_music() const;

    // --- camera (camera.cpp) ---
    glm::mat4 proj() const;
    glm::mat4 light_proj() const;
    // Uploads both projections to the programs that use them.
    void set_proj() const;
    // The ground point under window point (x, y).
    glm::vec2 screen_to_world(std::int32_t x, std::int32_t y) const;
    // The cell under window point (x, y).
    Vec2 screen_to_world_vec2(std::int32_t x, std::int32_t y) const;
    // Visible width and height of the ground, in cells.
    glm::vec2 world_cells_on_screen() const;
    // The smallest and the largest allowed zoom.
    std::pair<float, float> zoom_minmax() const;
    // The lowest and the highest allowed pan.
    std::pair<glm::vec2, glm::vec2> pan_bounds() const;
    // Clamps zoom, pan and target pan (not during the title sequence).
    void fix_camera();

    // --- input (input.cpp) ---
    // One event; false only when the player chose to quit.
    bool process_event(const SDL_Event& event, MousePosition mouse);
    std::optional<Action> current_holding() const;
    // Starts a held action (performed at once, then repeated while held).
    void begin(Action action);
    // Stops it, if it is the one held.
    void end(Action action);
    // Zooms by `d` keeping the ground under window point (mx, my) in place.
    void change_zoom(float d, std::int32_t mx, std::int32_t my);
    // Starts entering the selected board.
    void start_start_playing();
    // Closes the open board; `won` whether it was won.
    void handle_exit_playing(bool won);
    // Starts the title sequence.
    void show_intro();
    // Opens the settings menu on its main page with `focus` focused. A held action and a
    // press on the map are dropped, so nothing moves or opens behind the menu.
    void open_menu(std::optional<std::uint8_t> focus);

    // --- kept picture (map_scene.cpp) ---
    // Draws every map frame in full, as if nothing were kept from the frame before: the
    // picture the kept one must equal, for tests and benchmarks.
    void set_plain(bool plain) { kept.plain = plain; }
    const MapCounters& counters() const { return kept.counters; }

    // --- fields ---
    graphics::LitProgram program;                       // lit, shadowed environment program
    graphics::LitProgram textured_program;              // its textured variant
    graphics::ShadowDepthProgram shadow_depth_program;  // depth only, for the shadow pass
    graphics::VertexBuffer<env_rendering::Vertex> vertex_buffer;                   // markers, every frame
    graphics::VertexBuffer<env_rendering::Vertex> static_vertex_buffer;            // walls and stack, once
    graphics::VertexBuffer<env_rendering::TexturedVertex> textured_vertex_buffer;  // ground and textured props, once
    graphics::BoringProgram boring_program;  // unlit colour
    graphics::VertexBuffer<board_renderer::BoringVertex> boring_vertex_buffer;  // the enter and exit wipe
    std::uint32_t shadow_depth_framebuffer;
    std::uint32_t shadow_depth_texture;
    const graphics::Resolution& resolution;  // window size in points
    std::size_t selected;                    // index into `levels`; never a Hidden or closed point
    std::vector<LevelPoint> levels;          // always the 79 points, in map order
    std::vector<EnvCell> env_cells;
    std::vector<WallSpot> walls;
    std::vector<Vec2> water;
    const shell::Catalogue& level_data;
    glm::vec3 pan;         // the map point in the middle of the view; z stays 0
    glm::vec3 target_pan;  // where `pan` eases to
    float zoom;            // larger shows fewer cells
    MouseState mouse_state;
    Smoke smoke;
    graphics::SmokeProgram smoke_program;
    graphics::VertexBuffer<SmokeVertex> smoke_vertex_buffer;
    ui::UI& ui;
    const board_renderer::BoardRenderer& board_renderer;
    // The renderer and interface as every board's play controller and the menu use them,
    // kept for the whole run so the controller's references stay valid.
    game::RendererView board_view;
    game::InterfaceWidgets widgets;
    settings::InterfaceMenuWidgets menu_widgets;
    Submode submode;
    Animation animation;
    float selection_pulse;  // phase of the selection marker's pulse, in [0, 2)
    Holding holding;
    // The settings menu's latch of the left stick.
    std::optional<settings::AnalogDirection> settings_analog;

private:
    // Parts of a map frame (render.cpp).
    void build_markers();
    // The markers, shadows and ground as the camera shows them: copied from the kept
    // picture when nothing changed, redrawn in the tiles that changed markers reach when
    // only they changed, drawn whole otherwise (map_scene.cpp).
    void draw_scene(const std::vector<env_rendering::Vertex>& markers);
    // Marks what the new markers change against the kept ones (map_scene.cpp).
    void find_marker_changes(const std::vector<env_rendering::Vertex>& markers);
    // The whole shadow map, or only `area` of it (texels).
    void shadow_pass(const board_renderer::Rect* area = nullptr) const;
    void main_pass() const;
    void draw_smoke() const;
    void draw_intro(float t);
    void draw_selection();

    // What the camera showed when the kept picture was drawn.
    struct View {
        graphics::Resolution window;    // points
        graphics::Resolution drawable;  // pixels
        glm::vec3 pan;
        float zoom;
        friend bool operator==(const View&, const View&) = default;
    };
    // The map's picture kept in the board renderer's canvas, and what it was drawn from.
    struct Kept {
        bool plain = false;
        bool current = false;  // the canvas holds the scene of `view` and `markers`
        View view{};
        View last_view{};  // the camera of the frame before, kept or not
        // The markers the vertex buffer holds, uploaded only when they change; while
        // `current`, also those of the kept picture.
        std::vector<env_rendering::Vertex> markers;
        // Ground, walls and stack as triangles' corners, filled once with the scenery.
        std::vector<glm::vec3> static_corners;
        bool statics_mapped = false;  // `static_receivers` and `maps` are those of `view`
        board_renderer::SceneMaps maps{};
        std::vector<board_renderer::Receiver> static_receivers;
        std::vector<board_renderer::Receiver> marker_receivers;
        board_renderer::TileMask pixels;
        board_renderer::TileMask texels;
        MapCounters counters;
    };
    Kept kept;

    // The five programs, compiled in their order before any member needs them.
    struct Programs {
        graphics::LitProgram program;
        graphics::LitProgram textured_program;
        graphics::ShadowDepthProgram shadow_depth_program;
        graphics::SmokeProgram smoke_program;
        graphics::BoringProgram boring_program;
        static Programs build();
    };
    Overworld(const Programs& programs, ui::UI& ui, const board_renderer::BoardRenderer& board_renderer,
              const shell::Catalogue& levels, const graphics::Resolution& resolution);
};

}  // namespace quillmoor::overworld
