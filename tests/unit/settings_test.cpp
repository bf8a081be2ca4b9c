/*
 * Pins down how the mute flag and key map are saved to the settings file and read back, down to
 * the exact bytes and log lines. Both live in process-wide state, so a test sets that state or
 * writes the file, runs a save or load while capturing its output, then compares state, file and
 * log. Damaged entries must fall back to defaults one by one, while a file that can't be read or
 * written must stop the process. Those stops are provoked in a child process or a death test, so
 * the test run itself survives.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "audio/mute.hpp"
#include "child_process.hpp"
#include "main/fatal_hook.hpp"
#include "settings/keymap.hpp"
#include "settings/settings_file.hpp"
#include "unit/settings_home.hpp"
#include "util/xorshift.hpp"

namespace quillmoor::settings {
namespace {

namespace fs = std::filesystem;

// The `sound` line carries the mute flag, so `sound:false` means not muted. Key codes are plain
// decimals: 119 is the character w, while 1073741906 is 0x40000000 + 82, SDL's flag plus a scan
// code.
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

using testing::read_file;
using testing::write_file;

// Gives these tests a suite name of their own; the base class removes the settings file and its
// `.tmp` before each one.
class SettingsFile : public testing::SettingsHome {};

TEST_F(SettingsFile, DefaultTextIsWrittenThroughATemporaryFile) {
    EXPECT_EQ(settings_text(false, DEFAULT_KEYMAP), DEFAULT_TEXT);
    EXPECT_EQ(logged_by(save), std::vector<std::string>{"Saving settings: " + settings_filename()});
    EXPECT_EQ(read_file(settings_filename()), DEFAULT_TEXT);
    EXPECT_FALSE(fs::exists(settings_filename() + ".tmp"));
}

// State goes back to the defaults between save and load, so the final comparison can only pass
// with values read from the file.
TEST_F(SettingsFile, RoundTripKeepsMuteAndEveryCode) {
    audio::set_muted(true);
    Keymap map = DEFAULT_KEYMAP;
    map.undo = map.up;  // duplicates are allowed
    // Scan code 0x11A with SDL's flag, the end of the last range in the named key table further
    // down.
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

// A missing file is an ordinary first start: one logged line and a normal return, unlike a file
// that is there but can't be read.
TEST_F(SettingsFile, MissingFileKeepsDefaults) {
    std::vector<std::string> lines = logged_by(load);
    EXPECT_EQ(keymap(), DEFAULT_KEYMAP);
    EXPECT_FALSE(audio::get_muted());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("Loading settings failed: ")) << lines[0];
}

// Rows that expect the defaults and no muting can leave out the last two fields.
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

// The fixed seed yields the same 5000 bytes on each run, so a failure can be repeated.
std::string junk() {
    util::Xorshift r{99};
    std::string bytes;
    for (int i = 0; i < 5000; ++i) bytes += static_cast<char>(r.next() >> 56);
    return bytes;
}

TEST_F(SettingsFile, DamagedFilesAreLoggedAndAnsweredWithDefaults) {
    const std::string huge(100000, 'x');
    // Several rows sit on an edge. 4294967378 is 2^32 + 82 and would wrap to 82 if cut to 32 bits.
    // 1073741900 is the flag plus 0x4C, which falls between two accepted ranges. A bad value puts
    // the default back even after a good line for the same key, so 120 followed by 0 leaves the
    // default undo key. Quoted text is cut to 64 bytes, with the exact length given up to the 8192
    // byte limit.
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
        {"control bytes are logged written out", "vol\x1b[2Jume:1\nkeymap\x07\n",
         {"Unknown settings command: vol\\x1b[2Jume", "Malformed save line: keymap\\x07"}},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset for each row, so none can pass on values left by the row before.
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

// What is there but cannot be read, and a settings file that could never be replaced,
// stop the start with the reason, before the menu could write over the player's settings.
TEST(SettingsFileUnusable, StopsTheStartAndChangesNothing) {
    const std::string previous = "sound:true\nkeymap.undo:120\n";
    // A directory takes the place of one of the two files. In the `settings.tmp` round a good
    // settings file is written beside it; in the other round the name is already taken.
    for (const char* in_place : {"settings", "settings.tmp"}) {
        SCOPED_TRACE(in_place);
        fs::path data = quillmoor::testing::fresh_dir("settings-unusable");
        fs::path folder = data / "kesk" / "quillmoor";
        fs::create_directories(folder / in_place);
        if (!fs::exists(folder / "settings")) write_file((folder / "settings").string(), previous);
        // The load must end in an abort, so it runs in a child, with the hook installed first to
        // report the reason.
        auto r = quillmoor::testing::run_child(data, [] {
            shell::install_fatal_hook();
            load();
        });
        ASSERT_TRUE(WIFSIGNALED(r.status));
        EXPECT_EQ(WTERMSIG(r.status), SIGABRT);
        // Comparing with a `std::string` compares the characters, not the two pointers.
        const std::string failure = in_place == std::string("settings")
                                        ? "Couldn't read " + (folder / "settings").string() + ": Is a directory"
                                        : "Couldn't remove " + (folder / "settings.tmp").string() + ": Is a directory";
        EXPECT_NE(r.out.find(" - " + failure + "\n"), std::string::npos) << r.out;
        // True only in the `settings.tmp` round, where the player's file must come through byte
        // for byte.
        if (fs::is_regular_file(folder / "settings")) {
            EXPECT_EQ(read_file((folder / "settings").string()), previous);
        }
    }
}

// Megabytes of damage are read through to the good line at their end, with a bounded log.
TEST_F(SettingsFile, HugeFilesOfDamageLogTheirFirstFaultsOnly) {
    // Three different faults, then empty lines, each of which counts as malformed.
    std::string text = "sound:maybe\nvolume:3\nkeymap.up:north\n";
    for (int i = 0; i < 300000; ++i) text += "\n";
    text += "keymap.undo:120\n";
    std::vector<std::string> lines = logged_by([&] {
        write_file(settings_filename(), text);
        load();
    });
    // Twenty faults and one closing notice: the three named ones, 17 empty lines at indices 3 to
    // 19, then the notice at 20.
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[0], "Bad value for sound");
    EXPECT_EQ(lines[1], "Unknown settings command: volume");
    EXPECT_EQ(lines[2], "Bad value for keymap.up");
    EXPECT_EQ(lines[19], "Malformed save line: ");
    EXPECT_EQ(lines[20], "Too many damaged settings lines; the rest are skipped without a word");
    EXPECT_EQ(keymap(), with_undo(120));
    // Each reading counts afresh.
    EXPECT_EQ(logged_by([] { apply_settings("volume:3\n"); }), std::vector<std::string>{"Unknown settings command: volume"});
}

// The range is lopsided: -2147483648 fits although 2147483648 doesn't, so a parser that reads the
// digits as a positive `int32_t` and negates afterwards would fail here.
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

TEST(SettingsKeymap, EveryKeyAPressCanCarryIsAssignable) {
    // SDL's named key codes: printable characters by value, other keys as flagged scan codes.
    constexpr std::int32_t F = 0x40000000;
    // Both ends of a range are included. A code absent here is not necessarily refused: F | 0x64
    // has no entry, yet is accepted below.
    const std::vector<std::pair<std::int32_t, std::int32_t>> named = {
        {8, 9}, {13, 13}, {27, 27}, {32, 64}, {91, 122}, {127, 127}, {F | 0x39, F | 0x4B}, {F | 0x4D, F | 0x63},
        {F | 0x65, F | 0x81}, {F | 0x85, F | 0x86}, {F | 0x99, F | 0xA4}, {F | 0xB0, F | 0xDD}, {F | 0xE0, F | 0xE7},
        {F | 0x101, F | 0x11A},
    };
    int count = 0;
    for (auto [first, last] : named) {
        for (std::int32_t code = first; code <= last; ++code, ++count) EXPECT_TRUE(assignable_key_code(code)) << code;
    }
    // Guards the table itself: 70 plain codes and 165 flagged ones, so a mistyped range end shows
    // up.
    EXPECT_EQ(count, 235);
    // A default that failed this check would be written by a save and then refused as a bad value
    // on the next load.
    for (const KeymapField& field : KEYMAP_FIELDS) {
        EXPECT_TRUE(assignable_key_code(DEFAULT_KEYMAP.*field.code)) << field.name;
    }
    // Letters of other layouts, the key beside left Shift and the Japanese and Korean keys.
    for (std::int32_t code : {0xE9, 0xDF, 0xB2, 0xA7, 0x7B, 0x10FFFF, F | 0x04, F | 0x64, F | 0x87, F | 0x90, F | 0x1FF}) {
        // Includes the upper limits: 0x10FFFF is the last Unicode code point and 0x1FF the last
        // scan code taken.
        EXPECT_TRUE(assignable_key_code(code)) << code;
    }
    // The unknown key, keys SDL reports by character only, and no key at all.
    for (std::int32_t code : {0, -1, INT32_MIN, 0xD800, 0xDFFF, 0x110000, 0x3FFFFFFF, F, F | 0x28, F | 0x29, F | 0x2A,
                              F | 0x2B, F | 0x4C, F | 0x200, INT32_MAX}) {
        // Return, Escape, Backspace, Tab and Delete (0x28 to 0x2B and 0x4C) arrive as 13, 27, 8, 9
        // and 127, so their flagged forms are refused. 0xD800 and 0xDFFF bound the surrogates,
        // which are not characters.
        EXPECT_FALSE(assignable_key_code(code)) << code;
    }
}

// A write cut short (here by the file size limit, as a full disk would) stops the game
// before the rename, so the file written last is still whole.
TEST_F(SettingsFile, InterruptedWriteLeavesTheOldFileIntact) {
    save();
    // Makes the second save differ from the first, so a replaced file would be noticed.
    keymap().undo = 1073741906;
    auto save_on_a_small_disk = [] {
        // Exceeding the limit raises SIGXFSZ, which by default kills the process; ignored, it lets
        // the write fail with an error that the save can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // 100 bytes is less than the default text needs, so the write can't complete.
        rlimit limit{100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
        save();
    };
    // The death test runs the lambda in a child, so neither the limit nor the ignored signal
    // reaches later tests.
    EXPECT_DEATH(save_on_a_small_disk(), "Couldn't write");
    EXPECT_EQ(read_file(settings_filename()), DEFAULT_TEXT);
    // Loading replaces the changed undo code still in memory with the 122 from the intact file.
    logged_by(load);
    EXPECT_EQ(keymap(), DEFAULT_KEYMAP);
}

}  // namespace
}  // namespace quillmoor::settings
