// One frame of the overworld: the board being played, or the map with its markers,
// shadows and smoke, and on top the settings menu, the wipe, the title sequence or the
// selection with the board's title and the settings button. Also the map's music.
#include <cmath>

#include "audio/enabled.hpp"
#include "graphics/gl.hpp"
#include "graphics/shadow.hpp"
#include "overworld/map_overlays.hpp"
#include "overworld/overworld.hpp"
#include "overworld/timing.hpp"

namespace quillmoor::overworld {

namespace gl = graphics::gl;
using graphics::Primitive;

namespace {

// Added once per frame, so a full pulse over the range 0 to 2 takes 2 / 0.015, about 133 frames.
constexpr float PULSE_STEP = 0.015f;
// The selected board's title, a tenth of the window's height above its bottom edge.
constexpr float TITLE_Y = -0.1f;
constexpr float TITLE_SIZE = 0.1f;

// The markers' and the smoke's vertices, refilled every frame without giving the storage back.
std::vector<env_rendering::Vertex>& marker_scratch() {
    // Static, so the capacity survives between frames. All callers get the same list:
    // build_markers must refill it before render hands it to draw_scene.
    static std::vector<env_rendering::Vertex> list;
    return list;
}

std::vector<SmokeVertex>& smoke_scratch() {
    static std::vector<SmokeVertex> list;
    return list;
}

// During a reveal only the listed cells grow, with the animation's own t as their scale, and the
// other markers stay at 1. During the intro every marker shares one scale. Any other animation
// leaves them at full size.
float marker_scale(const Animation& animation, Vec2 cell) {
    if (const auto* reveal = std::get_if<anim::Reveal>(&animation)) {
        for (Vec2 c : reveal->cells) {
            if (c == cell) return reveal->t;
        }
        return 1.0f;
    }
    if (const auto* intro = std::get_if<anim::Intro>(&animation)) return intro_marker_scale(intro->t);
    return 1.0f;
}

audio::Track track_for(env_rendering::Setting setting) {
    switch (setting) {
        case env_rendering::Setting::Desert: return audio::Track::OverworldDesert;
        case env_rendering::Setting::Forest: return audio::Track::OverworldForest;
        case env_rendering::Setting::Marsh: return audio::Track::OverworldMarsh;
        case env_rendering::Setting::Nuclear: return audio::Track::OverworldNuclear;
        case env_rendering::Setting::Concrete: return audio::Track::OverworldConcrete;
    }
    // Reached only by a value that is none of the enumerators; it still yields a playable track.
    return audio::Track::OverworldDesert;
}

}  // namespace

// A board in play takes the whole frame: the map's camera, markers and smoke stand still until it
// ends. Otherwise the map is drawn first and exactly one layer goes over it. The settings menu
// comes before any animation, and animations without a branch here, such as Won and Reveal, end in
// draw_selection.
void Overworld::render() {
    advance_animation();
    if (auto* playing = std::get_if<mode::Playing>(&submode)) {
        if (playing->game.render()) handle_exit_playing(true);
        return;
    }
    // A repeated action can move target_pan or change the zoom, so it runs before the easing and
    // the camera set-up and shows in this same frame.
    if (std::optional<Action> repeat = tick_holding(holding)) perform(*repeat);
    pan = ease_pan(pan, target_pan);
    graphics::full_viewport();
    fix_camera();
    set_proj();
    build_markers();
    draw_scene(marker_scratch());
    // One tick per drawn map frame, so the plume's speed follows the frame rate.
    tick_smoke();
    draw_smoke();

    if (const auto* menu = std::get_if<mode::SettingsMenu>(&submode)) {
        // The menu is drawn from a local copy, so menu->state itself is not handed out.
        settings::State state = menu->state;
        settings::render_menu(menu_widgets, settings_analog, state);
        return;
    }
    if (const auto* enter = std::get_if<anim::Enter>(&animation)) {
        draw_enter_exit(enter->t);
        return;
    }
    if (const auto* exit = std::get_if<anim::Exit>(&animation)) {
        draw_enter_exit(exit->t);
        return;
    }
    if (const auto* intro = std::get_if<anim::Intro>(&animation)) {
        draw_intro(intro->t);
        return;
    }
    draw_selection();
}

// Points that cannot be selected get no marker. The win animation's time goes to the selected
// point alone; every other marker is coloured by whether its point is finished.
void Overworld::build_markers() {
    std::vector<env_rendering::Vertex>& markers = marker_scratch();
    util::fast_clear(markers);
    const auto* won = std::get_if<anim::Won>(&animation);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelPoint& point = levels[i];
        if (!selectable(point.state)) continue;
        std::optional<float> won_t;
        if (won && i == selected) won_t = won->t;
        push_marker(markers, point.loc, marker_color(point.state == State::Finished, won_t),
                    marker_scale(animation, point.loc));
    }
}

// Draws the depth of all three vertex buffers into the shadow map: the whole map when area is
// null, otherwise only that rectangle, in shadow map texels. Culling is off so that triangles cast
// whichever way they face. The framebuffer, viewport, scissor test and culling are set back at the
// end, since later drawing relies on them.
void Overworld::shadow_pass(const board_renderer::Rect* area) const {
    gl::Disable(GL_CULL_FACE);
    graphics::viewport({graphics::SHADOW_MAP_SIZE, graphics::SHADOW_MAP_SIZE});
    gl::BindFramebuffer(GL_FRAMEBUFFER, shadow_depth_framebuffer);
    if (area) {
        // Every caster drawn over the cleared area gives the texels a full pass would.
        gl::Enable(GL_SCISSOR_TEST);
        // The viewport stays at full size, so the projection is the same as in a full pass. The
        // scissor also bounds the clear below, which keeps the depths outside the area from
        // earlier passes.
        gl::Scissor(area->x, area->y, area->width, area->height);
    }
    gl::ClearDepth(1.0);
    gl::Clear(GL_DEPTH_BUFFER_BIT);
    gl::UseProgram(shadow_depth_program.program);
    vertex_buffer.render(shadow_depth_program.program, Primitive::Triangles);
    static_vertex_buffer.render(shadow_depth_program.program, Primitive::Triangles);
    textured_vertex_buffer.render(shadow_depth_program.program, Primitive::Triangles);
    gl::UseProgram(0);
    if (area) gl::Disable(GL_SCISSOR_TEST);
    gl::BindFramebuffer(GL_FRAMEBUFFER, graphics::system_fbo());
    graphics::full_viewport();
    gl::Enable(GL_CULL_FACE);
}

void Overworld::main_pass() const {
    graphics::full_viewport();
    // A texture binding belongs to the context and not to a program, so this one serves both
    // programs used below.
    gl::BindTexture(GL_TEXTURE_2D, shadow_depth_texture);
    gl::UseProgram(program.program);
    vertex_buffer.render(program.program, Primitive::Triangles);
    static_vertex_buffer.render(program.program, Primitive::Triangles);
    gl::UseProgram(textured_program.program);
    textured_vertex_buffer.render(textured_program.program, Primitive::Triangles);
    gl::UseProgram(0);
    gl::BindTexture(GL_TEXTURE_2D, 0);
}

void Overworld::draw_smoke() const {
    std::vector<SmokeVertex>& vertices = smoke_scratch();
    smoke.vertices_into(vertices);
    smoke_vertex_buffer.buffer_vertices(vertices);
    gl::UseProgram(smoke_program.program);
    // The plume lies over everything drawn before it; older particles over newer ones.
    gl::Disable(GL_DEPTH_TEST);
    // glClear obeys the depth mask, so it has to be on again before the next frame clears its
    // depth.
    gl::DepthMask(GL_FALSE);
    smoke_vertex_buffer.render(smoke_program.program, Primitive::Triangles);
    gl::DepthMask(GL_TRUE);
    gl::Enable(GL_DEPTH_TEST);
    gl::UseProgram(0);
}

// The wipe depends on the visible cells, the pan and the selected point as well as t, so its
// vertices are rebuilt on every call. They form one strip, drawn without the depth test so that
// nothing on the map shows through.
void Overworld::draw_enter_exit(float t) {
    glm::vec2 cells = world_cells_on_screen();
    std::vector<board_renderer::BoringVertex> ring = wipe_vertices({cells.x, cells.y}, pan, levels[selected].loc, t);
    gl::Disable(GL_DEPTH_TEST);
    gl::UseProgram(boring_program.program);
    boring_vertex_buffer.buffer_vertices(ring);
    boring_vertex_buffer.render(boring_program.program, Primitive::TriangleStrip);
    gl::UseProgram(0);
    gl::Enable(GL_DEPTH_TEST);
}

void Overworld::draw_name(float alpha) {
    glm::vec2 cells = world_cells_on_screen();
    TitleRows rows = title_rows({cells.x, cells.y});
    for (std::size_t i = 0; i < TITLE_ROWS.size(); ++i) {
        // Each row starts one row height below the one before: with a top of 0.3 and a size of
        // 0.1, the second starts at 0.4.
        ui.text(nullptr, 0.5f, rows.top + static_cast<float>(i) * rows.size, rows.size, true, false, alpha,
                TITLE_ROWS[i]);
    }
}

void Overworld::draw_intro(float t) {
    if (std::optional<float> alpha = intro_title_alpha(t)) {
        draw_name(*alpha);
    } else if (t >= 5.0f && t <= 8.0f) {
        // Recorded unseen, so that its glyphs are ready when it appears.
        ui.text(nullptr, 0.5f, TITLE_Y, TITLE_SIZE, true, false, 0.0f, *level_for_index(selected).name);
        // The map of this frame is already drawn, so this camera first shows in the next one. Both
        // pan and target_pan are set, because ease_pan would otherwise pull the view toward an old
        // target.
        Camera c = intro_camera(resolution, t);
        pan = c.pan;
        target_pan = c.target_pan;
        zoom = c.zoom;
    }
}

void Overworld::draw_selection() {
    // The pulse runs from 0 up to 2 and wraps: 1.995 becomes 2.01 and then 0.01. Its distance from
    // 1 falls from 1 to 0 and climbs back, so there is no jump at the wrap. As e goes from 0 to 1,
    // the last argument below goes from 0.2 to 0.8.
    selection_pulse = std::fmod(selection_pulse + PULSE_STEP, 2.0f);
    float e = ease_in_out(std::fabs(selection_pulse - 1.0f));
    board_renderer.draw_selection_target(levels[selected].loc.as_vec3(), boring_program.program, 0.45f, 0.05f, 0.1f,
                                         0.2f + 0.6f * e);
    ui.text(nullptr, 0.5f, TITLE_Y, TITLE_SIZE, true, false, 1.0f, *level_for_index(selected).name);
    do_ui(nullptr);
}

// Drawing and input share this path: draw_selection passes null, while an event lets the button
// react. The intro check keeps the button from being drawn or pressed during the title sequence.
ui::Action Overworld::do_ui(const SDL_Event* event) {
    if (std::holds_alternative<anim::Intro>(animation)) return ui::Action::None;
    ui::Action action = ui.button(event, 0.01f, 0.01f, 0.1f, ui::Icon::Settings, true, {1.0f, 1.0f, 1.0f});
    if (action == ui::Action::Released) open_menu(std::nullopt);
    return action;
}

// The track follows the selected board's setting, so call this after selected has changed.
void Overworld::play_current_music() const {
    audio::enabled::play_music(track_for(level_for_index(selected).setting));
}

}  // namespace quillmoor::overworld
