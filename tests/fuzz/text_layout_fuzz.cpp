// Laying out and inking any bytes as interface text, in the game's font: the first two
// bytes pick the size and the width to fit in, the rest is the text.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "ui/font.hpp"
#include "ui/text_layout.hpp"
#include "util/embedded.hpp"

using namespace quillmoor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::optional<ui::Font> font = ui::Font::from_bytes(util::embedded("fonts/slabo27px.ttf"));
    if (size < 2) return 0;
    const std::uint32_t text_size = 1 + data[0] % 128;
    const std::uint32_t max_width = 1 + data[1] * 8u;
    std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    ui::FittedLine line = ui::fit_line(*font, text_size, 10, 20, text, max_width);
    if (line.size > text_size) std::abort();
    std::vector<std::uint8_t> pixels;
    for (const ui::Glyph& glyph : line.glyphs) {
        if (!glyph.box) continue;
        const ui::PixelBox& box = *glyph.box;
        if (box.x1 < box.x0 || box.y1 < box.y0) std::abort();
        pixels.assign(static_cast<std::size_t>(box.x1 - box.x0) * static_cast<std::size_t>(box.y1 - box.y0), 0);
        font->rasterize(glyph, pixels.data(), box.x1 - box.x0);
    }
    return 0;
}
