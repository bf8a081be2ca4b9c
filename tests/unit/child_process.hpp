#pragma once
// Runs a function in a forked child with its own per-user data folder, for behaviour that
// is once per process (the log file) or ends the process (fatal errors).
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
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

}  // namespace quillmoor::testing
