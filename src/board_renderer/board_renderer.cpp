/*
 * Draws a board frame in stages run by `render`: decide what is stale, upload new geometry,
 * refresh the shadow map, draw the scene whole or patch a kept copy, then lay the overlays on top.
 * The stages depend on this order, since the scene reads the shadow map and the copy must be taken
 * before an overlay is drawn. Lists of receivers run parallel to the triangles in the scene's
 * vertex buffers, which lets a pass pick out the ones near a changed area. The drawing methods are
 * const but update mutable caches, so a call's result can depend on the frame before.
 */
#include "board_renderer/board_renderer.hpp"

#include "board_renderer/border.hpp"
#include "env_rendering/board_geometry.hpp"
#include "graphics/shadow.hpp"
#include "graphics/state.hpp"
#include "graphics/version.hpp"
#include "input/method.hpp"
#include "snake_rendering/vertices.hpp"
#include "ui/ui.hpp"
#include "util/math.hpp"

namespace quillmoor::board_renderer {

namespace {

namespace anim = snake_rendering::anim;
using graphics::Primitive;
using graphics::Usage;
namespace gl = graphics::gl;

// Unit length: the squares of the parts, about 0.072, 0.128 and 0.8, add up to 1.
const glm::vec3 LIGHT_DIRECTION{-0.26832816f, -0.35777089f, -0.89442718f};
constexpr float LIGHT_INTENSITY = 0.45f;

constexpr std::string_view FRIEND_BOARD = "A Friend";

// A region's pass draws only the runs of triangles that may reach it, joined across gaps of
// fewer triangles than this.
constexpr std::size_t RUN_GAP = 32;

// On ES2 the renderer makes no shadow pass, sends no light projection and looks for no shadow
// changes.
bool es2() { return graphics::gl_version() == graphics::GLVersion::ES2; }

}  // namespace

BoardRenderer::BoardRenderer(const Resolution& resolution, const ui::UI& ui)
    : shadowed_program_(graphics::shadowed_program()),
      shadowed_textured_program_(graphics::shadowed_textured_program()),
      snake_program_(graphics::snake_program()),
      shadow_depth_program_(graphics::shadow_depth_program()),
      boring_program_(graphics::boring_program()),
      boring_tex_program_(graphics::boring_textured_program()),
      snake_vertex_buffer_(snake_program_.program, Usage::Dynamic),
      env_static_vertex_buffer_(shadowed_program_.program, Usage::Static),
      env_dynamic_vertex_buffer_(shadowed_program_.program, Usage::Dynamic),
      textured_vertex_buffer_(shadowed_textured_program_.program, Usage::Static),
      boring_vertex_buffer_(boring_program_.program, Usage::Stream),
      boring_tex_vertex_buffer_(boring_tex_program_.program, Usage::Stream),
      resolution_(resolution),
      ui_(ui) {
    // The lighting does not depend on the board or the window, so it is set once here; the
    // projections wait for `set_proj`.
    for (const auto* program : {&shadowed_program_, &snake_program_, &shadowed_textured_program_}) {
        graphics::set_lighting(*program, LIGHT_DIRECTION, LIGHT_INTENSITY);
        gl::UseProgram(0);
    }
    // The shadow map has a fixed size, so its mask is sized once, while the pixel mask follows the
    // drawable in `use_canvas`.
    changed_texels_.reset(graphics::SHADOW_MAP_SIZE, graphics::SHADOW_MAP_SIZE);
}

Fit BoardRenderer::whwh() const { return board_renderer::whwh(board_width_, board_height_, resolution_); }

// Goes through the projection of the last static rebuild; before the first one that is still the
// identity matrix.
util::Vec2 BoardRenderer::screen_to_world(std::int32_t x, std::int32_t y) const {
    return util::screen_to_world_vec2(resolution_, {x, y}, proj_);
}

void BoardRenderer::set_size(const game::Level& level) const {
    board_width_ = static_cast<std::uint8_t>(level.width);
    board_height_ = static_cast<std::uint8_t>(level.height);
}

// Reads the board size stored by `set_size`, so it must run after it. A uniform belongs to its
// program and is set on the one in use, hence the switch to each program in turn; the values then
// last until the next static rebuild.
void BoardRenderer::set_proj() const {
    proj_ = board_projection(board_width_, board_height_, resolution_);
    glm::mat4 light = light_projection(board_width_, board_height_);
    auto lit = [&](const graphics::LitProgram& p) {
        gl::UseProgram(p.program);
        graphics::set_uniform(p.proj, proj_);
        if (!es2()) graphics::set_uniform(p.light_proj, light);
    };
    auto boring = [&](const graphics::BoringProgram& p) {
        gl::UseProgram(p.program);
        graphics::set_uniform(p.proj, proj_);
    };
    lit(shadowed_program_);
    lit(snake_program_);
    if (!es2()) {
        gl::UseProgram(shadow_depth_program_.program);
        graphics::set_uniform(shadow_depth_program_.light_proj, light);
    }
    boring(boring_program_);
    lit(shadowed_textured_program_);
    boring(boring_tex_program_);
    gl::UseProgram(0);
}

// Uploads the geometry that stays put and records its corners for `map_statics`. It needs
// `set_size` first, because the border is built from `whwh`, which reads the stored board size.
void BoardRenderer::buffer_statics(const game::Level& level) const {
    env_rendering::StaticLists lists = env_rendering::static_vertices(level);
    env_static_vertex_buffer_.buffer_vertices(lists.lit);
    Fit fit = whwh();
    if (env_rendering::is_reunion(level)) {
        auto border = reunion_textured_vertices(level, fit);
        lists.textured.insert(lists.textured.end(), border.begin(), border.end());
    } else {
        auto border = textured_vertices(level, fit);
        lists.textured.insert(lists.textured.end(), border.begin(), border.end());
    }
    textured_vertex_buffer_.buffer_vertices(lists.textured);
    // Three vertices make a triangle, so 300 lit vertices give 100, and static receivers 0 to 99
    // are then the lit ones with the textured ones after them. The corners below must be stored in
    // that same order, or `scene_triangles` would split the list in the wrong place.
    static_lit_triangles_ = lists.lit.size() / 3;
    counters_.uploads += 2;
    static_corners_.clear();
    for (const auto& v : lists.lit) static_corners_.push_back(v.position);
    for (const auto& v : lists.textured) static_corners_.push_back(v.vertex.position);
    // The receivers still describe the old corners until `map_statics` runs again.
    statics_mapped_ = false;
}

bool BoardRenderer::use_canvas() const {
    graphics::Resolution drawable = graphics::drawable_resolution();
    // In plain mode the canvas is not even fitted. On either failure the canvas stops counting as
    // current, so the next frame that may keep its scene starts with a full pass.
    if (plain_ || !store_.canvas.fit(drawable)) {
        canvas_current_ = false;
        return false;
    }
    // The map may have fitted the shared canvas to this size already: what this renderer
    // sized for itself is checked against its own record, not against the canvas.
    if (mapped_drawable_ != drawable) {
        // Receivers and the mask are measured in pixels of the drawable, so a new size makes both
        // useless, even where the window size in points is unchanged.
        canvas_current_ = false;
        statics_mapped_ = false;
        changed_pixels_.reset(static_cast<int>(drawable[0]), static_cast<int>(drawable[1]));
        mapped_drawable_ = drawable;
    }
    return true;
}

// Works out where each static triangle lands in the window and in the shadow map. It must follow
// `set_proj` and `buffer_statics`, whose projection and corners it reads; the result serves later
// frames until one of these or the drawable size changes.
void BoardRenderer::map_statics() const {
    maps_ = scene_maps(proj_, light_projection(board_width_, board_height_), store_.canvas.size(),
                       graphics::SHADOW_MAP_SIZE);
    static_receivers_.clear();
    add_receivers(static_corners_, maps_, static_receivers_);
    statics_mapped_ = true;
}

// Compares the lists last shown with the new ones and marks the tiles that differ, in window
// pixels and in shadow texels. It must run before `render` overwrites the shown lists, or it would
// compare the new frame with itself and find nothing.
void BoardRenderer::find_changes(std::span<const snake_rendering::Vertex> snakes,
                                 std::span<const env_rendering::Vertex> dynamic) const {
    changed_pixels_.clear();
    changed_texels_.clear();
    mark_changed(shown_snakes_, snakes, maps_, changed_pixels_, changed_texels_);
    mark_changed(shown_dynamic_, dynamic, maps_, changed_pixels_, changed_texels_);
    moving_receivers_.clear();
    // Snakes go in before the dynamic environment, the order in which `scene_triangles` splits the
    // list at `moving_snake_triangles_`.
    add_receivers(snakes, maps_, moving_receivers_);
    add_receivers(dynamic, maps_, moving_receivers_);
    moving_snake_triangles_ = snakes.size() / 3;
    if (!es2() && !changed_texels_.empty()) {
        // A moved caster also alters surfaces that did not move: the floor a shadow has left must
        // be redrawn as well as the floor it now falls on. Triangles that reach a changed texel
        // therefore have their pixels marked too.
        mark_shadowed(static_receivers_, changed_texels_, changed_pixels_);
        mark_shadowed(moving_receivers_, changed_texels_, changed_pixels_);
    }
}

void BoardRenderer::redraw_changed() const {
    // Each region costs a pass over the triangles that reach it.
    counters_.redrawn_pixels += redraw_regions(store_.canvas, changed_pixels_.regions(MOST_REGIONS, REGION_SLACK),
                                               [this](const Rect& region) { main_pass(&region); });
}

void BoardRenderer::render(const game::Level& level, const snake_rendering::Animation& animation, std::size_t depth,
                           bool force_redraw, std::optional<Selection> selected) const {
    // A minimised window shows nothing, and its zero side must not reach the viewport.
    if (resolution_[0] == 0 || resolution_[1] == 0) return;

    // The undo depth stands for the board state here, and the flag tells whether an animation is
    // running.
    GameState game_state{depth, !animation.is_none()};
    FramePlan plan =
        plan_frame(previous_board_state_, resolution_, level.title(), force_redraw, previous_game_state_, game_state);
    if (!store_.claim(this)) {
        // The map drew over the shadow map and the canvas since this renderer last did. What
        // depends on the drawable's size is checked against it on every frame (`use_canvas`).
        plan.rebuild_moving = true;
        canvas_current_ = false;
    }
    // This comes before the rebuilds because it may clear `statics_mapped_` and `canvas_current_`,
    // which the steps below act on.
    bool kept = use_canvas();
    if (plan.rebuild_static) {
        // The order is fixed: the projection needs the size, and the geometry needs the size for
        // its border.
        set_size(level);
        set_proj();
        buffer_statics(level);
        previous_board_state_ = BoardState{resolution_, level.title(), force_redraw};
        ++counters_.static_rebuilds;
        // `find_changes` looks at the moving lists only, so a change in the static geometry would
        // go unmarked; the scene has to be drawn whole.
        canvas_current_ = false;
    }
    // Runs after a static rebuild so that it maps the new corners with the new projection. Without
    // a canvas no partial pass is made and the receivers are not needed.
    if (kept && !statics_mapped_) map_statics();
    bool partial = false;
    if (plan.rebuild_moving) {
        const std::vector<snake_rendering::Vertex>& snakes = snake_rendering::vertices(level, animation);
        const std::vector<env_rendering::Vertex>& dynamic = env_rendering::dynamic_vertices(level, animation);
        snake_vertex_buffer_.buffer_vertices(snakes);
        env_dynamic_vertex_buffer_.buffer_vertices(dynamic);
        counters_.uploads += 2;
        previous_game_state_ = game_state;
        ++counters_.moving_rebuilds;
        // Patching works only on top of a canvas that holds the previous scene.
        partial = kept && canvas_current_;
        if (partial) find_changes(snakes, dynamic);
        if (kept) {
            shown_snakes_.assign(snakes.begin(), snakes.end());
            shown_dynamic_.assign(dynamic.begin(), dynamic.end());
        }
        if (!es2()) {
            // The shadow map is refreshed before the main pass that samples it. A partial frame
            // whose moving parts changed no texel leaves the map as it is.
            if (!partial) {
                shadow_pass();
            } else if (!changed_texels_.empty()) {
                Rect area = changed_texels_.bounds();
                shadow_pass(&area);
            }
        }
    }

    if (!kept || !canvas_current_) {
        main_pass();
        if (kept) {
            // Taken before the overlays are drawn, so the kept picture holds the scene alone and
            // later frames can lay different overlays over it.
            store_.canvas.keep_all();
            canvas_current_ = true;
        }
        ++counters_.full_scenes;
    } else {
        // An idle frame ends its scene work here; a moving one goes on to redraw the marked tiles
        // over the restored picture.
        store_.canvas.restore();
        if (partial && !changed_pixels_.empty()) {
            redraw_changed();
            ++counters_.partial_scenes;
        }
    }
    if (selected) draw_selection(level, *selected, animation);
    // Entering and leaving share the same iris, driven by the amount of whichever animation runs.
    if (const auto* enter = animation.as<anim::Enter>()) {
        draw_enter(level, enter->amount);
    } else if (const auto* exit = animation.as<anim::Exit>()) {
        draw_enter(level, exit->amount);
    } else if (const auto* tutorial = animation.as<anim::Tutorial>()) {
        draw_tutorial(level, tutorial->t);
    }
    draw_friend_hint(level, selected);
    gl::UseProgram(0);
}

// Draws the depth of all four scene buffers as the light sees them. On leaving it sets culling on
// and the scissor off outright instead of restoring saved values, so it expects that state on
// entry.
void BoardRenderer::shadow_pass(const Rect* area) const {
    // With culling off, triangles facing either way write their depth.
    gl::Disable(GL_CULL_FACE);
    graphics::viewport({graphics::SHADOW_MAP_SIZE, graphics::SHADOW_MAP_SIZE});
    gl::BindFramebuffer(GL_FRAMEBUFFER, store_.shadow.framebuffer);
    if (area) {
        // Every caster drawn over the cleared area gives the texels a full pass would.
        gl::Enable(GL_SCISSOR_TEST);
        // The scissor limits the clear as well as the drawing, so texels outside the area keep
        // their depth.
        gl::Scissor(area->x, area->y, area->width, area->height);
    }
    // 1 is the farthest depth, so a texel that no caster covers casts no shadow.
    gl::ClearDepth(1.0);
    gl::Clear(GL_DEPTH_BUFFER_BIT);
    std::uint32_t program = shadow_depth_program_.program;
    gl::UseProgram(program);
    SceneTriangles triangles = scene_triangles();
    draw_triangles(snake_vertex_buffer_, program, triangles.snakes, &Receiver::texels, area);
    draw_triangles(env_static_vertex_buffer_, program, triangles.lit, &Receiver::texels, area);
    draw_triangles(env_dynamic_vertex_buffer_, program, triangles.dynamic, &Receiver::texels, area);
    draw_triangles(textured_vertex_buffer_, program, triangles.textured, &Receiver::texels, area);
    gl::UseProgram(0);
    if (area) gl::Disable(GL_SCISSOR_TEST);
    gl::BindFramebuffer(GL_FRAMEBUFFER, graphics::system_fbo());
    graphics::full_viewport();
    gl::Enable(GL_CULL_FACE);
}

// The region only chooses which triangles are sent; no scissor is set here, so for a partial
// redraw the caller must have one in place to protect the pixels around it.
void BoardRenderer::main_pass(const Rect* region) const {
    graphics::full_viewport();
    gl::BindTexture(GL_TEXTURE_2D, store_.shadow.depth_texture);
    SceneTriangles triangles = scene_triangles();
    gl::UseProgram(snake_program_.program);
    draw_triangles(snake_vertex_buffer_, snake_program_.program, triangles.snakes, &Receiver::pixels, region);
    gl::UseProgram(shadowed_program_.program);
    draw_triangles(env_static_vertex_buffer_, shadowed_program_.program, triangles.lit, &Receiver::pixels, region);
    draw_triangles(env_dynamic_vertex_buffer_, shadowed_program_.program, triangles.dynamic, &Receiver::pixels,
                   region);
    gl::UseProgram(shadowed_textured_program_.program);
    draw_triangles(textured_vertex_buffer_, shadowed_textured_program_.program, triangles.textured,
                   &Receiver::pixels, region);
    gl::BindTexture(GL_TEXTURE_2D, 0);
}

// Splits the two receiver lists into one span for each scene buffer. With 120 moving receivers of
// which 80 are snakes, the first 80 go to the snakes and the last 40 to the dynamic environment.
// The minimum keeps the spans in range while a list is still empty or shorter than its recorded
// count.
BoardRenderer::SceneTriangles BoardRenderer::scene_triangles() const {
    std::span<const Receiver> statics = static_receivers_, moving = moving_receivers_;
    std::size_t lit = std::min(static_lit_triangles_, statics.size());
    std::size_t snakes = std::min(moving_snake_triangles_, moving.size());
    return {moving.first(snakes), statics.first(lit), moving.subspan(snakes), statics.subspan(lit)};
}

template <typename T>
void BoardRenderer::draw_triangles(const graphics::VertexBuffer<T>& buffer, std::uint32_t program,
                                   std::span<const Receiver> receivers, Box Receiver::*box, const Rect* area) const {
    // Drawn whole unless the triangles are known as they stand in the buffer.
    if (area == nullptr || receivers.size() * 3 != buffer.vertex_count.value_or(0)) {
        buffer.render(program, Primitive::Triangles);
        return;
    }
    // If triangles 0 to 9 and 30 to 39 touch the area, the 20 between them are fewer than
    // `RUN_GAP`, so all 40 go out as one run.
    touching_runs(receivers, box, *area, RUN_GAP, runs_);
    buffer.render_runs(Primitive::Triangles, runs_);
}

// The overlays share one buffer, and each upload replaces the last, so vertices must be drawn
// before the next overlay is uploaded. The program is left in use; `render` unbinds it at the end
// of the frame.
void BoardRenderer::draw_boring(std::span<const BoringVertex> vertices, Primitive primitive,
                                std::uint32_t program) const {
    gl::Disable(GL_DEPTH_TEST);
    gl::UseProgram(program);
    boring_vertex_buffer_.buffer_vertices(vertices);
    boring_vertex_buffer_.render(program, primitive);
    gl::Enable(GL_DEPTH_TEST);
}

void BoardRenderer::draw_selection_target(glm::vec3 center, std::uint32_t program, float size, float thickness,
                                          float height, float alpha) const {
    draw_boring(selection_target_vertices(center, size, thickness, height, alpha), Primitive::Triangles, program);
}

void BoardRenderer::draw_selection(const game::Level& level, Selection selection,
                                   const snake_rendering::Animation& animation) const {
    // Without a centre for the selection no brackets are drawn.
    if (auto centre = selection_centre(level, selection, animation)) {
        draw_selection_target(*centre, boring_program_.program, 0.5f, 0.07f, 0.0f, 0.8f);
    }
}

void BoardRenderer::draw_enter(const game::Level& level, float t) const {
    // The iris is fitted to the board size stored at the last static rebuild, so `level` should be
    // the board last rendered.
    auto vertices = enter_vertices(level, whwh(), t);
    if (!vertices.empty()) draw_boring(vertices, Primitive::TriangleStrip, boring_program_.program);
}

void BoardRenderer::draw_tutorial(const game::Level& level, float t) const {
    // Cells have their centres on whole coordinates starting at 0, so a board 10 wide and 7 high
    // has its middle at (4.5, 3).
    glm::vec3 centre{(static_cast<float>(level.width) - 1.0f) / 2.0f, (static_cast<float>(level.height) - 1.0f) / 2.0f,
                     0.0f};
    switch (input::most_recent()) {
        case input::Method::Mouse: {
            auto circle = tutorial_circle_vertices(level, t);
            if (!circle.empty()) draw_boring(circle, Primitive::Triangles, boring_program_.program);
            break;
        }
        case input::Method::Keyboard:
            // The icon shows the key at rest up to and including t = 1.5 and pressed after that;
            // the controller's icon switches at the same moment.
            draw_icon(t <= 1.5f ? ui::Icon::DownKeyNeutral : ui::Icon::DownKeyPressed, centre, 0.3f);
            break;
        case input::Method::Controller:
            draw_icon(t <= 1.5f ? ui::Icon::DpadNeutral : ui::Icon::DpadDown, centre, 0.3f);
            break;
    }
}

void BoardRenderer::draw_friend_hint(const game::Level& level, std::optional<Selection> selected) const {
    // The board is recognised by its exact title, so a renamed level loses the hint unless
    // `FRIEND_BOARD` changes with it.
    if (level.title() != FRIEND_BOARD) return;
    input::Method method = input::most_recent();
    // The hint names a key or a button, so it is left out while the mouse is the latest input.
    if (method == input::Method::Mouse) return;
    if (auto position = friend_hint_position(level, selected)) {
        draw_icon(method == input::Method::Keyboard ? ui::Icon::Tab : ui::Icon::RightBumper, *position, 0.25f);
    }
}

void BoardRenderer::draw_icon(ui::Icon icon, glm::vec3 center, float half) const {
    // The icon's enum value is its index in the UV table, so the two must keep the same order.
    auto quad = icon_quad(center, half, ui_.icon_uvs()[static_cast<std::size_t>(icon)]);
    // The atlas holds premultiplied colour.
    gl::BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::Disable(GL_DEPTH_TEST);
    gl::UseProgram(boring_tex_program_.program);
    boring_tex_vertex_buffer_.buffer_vertices(quad);
    gl::BindTexture(GL_TEXTURE_2D, ui_.icon_texture());
    boring_tex_vertex_buffer_.render(boring_tex_program_.program, Primitive::TriangleStrip);
    gl::BindTexture(GL_TEXTURE_2D, 0);
    // Sets the blending for straight alpha as a fixed choice, not a saved one; overlays drawn
    // after an icon rely on it.
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::Enable(GL_DEPTH_TEST);
}

}  // namespace quillmoor::board_renderer
