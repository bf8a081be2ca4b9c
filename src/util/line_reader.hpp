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

// How far `read_lines` came: to the end, to its byte bound with more to come, or to a read
// error (`reason`: the system's error text, or SDL's when the system gave none).
struct LinesRead {
    enum class End { Whole, Cut, Failed };
    End end;
    std::string reason;
};

// Reads `file` through an 8 KiB buffer, handing every line to `handler`, for at most
// `max_bytes` bytes: a file that goes on past them ends Cut, and the line they cut off is
// not handed on. The lines before a cut or a read error were handed on.
LinesRead read_lines(SDL_RWops* file, std::size_t max_length, std::size_t max_bytes, const LineHandler& handler);

// Far more than any file the game writes (its save and settings are a few KiB at most), and
// little enough to read at once: a file past it is damage, and the rest is not read.
constexpr std::size_t MAX_FILE_BYTES = 1 << 20;

// Opens the file at `path`, hands its lines to `handler` as `read_lines` does, and closes
// it. Only a missing file (nothing at `path`) is not read: the answer is then the reason,
// "Couldn't open " + path + ": " + the system's text, and nothing was handed on. A file that
// exists but cannot be read whole (no permission, an I/O error, a folder, a FIFO, anything
// but a regular file, also behind a link) is fatal with the system's reason: answered like
// a missing one, the next save would write over what the player has. A file longer than
// `MAX_FILE_BYTES` is read that far, which is logged once. Failing to close is fatal.
std::optional<std::string> read_file_lines(const std::string& path, std::size_t max_length,
                                           const LineHandler& handler);

// A line as it goes into the log: whole if short, else its first 64 bytes and its length.
// The log writes out its control bytes (`util::printable`).
std::string shortened_line(std::string_view line, bool too_long);

}  // namespace quillmoor::util
