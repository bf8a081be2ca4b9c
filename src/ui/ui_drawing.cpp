/*
 * Turns the texts and buttons recorded during a frame into textured triangles and draws them over
 * the scene. `finish` sets the size in both screen programs, draws the texts, then the icons on
 * top, and finally empties the records and moves the press owner on. Texts pass through layout,
 * glyph caching and quad building in that order, because a glyph's texture coordinates hold only
 * once the cache has settled. Both passes build their quads in the shared `vertices_`, so one has
 * to upload before the other refills it. `darken` stands apart and draws at once.
 */
#include <cstring>
#include <string>
#include <vector>

#include "graphics/gl.hpp"
#include "ui/text_layout.hpp"
#include "ui/ui.hpp"
#include "util/log.hpp"
#include "util/math.hpp"

namespace quillmoor::ui {
namespace {

namespace gl = graphics::gl;

// The shades multiply red, green and blue but leave alpha alone, so a shaded widget gets darker
// without getting more transparent.
constexpr float PRESSED_SHADE = 0.7f;
constexpr float DISABLED_SHADE = 0.5f;
// In drawable pixels, to the right and downward, whatever the text size.
constexpr float SHADOW_OFFSET = 2.0f;

// Six vertices of an axis-aligned quad as two triangles: (x0, y0), (x0, y1), (x1, y1),
// (x0, y0), (x1, y1), (x1, y0), each with the texture corner that matches.
void push_glyph_quad(std::vector<UIVertex>& out, float x0, float y0, float x1, float y1,
                     const std::array<float, 4>& uv, glm::vec4 color) {
    auto [u0, v0, u1, v1] = uv;
    out.push_back({{x0, y0}, {u0, v0}, color});
    out.push_back({{x0, y1}, {u0, v1}, color});
    out.push_back({{x1, y1}, {u1, v1}, color});
    out.push_back({{x0, y0}, {u0, v0}, color});
    out.push_back({{x1, y1}, {u1, v1}, color});
    out.push_back({{x1, y0}, {u1, v0}, color});
}

}  // namespace

void UI::finish() {
    auto [w, h] = drawable_resolution_;
    // Nothing can be drawn into an empty drawable (a minimised window); the frame's
    // records are dropped all the same.
    if (w > 0 && h > 0) {
        set_resolution();
        // The interface has to cover the scene whatever depth the scene left behind, and must
        // leave no depth of its own. Both settings are put back below for the next scene.
        gl::Disable(GL_DEPTH_TEST);
        gl::DepthMask(GL_FALSE);
        if (text_count_ > 0) draw_texts({texts_.data(), text_count_});
        if (!buttons_.empty()) draw_buttons(buttons_);
        gl::DepthMask(GL_TRUE);
        gl::Enable(GL_DEPTH_TEST);
    }
    text_count_ = 0;
    buttons_.clear();
    // Comes after the drawing because both passes shade by `pressed_`: a button released during
    // this frame is still drawn as held and is let go only here.
    pressed_ = end_of_frame(pressed_, mousedown_);
}

void UI::set_resolution() {
    auto w = static_cast<float>(drawable_resolution_[0]), h = static_cast<float>(drawable_resolution_[1]);
    for (const graphics::ScreenProgram& p : {program_, text_program_}) {
        // Uniforms go to the program in use, so each program has to be made current before its
        // size is set.
        gl::UseProgram(p.program);
        gl::Uniform1f(p.width, w);
        gl::Uniform1f(p.height, h);
        gl::UseProgram(0);
    }
}

void UI::draw_texts(std::span<const Text> texts) {
    std::uint32_t max_width = max_line_width(drawable_resolution_[0]);
    // Only ever grows. The span below cuts it to this frame's texts, so entries left from a busier
    // frame are not drawn.
    if (laid_.size() < texts.size()) laid_.resize(texts.size());
    std::span<LaidText> laid(laid_.data(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Text& t = texts[i];
        LaidText& l = laid[i];
        fit_line_into(font_, t.size, t.x, t.y, t.text, max_width, l.line);
        l.shadow = t.shadow;
        l.x_offset = t.left_justify ? 0.0f : static_cast<float>(centre_offset(l.line.width));
        // Matches only the held state. Once the pointer is dragged off the button, the owner is
        // the `off` value and the label returns to its full colour.
        l.pressed = pressed_ == Pressed::text(t.id);
        l.color = t.color;
    }

    // Has to see all the texts before the first quad is built: growing replaces the cache, and
    // coordinates looked up earlier would belong to the old texture side.
    load_glyphs_into_cache(laid);

    std::vector<UIVertex>& vertices = vertices_;
    util::fast_clear(vertices);
    for (const LaidText& t : laid) {
        glm::vec4 c{t.color[0], t.color[1], t.color[2], t.color[3]};
        if (t.pressed) c = {c.r * PRESSED_SHADE, c.g * PRESSED_SHADE, c.b * PRESSED_SHADE, c.a};
        for (const Glyph& g : t.line.glyphs) {
            GlyphLookup found = font_cache_.rect_for(g);
            // A glyph without a box needs no quad and is passed over silently; one missing from
            // the cache is logged, and the rest of the line is still drawn.
            if (found.status == GlyphLookup::Status::NoBox) continue;
            if (found.status == GlyphLookup::Status::NotCached) {
                util::log(util::Level::Error,
                          "Couldn't get glyph coords: " + std::string(status_name(found.status)));
                continue;
            }
            auto [x0, y0, x1, y1] = found.rects.screen;
            float left = static_cast<float>(x0) + t.x_offset, right = static_cast<float>(x1) + t.x_offset;
            float top = static_cast<float>(y0), bottom = static_cast<float>(y1);
            if (t.shadow) {
                // Quads are blended in the order they are pushed, so the shadow goes in before its
                // glyph to lie under it. It has half the text's opacity: alpha 0.8 gives a shadow
                // of 0.4.
                push_glyph_quad(vertices, left + SHADOW_OFFSET, top + SHADOW_OFFSET, right + SHADOW_OFFSET,
                                bottom + SHADOW_OFFSET, found.rects.uv, {0.0f, 0.0f, 0.0f, c.a * 0.5f});
            }
            push_glyph_quad(vertices, left, top, right, bottom, found.rects.uv, c);
        }
    }

    text_buffer_.upload(vertices);
    gl::UseProgram(text_program_.program);
    gl::BindTexture(GL_TEXTURE_2D, font_texture_);
    text_buffer_.buffer.render(text_program_.program, graphics::Primitive::Triangles);
    gl::BindTexture(GL_TEXTURE_2D, 0);
    gl::UseProgram(0);
}

// Queues the glyphs of all texts and lets the cache upload what it lacks, doubling the texture
// until they fit, for example 512, 1024, 2048. Each round has to queue them again, because growing
// puts a new, empty cache in place of the one that held the queue.
void UI::load_glyphs_into_cache(std::span<const LaidText> texts) {
    // Writes to whichever texture is bound, so `font_texture_` must be bound around
    // `cache_queued`.
    Uploader upload = [](TexRect r, std::span<const std::uint8_t> texels) {
        gl::TexSubImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(r.x), static_cast<GLint>(r.y),
                          static_cast<GLsizei>(r.width), static_cast<GLsizei>(r.height), GL_RED, GL_UNSIGNED_BYTE,
                          texels.data());
    };
    for (;;) {
        // Glyph rows are tightly packed single bytes. With GL's default alignment of 4, a row 5
        // texels wide would be read as 8 bytes and the glyph would come out skewed.
        gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (const LaidText& t : texts) {
            for (const Glyph& g : t.line.glyphs) font_cache_.queue_glyph(g);
        }
        gl::BindTexture(GL_TEXTURE_2D, font_texture_);
        bool fitted = font_cache_.cache_queued(font_, upload);
        gl::BindTexture(GL_TEXTURE_2D, 0);
        if (fitted) return;
        grow_font_cache();
    }
}

// Blanks the texture and empties the cache together, so that neither refers to glyphs the other
// has lost. The texture keeps its name, and the caller must queue its glyphs again.
void UI::grow_font_cache() {
    std::uint32_t side = font_cache_.width() * 2;
    util::log(util::Level::Info, "Growing font cache -> " + std::to_string(side));
    set_font_texture_size(side, font_texture_);
    gl::BindTexture(GL_TEXTURE_2D, 0);
    font_cache_ = GlyphCache(side, side, 0.1f, 0.1f);
}

std::uint32_t UI::gen_font_texture(std::uint32_t size) {
    GLuint texture = 0;
    gl::GenTextures(1, &texture);
    set_font_texture_size(size, texture);
    // Relies on `set_font_texture_size` leaving the texture bound. The default minifying filter
    // wants mipmaps, which are not made here, and the texture would be incomplete without this
    // setting.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl::BindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

// Binds the texture and gives it size × size blank texels.
void UI::set_font_texture_size(std::uint32_t size, std::uint32_t texture) {
    // Widened before multiplying, since a side of 65536 squared would wrap to 0 in 32 bits. The
    // zeros keep stray texels from showing around glyphs when linear filtering reads past their
    // edges.
    std::vector<std::uint8_t> blank(static_cast<std::size_t>(size) * size, 0);
    gl::BindTexture(GL_TEXTURE_2D, texture);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, static_cast<GLsizei>(size), static_cast<GLsizei>(size), 0, GL_RED,
                   GL_UNSIGNED_BYTE, blank.data());
}

void UI::draw_buttons(const std::vector<Button>& buttons) {
    std::vector<UIVertex>& vertices = vertices_;
    util::fast_clear(vertices);
    vertices.reserve(buttons.size() * 6);
    for (const Button& b : buttons) {
        glm::vec4 c{b.color[0], b.color[1], b.color[2], 1.0f};
        // Disabled wins over pressed, because a disabled button can hold the press too: it stays
        // at 0.5 and does not brighten to 0.7 when clicked.
        float shade = !b.enabled ? DISABLED_SHADE : pressed_ == Pressed::button(b.icon) ? PRESSED_SHADE : 1.0f;
        c = {c.r * shade, c.g * shade, c.b * shade, c.a};
        auto [left, top, right, bottom] = icon_uvs_[static_cast<std::size_t>(b.icon)];
        auto x = static_cast<float>(b.x), y = static_cast<float>(b.y), s = static_cast<float>(b.size);
        // Two triangles that share the diagonal from bottom left to top right; y grows downward,
        // so `y + s` goes with the bottom of the icon in the atlas.
        vertices.push_back({{x, y}, {left, top}, c});
        vertices.push_back({{x, y + s}, {left, bottom}, c});
        vertices.push_back({{x + s, y}, {right, top}, c});
        vertices.push_back({{x + s, y}, {right, top}, c});
        vertices.push_back({{x, y + s}, {left, bottom}, c});
        vertices.push_back({{x + s, y + s}, {right, bottom}, c});
    }
    button_buffer_.upload(vertices);
    // The atlas holds premultiplied colour.
    gl::BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::UseProgram(program_.program);
    gl::BindTexture(GL_TEXTURE_2D, icon_texture_);
    button_buffer_.buffer.render(program_.program, graphics::Primitive::Triangles);
    gl::BindTexture(GL_TEXTURE_2D, 0);
    gl::UseProgram(0);
    // Back to source-alpha blending, so that the premultiplied setting does not leak into later
    // draws such as the next frame's texts.
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Compares against a copy of the last upload. Sizes are checked first, so `memcmp` stays inside
// both arrays. A frame without texts or buttons skips this call, and the copy goes on describing
// the buffer, so the same quads coming back later need no upload.
void UI::Quads::upload(const std::vector<UIVertex>& vertices) {
    // Bit for bit: the floats are compared as the GPU would read them.
    if (vertices.size() == shown.size() &&
        (vertices.empty() || std::memcmp(vertices.data(), shown.data(), vertices.size() * sizeof(UIVertex)) == 0)) {
        return;
    }
    buffer.buffer_vertices(vertices);
    shown.assign(vertices.begin(), vertices.end());
}

void UI::darken(float w, float h) {
    const glm::vec4 shade{0.0f, 0.0f, 0.0f, 0.8f};
    // Corners in strip order: the first three make one triangle and the last three the other. With
    // w and h at 1 the quad covers the whole window.
    const DarkenVertex quad[] = {{{-w, -h}, shade}, {{w, -h}, shade}, {{-w, h}, shade}, {{w, h}, shade}};
    darken_vertex_buffer_.buffer_vertices(quad);
    gl::Disable(GL_DEPTH_TEST);
    gl::DepthMask(GL_FALSE);
    gl::UseProgram(darken_program_.program);
    darken_vertex_buffer_.render(darken_program_.program, graphics::Primitive::TriangleStrip);
    gl::UseProgram(0);
    gl::DepthMask(GL_TRUE);
    gl::Enable(GL_DEPTH_TEST);
}

}  // namespace quillmoor::ui
