#include <gtest/gtest.h>

#include "child_process.hpp"
#include "util/log.hpp"

namespace quillmoor::util {
namespace {

using quillmoor::testing::fresh_dir;
using quillmoor::testing::log_path;
using quillmoor::testing::read_file;
using quillmoor::testing::run_child;

TEST(Log, WritesInfoAndErrorToStdoutAndAFreshFile) {
    auto home = fresh_dir("log");
    auto first = run_child(home, [] {
        ::umask(0);
        log(Level::Debug, "hidden");
        log(Level::Info, "one");
        log(Level::Debug, "hidden too");
        log(Level::Error, "two");
    });
    ASSERT_TRUE(WIFEXITED(first.status));
    EXPECT_EQ(first.out, "one\ntwo\n");
    EXPECT_EQ(read_file(log_path(home)), "one\ntwo\n");
    auto perms = std::filesystem::status(log_path(home)).permissions();
    EXPECT_EQ(perms & std::filesystem::perms::all, static_cast<std::filesystem::perms>(0666));

    // The next run starts the file afresh.
    run_child(home, [] { log(Level::Info, "three"); });
    EXPECT_EQ(read_file(log_path(home)), "three\n");
}

TEST(Log, DebugAloneCreatesNothing) {
    auto home = fresh_dir("log-debug");
    auto r = run_child(home, [] { log(Level::Debug, "hidden"); });
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(std::filesystem::exists(log_path(home)));
}

TEST(Log, PrefpathNamesAFileInThePerUserFolder) {
    auto home = fresh_dir("prefpath");
    auto r = run_child(home, [] { std::fputs(prefpath("save").c_str(), stdout); });
    EXPECT_EQ(r.out, (home / "kesk" / "quillmoor" / "save").string());
    EXPECT_TRUE(std::filesystem::is_directory(home / "kesk" / "quillmoor"));
}

TEST(Log, AFolderThatCannotBeCreatedIsFatalWithoutRecursing) {
    // XDG_DATA_HOME names a plain file, so SDL cannot make the folder.
    auto home = fresh_dir("log-broken");
    std::filesystem::path blocked = home / "not-a-folder";
    std::ofstream(blocked) << "x";
    auto r = run_child(blocked, [] { log(Level::Info, "first line"); });
    ASSERT_TRUE(WIFSIGNALED(r.status));
    EXPECT_EQ(WTERMSIG(r.status), SIGABRT);
    EXPECT_NE(r.out.find("first line\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("bad pref_path: "), std::string::npos) << r.out;
}

}  // namespace
}  // namespace quillmoor::util
