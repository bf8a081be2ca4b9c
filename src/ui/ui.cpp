#include "ui/ui.hpp"

#include <optional>
#include <string>
#include <variant>

#include "graphics/gl.hpp"
#include "graphics/png.hpp"
#include "graphics/state.hpp"
#include "ui/icon_atlas.hpp"
#include "util/embedded.hpp"
#include "util/panic.hpp"

namespace quillmoor::ui {
namespace {

Font load_font() {
    std::optional<Font> font = Font::from_bytes(util::embedded("fonts/slabo27px.ttf"));
    if (!font) util::panic("Couldn't load the font");
    return *font;
}

// Cleared to transparent: the mipmaps blend the texels around each icon into its border,
// and an allocation without data leaves them to the driver. The driver clears it in place,
// which spares start-up a blank copy of the atlas (16 MB) on the heap.
void clear_to_transparent(std::uint32_t texture) {
    namespace gl = graphics::gl;
    GLfloat colour[4];
    gl::GetFloatv(GL_COLOR_CLEAR_VALUE, colour);
    GLuint framebuffer = 0;
    gl::GenFramebuffers(1, &framebuffer);
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    gl::ClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT);
    gl::ClearColor(colour[0], colour[1], colour[2], colour[3]);
    gl::BindFramebuffer(GL_FRAMEBUFFER, graphics::system_fbo());
    gl::DeleteFramebuffers(1, &framebuffer);
}

// The atlas texture with every icon in its cell, premultiplied, mipmapped.
std::uint32_t build_icon_atlas(std::array<std::array<float, 4>, ICON_COUNT>& uvs) {
    namespace gl = graphics::gl;
    GLuint texture = 0;
    gl::GenTextures(1, &texture);
    gl::BindTexture(GL_TEXTURE_2D, texture);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, ATLAS_SIDE, ATLAS_SIDE, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    clear_to_transparent(texture);
    for (std::size_t i = 0; i < ICON_COUNT; ++i) {
        auto icon = static_cast<Icon>(i);
        auto decoded = graphics::decode_png(util::embedded(icon_path(icon)));
        if (auto* error = std::get_if<std::string>(&decoded)) util::panic(*error);
        graphics::PngImage& image = std::get<graphics::PngImage>(decoded);
        if (image.color_type != graphics::PngColorType::Rgba) {
            util::panic("not yet implemented: " + std::string(graphics::name(image.color_type)));
        }
        if (image.bit_depth != graphics::PngBitDepth::Eight) {
            util::panic("not yet implemented: " + std::string(graphics::name(image.bit_depth)));
        }
        if (image.width > ATLAS_CELL || image.height > ATLAS_CELL) {
            util::panic("Icon larger than its atlas cell: " + std::string(icon_path(icon)));
        }
        premultiply(image.rgba);
        auto [x, y] = icon_origin(icon);
        gl::TexSubImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(x), static_cast<GLint>(y),
                          static_cast<GLsizei>(image.width), static_cast<GLsizei>(image.height), GL_RGBA,
                          GL_UNSIGNED_BYTE, image.rgba.data());
        uvs[i] = icon_uv(icon, image.width, image.height);
    }
    gl::GenerateMipmap(GL_TEXTURE_2D);
    gl::BindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

}  // namespace

UI::UI(const Size& resolution, const Size& drawable_resolution)
    : program_(graphics::icon_program()),
      text_program_(graphics::text_program()),
      darken_program_(graphics::darken_program()),
      // The text program draws through the layout declared against the icon program; both
      // fix "color" at the same location.
      text_buffer_(program_.program, graphics::Usage::Stream),
      button_buffer_(program_.program, graphics::Usage::Stream),
      darken_vertex_buffer_(darken_program_.program, graphics::Usage::Stream),
      icon_texture_(build_icon_atlas(icon_uvs_)),
      resolution_(resolution),
      drawable_resolution_(drawable_resolution),
      font_(load_font()),
      font_cache_(512, 512, 1.0f, 1.0f),
      font_texture_(gen_font_texture(512)) {}

}  // namespace quillmoor::ui
