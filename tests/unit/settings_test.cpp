#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <optional>
#include <string>
#include <vector>

#include "audio/mute.hpp"
#include "settings/keymap.hpp"
#include "settings/settings_file.hpp"
#include "util/xorshift.hpp"

namespace quillmoor::settings {
namespace {

namespace fs = std::filesystem;

const std::string DEFAULT_TEXT =
    "sound:false\n"
    "keymap.up:1073741906\n"
    "keymap.up2:119\n"
    "keymap.down:1073741905\n"
    "keymap.down2:115\n"
    "keymap.left:1073741904\n"
    "keymap.left2:97\n"
    "keymap.right:1073741903\n"
    "keymap.right2:100\n"
    "keymap.undo:122\n"
    "keymap.reset:114\n"
    "keymap.cycle_forward:101\n"
    "keymap.cycle_forward2:9\n"
    "keymap.cycle_backward:113\n"
    "keymap.enter:13\n"
    "keymap.exit:27\n";

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The settings files of one test process live in a data folder of its own, so test
// processes running side by side never share one; each test starts without a file.
class SettingsFile : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (const char* old = std::getenv("XDG_DATA_HOME")) data_home = std::string(old);
        home = fs::path(QM_BINARY_DIR) / "test-home" / ("settings-" + std::to_string(getpid()));
        fs::remove_all(home);
        fs::create_directories(home);
        setenv("XDG_DATA_HOME", home.c_str(), 1);
    }

    static void TearDownTestSuite() {
        fs::remove_all(home);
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
        fs::remove(settings_filename());
        fs::remove(settings_filename() + ".tmp");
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

    static inline fs::path home;
    static inline std::optional<std::string> data_home;
};

TEST_F(SettingsFile, DefaultTextIsWrittenThroughATemporaryFile) {
    EXPECT_EQ(settings_text(false, DEFAULT_KEYMAP), DEFAULT_TEXT);
    EXPECT_EQ(logged_by(save), std::vector<std::string>{"Saving settings: " + settings_filename()});
    EXPECT_EQ(read_file(settings_filename()), DEFAULT_TEXT);
    EXPECT_FALSE(fs::exists(settings_filename() + ".tmp"));
}

TEST_F(SettingsFile, RoundTripKeepsMuteAndEveryCode) {
    audio::set_muted(true);
    Keymap map = DEFAULT_KEYMAP;
    map.undo = map.up;  // duplicates are allowed
    map.exit = 0x4000011A;
    map.cycle_forward2 = 127;
    keymap() = map;
    save();
    keymap() = DEFAULT_KEYMAP;
    audio::set_muted(false);
    EXPECT_TRUE(logged_by(load).empty());
    EXPECT_TRUE(audio::get_muted());
    EXPECT_EQ(keymap(), map);
}

TEST_F(SettingsFile, MissingFileKeepsDefaults) {
    std::vector<std::string> lines = logged_by(load);
    EXPECT_EQ(keymap(), DEFAULT_KEYMAP);
    EXPECT_FALSE(audio::get_muted());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("Loading settings failed: ")) << lines[0];
}

struct DamagedCase {
    const char* what;
    std::string text;
    std::vector<std::string> log;
    Keymap expected = DEFAULT_KEYMAP;
    bool muted = false;
};

Keymap with_undo(std::int32_t code) {
    Keymap map = DEFAULT_KEYMAP;
    map.undo = code;
    return map;
}

std::string junk() {
    util::Xorshift r{99};
    std::string bytes;
    for (int i = 0; i < 5000; ++i) bytes += static_cast<char>(r.next() >> 56);
    return bytes;
}

TEST_F(SettingsFile, DamagedFilesAreLoggedAndAnsweredWithDefaults) {
    const std::string huge(100000, 'x');
    const std::vector<DamagedCase> cases = {
        {"empty file", "", {}},
        {"only the sound line", "sound:true\n", {}, DEFAULT_KEYMAP, true},
        {"no colon, later lines still read",
         "sound:true\nkeymap.undo\nkeymap.undo:120\n",
         {"Malformed save line: keymap.undo"},
         with_undo(120),
         true},
        {"unknown keys", "volume:3\nkeymap.jump:32\n",
         {"Unknown settings command: volume", "Unknown settings command: keymap.jump"}},
        {"sound in capitals", "sound:TRUE\n", {"Bad value for sound"}},
        {"unknown key code resets an earlier line", "keymap.undo:120\nkeymap.undo:0\n",
         {"Bad value for keymap.undo"}},
        {"gap of the enumeration", "keymap.undo:1073741900\n", {"Bad value for keymap.undo"}},
        {"not whole numbers",
         "keymap.undo: 120\nkeymap.undo:120 \nkeymap.undo:\nkeymap.undo:+\nkeymap.undo:--5\nkeymap.undo:12a\n"
         "keymap.undo:0x7a\n",
         std::vector<std::string>(7, "Bad value for keymap.undo")},
        {"overflow", "keymap.up:4294967378\nkeymap.up:99999999999999999999999\nkeymap.up:-2147483649\n",
         std::vector<std::string>(3, "Bad value for keymap.up")},
        {"a plus sign and leading zeros", "keymap.enter:+13\nkeymap.undo:00120\n", {}, with_undo(120)},
        {"carriage returns and no final line feed", "sound:true\r\nkeymap.undo:120", {}, with_undo(120), true},
        {"a cut last line", "keymap.undo:120\nkeymap.ex", {"Malformed save line: keymap.ex"}, with_undo(120)},
        {"a huge line is logged shortened", huge + "\nkeymap.undo:120\n",
         {"Malformed save line: " + std::string(64, 'x') + "... (over 8192 bytes)"}, with_undo(120)},
        {"a long damaged line", std::string(100, 'y') + "\n",
         {"Malformed save line: " + std::string(64, 'y') + "... (100 bytes)"}},
        {"a huge sound value", "sound:true" + huge + "\n", {"Bad value for sound"}},
        {"a long unknown key", std::string(100, 'z') + ":1\n",
         {"Unknown settings command: " + std::string(64, 'z') + "... (100 bytes)"}},
        {"a huge value", "keymap.undo:" + std::string(20000, '1') + "\n", {"Bad value for keymap.undo"}},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.what);
        keymap() = DEFAULT_KEYMAP;
        audio::set_muted(false);
        write_file(settings_filename(), c.text);
        EXPECT_EQ(logged_by(load), c.log);
        EXPECT_EQ(keymap(), c.expected);
        EXPECT_EQ(audio::get_muted(), c.muted);
    }
}

TEST_F(SettingsFile, BinaryJunkLeavesDefaults) {
    write_file(settings_filename(), junk());
    EXPECT_FALSE(logged_by(load).empty());
    EXPECT_EQ(keymap(), DEFAULT_KEYMAP);
    EXPECT_FALSE(audio::get_muted());
}

// A file that opens but cannot be read (here a folder in its place) keeps the defaults.
TEST_F(SettingsFile, AReadErrorIsLoggedAndKeepsDefaults) {
    fs::create_directory(settings_filename());
    std::vector<std::string> lines = logged_by(load);
    fs::remove(settings_filename());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("Loading settings failed: ")) << lines[0];
    EXPECT_EQ(keymap(), DEFAULT_KEYMAP);
}

TEST(SettingsNumber, WholeSignedDecimalsOnly) {
    const std::vector<std::pair<std::string, std::optional<std::int32_t>>> cases = {
        {"0", 0},
        {"-0", 0},
        {"+13", 13},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {" 1", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(parse_i32(text), value) << '"' << text << '"';
}

TEST(SettingsKeymap, NamedKeyCodes) {
    int named = 0;
    for (std::int32_t code = 0; code < 0x200; ++code) named += named_key_code(code);
    for (std::int32_t code = 0x40000000; code < 0x40000200; ++code) named += named_key_code(code);
    EXPECT_EQ(named, 235);
    for (const KeymapField& field : KEYMAP_FIELDS) EXPECT_TRUE(named_key_code(DEFAULT_KEYMAP.*field.code)) << field.name;
    EXPECT_FALSE(named_key_code(0));
    EXPECT_FALSE(named_key_code(0x4000004C));
    EXPECT_FALSE(named_key_code(0x40000064));
    EXPECT_FALSE(named_key_code(-1));
}

// A write cut short (here by the file size limit, as a full disk would) stops the game
// before the rename, so the file written last is still whole.
TEST_F(SettingsFile, InterruptedWriteLeavesTheOldFileIntact) {
    save();
    keymap().undo = 1073741906;
    auto save_on_a_small_disk = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
        save();
    };
    EXPECT_DEATH(save_on_a_small_disk(), "Couldn't write");
    EXPECT_EQ(read_file(settings_filename()), DEFAULT_TEXT);
    logged_by(load);
    EXPECT_EQ(keymap(), DEFAULT_KEYMAP);
}

}  // namespace
}  // namespace quillmoor::settings
