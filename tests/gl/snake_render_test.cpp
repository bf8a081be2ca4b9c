// A snake drawn from straight above through the snake program: its skin on its cells,
// the background everywhere else.
#include <memory>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "gl/gl_harness.hpp"
#include "graphics/programs.hpp"
#include "graphics/vertex_buffer.hpp"
#include "snake_rendering/vertices.hpp"

namespace quillmoor::snake_rendering {
namespace {

class SnakeRenderGl : public qm_test::GlTest {};

TEST_P(SnakeRenderGl, TopDownShowsTheSkinOnItsCells) {
    // An L-shaped ordinary snake on a 6 x 4 board of the Nuclear setting: white with
    // yellow spots.
    game::Level level;
    level.name = std::make_shared<const std::string>("Board");
    level.width = 6;
    level.height = 4;
    level.setting = env_rendering::Setting::Nuclear;
    level.snakes = {Snake{{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}}, false, game::SnakeKind::Boring}};

    graphics::LitProgram program = graphics::snake_program();
    graphics::VertexBuffer<Vertex> buffer(program.program, graphics::Usage::Dynamic);
    buffer.buffer_vertices(vertices(level, Animation{}));
    // Cell (x, y) fills the square of pixels around its centre.
    glm::mat4 proj = glm::ortho(-0.5f, 5.5f, -0.5f, 3.5f, -10.0f, 10.0f);
    graphics::set_lighting(program, glm::normalize(glm::vec3(0.3f, 0.2f, -1.0f)), 0.45f);
    graphics::set_uniform(program.proj, proj);
    // Nothing falls inside the light's box: no shadow map is needed.
    graphics::set_uniform(program.light_proj, glm::translate(glm::mat4(1.0f), {10.0f, 10.0f, 0.0f}));

    graphics::gl::ClearColor(0.0f, 0.0f, 0.3f, 1.0f);
    graphics::gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    buffer.render(program.program, graphics::Primitive::Triangles);
    qm_test::Image image = qm_test::read_pixels(window.width, window.height);

    auto pixel_of = [&](float x, float y) {
        int px = static_cast<int>((x + 0.5f) / 6.0f * static_cast<float>(window.width));
        int py = static_cast<int>((3.5f - y) / 4.0f * static_cast<float>(window.height));
        return image.at(px, py);
    };
    auto background = image.at(0, 0);
    EXPECT_EQ(background[0], 0);
    EXPECT_EQ(background[2], qm_test::stored_byte(window, 0.3f));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            bool on_snake = (y == 1 && x >= 1 && x <= 4) || (x == 4 && y == 2);
            // At the turn the spine cuts the corner on a quarter circle about (3.5, 1.5).
            bool corner = x == 4 && y == 1;
            auto px = corner ? pixel_of(3.5f + 0.5f * 0.7071f, 1.5f - 0.5f * 0.7071f)
                             : pixel_of(static_cast<float>(x), static_cast<float>(y));
            if (on_snake) {
                // White or yellow scales, lit from almost straight above.
                EXPECT_GT(px[0], 150) << x << ", " << y;
                EXPECT_GT(px[1], 140) << x << ", " << y;
            } else {
                EXPECT_EQ(px, background) << x << ", " << y;
            }
        }
    }
}

QM_GL_INSTANTIATE(SnakeRenderGl);

}  // namespace
}  // namespace quillmoor::snake_rendering
