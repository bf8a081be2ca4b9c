// Draws a sheet of snakes through the game's own programs, with a floor and a shadow
// pass, and writes it to a PNG (argument 1, default "snake_render.png").
//
// One row per skin: rattlesnake (goal snake), cottonmouth (water snake), then the
// ordinary snakes of the desert, forest, marsh, nuclear and concrete boards. Columns,
// left to right: at rest; halfway through a turning move; halfway through eating an
// egg, mouth open; double-headed with both mouths open; digesting a swallowed egg;
// halfway through a bump into a blocked cell; sinking into the goal.
#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include "gl_window.hpp"
#include "graphics/gl.hpp"
#include "graphics/programs.hpp"
#include "graphics/shadow.hpp"
#include "graphics/state.hpp"
#include "graphics/vertex_buffer.hpp"
#include "snake_rendering/vertices.hpp"

using namespace quillmoor;
using game::EggType;
using game::Level;
using game::Snake;
using game::SnakeKind;
using util::Vec2;
using snake_rendering::Animation;
using snake_rendering::MovementRecord;
namespace anim = snake_rendering::anim;
namespace gl = graphics::gl;

namespace {

constexpr int COLUMNS = 7;
constexpr int ROWS = 7;
constexpr int BLOCK_W = 6;
constexpr int BLOCK_H = 4;

struct FloorVertex {
    glm::vec3 position;
    glm::vec3 normal;
    std::array<std::uint8_t, 3> color1;

    static void set_attrib_pointers(std::uint32_t program) {
        graphics::attrib_pointer<FloorVertex, glm::vec3>(program, "position", offsetof(FloorVertex, position));
        graphics::attrib_pointer<FloorVertex, glm::vec3>(program, "normal", offsetof(FloorVertex, normal));
        graphics::attrib_pointer<FloorVertex, std::array<std::uint8_t, 3>>(program, "color1",
                                                                           offsetof(FloorVertex, color1));
    }
};

// One row of the sheet: whose skin, on which setting's board, over what floor colour.
struct Row {
    SnakeKind kind;
    env_rendering::Setting setting;
    std::array<std::uint8_t, 3> floor;
};

const Row SHEET_ROWS[ROWS] = {
    {SnakeKind::Goal, env_rendering::Setting::Desert, {226, 196, 140}},
    {SnakeKind::Water, env_rendering::Setting::Marsh, {120, 150, 110}},
    {SnakeKind::Boring, env_rendering::Setting::Desert, {226, 196, 140}},
    {SnakeKind::Boring, env_rendering::Setting::Forest, {110, 150, 80}},
    {SnakeKind::Boring, env_rendering::Setting::Marsh, {120, 150, 110}},
    {SnakeKind::Boring, env_rendering::Setting::Nuclear, {150, 160, 120}},
    {SnakeKind::Boring, env_rendering::Setting::Concrete, {170, 170, 170}},
};

// Cells of a block, shifted to the block's place on the sheet.
std::vector<Vec2> at(int bx, int by, std::vector<Vec2> cells) {
    for (Vec2& c : cells) c = Vec2(c.x + bx * BLOCK_W, c.y + by * BLOCK_H);
    return cells;
}

Vec2 shifted(int bx, int by, Vec2 c) { return at(bx, by, {c})[0]; }

Level board(env_rendering::Setting setting) {
    Level level;
    level.name = std::make_shared<const std::string>("Sheet");
    level.width = COLUMNS * BLOCK_W;
    level.height = ROWS * BLOCK_H;
    level.setting = setting;
    return level;
}

// Appends the snakes of one block, as the animation shows them.
void block(std::vector<snake_rendering::Vertex>& out, const Level& level, const Animation& animation) {
    const std::vector<snake_rendering::Vertex>& v = snake_rendering::vertices(level, animation);
    out.insert(out.end(), v.begin(), v.end());
}

std::vector<snake_rendering::Vertex> sheet() {
    std::vector<snake_rendering::Vertex> out;
    for (int r = 0; r < ROWS; ++r) {
        int by = ROWS - 1 - r;
        SnakeKind kind = SHEET_ROWS[r].kind;
        auto snake = [&](int bx, std::vector<Vec2> cells, bool double_headed = false) {
            return Snake{at(bx, by, std::move(cells)), double_headed, kind};
        };
        Level base = board(SHEET_ROWS[r].setting);

        Level rest = base;
        rest.snakes = {snake(0, {{1, 1}, {2, 1}, {3, 1}, {3, 2}, {4, 2}})};
        block(out, rest, Animation{});

        // A step up from (4, 2), played halfway.
        Level moved = base;
        moved.snakes = {snake(1, {{2, 1}, {3, 1}, {3, 2}, {4, 2}, {4, 3}})};
        block(out, moved, anim::Movement{0, MovementRecord{-0.5f, shifted(1, by, {1, 1}), std::nullopt}});

        // Eating a Grow egg: the egg lies ahead of the head, the mouth opening.
        Level eating = base;
        eating.snakes = {snake(2, {{1, 1}, {2, 1}, {3, 1}, {4, 1}})};
        eating.eggs = {{EggType::Grow, shifted(2, by, {5, 1})}};
        block(out, eating, anim::Movement{0, MovementRecord{-0.3f, shifted(2, by, {0, 1}), std::nullopt}});

        // Double-headed, eggs before both heads.
        Level two = base;
        two.snakes = {snake(3, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}, true)};
        two.eggs = {{EggType::Grow, shifted(3, by, {5, 2})}, {EggType::Shrink, shifted(3, by, {0, 2})}};
        block(out, two, Animation{});

        // Two eggs being digested, bulging the body.
        Level digesting = base;
        digesting.snakes = {snake(4, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}})};
        digesting.consumed_eggs = {{shifted(4, by, {2, 1}), 5}, {shifted(4, by, {4, 1}), 2}};
        block(out, digesting, Animation{});

        // Bumping into a blocked cell to the right, at its deepest push.
        Level bump = base;
        bump.snakes = {snake(5, {{1, 1}, {2, 1}, {3, 1}})};
        Snake pushed = snake(5, {{2, 1}, {3, 1}, {4, 1}});
        block(out, bump, anim::FalseMovement{0, pushed, MovementRecord{-0.5f, shifted(5, by, {1, 1}), std::nullopt}});

        // Sinking into the goal at (4, 2): two cells already gone.
        Level win = base;
        Snake diving = snake(6, {{2, 2}, {3, 2}, {4, 2}, {4, 2}, {4, 2}});
        win.snakes = {diving};
        block(out, win, anim::Win{0, diving, 0, MovementRecord{-0.5f, shifted(6, by, {1, 2}), std::nullopt}});
    }
    return out;
}

std::vector<FloorVertex> floors() {
    std::vector<FloorVertex> out;
    for (int r = 0; r < ROWS; ++r) {
        int by = ROWS - 1 - r;
        for (int bx = 0; bx < COLUMNS; ++bx) {
            float x0 = static_cast<float>(bx * BLOCK_W) - 0.45f, x1 = x0 + BLOCK_W - 0.1f;
            float y0 = static_cast<float>(by * BLOCK_H) - 0.45f, y1 = y0 + BLOCK_H - 0.1f;
            glm::vec3 up(0, 0, 1);
            auto c = SHEET_ROWS[r].floor;
            out.push_back({{x0, y0, 0}, up, c});
            out.push_back({{x1, y0, 0}, up, c});
            out.push_back({{x1, y1, 0}, up, c});
            out.push_back({{x0, y0, 0}, up, c});
            out.push_back({{x1, y1, 0}, up, c});
            out.push_back({{x0, y1, 0}, up, c});
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::string path = argc > 1 ? argv[1] : "snake_render.png";
    const int width = 1680, height = 1120;
    gl_window::Window window = gl_window::open({"Snakes", width, height, 2, 0});
    if (window.context == nullptr) {
        std::fprintf(stderr, "No GL context: %s\n", window.error.c_str());
        gl_window::close(window);
        return 1;
    }

    graphics::LitProgram floor_program = graphics::shadowed_program();
    graphics::LitProgram snake_program = graphics::snake_program();
    graphics::ShadowDepthProgram depth = graphics::shadow_depth_program();
    graphics::ShadowStorage shadow = graphics::shadow_storage();
    graphics::VertexBuffer<FloorVertex> floor(floor_program.program, graphics::Usage::Static);
    graphics::VertexBuffer<snake_rendering::Vertex> snakes(snake_program.program, graphics::Usage::Static);
    floor.buffer_vertices(floors());
    std::vector<snake_rendering::Vertex> snake_vertices = sheet();
    snakes.buffer_vertices(snake_vertices);

    // The sheet seen from the front and above; the sun from the upper left.
    glm::vec3 centre(COLUMNS * BLOCK_W / 2.0f - 0.5f, ROWS * BLOCK_H / 2.0f - 0.5f, 0.0f);
    glm::mat4 view = glm::lookAt(centre + glm::vec3(0.0f, -12.0f, 30.0f), centre, glm::vec3(0, 0, 1));
    float half_w = COLUMNS * BLOCK_W / 2.0f + 0.2f;
    float half_h = half_w * static_cast<float>(height) / static_cast<float>(width);
    glm::mat4 proj = glm::ortho(-half_w, half_w, -half_h, half_h, 1.0f, 80.0f) * view;
    glm::vec3 light_dir = glm::normalize(glm::vec3(0.5f, -0.4f, -1.0f));
    glm::mat4 light_view = glm::lookAt(centre - light_dir * 40.0f, centre, glm::vec3(0, 1, 0));
    glm::mat4 light_proj = glm::ortho(-30.0f, 30.0f, -30.0f, 30.0f, 1.0f, 80.0f) * light_view;

    // Shadow pass: the snake program's vertex array works for the depth program too.
    gl::BindFramebuffer(GL_FRAMEBUFFER, shadow.framebuffer);
    graphics::viewport({graphics::SHADOW_MAP_SIZE, graphics::SHADOW_MAP_SIZE});
    gl::Clear(GL_DEPTH_BUFFER_BIT);
    gl::UseProgram(depth.program);
    graphics::set_uniform(depth.light_proj, light_proj);
    snakes.render(depth.program, graphics::Primitive::Triangles);
    gl::BindFramebuffer(GL_FRAMEBUFFER, graphics::system_fbo());
    graphics::full_viewport();

    gl::ClearColor(0.12f, 0.12f, 0.14f, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl::BindTexture(GL_TEXTURE_2D, shadow.depth_texture);
    for (auto [program, draw] : {std::pair{&floor_program, 0}, std::pair{&snake_program, 1}}) {
        graphics::set_lighting(*program, light_dir, 0.45f);
        graphics::set_uniform(program->proj, proj);
        graphics::set_uniform(program->light_proj, light_proj);
        if (draw == 0) {
            floor.render(program->program, graphics::Primitive::Triangles);
        } else {
            snakes.render(program->program, graphics::Primitive::Triangles);
        }
    }

    if (!gl_window::write_png(path, gl_window::read_pixels(window.width, window.height))) {
        std::fprintf(stderr, "Couldn't write %s\n", path.c_str());
        return 1;
    }
    std::printf("%zu snake vertices drawn into %s\n", snake_vertices.size(), path.c_str());
    gl_window::close(window);
    return 0;
}
