// The save file: its text, reading it back into a fresh map, damaged files, and a write
// that fails half way.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.hpp"
#include "main/fatal_hook.hpp"
#include "overworld/map.hpp"
#include "overworld/progress.hpp"
#include "overworld/save_file.hpp"
#include "util/fault_log.hpp"

namespace quillmoor::overworld {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// An unknown name marks the test as failed without stopping it, and index 0 keeps the caller
// within the list.
std::size_t index_of(const std::vector<LevelPoint>& levels, std::string_view name) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].name == name) return i;
    }
    ADD_FAILURE() << "no point " << name;
    return 0;
}

// A map on which the points are finished in the order given, as play would.
std::vector<LevelPoint> finished(std::initializer_list<std::string_view> names) {
    std::vector<LevelPoint> levels = map();
    // Finishing through the game's own rule also reveals neighbours, so the result can be compared
    // whole with a map read from a file.
    for (std::string_view name : names) overworld::finish(levels, index_of(levels, name));
    return levels;
}

// A map after `wins` boards won in playing order (always the first open point).
std::vector<LevelPoint> played(std::size_t wins) {
    std::vector<LevelPoint> levels = map();
    for (std::size_t n = 0; n < wins; ++n) {
        for (std::size_t i = 0; i < levels.size(); ++i) {
            if (levels[i].state == State::Revealed) {
                overworld::finish(levels, i);
                // One win per pass: without the break the scan would go on and finish points that
                // this win has just revealed further along the list.
                break;
            }
        }
    }
    return levels;
}

void write_file(const std::string& path, const std::string& bytes) {
    // Binary mode keeps CR LF and control bytes as given. The stream is a temporary, so it is
    // flushed and closed before the statement ends and a load right after sees the full text.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

struct Loaded {
    // Reading applies its lines to an existing map, so each load has to begin with a fresh one and
    // the first point selected.
    std::vector<LevelPoint> levels = map();
    std::size_t selected = 0;
    std::vector<std::string> log;  // without the "Loading: " line
};

// Each test process keeps its save files in a data folder of its own.
class SaveFile : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The old value is copied into a string, because a later setenv may invalidate the pointer
        // that getenv returned.
        if (const char* old = std::getenv("XDG_DATA_HOME")) data_home = std::string(old);
        // The process id keeps test processes running side by side out of each other's files.
        home = fs::path(QM_BINARY_DIR) / "test-home" / ("save-" + std::to_string(getpid()));
        fs::remove_all(home);
        fs::create_directories(home);
        setenv("XDG_DATA_HOME", home.c_str(), 1);
    }

    static void TearDownTestSuite() {
        fs::remove_all(home);
        if (data_home) {
            setenv("XDG_DATA_HOME", data_home->c_str(), 1);
        } else {
            // A variable that was not set before is removed again; setting it to an empty text
            // would not restore the same state.
            unsetenv("XDG_DATA_HOME");
        }
    }

    void SetUp() override {
        // The previous test may have left a file or, after the unreadable case, a folder under
        // this name; remove_all handles both. A stale .tmp would spoil the check that a finished
        // save leaves none behind.
        fs::remove_all(save_filename());
        fs::remove(save_filename() + ".tmp");
    }

    static Loaded load() {
        Loaded out;
        ::testing::internal::CaptureStdout();
        read_progress(out.levels, out.selected);
        std::istringstream in(::testing::internal::GetCapturedStdout());
        for (std::string line; std::getline(in, line);) {
            // The line naming the file appears on every load and holds a path that differs per
            // process, so it is dropped and the tests compare just the complaints.
            if (line != "Loading: " + save_filename()) out.log.push_back(line);
        }
        return out;
    }

    static Loaded load(const std::string& text) {
        write_file(save_filename(), text);
        return load();
    }

    static void save(const std::vector<LevelPoint>& levels, std::size_t selected) {
        ::testing::internal::CaptureStdout();
        write_progress(levels, selected);
        // Comparing the full output also proves that a successful save prints no complaint.
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Saving: " + save_filename() + "\n");
    }

    // Static, since the suite's set-up and tear-down run without a fixture object, and the folder
    // has to last across its tests.
    static inline fs::path home;
    static inline std::optional<std::string> data_home;
};

TEST_F(SaveFile, TextListsFinishedPointsInMapOrderThenTheSelection) {
    std::vector<LevelPoint> levels = finished({"38", "3"});
    EXPECT_EQ(save_text(levels, index_of(levels, "57")), "completed:38\ncompleted:3\nselected:57\n");
    // Revealed, hidden and closed points leave no trace.
    EXPECT_EQ(save_text(map(), 0), "selected:38\n");
    // Won in another order, written in map order: "83" comes before "12" on the map.
    levels = finished({"38", "3", "57", "12", "83"});
    EXPECT_EQ(save_text(levels, 0), "completed:38\ncompleted:3\ncompleted:57\ncompleted:83\ncompleted:12\nselected:38\n");
}

TEST_F(SaveFile, WrittenProgressReadsBackTheSame) {
    // The counts surround the step where the final point opens: still closed after 77 wins, open
    // after 78, finished after 79.
    for (std::size_t wins : {std::size_t{0}, std::size_t{1}, std::size_t{30}, std::size_t{77}, std::size_t{78},
                             std::size_t{79}}) {
        SCOPED_TRACE(wins);
        std::vector<LevelPoint> levels = played(wins);
        std::size_t selected = wins == 0 ? 0 : wins - 1;
        // Reading refuses a selection that is not open, so a closed point here would make the
        // round trip fail for a reason unrelated to writing.
        ASSERT_TRUE(selectable(levels[selected].state));
        save(levels, selected);
        // The text goes to the .tmp name first and is then renamed, so nothing may remain under
        // that name.
        EXPECT_FALSE(fs::exists(save_filename() + ".tmp"));
        Loaded back = load();
        EXPECT_EQ(back.levels, levels);
        EXPECT_EQ(back.selected, selected);
        EXPECT_TRUE(back.log.empty());
    }
    // 78 wins restore the open final point while the file is read.
    EXPECT_EQ(played(78)[FINAL_POINT].state, State::Revealed);
}

TEST_F(SaveFile, FirstRunStartsAFreshMap) {
    Loaded first = load();
    EXPECT_EQ(first.levels, map());
    EXPECT_EQ(first.selected, 0u);
    // A missing file is no error for the player: one log line, then the fresh map. The rest of the
    // line is not compared, because the reason's wording comes from outside.
    ASSERT_EQ(first.log.size(), 1u);
    EXPECT_TRUE(first.log[0].starts_with("Loading failed: ")) << first.log[0];
}

// What is there but cannot be read, and a save that could never be replaced, stop the
// start with the reason and leave the files as they were: a fresh map would otherwise be
// saved over the player's progress at the first win, or the first win be lost.
TEST_F(SaveFile, AFileThatCannotBeUsedStopsTheStart) {
    struct Case {
        const char* folder_in_place_of;
        std::string failure;
    };
    const Case cases[] = {
        {"save", "Couldn't read {}/save: Is a directory"},
        {"save.tmp", "Couldn't remove {}/save.tmp: Is a directory"},
    };
    const std::string previous = "completed:38\nselected:3\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder_in_place_of);
        fs::path data = testing::fresh_dir("save-unusable");
        fs::path folder = data / "kesk" / "quillmoor";
        fs::create_directories(folder / c.folder_in_place_of);
        if (!fs::exists(folder / "save")) write_file((folder / "save").string(), previous);
        auto r = testing::run_child(data, [] {
            shell::install_fatal_hook();
            std::vector<LevelPoint> levels = map();
            std::size_t selected = 0;
            read_progress(levels, selected);
        });
        ASSERT_TRUE(WIFSIGNALED(r.status));
        EXPECT_EQ(WTERMSIG(r.status), SIGABRT);
        std::string failure = c.failure;
        failure.replace(failure.find("{}"), 2, folder.string());
        EXPECT_NE(r.out.find(" - " + failure + "\n"), std::string::npos) << r.out;
        if (fs::is_regular_file(folder / "save")) {
            EXPECT_EQ(testing::read_file(folder / "save"), previous);
        }
        EXPECT_TRUE(fs::is_directory(folder / c.folder_in_place_of));
    }
}

struct FileCase {
    const char* what;
    // A string rather than a C string, because one case contains zero bytes, at which a C string
    // would end.
    std::string text;
    std::vector<LevelPoint> levels;
    // The name of the point expected to be selected; \"38\" is also what remains when the file
    // gives no usable selection.
    std::string selected;
    std::vector<std::string> log;
};

TEST_F(SaveFile, GoodAndDamagedFiles) {
    const std::string all_but_final = [] {
        std::string text;
        for (const MapEntry& e : MAP_TABLE) {
            // The final point is left out of the text, so the expected map has it open but
            // unfinished: 78 completed lines have to open it during the read.
            if (e.name != "89") text += "completed:" + std::string(e.name) + "\n";
        }
        return text;
    }();
    const std::vector<LevelPoint> all_but_final_map = [] {
        std::vector<LevelPoint> levels = map();
        for (std::size_t i = 0; i < FINAL_POINT; ++i) overworld::finish(levels, i);
        return levels;
    }();
    // Longer than the 8192 bytes quoted in the expected message. The line must be reported once,
    // cut to 64 characters, and its remainder must not be taken for further lines.
    const std::string long_line(20000, 'c');
    // A damaged line costs only itself, and the lines after it still count. The selection is
    // judged after the last line, which is why one placed before the line that opens its point
    // works. The last selected line decides even when it is bad: after selected:3 and selected:zz
    // the result is \"38\", not \"3\".
    const std::vector<FileCase> cases = {
        {"empty file", "", map(), "38", {}},
        {"finish and select its neighbour", "completed:38\nselected:3\n", finished({"38"}), "3", {}},
        {"CR LF line ends", "completed:38\r\nselected:3\r\n", finished({"38"}), "3", {}},
        {"no line feed at the end", "completed:38\nselected:3", finished({"38"}), "3", {}},
        {"no selected line", "completed:38\ncompleted:3\n", finished({"38", "3"}), "38", {}},
        {"the last of several selections", "completed:38\nselected:3\nselected:38\n", finished({"38"}), "38", {}},
        {"a point finished twice", "completed:38\ncompleted:38\n", finished({"38"}), "38", {}},
        {"selected before the line that opens it", "selected:3\ncompleted:38\n", finished({"38"}), "3", {}},
        {"all but the final point opens it", all_but_final, all_but_final_map, "38", {}},
        {"unknown completed id", "completed:zz\nselected:38\n", map(), "38", {"Unknown completed level: zz"}},
        {"unknown selected id", "completed:38\nselected:3\nselected:zz\n", finished({"38"}), "38",
         {"Unknown selected level: zz"}},
        {"only the first colon splits", "completed:38:x\n", map(), "38", {"Unknown completed level: 38:x"}},
        {"values are not trimmed", "completed: 38\ncompleted:38 \n", map(), "38",
         {"Unknown completed level:  38", "Unknown completed level: 38 "}},
        {"a line without a colon between good ones", "completed:38\ngarbage\nselected:3\n", finished({"38"}), "3",
         {"Malformed save line: garbage"}},
        {"an unknown command", "finished:38\ncompleted:38\n", finished({"38"}), "38",
         {"Unknown save command: finished"}},
        {"a line over the buffer between good ones", "completed:38\n" + long_line + "\nselected:3\n",
         finished({"38"}), "3", {"Malformed save line: " + std::string(64, 'c') + "... (over 8192 bytes)"}},
        {"control bytes", "comp\0leted:38\ncompleted:3\0\ncompleted:38\n\x1b[2J\n"s, finished({"38"}), "38",
         {"Unknown save command: comp\\x00leted", "Unknown completed level: 3\\x00",
          "Malformed save line: \\x1b[2J"}},
        {"invalid UTF-8", "completed:\xff\xfe\ncompleted:38\n", finished({"38"}), "38",
         {"Unknown completed level: \\xff\\xfe"}},
        {"a hidden point selected", "selected:57\n", map(), "38", {"Selected level is not open yet: 57"}},
        {"the closed final point selected", "completed:38\nselected:89\n", finished({"38"}), "38",
         {"Selected level is not open yet: 89"}},
        {"a cut last line", "completed:38\nselected:", finished({"38"}), "38", {"Unknown selected level: "}},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.what);
        Loaded back = load(c.text);
        EXPECT_EQ(back.levels, c.levels);
        EXPECT_EQ(back.levels[back.selected].name, c.selected);
        // The whole log is compared, so a missing complaint, an extra one or a different order
        // fails the case as well.
        EXPECT_EQ(back.log, c.log);
    }
}

// Junk is read line by line with a bounded log; past its first MiB a file is not read at
// all, which is said once, and the line the bound cuts off is not taken for a whole one.
TEST_F(SaveFile, HugeFilesOfJunkEndQuickly) {
    std::string junk = "completed:38\n";
    for (int i = 0; i < 300000; ++i) junk += "x\n";
    junk += std::string(3 << 20, 'y');
    junk += "\ncompleted:3\n";
    Loaded back = load(junk);
    EXPECT_EQ(back.levels, finished({"38"}));
    ASSERT_EQ(back.log.size(), util::FaultLog::MAX_LOGGED + 2);
    EXPECT_EQ(back.log.front(), "Malformed save line: x");
    EXPECT_EQ(back.log[util::FaultLog::MAX_LOGGED], "Too many damaged save lines; the rest are skipped without a word");
    EXPECT_EQ(back.log.back(), "Only the first 1 MiB of " + save_filename() + " is read; the rest is skipped");
}

// A write cut short (here by the file size limit, as a full disk would) stops the game
// with the system's reason before the rename, so the file written last is still whole.
// The limit lets the log lines through but not the text of a whole map.
TEST_F(SaveFile, FailedWriteIsFatalAndKeepsThePreviousFile) {
    fs::path data = testing::fresh_dir("save-fail");
    fs::path folder = data / "kesk" / "quillmoor";
    fs::create_directories(folder);
    const std::string previous = "completed:38\nselected:3\n";
    write_file((folder / "save").string(), previous);
    // The file size limit, the changed signal handling and the abort would hit the whole test
    // program, so they are confined to a child process.
    auto r = testing::run_child(data, [] {
        // By default exceeding the limit kills the process with SIGXFSZ. With the signal ignored,
        // the write itself fails with the error reported as \"File too large\", which is the path
        // under test.
        std::signal(SIGXFSZ, SIG_IGN);
        shell::install_fatal_hook();
        std::vector<LevelPoint> levels = played(79);
        // Makes sure the text cannot fit under the limit. If it did, the write would succeed and
        // the test would prove nothing.
        ASSERT_GT(save_text(levels, 0).size(), 800u);
        rlimit limit{800, 800};
        setrlimit(RLIMIT_FSIZE, &limit);
        write_progress(levels, 0);
    });
    // The signal number below has a meaning only when the child was ended by a signal, so this is
    // asserted first.
    ASSERT_TRUE(WIFSIGNALED(r.status));
    EXPECT_EQ(WTERMSIG(r.status), SIGABRT);
    EXPECT_EQ(testing::read_file(folder / "save"), previous);
    // The message names save.tmp, showing that the failure came before the rename and so before
    // the earlier save could be replaced.
    const std::string reason = "Couldn't write " + (folder / "save.tmp").string() + ": File too large";
    EXPECT_NE(r.out.find(reason), std::string::npos) << r.out;
    // The reason must reach the log file too, not just the child's output.
    EXPECT_NE(testing::read_file(testing::log_path(data)).find(reason), std::string::npos);
}

}  // namespace
}  // namespace quillmoor::overworld
