// The embedded font, images, controller database and version text: each is there, in
// the form the game's loaders require, and covers what the game shows.
#include <gtest/gtest.h>

#include <SDL.h>
#include <png.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "main/catalogue.hpp"
#include "util/embedded.hpp"

// Private to this test, so it cannot clash with the game's own rasterizer.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace quillmoor {
namespace {

struct Image {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int bit_depth = 0;
    int color_type = 0;
    std::vector<std::uint8_t> rgba;
};

// Header fields straight from IHDR, pixels through libpng's simplified reader.
Image decode(std::span<const std::uint8_t> bytes) {
    Image image;
    if (bytes.size() < 33 || png_sig_cmp(bytes.data(), 0, 8) != 0) return image;
    auto be32 = [&](std::size_t at) {
        return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
               std::uint32_t{bytes[at + 2]} << 8 | std::uint32_t{bytes[at + 3]};
    };
    image.width = be32(16);
    image.height = be32(20);
    image.bit_depth = bytes[24];
    image.color_type = bytes[25];

    png_image reader{};
    reader.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&reader, bytes.data(), bytes.size())) return image;
    reader.format = PNG_FORMAT_RGBA;
    image.rgba.resize(PNG_IMAGE_SIZE(reader));
    if (!png_image_finish_read(&reader, nullptr, image.rgba.data(), 0, nullptr)) image.rgba.clear();
    return image;
}

struct IconCase {
    const char* path;
    std::uint32_t size;
};

// In the order of the game's icon table.
const IconCase icon_cases[] = {
    {"icons/00_undo.png", 256},           {"icons/01_restart.png", 256},
    {"icons/02_settings.png", 256},       {"icons/03_sound.png", 256},
    {"icons/04_sound_off.png", 256},      {"icons/05_exit.png", 256},
    {"icons/06_trashcan.png", 256},       {"icons/07_credits.png", 256},
    {"icons/08_next.png", 256},           {"icons/09_quit.png", 256},
    {"icons/10_keyboard.png", 256},       {"icons/11_dpad_neutral.png", 100},
    {"icons/12_dpad_down.png", 100},      {"icons/13_down_key_neutral.png", 100},
    {"icons/14_down_key_pressed.png", 100}, {"icons/15_tab.png", 100},
    {"icons/16_right_bumper.png", 100},   {"icons/17_xbox_b.png", 100},
    {"icons/18_xbox_y.png", 100},         {"icons/19_xbox_back.png", 100},
    {"images/window_icon.png", 128},
};

TEST(Assets, ImagesAreSquareEightBitRgbaThatShowSomething) {
    for (const auto& c : icon_cases) {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(util::has_embedded(c.path));
        Image image = decode(util::embedded(c.path));
        EXPECT_EQ(image.color_type, PNG_COLOR_TYPE_RGBA);
        EXPECT_EQ(image.bit_depth, 8);
        EXPECT_EQ(image.width, c.size);
        EXPECT_EQ(image.height, c.size);
        ASSERT_EQ(image.rgba.size(), std::size_t{c.size} * c.size * 4);
        // Neither blank nor a full opaque square: a glyph on a transparent ground
        // (the window icon's rounded tile leaves its corners clear).
        std::size_t opaque = 0, clear = 0;
        for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
            opaque += image.rgba[i] == 255;
            clear += image.rgba[i] == 0;
        }
        EXPECT_GT(opaque, image.rgba.size() / 4 / 20);
        EXPECT_GT(clear, 0u);
        EXPECT_EQ(image.rgba[3], 0) << "top-left corner must be transparent";
    }
}

TEST(Assets, EveryEmbeddedIconIsInTheTable) {
    std::size_t icons = 0;
    for (auto path : util::embedded_paths()) icons += path.starts_with("icons/");
    EXPECT_EQ(icons, 20u);
}

// Code points of a UTF-8 text; the catalogue's titles are UTF-8.
std::vector<int> code_points(std::string_view text) {
    std::vector<int> out;
    for (std::size_t i = 0; i < text.size();) {
        auto b = static_cast<unsigned char>(text[i]);
        int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        int cp = length == 1 ? b : b & (0x7F >> length);
        for (int k = 1; k < length && i + k < text.size(); ++k)
            cp = cp << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += length;
    }
    return out;
}

TEST(Assets, FontHasAGlyphForEveryCharacterTheGameShows) {
    auto font = util::embedded("fonts/slabo27px.ttf");
    stbtt_fontinfo info;
    ASSERT_TRUE(stbtt_InitFont(&info, font.data(), stbtt_GetFontOffsetForIndex(font.data(), 0)));

    // The fixed texts and the credits are printable ASCII; the board titles add accented
    // letters ("Tête-à-tête"), key names on Central European keyboards a few more.
    std::vector<int> wanted;
    for (int c = 0x20; c < 0x7F; ++c) wanted.push_back(c);
    auto catalogue = shell::build_catalogue();
    ASSERT_FALSE(catalogue.empty());
    for (const auto& entry : catalogue)
        for (int c : code_points(*entry.level.name)) wanted.push_back(c);
    for (int c : code_points("Tête-à-tête ĄĆĘŁŃŚŹŻ ČĎĚŇŘŠŤŮŽ ŐŰ ĂȘȚ")) wanted.push_back(c);

    for (int c : wanted) EXPECT_NE(stbtt_FindGlyphIndex(&info, c), 0) << "U+" << std::hex << c;

    // Letters have ink; a blank has none but still advances.
    int x0, y0, x1, y1;
    EXPECT_TRUE(stbtt_GetCodepointBox(&info, 0xEA, &x0, &y0, &x1, &y1));
    EXPECT_FALSE(stbtt_GetCodepointBox(&info, ' ', &x0, &y0, &x1, &y1));
    int advance, bearing;
    stbtt_GetCodepointHMetrics(&info, ' ', &advance, &bearing);
    EXPECT_GT(advance, 0);
}

TEST(Assets, ControllerMappingsAreLinuxMappingsSdlAccepts) {
    auto text = util::embedded_text("controllers/gamecontrollerdb.txt");
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    std::size_t mappings = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line{text.substr(start, end - start)};
        start = end + 1;
        if (line.empty() || line[0] == '#') continue;
        SCOPED_TRACE(line);
        ++mappings;

        std::vector<std::string> fields;
        for (std::size_t a = 0; a <= line.size();) {
            std::size_t b = line.find(',', a);
            if (b == std::string::npos) b = line.size();
            fields.push_back(line.substr(a, b - a));
            a = b + 1;
        }
        if (fields.back().empty()) fields.pop_back();
        ASSERT_GE(fields.size(), 4u);
        // A device GUID in hex, or SDL's own name for every XInput pad.
        if (fields[0] != "xinput") {
            EXPECT_EQ(fields[0].size(), 32u);
            EXPECT_EQ(fields[0].find_first_not_of("0123456789abcdef"), std::string::npos);
        }
        EXPECT_FALSE(fields[1].empty());
        for (std::size_t i = 2; i < fields.size(); ++i)
            EXPECT_NE(fields[i].find(':'), std::string::npos) << fields[i];
        EXPECT_EQ(fields.back(), "platform:Linux");
        EXPECT_GE(SDL_GameControllerAddMapping(line.c_str()), 0) << SDL_GetError();
    }
    SDL_Quit();
    EXPECT_GT(mappings, 100u);
}

TEST(Assets, VersionText) {
    EXPECT_EQ(util::embedded_text("version.txt"), "1.0.6\n");
}

TEST(Assets, LicenceFilesStayOutOfTheProgram) {
    for (auto path : {"fonts/OFL.txt", "icons/LICENSE-tabler.txt", "controllers/LICENSE.txt"})
        EXPECT_FALSE(util::has_embedded(path)) << path;
}

}  // namespace
}  // namespace quillmoor
