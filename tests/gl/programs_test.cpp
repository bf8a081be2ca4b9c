// Every program of the game builds against a real context, finds its uniforms, and
// computes what it should: light and shadow, the snake outline, the surface patterns.
#include <cstddef>
#include <vector>

#include <glm/ext/matrix_transform.hpp>

#include "gl/gl_harness.hpp"
#include "graphics/programs.hpp"
#include "graphics/shader.hpp"
#include "graphics/shadow.hpp"
#include "graphics/state.hpp"
#include "graphics/vertex_buffer.hpp"

namespace quillmoor::graphics {
namespace {

using Rgb = std::array<std::uint8_t, 3>;

// Carries every field the lit programs read, so one vertex type serves all three.
struct LitVertex {
    // The field order matters to screen_quad and the outline test, which fill this struct by
    // position. The attribute pointers take their offsets from offsetof, so they follow a
    // reordering by themselves.
    glm::vec3 position;
    glm::vec3 normal;
    Rgb color1;
    Rgb color2;
    glm::vec2 uv;
    float pattern;
    Rgb bary;

    static void set_attrib_pointers(std::uint32_t program) {
        attrib_pointer<LitVertex, glm::vec3>(program, "position", offsetof(LitVertex, position));
        attrib_pointer<LitVertex, glm::vec3>(program, "normal", offsetof(LitVertex, normal));
        attrib_pointer<LitVertex, Rgb>(program, "color1", offsetof(LitVertex, color1));
        // The first colour is offered under two names, so a program that calls it "color" and one
        // that calls it "color1" both read the same bytes.
        attrib_pointer<LitVertex, Rgb>(program, "color", offsetof(LitVertex, color1));
        attrib_pointer<LitVertex, Rgb>(program, "color2", offsetof(LitVertex, color2));
        attrib_pointer<LitVertex, glm::vec2>(program, "uv", offsetof(LitVertex, uv));
        attrib_pointer<LitVertex, float>(program, "pattern", offsetof(LitVertex, pattern));
        attrib_pointer<LitVertex, Rgb>(program, "bary", offsetof(LitVertex, bary));
    }
};

// Two counterclockwise triangles in the plane z = 0, spanning -1 to 1 both ways, which fills the
// window under the identity projection of draw_lit. The uv runs from 0 to 2 * uv_scale, so a scale
// of 2 gives 0 to 4 across the surface.
std::vector<LitVertex> screen_quad(glm::vec3 normal, Rgb color1, Rgb color2 = {0, 0, 0}, float pattern = 0.0f,
                                   float uv_scale = 1.0f) {
    auto v = [&](float x, float y) {
        return LitVertex{{x, y, 0.0f}, normal, color1, color2, glm::vec2(x + 1, y + 1) * uv_scale, pattern, {255, 255, 255}};
    };
    return {v(-1, -1), v(1, -1), v(1, 1), v(-1, -1), v(1, 1), v(-1, 1)};
}

// Each draw refills the shadow map and clears the window before drawing, so a test can call
// draw_lit repeatedly and no result depends on the draw before it.
class ProgramsGl : public qm_test::GlTest {
protected:
    // Draws the vertices with the lit program under a light shining straight down and
    // reads the window back. `shadow_depth` fills the shadow map bound to unit 0.
    qm_test::Image draw_lit(const LitProgram& p, const std::vector<LitVertex>& vertices, float shadow_depth,
                            const glm::mat4& light_proj = glm::mat4(1.0f)) {
        // Nothing is drawn into the shadow map: clearing it gives every texel the same depth. A
        // depth of 1.0 is the farthest and leaves the surface lit, while 0.0 is the nearest and
        // puts it in shadow.
        ShadowStorage shadow = shadow_storage();
        gl::BindFramebuffer(GL_FRAMEBUFFER, shadow.framebuffer);
        viewport({SHADOW_MAP_SIZE, SHADOW_MAP_SIZE});
        gl::ClearDepth(shadow_depth);
        gl::Clear(GL_DEPTH_BUFFER_BIT);
        // The clear depth is context state. Left at a shadow_depth of 0.0, it would also be used
        // by the window's clear below, and the quad could then fail the depth test.
        gl::ClearDepth(1.0);
        gl::BindFramebuffer(GL_FRAMEBUFFER, system_fbo());
        // The viewport still has the shadow map's size here, so it must go back to the window's
        // before drawing.
        full_viewport();

        VertexBuffer<LitVertex> buffer(p.program, Usage::Static);
        buffer.buffer_vertices(vertices);
        // 0.45 is the share of the light that depends on direction and shadow; the other 0.55
        // reaches every surface. The factors expected in LightAndShadow follow from this split.
        set_lighting(p, {0.0f, 0.0f, -1.0f}, 0.45f);
        set_uniform(p.proj, glm::mat4(1.0f));
        set_uniform(p.light_proj, light_proj);
        gl::ActiveTexture(GL_TEXTURE0);
        gl::BindTexture(GL_TEXTURE_2D, shadow.depth_texture);
        gl::ClearColor(0, 0, 0, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        buffer.render(p.program, Primitive::Triangles);
        return qm_test::read_pixels(window.width, window.height);
    }

    // The expected colour is linear. stored_byte turns it into the byte this window would hold,
    // and each channel may differ from that by 3. Alpha is not compared.
    void expect_pixel(const qm_test::Image& image, int x, int y, glm::vec3 linear, const char* what) {
        auto px = image.at(x, y);
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(px[static_cast<std::size_t>(c)], qm_test::stored_byte(window, linear[c]), 3)
                << what << " channel " << c;
        }
    }
};

TEST_P(ProgramsGl, EveryProgramBuildsWithFixedAttributeLocations) {
    // The checks after the loop index this array, so its order must stay: lit[1] is the one with
    // "pattern" and lit[2] the one with "bary".
    LitProgram lit[] = {shadowed_program(), shadowed_textured_program(), snake_program()};
    for (const LitProgram& p : lit) {
        EXPECT_EQ(attribute_location(p.program, "position"), 0u);
        EXPECT_EQ(attribute_location(p.program, "normal"), 1u);
    }
    EXPECT_EQ(attribute_location(lit[0].program, "color1"), 2u);
    EXPECT_EQ(attribute_location(lit[1].program, "pattern"), 5u);
    EXPECT_EQ(attribute_location(lit[2].program, "bary"), 4u);
    EXPECT_EQ(attribute_location(shadow_depth_program().program, "position"), 0u);
    EXPECT_EQ(attribute_location(boring_program().program, "color"), 1u);
    EXPECT_EQ(attribute_location(boring_textured_program().program, "uv"), 2u);
    EXPECT_EQ(attribute_location(smoke_program().program, "alpha"), 2u);
    EXPECT_EQ(attribute_location(icon_program().program, "uv"), 1u);
    EXPECT_EQ(attribute_location(text_program().program, "color"), 2u);
    EXPECT_EQ(attribute_location(darken_program().program, "position"), 0u);
}

TEST_P(ProgramsGl, LightAndShadow) {
    LitProgram p = shadowed_program();
    Rgb base = {200, 100, 50};
    glm::vec3 linear = glm::vec3(200, 100, 50) / 255.0f;
    glm::vec3 up(0, 0, 1), down(0, 0, -1);
    int cx = window.width / 2, cy = window.height / 2;

    expect_pixel(draw_lit(p, screen_quad(up, base), 1.0f), cx, cy, linear, "facing the light");
    expect_pixel(draw_lit(p, screen_quad(down, base), 1.0f), cx, cy, linear * 0.55f, "facing away");
    // A surface facing away has already lost the directional share, so shadow takes nothing more:
    // red is 200 * 0.55 = 110 with or without it.
    expect_pixel(draw_lit(p, screen_quad(down, base), 0.0f), cx, cy, linear * 0.55f, "facing away in shadow");
    // Shadow keeps 0.4 of the directional share: 0.45 * 0.4 + 0.55 = 0.73, so red drops from 200
    // to 146 before encoding.
    expect_pixel(draw_lit(p, screen_quad(up, base), 0.0f), cx, cy, linear * (0.45f * 0.4f + 0.55f), "in shadow");
    // Outside the light's box nothing is shadowed.
    glm::mat4 aside = glm::translate(glm::mat4(1.0f), {5.0f, 0.0f, 0.0f});
    // The shift by 5 moves the quad to x from 4 to 6 in light space, past the box's edge at 1. The
    // map is still filled with 0.0, so only the box test can keep the full colour.
    expect_pixel(draw_lit(p, screen_quad(up, base), 0.0f, aside), cx, cy, linear, "outside the light's box");
}

TEST_P(ProgramsGl, SnakeOutlineDarkensNearMarkedEdgesAndCorner) {
    LitProgram p = snake_program();
    // Corners marked x, y and z; a point's outline code is its barycentric coordinates.
    glm::vec3 corners[3] = {{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}};
    Rgb marks[3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    std::vector<LitVertex> tri;
    // White, facing the light and outside its box, the triangle would be plain white, so whatever
    // darkening is read back comes from the outline.
    for (int i = 0; i < 3; ++i) tri.push_back({corners[i], {0, 0, 1}, {255, 255, 255}, {}, {}, 0, marks[i]});
    glm::mat4 aside = glm::translate(glm::mat4(1.0f), {5.0f, 0.0f, 0.0f});
    qm_test::Image image = draw_lit(p, tri, 1.0f, aside);

    struct Case {
        glm::vec3 bary;
        float darkness;
    };
    // The points are the middle, one close to the edge opposite the first corner, and one close to
    // the third corner. The last lies at (-0.9, 0.8), so it is read 5% from the left and 10% from
    // the top, where 1 - 0.225 * 0.9 = 0.7975 is expected.
    for (Case c : {Case{{0.33f, 0.33f, 0.34f}, 0.0f}, Case{{0.02f, 0.49f, 0.49f}, 0.12f}, Case{{0.05f, 0.05f, 0.9f}, 0.225f}}) {
        glm::vec3 at = corners[0] * c.bary.x + corners[1] * c.bary.y + corners[2] * c.bary.z;
        int x = std::min(window.width - 1, static_cast<int>((at.x + 1) / 2 * static_cast<float>(window.width)));
        int y = std::min(window.height - 1, static_cast<int>((1 - at.y) / 2 * static_cast<float>(window.height)));
        expect_pixel(image, x, y, glm::vec3(1.0f - c.darkness * 0.9f), "outline");
    }
}

TEST_P(ProgramsGl, PatternsBlendTheTwoColours) {
    LitProgram p = shadowed_textured_program();
    glm::mat4 aside = glm::translate(glm::mat4(1.0f), {5.0f, 0.0f, 0.0f});
    Rgb grey = {128, 128, 128}, white = {255, 255, 255};
    int cx = window.width / 2, cy = window.height / 2;
    // Values on either side of the range 1 to 8 must leave the first colour unchanged, even though
    // the second is white.
    for (float none : {0.0f, 9.0f}) {
        expect_pixel(draw_lit(p, screen_quad({0, 0, 1}, grey, white, none), 1.0f, aside), cx, cy,
                     glm::vec3(128.0f / 255.0f), "no pattern");
    }

    // Each pattern varies over the surface and stays near the span of its two colours;
    // Concrete also reaches beyond the first colour, away from the second.
    int lowest_grey = qm_test::stored_byte(window, 128.0f / 255.0f);
    for (float pattern = 1.0f; pattern <= 8.0f; pattern += 1.0f) {
        qm_test::Image image = draw_lit(p, screen_quad({0, 0, 1}, grey, white, pattern, 2.0f), 1.0f, aside);
        int lo = 255, hi = 0;
        // Every third pixel each way is sampled, and red alone is enough because both colours are
        // neutral.
        for (int y = 0; y < image.height; y += 3) {
            for (int x = 0; x < image.width; x += 3) {
                int v = image.at(x, y)[0];
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        }
        EXPECT_GT(hi - lo, 20) << "pattern " << pattern;
        // The exact comparison holds because the loop counts in whole numbers, which a float
        // represents exactly.
        if (pattern == 7.0f) {
            EXPECT_LT(lo, lowest_grey - 5);
        } else {
            EXPECT_GE(lo, lowest_grey - 25) << "pattern " << pattern;
        }
    }
}

QM_GL_INSTANTIATE(ProgramsGl);

}  // namespace
}  // namespace quillmoor::graphics
