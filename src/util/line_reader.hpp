#pragma once
// Splitting a text file into lines with bounded memory, for the readers of the settings
// and save files (and anything else read from outside). A line feed ends a line and a
// carriage return just before it is dropped, so CR LF files read the same; a last line
// without a line feed still counts. A line longer than the bound is handed on once,
// marked too long, with only its first `max_length` bytes; the rest of it is skipped.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct SDL_RWops;

namespace quillmoor::util {

// Called once per line, without its line end. `line` lives only for the call.
using LineHandler = std::function<void(std::string_view line, bool too_long)>;

class LineSplitter {
public:
    explicit LineSplitter(std::size_t max_length);

    // Takes the next bytes of the text; calls `handler` for every line they end.
    void feed(std::string_view bytes, const LineHandler& handler);
    // The text has ended: hands on a last line without a line feed, if there is one.
    void finish(const LineHandler& handler);

private:
    void end_line(const LineHandler& handler);

    std::size_t max_length_;
    std::string line_;
    // The line ran on past what `line_` keeps: its rest is skipped.
    bool overflow_ = false;
};

// Reads `file` to its end through an 8 KiB buffer, handing every line to `handler`.
// False on a read error (SDL's error text says which); the lines before it were handed on.
bool read_lines(SDL_RWops* file, std::size_t max_length, const LineHandler& handler);

// Why a file read by name was not read whole: it did not open ("Couldn't open " + path +
// ": " + the system's reason), or a read broke off after the lines before it were handed
// on (SDL's error text).
struct FileReadFailure {
    bool opened;
    std::string reason;
};

// Opens the file at `path`, hands its lines to `handler` as `read_lines` does, and closes
// it; failing to close is fatal. None when the whole file was read. Only a regular file is
// read (also through a link): anything else in its place, a FIFO above all, which would
// block for ever, does not open ("Is a directory", "Is not a regular file").
std::optional<FileReadFailure> read_file_lines(const std::string& path, std::size_t max_length,
                                               const LineHandler& handler);

// A line as it goes into the log: whole if short, else its first 64 bytes and its length.
// The log writes out its control bytes (`util::printable`).
std::string shortened_line(std::string_view line, bool too_long);

}  // namespace quillmoor::util
