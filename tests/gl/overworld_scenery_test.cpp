// The map's static scenery and smoke drawn for real: the ground tiles in their settings'
// and the water's colours, the stack, and smoke puffs as soft discs over everything.
#include <algorithm>
#include <vector>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/glm.hpp>

#include "gl/gl_harness.hpp"
#include "graphics/programs.hpp"
#include "graphics/shadow.hpp"
#include "graphics/state.hpp"
#include "graphics/vertex_buffer.hpp"
#include "main/catalogue.hpp"
#include "overworld/camera.hpp"
#include "overworld/map.hpp"
#include "overworld/scenery.hpp"
#include "overworld/smoke.hpp"

namespace quillmoor::overworld {
namespace {

namespace gl = graphics::gl;

class OverworldSceneryGl : public qm_test::GlTest {
protected:
    OverworldSceneryGl() : GlTest(320, 320) {}

    graphics::Resolution size() const {
        return {static_cast<std::uint32_t>(window.width), static_cast<std::uint32_t>(window.height)};
    }

    // The window pixel (x right, y down) where a map point lands.
    std::array<int, 2> pixel_of(const glm::mat4& proj, glm::vec3 p) const {
        glm::vec4 clip = proj * glm::vec4(p, 1.0f);
        float x = (clip.x / clip.w + 1.0f) / 2.0f * static_cast<float>(window.width);
        float y = (1.0f - clip.y / clip.w) / 2.0f * static_cast<float>(window.height);
        return {std::clamp(static_cast<int>(x), 0, window.width - 1), std::clamp(static_cast<int>(y), 0, window.height - 1)};
    }

    void draw_smoke(const Smoke& smoke, const glm::mat4& proj) {
        std::uint32_t program = graphics::smoke_program().program;
        graphics::VertexBuffer<SmokeVertex> buffer(program, graphics::Usage::Stream);
        std::vector<SmokeVertex> vertices = smoke.vertices();
        buffer.buffer_vertices(vertices);
        gl::UseProgram(program);
        graphics::set_uniform(graphics::uniform_location(program, "proj"), proj);
        gl::Disable(GL_DEPTH_TEST);
        gl::DepthMask(GL_FALSE);
        buffer.render(program, graphics::Primitive::Triangles);
        gl::DepthMask(GL_TRUE);
        gl::Enable(GL_DEPTH_TEST);
        gl::UseProgram(0);
    }
};

TEST_P(OverworldSceneryGl, SmokePuffIsASoftDisc) {
    // Map (0, 0) to (2, 2) fills the window; the smoke lies at height 3.
    glm::mat4 proj = glm::ortho(0.0f, 2.0f, 0.0f, 2.0f, -10.0f, 10.0f);
    Smoke smoke;
    smoke.particles.push_back({{1.0f, 1.0f}, {0, 0}, 1.0f, 0.8f, 0, {240, 240, 240}});
    gl::ClearColor(0, 0, 0, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw_smoke(smoke, proj);
    qm_test::Image image = qm_test::read_pixels(window.width, window.height);
    qm_test::write_png(qm_test::screenshot_path("overworld_smoke_puff", GetParam()), image);

    float white = 240.0f / 255.0f;
    int centre = image.at(160, 160)[0];
    EXPECT_GE(centre, qm_test::stored_byte(window, white * 0.8f) - 2);
    EXPECT_LE(centre, qm_test::stored_byte(window, white) + 2);
    // Near the rim the puff is about half as dense.
    int rim = image.at(160 + 120, 160)[0];
    EXPECT_GE(rim, qm_test::stored_byte(window, white * 0.8f * 0.5f * 0.9f) - 3);
    EXPECT_LE(rim, qm_test::stored_byte(window, white * 0.6f) + 3);
    // The quad's corners, outside its disc, are not drawn.
    EXPECT_EQ(image.at(160 - 125, 160 - 125)[0], 0);
    EXPECT_EQ(image.at(160 + 125, 160 + 125)[0], 0);
    // Outside the quad nothing either.
    EXPECT_EQ(image.at(5, 5)[0], 0);
}

TEST_P(OverworldSceneryGl, WholeMapWithStackAndPlume) {
    shell::Catalogue catalogue = shell::build_catalogue();
    Statics statics = build_statics(map(), catalogue, {ENV_CELLS.begin(), ENV_CELLS.end()},
                                    {WALL_SPOTS.begin(), WALL_SPOTS.end()}, {WATER_CELLS.begin(), WATER_CELLS.end()});
    graphics::LitProgram lit = graphics::shadowed_program();
    graphics::LitProgram textured = graphics::shadowed_textured_program();
    graphics::VertexBuffer<env_rendering::Vertex> lit_buffer(lit.program, graphics::Usage::Static);
    graphics::VertexBuffer<env_rendering::TexturedVertex> textured_buffer(textured.program, graphics::Usage::Static);
    lit_buffer.buffer_vertices(statics.lit);
    textured_buffer.buffer_vertices(statics.textured);

    // The whole map, from its middle, at the farthest zoom.
    glm::vec3 pan(94.5f, 104.5f, 0.0f);
    float zoom = zoom_limits(size()).smallest;
    glm::mat4 proj = map_projection(size(), pan, zoom);
    glm::mat4 light = map_light_projection(size(), pan, zoom);
    glm::vec3 sun = glm::normalize(glm::vec3(-0.6f, -0.8f, -2.0f));

    // An empty shadow map: nothing is in shadow.
    graphics::ShadowStorage shadow = graphics::shadow_storage();
    gl::BindFramebuffer(GL_FRAMEBUFFER, shadow.framebuffer);
    graphics::viewport({graphics::SHADOW_MAP_SIZE, graphics::SHADOW_MAP_SIZE});
    gl::Clear(GL_DEPTH_BUFFER_BIT);
    gl::BindFramebuffer(GL_FRAMEBUFFER, graphics::system_fbo());
    graphics::full_viewport();

    gl::ClearColor(0, 0, 0, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl::BindTexture(GL_TEXTURE_2D, shadow.depth_texture);
    for (const graphics::LitProgram* p : {&lit, &textured}) {
        graphics::set_lighting(*p, sun, 0.4f);
        graphics::set_uniform(p->proj, proj);
        graphics::set_uniform(p->light_proj, light);
    }
    gl::UseProgram(lit.program);
    lit_buffer.render(lit.program, graphics::Primitive::Triangles);
    gl::UseProgram(textured.program);
    textured_buffer.render(textured.program, graphics::Primitive::Triangles);
    gl::UseProgram(0);
    gl::BindTexture(GL_TEXTURE_2D, 0);
    qm_test::Image ground = qm_test::read_pixels(window.width, window.height);

    Smoke smoke;
    for (int i = 0; i < 800; ++i) smoke.tick(false);
    draw_smoke(smoke, proj);
    qm_test::Image image = qm_test::read_pixels(window.width, window.height);
    qm_test::write_png(qm_test::screenshot_path("overworld_scenery", GetParam()), image);

    // Desert ground is sandy, water blue, forest green.
    auto [dx, dy] = pixel_of(proj, {100.0f, 102.0f, 0.0f});
    auto desert = ground.at(dx, dy);
    EXPECT_GT(desert[0], desert[2] + 40);
    EXPECT_GT(desert[1], desert[2]);
    auto [wx, wy] = pixel_of(proj, {89.0f, 101.0f, 0.0f});
    auto water = ground.at(wx, wy);
    EXPECT_GT(water[2], water[0] + 60);
    EXPECT_GT(water[2], water[1] + 30);
    auto [fx, fy] = pixel_of(proj, {97.0f, 110.0f, 0.0f});
    auto forest = ground.at(fx, fy);
    EXPECT_GT(forest[1], forest[0]);
    EXPECT_GT(forest[1], forest[2]);
    // The stack's grey rim stands above the brown nuclear ground.
    auto [sx, sy] = pixel_of(proj, {90.5f + 0.72f, 105.5f, 3.0f});
    auto rim = ground.at(sx, sy);
    EXPECT_NEAR(rim[0], rim[1], 3);
    EXPECT_NEAR(rim[1], rim[2], 3);
    EXPECT_GT(rim[0], 60);
    // Outside the map nothing is drawn.
    EXPECT_EQ(ground.at(2, 2)[0] + ground.at(2, 2)[1] + ground.at(2, 2)[2], 0);

    // The plume: lighter than the ground it drifts over, east of the stack where it
    // leaves the mouth.
    auto [px, py] = pixel_of(proj, {90.5f + 0.6f, 105.5f, 3.0f});
    auto under = ground.at(px, py);
    auto over = image.at(px, py);
    EXPECT_GT(over[0] + over[1] + over[2], under[0] + under[1] + under[2] + 60);
}

QM_GL_INSTANTIATE(OverworldSceneryGl);

}  // namespace
}  // namespace quillmoor::overworld
