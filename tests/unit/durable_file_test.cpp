/*
 * Checks write_file_atomically by what it leaves on disk: the file's text, its permission bits and
 * the temporary beside it, named by adding ".tmp" to the path. The cases that succeed call it in
 * the test process itself. The failure cases expect it to abort, so each runs a child that writes
 * the old text and forks a writer, which breaks its own surroundings and then tries the new text.
 * The child outlives the writer and prints how it ended and what the file holds; the test matches
 * that output.
 */
#include <gtest/gtest.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>

#include <fcntl.h>

#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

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
    // Longer than the one byte written next, so a temporary reopened without being emptied would
    // leave its tail in the result.
    std::ofstream(path + ".tmp") << "left over from a killed write, longer than the new file";
    write_file_atomically(path, "x");
    EXPECT_EQ(read_file(path), "x");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    // 0666 before the umask, as the log is.
    mode_t mask = ::umask(0);
    ::umask(mask);
    // The umask can only be read by setting it, hence the two calls above. With a mask of 022 this
    // expects 0666 & ~022 = 0644.
    EXPECT_EQ(fs::status(path).permissions(), static_cast<fs::perms>(0666 & ~mask));
}

TEST(DurableFile, APlantedLinkAtTheTemporaryIsRemovedNotFollowed) {
    for (bool dangling : {false, true}) {
        SCOPED_TRACE(dangling ? "a dangling link" : "a link to a file");
        fs::path dir = fresh_dir("durable-link");
        std::string path = (dir / "save").string();
        fs::path target = dir / "elsewhere";
        if (!dangling) std::ofstream(target) << "not the game's";
        // Writing through this link would overwrite the target, or create it when the link
        // dangles. Renaming the link itself would turn the save into a link.
        fs::create_symlink(target, path + ".tmp");
        write_file_atomically(path, "completed:38\n");
        EXPECT_EQ(read_file(path), "completed:38\n");
        EXPECT_FALSE(fs::is_symlink(path));
        // symlink_status looks at the link itself; a plain exists would follow a dangling link and
        // report nothing there.
        EXPECT_FALSE(fs::exists(fs::symlink_status(path + ".tmp")));
        if (dangling) {
            EXPECT_FALSE(fs::exists(target));
        } else {
            EXPECT_EQ(read_file(target), "not the game's");
        }
    }
}

TEST(DurableFile, KeepsThePermissionBitsOfTheFileItReplaces) {
    fs::path dir = fresh_dir("durable-mode");
    std::string path = (dir / "save").string();
    // Under this mask a file created with 0666 comes out as 0644, which is none of the modes
    // below, so creation alone can't pass a case.
    mode_t mask = ::umask(022);
    for (mode_t mode : {0600, 0640, 0444, 0666, 0604}) {
        SCOPED_TRACE(mode);
        write_file_atomically(path, "completed:38\n");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        write_file_atomically(path, "completed:3\n");
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode);
    }
    ::umask(mask);
}

// In a child: from here on the system call `call` answers `error` (0: a success that did
// nothing) whenever its argument `arg` has one of the bits of `bits` set
// (`above` false) or is above `bits` (`above` true).
void make_the_system_answer(int call, int arg, std::uint32_t bits, bool above, std::uint32_t error) {
    const std::uint32_t test = above ? (BPF_JMP | BPF_JGT | BPF_K) : (BPF_JMP | BPF_JSET | BPF_K);
    // Jump offsets count the instructions to skip. Another architecture (4) or another call (2)
    // lands on ALLOW; a matching argument skips ALLOW and reaches ERRNO. Only the low 32 bits of
    // the argument are loaded and compared.
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 0, 4),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(call), 0, 2),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, static_cast<std::uint32_t>(offsetof(seccomp_data, args) + 8 * arg)),
        BPF_JUMP(test, bits, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | error),
    };
    sock_fprog filter{static_cast<unsigned short>(std::size(program)), program};
    // Without privileges, a filter is accepted only after no_new_privs is set. It can't be removed
    // again, so it belongs in the writer, not in the child that reports.
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0) {
        std::printf("no seccomp filter: %s\n", std::strerror(errno));
    }
}

struct FailureCase {
    const char* what;
    bool tmpfs;
    // Breaks the file system or the process, in the writing process.
    std::function<void(const fs::path& dir)> break_it;
    // "$" stands for the file's path, "%" for its folder.
    std::string message;
    // What the file holds after the failure.
    std::string file_after = "old";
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
        {"a write that writes nothing", false,
         [](const fs::path&) {
             // A writer that loops on it instead is ended here, and fails the case.
             ::alarm(10);
             // Only descriptors above 2 are affected, so the fatal message can still reach
             // standard output or error.
             make_the_system_answer(SYS_write, 0, 2, true, 0);
         },
         "Couldn't write $.tmp: nothing was written"},
        {"a folder that does not open after the rename", false,
         [](const fs::path&) { make_the_system_answer(SYS_openat, 2, O_DIRECTORY, false, EACCES); },
         "Replaced $, but couldn't open its folder %: Permission denied", "new"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path dir = fresh_dir("durable-fail");
        std::string path = (dir / "save").string();
        // The child's output file lies beside dir, not in it, so a full or read-only tmpfs can't
        // swallow the report. The child also has to read the file itself, since the tmpfs is
        // visible only in its mount namespace.
        auto r = run_child(dir, [&] {
            if (c.tmpfs && !private_tmpfs(dir)) return;
            write_file_atomically(path, old_text);
            // Text still buffered here would be copied into the writer and could come out twice.
            std::fflush(stdout);
            pid_t writer = ::fork();
            if (writer == 0) {
                c.break_it(dir);
                write_file_atomically(path, new_text);
                std::_Exit(0);
            }
            int status = 0;
            ::waitpid(writer, &status, 0);
            // Only SIGABRT counts: a writer ended by the alarm, or one that returns and exits with
            // 0, is reported as "went on".
            bool aborted = WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT;
            std::printf("writer %s\n", aborted ? "aborted" : "went on");
            std::string after = read_file(path);
            std::printf("file %s\n", after == old_text ? "old" : after == new_text ? "new" : "damaged");
        });
        std::string message = c.message;
        // Each message must contain a "$", because replace throws when find returns npos; "%" is
        // optional.
        message.replace(message.find('$'), 1, path);
        if (std::size_t at = message.find('%'); at != std::string::npos) message.replace(at, 1, dir.string());
        EXPECT_NE(r.out.find(message), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("writer aborted\nfile " + c.file_after + "\n"), std::string::npos) << r.out;
    }
}

}  // namespace
}  // namespace quillmoor::util
