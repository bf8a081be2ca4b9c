#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "util/line_reader.hpp"

namespace quillmoor::util {
namespace {

// A line as handed on, with "!" in front when it came marked too long.
using Lines = std::vector<std::string>;

LineHandler collect_into(Lines& lines) {
    return [&lines](std::string_view line, bool too_long) { lines.push_back((too_long ? "!" : "") + std::string(line)); };
}

// The lines of `text` fed whole, then fed one byte at a time: both must agree, wherever
// the reads happen to cut the text.
std::pair<Lines, Lines> split(const std::string& text, std::size_t max_length) {
    Lines whole, bytewise;
    LineSplitter a(max_length);
    a.feed(text, collect_into(whole));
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
    EXPECT_TRUE(read_lines(file, 200, collect_into(lines)));
    SDL_RWclose(file);
    EXPECT_EQ(lines, expected);
}

TEST(LineSplitter, AReadErrorIsReported) {
    // Linux opens a folder for reading but fails to read it.
    SDL_RWops* file = SDL_RWFromFile(QM_SOURCE_DIR, "r");
    ASSERT_NE(file, nullptr) << SDL_GetError();
    Lines lines;
    EXPECT_FALSE(read_lines(file, 100, collect_into(lines)));
    EXPECT_NE(std::string(SDL_GetError()), "");
    SDL_RWclose(file);
    EXPECT_TRUE(lines.empty());
}

TEST(LineSplitter, AFileByNameIsReadWholeOrSaysWhyNot) {
    const std::string folder = QM_BINARY_DIR "/test-home/line_reader";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/lines.txt";
    std::ofstream(path, std::ios::binary) << "one\r\ntwo";
    Lines lines;
    EXPECT_EQ(read_file_lines(path, 100, collect_into(lines)), std::nullopt);
    EXPECT_EQ(lines, (Lines{"one", "two"}));

    std::optional<FileReadFailure> missing = read_file_lines(folder + "/none.txt", 100, collect_into(lines));
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->opened);
    EXPECT_NE(missing->reason, "");

    // Linux opens a folder for reading but fails to read it.
    std::optional<FileReadFailure> unreadable = read_file_lines(folder, 100, collect_into(lines));
    ASSERT_TRUE(unreadable);
    EXPECT_TRUE(unreadable->opened);
    EXPECT_NE(unreadable->reason, "");
    EXPECT_EQ(lines, (Lines{"one", "two"}));
}

TEST(LineSplitter, LoggedLinesAreShortened) {
    EXPECT_EQ(shortened_line("keymap.undo", false), "keymap.undo");
    EXPECT_EQ(shortened_line(std::string(64, 'a'), false), std::string(64, 'a'));
    EXPECT_EQ(shortened_line(std::string(65, 'a'), false), std::string(64, 'a') + "... (65 bytes)");
    EXPECT_EQ(shortened_line(std::string(8192, 'b'), true), std::string(64, 'b') + "... (over 8192 bytes)");
}

TEST(LineSplitter, LoggedLinesShowControlBytesEscaped) {
    using namespace std::string_literals;
    EXPECT_EQ(shortened_line("a\0b\x1b[2J\tc\x7f"s, false), "a\\x00b\\x1b[2J\\x09c\\x7f");
    // Bytes above 0x7F are left alone: a key name may be any letter in UTF-8.
    EXPECT_EQ(shortened_line("\xc3\xa9", false), "\xc3\xa9");
    // The shortening counts the bytes of the line, not of what they are written out as.
    EXPECT_EQ(shortened_line(std::string(65, '\x01'), false), [] {
        std::string shown;
        for (int i = 0; i < 64; ++i) shown += "\\x01";
        return shown + "... (65 bytes)";
    }());
}

}  // namespace
}  // namespace quillmoor::util
