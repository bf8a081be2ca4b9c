#pragma once
// Runs a function in a forked child with its own per-user data folder, for behaviour that
// is once per process (the log file) or ends the process (fatal errors).
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace quillmoor::testing {

struct ChildResult {
    int status = 0;
    std::string out;  // standard output and standard error
};

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fresh folder under the build tree's test home.
inline std::filesystem::path fresh_dir(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(QM_BINARY_DIR) / "test-home" / "child" /
                                (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline ChildResult run_child(const std::filesystem::path& data_home, const std::function<void()>& body) {
    std::filesystem::path out_file = data_home.string() + ".out";
    pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("XDG_DATA_HOME", data_home.c_str(), 1);
        // No display: a message box fails at once instead of waiting for a click.
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        FILE* out = std::freopen(out_file.c_str(), "w", stdout);
        if (out == nullptr) std::_Exit(99);
        ::dup2(::fileno(stdout), 2);
        body();
        std::fflush(stdout);
        std::_Exit(0);
    }
    ChildResult result;
    ::waitpid(pid, &result.status, 0);
    result.out = read_file(out_file);
    return result;
}

inline std::filesystem::path log_path(const std::filesystem::path& data_home) {
    return data_home / "kesk" / "quillmoor" / "log";
}

// In a child: gives it a mount namespace of its own with a 64 KiB tmpfs on `dir`, so a
// full or read-only file system can be made without touching the machine's.
inline bool private_tmpfs(const std::filesystem::path& dir) {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") != 0) {
        std::printf("no private tmpfs: %s\n", std::strerror(errno));
        return false;
    }
    return true;
}

// Fills the file system of `dir` to the last byte.
inline void fill(const std::filesystem::path& dir) {
    std::FILE* f = std::fopen((dir / "filler").c_str(), "w");
    std::string block(1024, 'f');
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
    }
    std::fclose(f);
}

}  // namespace quillmoor::testing
