// The embedded font, images, controller database and version text: each is there, in
// the form the game's loaders require, and covers what the game shows.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "graphics/png.hpp"
#include "main/catalogue.hpp"
#include "main/controller_db.hpp"
#include "main/version.hpp"
#include "ui/font.hpp"
#include "util/embedded.hpp"

namespace quillmoor {
namespace {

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
        auto decoded = graphics::decode_png(util::embedded(c.path));
        ASSERT_TRUE(std::holds_alternative<graphics::PngImage>(decoded))
            << std::get<std::string>(decoded);
        const auto& image = std::get<graphics::PngImage>(decoded);
        EXPECT_EQ(image.color_type, graphics::PngColorType::Rgba);
        EXPECT_EQ(image.bit_depth, graphics::PngBitDepth::Eight);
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

TEST(Assets, FontHasAGlyphForEveryCharacterTheGameShows) {
    auto font = ui::Font::from_bytes(util::embedded("fonts/slabo27px.ttf"));
    ASSERT_TRUE(font);

    // The fixed texts and the credits are printable ASCII; the board titles add accented
    // letters ("Tête-à-tête"), key names on Central European keyboards a few more.
    std::string wanted = "Tête-à-tête ĄĆĘŁŃŚŹŻ ČĎĚŇŘŠŤŮŽ ŐŰ ĂȘȚ ";
    for (char c = 0x20; c < 0x7F; ++c) wanted += c;
    auto catalogue = shell::build_catalogue();
    ASSERT_FALSE(catalogue.empty());
    for (const auto& entry : catalogue) wanted += *entry.level.name;

    // One UTF-8 character at a time, so a failure names it.
    for (std::size_t i = 0; i < wanted.size();) {
        auto lead = static_cast<unsigned char>(wanted[i]);
        std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        std::string character = wanted.substr(i, length);
        i += length;
        auto glyphs = font->layout(character, 27.0f, 0.0f, 27.0f);
        ASSERT_EQ(glyphs.size(), 1u) << character;
        EXPECT_NE(glyphs[0].id, 0) << "no glyph for \"" << character << "\"";
    }

    // A letter has ink; a blank has none but still advances the next letter.
    auto blank = font->layout(" ê", 27.0f, 0.0f, 27.0f);
    ASSERT_EQ(blank.size(), 2u);
    EXPECT_FALSE(blank[0].box);
    EXPECT_TRUE(blank[1].box);
    EXPECT_GT(blank[1].x, blank[0].x);
}

// The mapping lines of the embedded controller database, as start-up hands them to SDL.
std::vector<std::string> controller_mappings() {
    std::vector<std::string> lines;
    for (std::string_view line : shell::controller_mappings(util::embedded_text("controllers/gamecontrollerdb.txt"))) {
        lines.emplace_back(line);
    }
    return lines;
}

// SDL's own mapping of a device, or "" when it has none.
std::string mapping_for(SDL_JoystickGUID guid) {
    char* mapping = SDL_GameControllerMappingForGUID(guid);
    std::string text = mapping != nullptr ? mapping : "";
    SDL_free(mapping);
    return text;
}

TEST(Assets, ControllerMappingsAreLinuxMappingsSdlAccepts) {
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    std::size_t mappings = 0;
    for (const std::string& line : controller_mappings()) {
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
    EXPECT_GT(mappings, 20u);
}

// The database only adds devices: every pad SDL maps itself (the common Xbox, PlayStation,
// Switch, Steam and 8BitDo pads among them) keeps SDL's mapping once it is loaded, and no
// line names a device SDL already maps.
TEST(Assets, ControllerMappingsLeaveSdlsOwnMappingsAlone) {
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    std::vector<std::pair<SDL_JoystickGUID, std::string>> built_in;
    for (int i = 0; i < SDL_GameControllerNumMappings(); ++i) {
        char* mapping = SDL_GameControllerMappingForIndex(i);
        std::string text = mapping;
        SDL_free(mapping);
        SDL_JoystickGUID guid = SDL_JoystickGetGUIDFromString(text.substr(0, text.find(',')).c_str());
        built_in.emplace_back(guid, mapping_for(guid));
    }
    ASSERT_GT(built_in.size(), 200u);

    for (const std::string& line : controller_mappings()) {
        SDL_JoystickGUID guid = SDL_JoystickGetGUIDFromString(line.substr(0, line.find(',')).c_str());
        EXPECT_EQ(mapping_for(guid), "") << "SDL maps this device already: " << line;
    }
    for (const std::string& line : controller_mappings()) ASSERT_GE(SDL_GameControllerAddMapping(line.c_str()), 0);
    for (const auto& [guid, before] : built_in) EXPECT_EQ(mapping_for(guid), before);
    SDL_Quit();
}

TEST(Assets, VersionText) {
    EXPECT_EQ(util::embedded_text("version.txt"), "1.0.6\n");
    EXPECT_EQ(shell::version(), "1.0.6");
}

TEST(Assets, LicenceFilesStayOutOfTheProgram) {
    for (auto path : {"fonts/OFL.txt", "icons/LICENSE-tabler.txt", "controllers/LICENSE.txt"})
        EXPECT_FALSE(util::has_embedded(path)) << path;
}

}  // namespace
}  // namespace quillmoor
