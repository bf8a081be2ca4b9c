#pragma once
// A per-user data folder of the test process's own for tests that read and write the
// settings file, with the audio device open (the mute flag sets the mixer's volumes) and
// the mute flag and key map at their defaults before and after each test.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "audio/mute.hpp"
#include "settings/keymap.hpp"
#include "settings/settings_file.hpp"

namespace quillmoor::settings::testing {

inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Test processes running side by side never share a folder; each test starts without a
// settings file.
class SettingsHome : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (const char* old = std::getenv("XDG_DATA_HOME")) data_home = std::string(old);
        home = std::filesystem::path(QM_BINARY_DIR) / "test-home" / ("settings-" + std::to_string(getpid()));
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        setenv("XDG_DATA_HOME", home.c_str(), 1);
    }

    static void TearDownTestSuite() {
        std::filesystem::remove_all(home);
        // Put back as it was: an empty XDG_DATA_HOME would put the data folder at the root.
        if (data_home) {
            setenv("XDG_DATA_HOME", data_home->c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
    }

    void SetUp() override {
        // The game loads its settings once the audio device is open: the mute flag sets
        // the mixer's volumes.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
        std::filesystem::remove(settings_filename());
        std::filesystem::remove(settings_filename() + ".tmp");
        keymap() = DEFAULT_KEYMAP;
        audio::set_muted(false);
    }

    void TearDown() override {
        keymap() = DEFAULT_KEYMAP;
        audio::set_muted(false);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // The lines `f` logs, without the "Loading settings: " line.
    template <typename F>
    static std::vector<std::string> logged_by(F f) {
        ::testing::internal::CaptureStdout();
        f();
        std::istringstream in(::testing::internal::GetCapturedStdout());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            if (!line.starts_with("Loading settings: ")) lines.push_back(line);
        }
        return lines;
    }

    static inline std::filesystem::path home;
    static inline std::optional<std::string> data_home;
};

}  // namespace quillmoor::settings::testing
