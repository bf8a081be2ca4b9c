/*
 * Checks which lines the log shows, where it writes them, what it refuses to open and how it
 * writes out unprintable bytes. Tests that log or ask for a path do so in run_child, with a fresh
 * folder as the data home, because some of them end in an abort. The parent then judges the exit
 * status, the captured output and the files left in that folder. The text conversion has no such
 * effects and is also called directly.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "child_process.hpp"
#include "util/log.hpp"
#include "util/printable.hpp"

namespace quillmoor::util {
namespace {

namespace fs = std::filesystem;
using quillmoor::testing::fresh_dir;
using quillmoor::testing::log_path;
using quillmoor::testing::read_file;
using quillmoor::testing::run_child;

TEST(Log, WritesInfoAndErrorToStdoutAndAFreshFile) {
    auto home = fresh_dir("log");
    auto first = run_child(home, [] {
        ::umask(0);
        // One Debug line comes before the first shown line and one after it, so the dropping is
        // checked both before and after the log file exists.
        log(Level::Debug, "hidden");
        log(Level::Info, "one");
        log(Level::Debug, "hidden too");
        log(Level::Error, "two");
    });
    ASSERT_TRUE(WIFEXITED(first.status));
    EXPECT_EQ(first.out, "one\ntwo\n");
    EXPECT_EQ(read_file(log_path(home)), "one\ntwo\n");
    auto perms = std::filesystem::status(log_path(home)).permissions();
    // The child cleared its umask, so no bit asked for is masked off: under a umask of 022 a file
    // created with 0666 would show 0644 here.
    EXPECT_EQ(perms & std::filesystem::perms::all, static_cast<std::filesystem::perms>(0666));

    // The next run starts the file afresh.
    run_child(home, [] { log(Level::Info, "three"); });
    // Both runs share one home, so a log that appended would give "one\ntwo\nthree\n" here.
    EXPECT_EQ(read_file(log_path(home)), "three\n");
}

TEST(Log, DebugAloneCreatesNothing) {
    auto home = fresh_dir("log-debug");
    auto r = run_child(home, [] { log(Level::Debug, "hidden"); });
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(std::filesystem::exists(log_path(home)));
}

// The fuzz targets' log: lines on standard output, no file in the data folder.
TEST(Log, StandardOutputOnlyLeavesTheDataFolderAlone) {
    auto home = fresh_dir("log-stdout");
    auto r = run_child(home, [] {
        log_to_standard_output_only();
        // Error lines reach the file in the first test, so a missing file here is due to the call
        // above and not to the level.
        log(Level::Error, "fault");
    });
    EXPECT_EQ(r.out, "fault\n");
    EXPECT_FALSE(std::filesystem::exists(log_path(home)));
}

TEST(Log, PrefpathNamesAFileInThePerUserFolder) {
    auto home = fresh_dir("prefpath");
    auto r = run_child(home, [] { std::fputs(prefpath("save").c_str(), stdout); });
    EXPECT_EQ(r.out, (home / "kesk" / "quillmoor" / "save").string());
    // The child logs nothing, so asking for the path must be enough to create the folder.
    EXPECT_TRUE(std::filesystem::is_directory(home / "kesk" / "quillmoor"));
}

TEST(Log, AFolderThatCannotBeCreatedIsFatalWithoutRecursing) {
    // XDG_DATA_HOME names a plain file, so SDL cannot make the folder.
    auto home = fresh_dir("log-broken");
    std::filesystem::path blocked = home / "not-a-folder";
    std::ofstream(blocked) << "x";
    auto r = run_child(blocked, [] { log(Level::Info, "first line"); });
    ASSERT_TRUE(WIFSIGNALED(r.status));
    // The abort shows that the report ended the process: a report that went back to the log
    // without end would typically exhaust the stack and die of SIGSEGV.
    EXPECT_EQ(WTERMSIG(r.status), SIGABRT);
    EXPECT_NE(r.out.find("first line\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("bad pref_path: "), std::string::npos) << r.out;
}

// A link, a FIFO or a folder where the log goes is refused: nothing of the player's is
// truncated or written to, and the start does not wait on a FIFO for a reader.
TEST(Log, OnlyARegularFileOfItsOwnIsTheLog) {
    struct Case {
        const char* what;
        // Puts something at the log's path before the child starts. Only the two link cases use
        // `target`, and only the first of them creates it.
        std::function<void(const fs::path& log, const fs::path& target)> plant;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"a link to a file",
         [](const fs::path& log, const fs::path& target) {
             std::ofstream(target) << "not the game's";
             fs::create_symlink(target, log);
         },
         "Is a symbolic link"},
        {"a dangling link", [](const fs::path& log, const fs::path& target) { fs::create_symlink(target, log); },
         "Is a symbolic link"},
        {"a FIFO", [](const fs::path& log, const fs::path&) { ::mkfifo(log.c_str(), 0666); }, "Is not a regular file"},
        {"a folder", [](const fs::path& log, const fs::path&) { fs::create_directory(log); }, "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto home = fresh_dir("log-planted");
        // The log has not run yet, so its folder is made here for `plant` to have a place to work
        // in.
        fs::create_directories(log_path(home).parent_path());
        fs::path target = home / "elsewhere";
        c.plant(log_path(home), target);
        // Taken after planting and before the child runs: true only for the link to a file. It
        // decides below whether the target must be unchanged or still absent.
        bool target_existed = fs::exists(target);
        // Opening a FIFO for writing can block until a reader comes. The alarm then ends the child
        // with SIGALRM after 10 seconds, which fails the SIGABRT check instead of hanging the
        // test.
        auto r = run_child(home, [] {
            ::alarm(10);
            log(Level::Info, "Hello!");
        });
        ASSERT_TRUE(WIFSIGNALED(r.status));
        EXPECT_EQ(WTERMSIG(r.status), SIGABRT) << r.out;
        EXPECT_NE(r.out.find("Couldn't create log file " + log_path(home).string() + ": " + c.reason),
                  std::string::npos)
            << r.out;
        if (target_existed) {
            EXPECT_EQ(read_file(target), "not the game's");
        } else {
            // Creating a file through a dangling link would make the target appear.
            EXPECT_FALSE(fs::exists(target));
        }
    }
}

TEST(Log, WritesOutWhatIsNotPrintableText) {
    struct Case {
        const char* what;
        std::string text;
        std::string shown;
    };
    using namespace std::string_literals;
    // Bytes are judged by whole UTF-8 sequences but written out singly: in E2 C3 A9 only the E2 is
    // escaped, since C3 A9 is a complete letter. Literals such as "\x9b" "31m" are split because
    // the hex escape would otherwise take in the digits 3 and 1.
    const std::vector<Case> cases = {
        {"plain text", "Loading: /home/a b/save", "Loading: /home/a b/save"},
        {"letters of any script", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x90\x8d \xe4\xb8\xad", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x90\x8d \xe4\xb8\xad"},
        {"the last code points of each length", "\xc2\xa0\xdf\xbf\xef\xbf\xbd\xf4\x8f\xbf\xbf",
         "\xc2\xa0\xdf\xbf\xef\xbf\xbd\xf4\x8f\xbf\xbf"},
        {"C0 controls, DEL", "a\0b\x1b[2J\tc\x7f\n"s, "a\\x00b\\x1b[2J\\x09c\\x7f\\x0a"},
        {"raw C1 bytes", "\x9b" "31m\x80\x9f", "\\x9b31m\\x80\\x9f"},
        {"C1 controls in UTF-8", "\xc2\x9b" "31m\xc2\x80\xc2\x85", "\\xc2\\x9b31m\\xc2\\x80\\xc2\\x85"},
        {"lone continuation bytes", "\xa9\xbf", "\\xa9\\xbf"},
        {"cut sequences", "\xc3 \xe2\x82 \xf0\x9f\x90", "\\xc3 \\xe2\\x82 \\xf0\\x9f\\x90"},
        {"a sequence cut at the end", "ok\xe2\x82", "ok\\xe2\\x82"},
        {"overlong forms", "\xc0\xaf\xc1\xbf\xe0\x80\xaf\xf0\x80\x80\xaf",
         "\\xc0\\xaf\\xc1\\xbf\\xe0\\x80\\xaf\\xf0\\x80\\x80\\xaf"},
        {"surrogates", "\xed\xa0\x80\xed\xbf\xbf", "\\xed\\xa0\\x80\\xed\\xbf\\xbf"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80\xf5\x80\x80\x80\xff\xfe", "\\xf4\\x90\\x80\\x80\\xf5\\x80\\x80\\x80\\xff\\xfe"},
        {"a good letter after a bad byte", "\xe2\xc3\xa9", "\\xe2\xc3\xa9"},
    };
    for (const Case& c : cases) EXPECT_EQ(printable(c.text), c.shown) << c.what;

    // The log itself passes every line through it, to standard output and to its file.
    auto home = fresh_dir("log-printable");
    auto r = run_child(home, [&] {
        for (const Case& c : cases) log(Level::Info, c.text);
    });
    std::string shown;
    // The log ends each entry with its own line feed, while one inside the text comes out as \x0a,
    // so a text cannot pass for two entries.
    for (const Case& c : cases) shown += c.shown + "\n";
    EXPECT_EQ(r.out, shown);
    EXPECT_EQ(read_file(log_path(home)), shown);
}

// A report shown in the box or on standard error keeps its lines (a shader's info log, say);
// every other control byte is written out as in the log.
TEST(Log, TextShownAsLinesKeepsLineFeedsAndTabsOnly) {
    struct Case {
        const char* what;
        std::string text;
        std::string one_line;
        std::string lines;
    };
    using namespace std::string_literals;
    // The last two columns differ only in line feeds and tabs. CR LF is not taken as a pair:
    // "a\r\nb" keeps its real line feed under Lines, but the carriage return before it is still
    // written as \x0d.
    const std::vector<Case> cases = {
        {"an info log", "0:3(5): error: x\n0:4(1):\tnear y\n", "0:3(5): error: x\\x0a0:4(1):\\x09near y\\x0a",
         "0:3(5): error: x\n0:4(1):\tnear y\n"},
        {"carriage return, vertical tab, form feed", "a\r\nb\v\fc", "a\\x0d\\x0ab\\x0b\\x0cc",
         "a\\x0d\nb\\x0b\\x0cc"},
        {"NUL, escape, DEL, C1", "\0\x1b[2J\x7f\xc2\x85\t"s, "\\x00\\x1b[2J\\x7f\\xc2\\x85\\x09",
         "\\x00\\x1b[2J\\x7f\\xc2\\x85\t"},
        {"a bad byte before a line feed", "\xff\n\xc3\xa9", "\\xff\\x0a\xc3\xa9", "\\xff\n\xc3\xa9"},
    };
    for (const Case& c : cases) {
        // Without a layout the result must equal that of OneLine, so a caller that names none gets
        // no raw line feed.
        EXPECT_EQ(printable(c.text), c.one_line) << c.what;
        EXPECT_EQ(printable(c.text, Layout::OneLine), c.one_line) << c.what;
        EXPECT_EQ(printable(c.text, Layout::Lines), c.lines) << c.what;
    }
}

}  // namespace
}  // namespace quillmoor::util
