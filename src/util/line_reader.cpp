/*
 * Turns a file into lines in layers: one function opens the path and wraps it for SDL, the next
 * pulls blocks from it, and the splitter joins the pieces of a line that spans several blocks. The
 * splitter keeps the unfinished line between feeds, so `finish` has to follow the last feed or an
 * unterminated last line is lost.
 */
#include "util/line_reader.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "util/file_io.hpp"
#include "util/panic.hpp"

namespace quillmoor::util {

LineSplitter::LineSplitter(std::size_t max_length) : max_length_(max_length) {
    // One byte more than the bound: a carriage return may still be dropped from its end.
    line_.reserve(max_length + 1);
}

void LineSplitter::end_line(const LineHandler& handler) {
    bool too_long = overflow_;
    // With a bound of 4, "abcd\r" shrinks to "abcd" and fits, while "abcde" stays at five bytes
    // and is cut and marked below. After an overflow the last byte kept is not the line's end, so
    // a carriage return there is left alone.
    if (!too_long && !line_.empty() && line_.back() == '\r') line_.pop_back();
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
            // `line_` never holds more than the bound plus one byte, so `room` cannot wrap below
            // zero. At zero, an empty piece is still no overflow.
            overflow_ = piece.size() > room;
            line_.append(piece.substr(0, room));
        }
        if (end == std::string_view::npos) return;
        end_line(handler);
        bytes.remove_prefix(end + 1);
    }
}

void LineSplitter::finish(const LineHandler& handler) {
    // Text ending in a line feed gets no extra empty line. An overflowed line has filled `line_`,
    // so this test catches it too.
    if (!line_.empty()) end_line(handler);
}

bool read_lines(SDL_RWops* file, std::size_t max_length, const LineHandler& handler) {
    LineSplitter splitter(max_length);
    char buffer[8192];
    for (;;) {
        // An error text left by an earlier call would make a normal end of file look like a failed
        // read.
        SDL_ClearError();
        std::size_t n = SDL_RWread(file, buffer, 1, sizeof buffer);
        if (n == 0) {
            // SDL answers 0 both at the end and on an error; only an error sets its text.
            if (SDL_GetError()[0] != '\0') return false;
            break;
        }
        splitter.feed(std::string_view(buffer, n), handler);
    }
    splitter.finish(handler);
    return true;
}

std::optional<FileReadFailure> read_file_lines(const std::string& path, std::size_t max_length,
                                               const LineHandler& handler) {
    auto not_opened = [&](std::string_view reason) {
        return FileReadFailure{false, "Couldn't open " + path + ": " + std::string(reason)};
    };
    OpenedFile opened = open_regular_file(path, O_RDONLY);
    if (opened.fd < 0) return not_opened(opened.reason);
    std::FILE* stream = ::fdopen(opened.fd, "rb");
    if (stream == nullptr) {
        FileReadFailure failure = not_opened(std::strerror(errno));
        ::close(opened.fd);
        return failure;
    }
    // SDL_TRUE passes ownership on: closing `file` also closes the stream and its descriptor.
    // Until this succeeds, each failure path must close what it holds itself.
    SDL_RWops* file = SDL_RWFromFP(stream, SDL_TRUE);
    if (file == nullptr) {
        FileReadFailure failure = not_opened(SDL_GetError());
        std::fclose(stream);
        return failure;
    }
    std::optional<FileReadFailure> failure;
    // The error text is copied before the close below, which may set another.
    if (!read_lines(file, max_length, handler)) failure = FileReadFailure{true, SDL_GetError()};
    if (SDL_RWclose(file) != 0) panic("Couldn't close " + path + ": " + SDL_GetError());
    return failure;
}

std::string shortened_line(std::string_view line, bool too_long) {
    constexpr std::size_t shown = 64;
    std::string text(line.substr(0, shown));
    if (!too_long && line.size() <= shown) return text;
    text += too_long ? "... (over " : "... (";
    // A 100-byte line ends in "... (100 bytes)". For a line marked too long, the size is that of
    // the cut text, hence "over".
    text += std::to_string(line.size());
    text += " bytes)";
    return text;
}

}  // namespace quillmoor::util
