#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "child_process.hpp"
#include "util/durable_file.hpp"

namespace quillmoor::util {
namespace {

namespace fs = std::filesystem;
using quillmoor::testing::fill;
using quillmoor::testing::fresh_dir;
using quillmoor::testing::private_tmpfs;
using quillmoor::testing::read_file;
using quillmoor::testing::run_child;

TEST(DurableFile, ReplacesTheFileAndLeavesNoTemporary) {
    fs::path dir = fresh_dir("durable");
    std::string path = (dir / "save").string();
    write_file_atomically(path, "completed:1\n");
    EXPECT_EQ(read_file(path), "completed:1\n");
    std::ofstream(path + ".tmp") << "left over from a killed write, longer than the new file";
    write_file_atomically(path, "x");
    EXPECT_EQ(read_file(path), "x");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    // 0666 before the umask, as the log is.
    mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(fs::status(path).permissions(), static_cast<fs::perms>(0666 & ~mask));
}

struct FailureCase {
    const char* what;
    bool tmpfs;
    // Breaks the file system or the process, in the writing process.
    std::function<void(const fs::path& dir)> break_it;
    std::string message;
};

TEST(DurableFile, AFailedWriteIsFatalWithTheReasonAndKeepsTheOldFile) {
    const std::string old_text = "completed:38\nselected:3\n";
    const std::string new_text = std::string(20000, '#') + "\n";
    const std::vector<FailureCase> cases = {
        {"file size limit", false,
         [](const fs::path&) {
             std::signal(SIGXFSZ, SIG_IGN);
             // Above what the child's output file reaches, below the new text.
             rlimit limit{10000, 10000};
             ::setrlimit(RLIMIT_FSIZE, &limit);
         },
         "Couldn't write $.tmp: File too large"},
        {"full file system", true, fill, "Couldn't write $.tmp: No space left on device"},
        {"read-only file system", true,
         [](const fs::path& dir) { ::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr); },
         "Couldn't create $.tmp: Read-only file system"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path dir = fresh_dir("durable-fail");
        std::string path = (dir / "save").string();
        auto r = run_child(dir, [&] {
            if (c.tmpfs && !private_tmpfs(dir)) return;
            write_file_atomically(path, old_text);
            std::fflush(stdout);
            pid_t writer = ::fork();
            if (writer == 0) {
                c.break_it(dir);
                write_file_atomically(path, new_text);
                std::_Exit(0);
            }
            int status = 0;
            ::waitpid(writer, &status, 0);
            bool aborted = WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT;
            std::printf("writer %s\n", aborted ? "aborted" : "went on");
            std::printf("old file %s\n", read_file(path) == old_text ? "intact" : "changed");
        });
        std::string message = c.message;
        message.replace(message.find('$'), 1, path);
        EXPECT_NE(r.out.find(message), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("writer aborted\nold file intact\n"), std::string::npos) << r.out;
    }
}

}  // namespace
}  // namespace quillmoor::util
