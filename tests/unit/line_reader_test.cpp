#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <fcntl.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "child_process.hpp"
#include "util/line_reader.hpp"

namespace quillmoor::util {
namespace {

// A line as handed on, with "!" in front when it came marked too long.
using Lines = std::vector<std::string>;

// The handler keeps a reference to `lines`, which must outlive it. Each view is copied into a
// string, so the collected text does not depend on the splitter's own storage.
LineHandler collect_into(Lines& lines) {
    return [&lines](std::string_view line, bool too_long) { lines.push_back((too_long ? "!" : "") + std::string(line)); };
}

// The lines of `text` fed whole, then fed one byte at a time: both must agree, wherever
// the reads happen to cut the text.
std::pair<Lines, Lines> split(const std::string& text, std::size_t max_length) {
    Lines whole, bytewise;
    LineSplitter a(max_length);
    a.feed(text, collect_into(whole));
    // Without this call a last line that has no line feed would never be handed over.
    a.finish(collect_into(whole));
    LineSplitter b(max_length);
    for (char c : text) b.feed(std::string_view(&c, 1), collect_into(bytewise));
    b.finish(collect_into(bytewise));
    return {whole, bytewise};
}

TEST(LineSplitter, SplitsAtLineFeeds) {
    struct Case {
        const char* what;
        std::string text;
        Lines lines;
    };
    // The bound is 8 bytes. A CR just before a line feed, or at the very end, does not count
    // towards it; followed by anything else it is an ordinary byte, which makes "12345678\rz" too
    // long. A line over the bound is handed on once, cut to 8 bytes, and its remainder is skipped
    // up to the line feed, so "123456789\nx" gives "!12345678" and then "x".
    const std::vector<Case> cases = {
        {"nothing", "", {}},
        {"one line", "a:1\n", {"a:1"}},
        {"no final line feed", "a:1\nb:2", {"a:1", "b:2"}},
        {"empty lines count", "\n\nx\n", {"", "", "x"}},
        {"CR LF", "a:1\r\nb:2\r\n", {"a:1", "b:2"}},
        {"CR at the very end", "a:1\r", {"a:1"}},
        {"only the CR before LF goes", "a\r\r\nb\rc\n", {"a\r", "b\rc"}},
        {"a lone CR", "\r\n", {""}},
        {"NUL bytes are kept", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
        {"exactly the bound", "12345678\nx", {"12345678", "x"}},
        {"the bound and CR LF", "12345678\r\n", {"12345678"}},
        {"one past the bound", "123456789\nx\n", {"!12345678", "x"}},
        {"the bound and a CR not before LF", "12345678\rz\n", {"!12345678"}},
        {"far past the bound, once", std::string(10000, 'y') + "\nok\n", {"!yyyyyyyy", "ok"}},
        {"a long last line", "ok\n" + std::string(100, 'z'), {"ok", "!zzzzzzzz"}},
    };
    for (const Case& c : cases) {
        auto [whole, bytewise] = split(c.text, 8);
        EXPECT_EQ(whole, c.lines) << c.what;
        EXPECT_EQ(bytewise, c.lines) << c.what;
    }
}

// A file read through SDL in 8 KiB pieces splits as the same text fed at once.
TEST(LineSplitter, ReadsAFileAcrossItsBufferBoundaries) {
    std::string text;
    Lines expected;
    for (int i = 0; text.size() < 40000; ++i) {
        std::string line(static_cast<std::size_t>(i % 300), static_cast<char>('a' + i % 26));
        text += line + (i % 3 == 0 ? "\r\n" : "\n");
        expected.push_back(line.size() > 200 ? "!" + line.substr(0, 200) : line);
    }
    SDL_RWops* file = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    ASSERT_NE(file, nullptr);
    Lines lines;
    EXPECT_EQ(read_lines(file, 200, MAX_FILE_BYTES, collect_into(lines)).end, LinesRead::End::Whole);
    SDL_RWclose(file);
    EXPECT_EQ(lines, expected);
}

// Past the byte bound nothing is read, and the line it cuts is not taken for a whole one:
// "completed:3" cut from "completed:38" would finish another board.
TEST(LineSplitter, StopsAtItsByteBound) {
    struct Case {
        const char* what;
        std::string text;
        std::size_t bound;
        LinesRead::End end;
        Lines lines;
    };
    const std::string big = "one\n" + std::string(20000, 'x') + "\ntwo\n";
    const Case cases[] = {
        {"within", "one\ntwo", 7, LinesRead::End::Whole, {"one", "two"}},
        {"a line cut", "one\ncompleted:38\n", 15, LinesRead::End::Cut, {"one"}},
        {"cut after a line feed", "one\ntwo\n", 4, LinesRead::End::Cut, {"one"}},
        {"beyond the first buffer", big, 10000, LinesRead::End::Cut, {"one"}},
        {"to the last byte", big, big.size(), LinesRead::End::Whole, {"one", "!xxxxxxxx", "two"}},
    };
    for (const Case& c : cases) {
        SDL_RWops* file = SDL_RWFromConstMem(c.text.data(), static_cast<int>(c.text.size()));
        ASSERT_NE(file, nullptr);
        Lines lines;
        EXPECT_EQ(read_lines(file, 8, c.bound, collect_into(lines)).end, c.end) << c.what;
        SDL_RWclose(file);
        EXPECT_EQ(lines, c.lines) << c.what;
    }
}

TEST(LineSplitter, AReadErrorIsReportedWithTheSystemsReason) {
    // Linux opens a folder for reading but fails to read it.
    SDL_RWops* file = SDL_RWFromFile(QM_SOURCE_DIR, "r");
    ASSERT_NE(file, nullptr) << SDL_GetError();
    Lines lines;
    LinesRead read = read_lines(file, 100, MAX_FILE_BYTES, collect_into(lines));
    EXPECT_EQ(read.end, LinesRead::End::Failed);
    EXPECT_EQ(read.reason, "Is a directory");
    SDL_RWclose(file);
    EXPECT_TRUE(lines.empty());
}

TEST(LineSplitter, AFileByNameIsReadWholeOrIsMissing) {
    const std::string folder = QM_BINARY_DIR "/test-home/line_reader";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/lines.txt";
    std::ofstream(path, std::ios::binary) << "one\r\ntwo";
    Lines lines;
    EXPECT_EQ(read_file_lines(path, 100, collect_into(lines)), std::nullopt);
    EXPECT_EQ(lines, (Lines{"one", "two"}));

    EXPECT_EQ(read_file_lines(folder + "/none.txt", 100, collect_into(lines)),
              "Couldn't open " + folder + "/none.txt: No such file or directory");
    EXPECT_EQ(lines, (Lines{"one", "two"}));
}

// Only a regular file is read, also through a link, and only a missing one goes unread
// without harm. Anything else stops the game with the system's reason, at once (a FIFO
// would block the open or the read for ever): taken for missing, it would be written over.
TEST(LineSplitter, OnlyARegularFileIsReadAndOnlyAMissingOneIsPassedOver) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::function<void(const fs::path& path)> plant;
        std::string result;
        // Read by a user to whom the file is another user's: root reads any file.
        bool as_nobody = false;
    };
    const std::vector<Case> cases = {
        {"a file", [](const fs::path& p) { std::ofstream(p) << "one\n"; }, "read: one"},
        {"a link to a file",
         [](const fs::path& p) {
             std::ofstream(p.string() + "-target") << "one\n";
             fs::create_symlink(p.string() + "-target", p);
         },
         "read: one"},
        {"nothing", [](const fs::path&) {}, "missing"},
        {"a link to nothing", [](const fs::path& p) { fs::create_symlink(p.string() + "-target", p); }, "missing"},
        {"a FIFO", [](const fs::path& p) { ::mkfifo(p.c_str(), 0666); }, "fatal: Is not a regular file"},
        {"a FIFO with a writer",
         [](const fs::path& p) {
             ::mkfifo(p.c_str(), 0666);
             // Held open by this process, which writes nothing.
             ::open(p.c_str(), O_RDWR | O_CLOEXEC);
         },
         "fatal: Is not a regular file"},
        {"a socket",
         [](const fs::path& p) {
             int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             std::snprintf(address.sun_path, sizeof address.sun_path, "%s", p.c_str());
             ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
         },
         "fatal: Is not a regular file"},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "fatal: Is a directory"},
        {"a link to a folder", [](const fs::path& p) { fs::create_directory_symlink("/", p); }, "fatal: Is a directory"},
        {"a file of another user's",
         [](const fs::path& p) {
             std::ofstream(p) << "one\n";
             fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write);
         },
         "fatal: Permission denied", true},
        // A regular file whose first read fails: this process's memory at address 0.
        {"a file that fails to read", [](const fs::path& p) { fs::create_symlink("/proc/self/mem", p); },
         "fatal: Input/output error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path home = quillmoor::testing::fresh_dir("line-reader-kinds");
        fs::path path = home / "lines";
        c.plant(path);
        auto r = quillmoor::testing::run_child(home, [&] {
            ::alarm(10);
            // The child's output is open already, so "nobody" can still write it. A user
            // who is not root cannot become nobody, but owns a file they may not read.
            if (c.as_nobody && ::geteuid() != 0) {
                fs::permissions(path, fs::perms::none);
            } else if (c.as_nobody && ::setresuid(65534, 65534, 65534) != 0) {
                std::_Exit(3);
            }
            Lines lines;
            std::optional<std::string> missing = read_file_lines(path, 100, collect_into(lines));
            std::printf(missing ? "missing" : "read: %s", lines.empty() ? "" : lines[0].c_str());
        });
        const std::string fatal = "Couldn't read " + path.string() + ": ";
        if (std::size_t at = r.out.find(fatal); at != std::string::npos) {
            EXPECT_TRUE(WIFSIGNALED(r.status) && WTERMSIG(r.status) == SIGABRT) << r.status;
            EXPECT_EQ("fatal: " + r.out.substr(at + fatal.size()), c.result + "\n");
        } else {
            EXPECT_TRUE(WIFEXITED(r.status)) << r.status;
            EXPECT_EQ(r.out, c.result);
        }
    }
}

// A file of gigabytes (here a sparse one of 8 GiB) is read to its first MiB at once; the
// line the bound cuts off is dropped, and the log says the rest was skipped.
TEST(LineSplitter, AHugeFileIsReadOnlyToItsFirstMebibyte) {
    namespace fs = std::filesystem;
    fs::path home = quillmoor::testing::fresh_dir("line-reader-huge");
    fs::path path = home / "lines";
    std::ofstream(path) << "one\n";
    fs::resize_file(path, std::uintmax_t{8} << 30);
    auto r = quillmoor::testing::run_child(home, [&] {
        Lines lines;
        std::optional<std::string> missing = read_file_lines(path, 100, collect_into(lines));
        std::printf("%s %zu %s\n", missing ? "missing" : "read", lines.size(), lines.at(0).c_str());
    });
    fs::remove(path);
    EXPECT_TRUE(WIFEXITED(r.status)) << r.status;
    EXPECT_EQ(r.out, "Only the first 1 MiB of " + path.string() + " is read; the rest is skipped\nread 1 one\n");
}

// Up to 64 bytes a line is left whole; from 65 on it is cut to 64 and its full length is added.
// With the flag set the line had already been cut at the bound, so its size is given as "over" the
// bytes that remain.
TEST(LineSplitter, LoggedLinesAreShortened) {
    EXPECT_EQ(shortened_line("keymap.undo", false), "keymap.undo");
    EXPECT_EQ(shortened_line(std::string(64, 'a'), false), std::string(64, 'a'));
    EXPECT_EQ(shortened_line(std::string(65, 'a'), false), std::string(64, 'a') + "... (65 bytes)");
    EXPECT_EQ(shortened_line(std::string(8192, 'b'), true), std::string(64, 'b') + "... (over 8192 bytes)");
}

// The shortening counts the bytes of the line; writing out what is not printable is the
// log's (tests/unit/log_test.cpp).
TEST(LineSplitter, LoggedLinesAreShortenedByTheirBytes) {
    // Control bytes count one each and pass through unchanged, as does the two-byte UTF-8
    // character below.
    EXPECT_EQ(shortened_line(std::string(65, '\x01'), false), std::string(64, '\x01') + "... (65 bytes)");
    EXPECT_EQ(shortened_line("\xc3\xa9", false), "\xc3\xa9");
}

}  // namespace
}  // namespace quillmoor::util
