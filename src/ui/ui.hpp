#pragma once
// The immediate-mode interface: icon buttons, plain icons, text buttons, texts and a
// darkening overlay, all plain calls. A screen calls each widget once with every input
// event it handles (the widget hit-tests and answers an `Action`) and once while
// rendering without an event (the widget records what to draw). `finish` draws what the
// frame recorded on top of the scene and moves the press owner on.
//
// Positions and sizes are fractions of the window: hit tests measure them against the
// window size in points, drawing against the drawable size in pixels. A negative position
// (negative zero included) counts from the right or bottom edge; an icon position of
// exactly 0.5 centres it. Icon sizes count against the shorter window side, text sizes
// against the height. A line wider than 90 % of the window is drawn, and hit-tested, at
// the smaller size that fits.
//
// Contents: construction · events · widgets · darkening · scales · end of frame · atlas for the board
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include <SDL_events.h>

#include "graphics/programs.hpp"
#include "graphics/vertex_buffer.hpp"
#include "ui/action.hpp"
#include "ui/font.hpp"
#include "ui/glyph_cache.hpp"
#include "ui/icon.hpp"
#include "ui/pressed.hpp"
#include "ui/records.hpp"
#include "ui/text_layout.hpp"
#include "ui/vertices.hpp"
#include "ui/widgets.hpp"

namespace quillmoor::ui {

class UI {
public:
    // Both cells belong to the shell, which keeps them current and outlives the interface:
    // the window size in points and the drawable size in pixels. Needs a current GL context
    // with the global state set; builds the programs, the icon atlas and the glyph texture.
    UI(const Size& resolution, const Size& drawable_resolution);
    UI(const UI&) = delete;
    UI& operator=(const UI&) = delete;

    // Keeps track of the left mouse button; sees every event before any screen does.
    void process_event(const SDL_Event& event);

    // An icon button; `event` is null while rendering.
    Action button(const SDL_Event* event, float fx, float fy, float size, Icon icon, bool enabled,
                  std::array<float, 3> color);
    // The same icon without any reaction.
    void icon(const SDL_Event* event, float fx, float fy, float size, Icon icon, bool enabled,
              std::array<float, 3> color);
    // A label in an opaque colour that acts as a button; drawn centred on x. Its identity
    // is the hash of its label.
    Action text_button(const SDL_Event* event, float x, float y, float size, std::array<float, 3> color,
                       std::string_view text);
    // The same with an identity of its own, for buttons that may show the same label at
    // once (two actions bound to one key).
    Action text_button(const SDL_Event* event, float x, float y, float size, std::array<float, 3> color,
                       std::string_view text, std::uint64_t id);
    // A white label of the given opacity.
    void text(const SDL_Event* event, float x, float y, float size, bool shadow, bool left_justify, float alpha,
              std::string_view text);

    // Draws at once a translucent black rectangle centred on the window, w and h being its
    // half extents in normalised device coordinates; what `finish` draws lies on top.
    void darken(float w, float h);

    // The shorter window side as a fraction of the width, resp. of the height, for placing
    // widgets from the right or bottom edge.
    float wscale() const;
    float hscale() const;

    // Draws and forgets what the frame recorded, then moves the press owner on.
    void finish();

    // Which widget holds the current mouse press.
    Pressed pressed() const { return pressed_; }

    // The icon atlas, premultiplied RGBA, and each icon's (left, top, right, bottom) in it,
    // for drawing icons in the board's scene.
    std::uint32_t icon_texture() const { return icon_texture_; }
    const std::array<std::array<float, 4>, ICON_COUNT>& icon_uvs() const { return icon_uvs_; }

    // The side of the glyph texture: 512 at first, doubled whenever a frame's glyphs did not fit.
    std::uint32_t font_cache_size() const { return font_cache_.width(); }

    // The window size in points.
    const Size& resolution() const { return resolution_; }

private:
    // One text of the frame, laid out and fitted, ready for its quads.
    struct LaidText {
        FittedLine line;
        bool shadow = false;
        float x_offset = 0.0f;
        bool pressed = false;
        std::array<float, 4> color{};
    };

    // Records a text for `finish`.
    void record_text(std::uint32_t size, std::int32_t x, std::int32_t y, bool shadow, std::string_view text,
                     std::array<float, 4> color, bool left_justify, std::uint64_t id);
    void set_resolution();
    void draw_texts(std::span<const Text> texts);
    void draw_buttons(const std::vector<Button>& buttons);
    void load_glyphs_into_cache(std::span<const LaidText> texts);
    void grow_font_cache();
    static std::uint32_t gen_font_texture(std::uint32_t size);
    static void set_font_texture_size(std::uint32_t size, std::uint32_t texture);

    graphics::ScreenProgram program_;
    graphics::ScreenProgram text_program_;
    graphics::DarkenProgram darken_program_;
    // The texts' and the icons' quads, each uploaded only when they differ from the
    // frame before's (`shown_`): a still interface uploads nothing.
    struct Quads {
        graphics::VertexBuffer<UIVertex> buffer;
        std::vector<UIVertex> shown;
        Quads(std::uint32_t program, graphics::Usage usage) : buffer(program, usage) {}
        void upload(const std::vector<UIVertex>& vertices);
    };
    Quads text_buffer_;
    Quads button_buffer_;
    graphics::VertexBuffer<DarkenVertex> darken_vertex_buffer_;
    std::array<std::array<float, 4>, ICON_COUNT> icon_uvs_{};  // filled while the atlas is built
    std::uint32_t icon_texture_ = 0;
    const Size& resolution_;
    const Size& drawable_resolution_;
    Font font_;
    GlyphCache font_cache_;
    std::uint32_t font_texture_ = 0;
    // The frame's records. The first `text_count_` texts are this frame's; the ones past
    // them, and every laid text, keep their storage for the frames after, so that a frame
    // showing the same texts allocates nothing.
    std::vector<Text> texts_;
    std::size_t text_count_ = 0;
    std::vector<Button> buttons_;
    std::vector<LaidText> laid_;
    std::vector<UIVertex> vertices_;
    Pressed pressed_;
    bool mousedown_ = false;
};

}  // namespace quillmoor::ui
