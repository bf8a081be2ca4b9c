#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "child_process.hpp"
#include "main/data_folder_lock.hpp"
#include "main/fatal_hook.hpp"
#include "util/log.hpp"

namespace quillmoor::shell {
namespace {

using quillmoor::testing::fresh_dir;
using quillmoor::testing::log_path;
using quillmoor::testing::run_child;

// A second lock on one folder is refused like a second copy of the game, even within one
// process: each takes the lock through its own opening of the file.
TEST(DataFolderLock, OneHolderAtATime) {
    auto home = fresh_dir("lock");
    auto r = run_child(home, [] {
        install_fatal_hook();
        { DataFolderLock released; }
        DataFolderLock held;
        std::puts("held");
        std::fflush(stdout);
        DataFolderLock second;
    });
    // A routine double start: a refusal, not a crash.
    ASSERT_TRUE(WIFEXITED(r.status)) << r.out;
    EXPECT_EQ(WEXITSTATUS(r.status), 1);
    const std::string folder = (home / "kesk" / "quillmoor").string();
    EXPECT_EQ(r.out.rfind("held\nPanic at src/main/data_folder_lock.cpp:", 0), 0u) << r.out;
    EXPECT_TRUE(r.out.ends_with(" - Quillmoor is already running: another copy is using the data folder " + folder +
                                "\n"))
        << r.out;
    // The report before the log's first line left no log file behind.
    EXPECT_FALSE(std::filesystem::exists(log_path(home)));
}

// The fatal hook lets go of the lock before its box, whose process has a copy of the
// descriptor and could outlive the game: the lock goes at once, copies and all.
TEST(DataFolderLock, LetGoOfAtOnceItAdmitsTheNextHolder) {
    auto home = fresh_dir("lock-release");
    auto r = run_child(home, [] {
        install_fatal_hook();
        DataFolderLock held;
        pid_t copy = ::fork();
        if (copy == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::pause();
            std::_Exit(0);
        }
        DataFolderLock::release_held();
        {
            DataFolderLock next;
            std::puts("next holder");
        }
        ::kill(copy, SIGKILL);
        ::waitpid(copy, nullptr, 0);
    });
    ASSERT_TRUE(WIFEXITED(r.status)) << r.out;
    EXPECT_EQ(WEXITSTATUS(r.status), 0);
    EXPECT_EQ(r.out, "next holder\n");
}

TEST(DataFolderLock, APlantedLinkIsNotFollowed) {
    auto home = fresh_dir("lock-link");
    std::filesystem::create_directories(home / "kesk" / "quillmoor");
    std::filesystem::create_symlink(home / "target", home / "kesk" / "quillmoor" / "lock");
    auto r = run_child(home, [] {
        install_fatal_hook();
        DataFolderLock lock;
    });
    ASSERT_TRUE(WIFSIGNALED(r.status)) << r.out;
    EXPECT_NE(r.out.find("/kesk/quillmoor/lock: Too many levels of symbolic links\n"), std::string::npos) << r.out;
    EXPECT_FALSE(std::filesystem::exists(home / "target"));
}

}  // namespace
}  // namespace quillmoor::shell
