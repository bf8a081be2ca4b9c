/*
 * Builds the map's view and light matrices, and works out which ground a window point hits, how
 * much of it is visible and how far zoom and pan may go. The measurements rest on map_projection:
 * ground_point goes through it, cells_on_screen measures two corners, and the limits use those
 * sizes, so a change of tilt or extent carries through to them. The Overworld methods pass in
 * their own fields; fix_camera writes the clamped camera back and set_proj uploads the matrices.
 */
#include "overworld/camera.hpp"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include "graphics/gl.hpp"
#include "graphics/programs.hpp"
#include "graphics/version.hpp"
#include "overworld/overworld.hpp"
#include "util/math.hpp"

namespace quillmoor::overworld {

namespace {

// How far the map is tilted back, in radians.
constexpr float TILT = 0.3f;

Resolution nonzero(Resolution window) { return {std::max<std::uint32_t>(window[0], 1), std::max<std::uint32_t>(window[1], 1)}; }

float aspect(Resolution window) {
    Resolution w = nonzero(window);
    return static_cast<float>(w[0]) / static_cast<float>(w[1]);
}

// Scale by zoom, then move the pan to the origin.
glm::mat4 scale_and_translate(glm::vec3 pan, float zoom) {
    return glm::scale(glm::mat4(1.0f), glm::vec3(zoom)) * glm::translate(glm::mat4(1.0f), -pan);
}

// v raised to lo, then lowered to hi; a value that is not a number becomes lo.
float clamp_into(float v, float lo, float hi) {
    // Written as a negated test because comparisons with NaN are false, which sends NaN to lo.
    if (!(v >= lo)) v = lo;
    return v > hi ? hi : v;
}

}  // namespace

glm::mat4 map_projection(Resolution window, glm::vec3 pan, float zoom) {
    float a = aspect(window);
    // The depth range grows with zoom because z is scaled too, so it reaches 5 cells to either
    // side at every zoom. A 1600 × 800 window has a = 2 and spans 4 units by 2.
    glm::mat4 ortho = glm::ortho(-2.0f, 2.0f, -2.0f / a, 2.0f / a, -5.0f * zoom, 5.0f * zoom);
    glm::mat4 tilt = glm::rotate(glm::mat4(1.0f), -TILT, glm::vec3(1.0f, 0.0f, 0.0f));
    return ortho * tilt * scale_and_translate(pan, zoom);
}

glm::mat4 map_light_projection(Resolution window, glm::vec3 pan, float zoom) {
    float a = aspect(window);
    // The square must hold the taller view of a portrait window: at a = 0.5 the view reaches 4
    // units up and down, the light's square 6.
    float size = a >= 1.0f ? 3.0f : 3.0f / a;
    glm::mat4 ortho = glm::ortho(-size, size, -size, size, -5.0f * zoom, 20.0f * zoom);
    glm::mat4 look = glm::lookAt(glm::vec3(0.3f, 0.4f, 1.0f), glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    return ortho * look * scale_and_translate(pan, zoom);
}

std::array<float, 2> ground_point(Resolution window, glm::vec3 pan, float zoom, std::int32_t x, std::int32_t y) {
    return util::screen_to_world(nonzero(window), {x, y}, map_projection(window, pan, zoom));
}

std::array<float, 2> cells_on_screen(Resolution window, glm::vec3 pan, float zoom) {
    Resolution w = nonzero(window);
    // Window y runs down and ground y up, so the top left corner gives the lowest x and the
    // highest y.
    auto [minx, maxy] = ground_point(w, pan, zoom, 0, 0);
    auto [maxx, miny] = ground_point(w, pan, zoom, static_cast<std::int32_t>(w[0]), static_cast<std::int32_t>(w[1]));
    return {maxx - minx, maxy - miny};
}

ZoomLimits zoom_limits(Resolution window) {
    // At zoom 1 the narrow side shows `narrow` cells; at zoom z it shows narrow / z.
    auto [w, h] = cells_on_screen(window, glm::vec3(0.0f), 1.0f);
    // A square window shows about 4 cells across at zoom 1, so its limits are about 0.33 and 1.33.
    float narrow = std::min(w, h);
    return {narrow / FARTHEST_CELLS, narrow / CLOSEST_CELLS};
}

PanBounds pan_bounds(Resolution window, float zoom) {
    auto [w, h] = cells_on_screen(window, glm::vec3(0.0f), zoom);
    // With 8 of the map's 12 cells visible across, dx is 4 and pan x may run from 92.5 to 96.5.
    // From 12 cells up dx is 6, and both bounds meet at 94.5.
    float dx = std::min(MAP_RIGHT - MAP_LEFT, w) / 2.0f;
    float dy = std::min(MAP_TOP - MAP_BOTTOM, h) / 2.0f;
    return {{MAP_LEFT + dx, MAP_BOTTOM + dy}, {MAP_RIGHT - dx, MAP_TOP - dy}};
}

Camera clamp_camera(Resolution window, Camera camera) {
    ZoomLimits limits = zoom_limits(window);
    camera.zoom = clamp_into(camera.zoom, limits.smallest, limits.largest);
    // Needs the zoom already clamped, because the bounds widen as the zoom grows.
    PanBounds bounds = pan_bounds(window, camera.zoom);
    for (glm::vec3* p : {&camera.pan, &camera.target_pan}) {
        p->x = clamp_into(p->x, bounds.lowest[0], bounds.highest[0]);
        p->y = clamp_into(p->y, bounds.lowest[1], bounds.highest[1]);
    }
    return camera;
}

Camera keep_under(Resolution window, Camera camera, std::array<float, 2> grabbed, std::int32_t x, std::int32_t y) {
    auto [nx, ny] = ground_point(window, camera.pan, camera.zoom, x, y);
    // If ground x 95 was grabbed and 93 is now under the pointer, the shift is -2 and the pan
    // moves right by 2. The target gets the same shift, so the distance left to ease is unchanged.
    glm::vec3 shift{nx - grabbed[0], ny - grabbed[1], 0.0f};
    camera.pan -= shift;
    camera.target_pan -= shift;
    return camera;
}

glm::vec3 ease_pan(glm::vec3 pan, glm::vec3 target) {
    if (pan == target) return pan;
    glm::vec3 d = target - pan;
    float dist = glm::length(d);
    // At 5 cells the step is 0.2. Below 1 cell the floor of 0.04 applies, so the pan arrives
    // instead of creeping closer forever, and the test below returns before a zero distance could
    // divide.
    float speed = std::max(0.04f * dist, 0.04f);
    if (speed > dist) return target;
    return pan + d * speed / dist;
}

// The overworld's camera: the functions above applied to its fields.

glm::mat4 Overworld::proj() const { return map_projection(resolution, pan, zoom); }

glm::mat4 Overworld::light_proj() const { return map_light_projection(resolution, pan, zoom); }

void Overworld::set_proj() const {
    namespace gl = graphics::gl;
    // A uniform is written to the program in use, so each program is bound before its matrix is
    // set.
    auto set = [](std::uint32_t p, std::int32_t location, const glm::mat4& m) {
        gl::UseProgram(p);
        graphics::set_uniform(location, m);
    };
    glm::mat4 view = proj();
    set(program.program, program.proj, view);
    set(smoke_program.program, smoke_program.proj, view);
    set(boring_program.program, boring_program.proj, view);
    set(textured_program.program, textured_program.proj, view);
    if (graphics::gl_version() != graphics::GLVersion::ES2) {
        glm::mat4 light = light_proj();
        set(program.program, program.light_proj, light);
        set(textured_program.program, textured_program.light_proj, light);
        set(shadow_depth_program.program, shadow_depth_program.light_proj, light);
    }
    gl::UseProgram(0);
}

glm::vec2 Overworld::screen_to_world(std::int32_t x, std::int32_t y) const {
    auto [wx, wy] = ground_point(resolution, pan, zoom, x, y);
    return {wx, wy};
}

Vec2 Overworld::screen_to_world_vec2(std::int32_t x, std::int32_t y) const {
    return util::screen_to_world_vec2(nonzero(resolution), {x, y}, proj());
}

glm::vec2 Overworld::world_cells_on_screen() const {
    auto [w, h] = cells_on_screen(resolution, pan, zoom);
    return {w, h};
}

std::pair<float, float> Overworld::zoom_minmax() const {
    ZoomLimits limits = zoom_limits(resolution);
    return {limits.smallest, limits.largest};
}

std::pair<glm::vec2, glm::vec2> Overworld::pan_bounds() const {
    PanBounds b = overworld::pan_bounds(resolution, zoom);
    return {{b.lowest[0], b.lowest[1]}, {b.highest[0], b.highest[1]}};
}

// show_intro calls this before it sets Intro, because the early return would otherwise leave its
// starting zoom unclamped.
void Overworld::fix_camera() {
    // The title sequence flies the camera itself, through views outside the limits.
    if (std::holds_alternative<anim::Intro>(animation)) return;
    Camera c = clamp_camera(resolution, {pan, target_pan, zoom});
    pan = c.pan;
    target_pan = c.target_pan;
    zoom = c.zoom;
}

}  // namespace quillmoor::overworld
