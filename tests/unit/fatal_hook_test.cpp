#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "child_process.hpp"
#include "main/fatal_hook.hpp"
#include "util/log.hpp"
#include "util/panic.hpp"

namespace quillmoor::shell {
namespace {

using quillmoor::testing::fill;
using quillmoor::testing::fresh_dir;
using quillmoor::testing::log_path;
using quillmoor::testing::read_file;
using quillmoor::testing::private_tmpfs;
using quillmoor::testing::run_child;

std::string last_line(const std::string& text) {
    std::string trimmed = text.substr(0, text.find_last_not_of('\n') + 1);
    return trimmed.substr(trimmed.find_last_of('\n') + 1);
}

// Escaping a noexcept function ends in std::terminate, as escaping main does (the test
// framework would otherwise catch the exception).
void outside_any_handler(const std::function<void()>& f) noexcept { f(); }

struct FatalCase {
    const char* what;
    std::function<void()> raise;
    std::string report_prefix;
    std::string message;
};

TEST(FatalHook, LogsTheReportAndAborts) {
    const int panic_line = __LINE__ + 4;
    const FatalCase cases[] = {
        {"fixed text", [] { util::panic("Couldn't get GL context"); }, "Panic at tests/unit/fatal_hook_test.cpp:",
         "Couldn't get GL context"},
        {"composed text", [] { util::panic("Couldn't open audio: " + std::to_string(42)); },
         "Panic at tests/unit/fatal_hook_test.cpp:" + std::to_string(panic_line) + " - ", "Couldn't open audio: 42"},
        {"uncaught exception", [] { throw std::runtime_error("out of range"); }, "Panic at ", "out of range"},
        {"uncaught non-exception", [] { throw 7; }, "Panic at ", "Unknown panic payload"},
    };
    for (const FatalCase& c : cases) {
        auto home = fresh_dir("fatal");
        auto r = run_child(home, [&] {
            util::log(util::Level::Info, "Hello!");
            install_fatal_hook();
            outside_any_handler(c.raise);
        });
        ASSERT_TRUE(WIFSIGNALED(r.status)) << c.what;
        EXPECT_EQ(WTERMSIG(r.status), SIGABRT) << c.what;
        std::string line = last_line(read_file(log_path(home)));
        EXPECT_EQ(line.rfind(c.report_prefix, 0), 0u) << c.what << ": " << line;
        EXPECT_EQ(line.substr(line.size() - c.message.size()), c.message) << c.what << ": " << line;
        EXPECT_NE(line.find(" - " + c.message), std::string::npos) << c.what;
        EXPECT_EQ(last_line(r.out), line) << c.what;
    }
}

// A start the game turns down (another copy running, no display) is reported as a panic is,
// and ends with status 1 at once: no abort, no destructor and no atexit handler.
TEST(FatalHook, ARefusalIsReportedLikeAPanicAndEndsWithStatusOne) {
    auto home = fresh_dir("refusal");
    const int refusal_line = __LINE__ + 6;
    auto r = run_child(home, [] {
        util::log(util::Level::Info, "Hello!");
        install_fatal_hook();
        std::atexit([] { std::puts("atexit handler"); });
        std::printf("unflushed ");
        util::refuse("Quillmoor is already running: another copy is using the data folder /x");
    });
    ASSERT_TRUE(WIFEXITED(r.status)) << r.out;
    EXPECT_EQ(WEXITSTATUS(r.status), 1);
    const std::string report = "Panic at tests/unit/fatal_hook_test.cpp:" + std::to_string(refusal_line) +
                               " - Quillmoor is already running: another copy is using the data folder /x";
    EXPECT_EQ(last_line(read_file(log_path(home))), report);
    EXPECT_EQ(r.out, "Hello!\nunflushed " + report + "\n") << r.out;
}

// Before the log's first line the data folder may be missing or another copy's: the report
// leaves the log file alone and reaches standard error, once, wherever standard output goes,
// with its outside text (here a path with a terminal escape in it) written out as the log has it.
TEST(FatalHook, AReportBeforeTheLogReachesStandardErrorAndCreatesNoLog) {
    for (bool own_output : {false, true}) {
        auto home = fresh_dir("fatal-early");
        const std::filesystem::path output = home / "stdout";
        auto r = run_child(home, [&] {
            if (own_output && std::freopen(output.c_str(), "w", stdout) == nullptr) std::_Exit(2);
            install_fatal_hook();
            util::panic("bad pref_path: no home \x1b[2J");
        });
        ASSERT_TRUE(WIFSIGNALED(r.status)) << r.out;
        EXPECT_EQ(WTERMSIG(r.status), SIGABRT);
        EXPECT_EQ(r.out.rfind("Panic at tests/unit/fatal_hook_test.cpp:", 0), 0u) << r.out;
        EXPECT_TRUE(r.out.ends_with(" - bad pref_path: no home \\x1b[2J\n")) << r.out;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
        if (own_output) {
            EXPECT_EQ(read_file(output), r.out);
        }
        EXPECT_FALSE(std::filesystem::exists(log_path(home))) << own_output;
    }
}

// A report of many lines (a shader's info log) keeps them on standard error, as in the box,
// while the log, on standard output and in its file, keeps one line per entry.
TEST(FatalHook, StandardErrorKeepsTheLinesOfAReport) {
    auto home = fresh_dir("fatal-lines");
    const std::filesystem::path output = home / "stdout";
    auto r = run_child(home, [&] {
        if (std::freopen(output.c_str(), "w", stdout) == nullptr) std::_Exit(2);
        util::log(util::Level::Info, "Hello!");
        install_fatal_hook();
        util::panic("Couldn't compile shader:\n0:3(5): error: x\n\tnear y\x1b");
    });
    ASSERT_TRUE(WIFSIGNALED(r.status)) << r.out;
    EXPECT_TRUE(r.out.ends_with(" - Couldn't compile shader:\n0:3(5): error: x\n\tnear y\\x1b\n")) << r.out;
    const std::string escaped = " - Couldn't compile shader:\\x0a0:3(5): error: x\\x0a\\x09near y\\x1b";
    const std::string logged = last_line(read_file(output));
    EXPECT_EQ(logged.substr(logged.find(" - ")), escaped) << logged;
    EXPECT_EQ(last_line(read_file(log_path(home))), logged);
}

// On a full data folder the report cannot be added to the log either: it still reaches
// standard output and the box, instead of a second report about the log ending the game.
TEST(FatalHook, AFullDataFolderStillReportsTheFirstFault) {
    auto home = fresh_dir("fatal-full");
    auto r = run_child(home, [&] {
        if (!private_tmpfs(home)) return;
        util::log(util::Level::Info, "Hello!");
        // The log then ends at a page boundary, so its next line needs space the disk lacks.
        util::log(util::Level::Info, std::string(4096 - 7 - 1, 'x'));
        fill(home);
        install_fatal_hook();
        util::panic("Couldn't write save.tmp: No space left on device");
    });
    ASSERT_TRUE(WIFSIGNALED(r.status)) << r.out;
    EXPECT_EQ(WTERMSIG(r.status), SIGABRT);
    EXPECT_NE(r.out.find(" - Couldn't write save.tmp: No space left on device\nCouldn't write log file: No space left "
                         "on device\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("Panic at src/util/log.cpp"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace quillmoor::shell
