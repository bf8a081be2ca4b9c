/*
 * Turns a file into lines in three layers: read_file_lines opens the path and decides what is
 * fatal, read_lines pulls chunks through SDL up to a byte limit, and LineSplitter joins the chunks
 * into lines for the handler. The splitter keeps its unfinished line between feed calls, so finish
 * must follow the last chunk or a last line without a line feed is lost.
 */
#include "util/line_reader.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "util/file_io.hpp"
#include "util/log.hpp"
#include "util/panic.hpp"

namespace quillmoor::util {

namespace {

[[noreturn]] void unreadable(const std::string& path, std::string_view reason) {
    panic("Couldn't read " + path + ": " + std::string(reason));
}

}  // namespace

LineSplitter::LineSplitter(std::size_t max_length) : max_length_(max_length) {
    // One byte more than the bound: a carriage return may still be dropped from its end.
    line_.reserve(max_length + 1);
}

void LineSplitter::end_line(const LineHandler& handler) {
    bool too_long = overflow_;
    if (!too_long && !line_.empty() && line_.back() == '\r') line_.pop_back();
    // With a bound of 4, "abcd" plus a carriage return has shrunk to 4 bytes here and passes
    // whole, while "abcde" still has 5 and is handed on as "abcd", marked too long.
    if (line_.size() > max_length_) {
        too_long = true;
        line_.resize(max_length_);
    }
    handler(line_, too_long);
    line_.clear();
    overflow_ = false;
}

void LineSplitter::feed(std::string_view bytes, const LineHandler& handler) {
    while (!bytes.empty()) {
        std::size_t end = bytes.find('\n');
        std::string_view piece = bytes.substr(0, end);
        if (!overflow_) {
            // Kept up to one byte past the bound, which is either a carriage return that
            // the line feed drops or the proof that the line is too long.
            std::size_t room = max_length_ + 1 - line_.size();
            // The kept line never exceeds the bound plus one, so room cannot wrap below zero.
            overflow_ = piece.size() > room;
            line_.append(piece.substr(0, room));
        }
        if (end == std::string_view::npos) return;
        end_line(handler);
        bytes.remove_prefix(end + 1);
    }
}

void LineSplitter::finish(const LineHandler& handler) {
    // A text ending in a line feed leaves nothing here, so no extra empty line is reported.
    if (!line_.empty()) end_line(handler);
}

LinesRead read_lines(SDL_RWops* file, std::size_t max_length, std::size_t max_bytes, const LineHandler& handler) {
    LineSplitter splitter(max_length);
    char buffer[8192];
    std::size_t total = 0;
    for (;;) {
        // Stale error text would make a plain end of file look like a failure.
        SDL_ClearError();
        errno = 0;
        std::size_t n = SDL_RWread(file, buffer, 1, sizeof buffer);
        const int error = errno;
        if (n == 0) {
            // SDL answers 0 both at the end and on an error; only an error sets its text.
            if (SDL_GetError()[0] == '\0') break;
            return {LinesRead::End::Failed, error != 0 ? std::strerror(error) : SDL_GetError()};
        }
        // The total never exceeds max_bytes, so the subtraction cannot wrap. A file of exactly
        // max_bytes still ends Whole: this test is strict, and the next read gives 0.
        if (n > max_bytes - total) {
            splitter.feed(std::string_view(buffer, max_bytes - total), handler);
            return {LinesRead::End::Cut, ""};
        }
        total += n;
        splitter.feed(std::string_view(buffer, n), handler);
    }
    splitter.finish(handler);
    return {LinesRead::End::Whole, ""};
}

std::optional<std::string> read_file_lines(const std::string& path, std::size_t max_length,
                                           const LineHandler& handler) {
    OpenedFile opened = open_regular_file(path, O_RDONLY);
    if (opened.missing) return "Couldn't open " + path + ": " + opened.reason;
    if (opened.fd < 0) unreadable(path, opened.reason);
    std::FILE* stream = ::fdopen(opened.fd, "rb");
    if (stream == nullptr) unreadable(path, std::strerror(errno));
    // SDL_TRUE hands the stream to SDL, so SDL_RWclose also closes it and its descriptor.
    SDL_RWops* file = SDL_RWFromFP(stream, SDL_TRUE);
    if (file == nullptr) unreadable(path, SDL_GetError());
    LinesRead read = read_lines(file, max_length, MAX_FILE_BYTES, handler);
    if (read.end == LinesRead::End::Failed) unreadable(path, read.reason);
    if (SDL_RWclose(file) != 0) panic("Couldn't close " + path + ": " + SDL_GetError());
    if (read.end == LinesRead::End::Cut) {
        log(Level::Error, "Only the first " + std::to_string(MAX_FILE_BYTES >> 20) + " MiB of " + path +
                              " is read; the rest is skipped");
    }
    return std::nullopt;
}

std::string shortened_line(std::string_view line, bool too_long) {
    constexpr std::size_t shown = 64;
    std::string text(line.substr(0, shown));
    if (!too_long && line.size() <= shown) return text;
    // A line marked too long was already cut to the bound, so its size is only a lower limit: cut
    // at 200 it ends "... (over 200 bytes)", while a whole line of 100 ends "... (100 bytes)".
    text += too_long ? "... (over " : "... (";
    text += std::to_string(line.size());
    text += " bytes)";
    return text;
}

}  // namespace quillmoor::util
