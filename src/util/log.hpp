#pragma once
// The game's one log: Info and Error lines go, undecorated, to standard output and to the
// file "log" in the per-user data folder, which the first line of a run creates afresh.
// Every line passes through `printable` on its way, so outside text in a message cannot
// reach the terminal as controls. Anything but a regular file where the log goes (a link,
// a FIFO, a folder) is refused: fatal, like any log file that cannot be created.
#include <cstdint>
#include <string>
#include <string_view>

namespace quillmoor::util {

enum class Level : std::uint8_t { Debug = 0, Info = 1, Error = 2 };

void log(Level level, std::string_view message);

// Keeps this process's log out of the data folder, on standard output alone: for the fuzz
// targets, whose millions of damaged inputs would fill the disk with fault lines.
void log_to_standard_output_only();

// The full path of `filename` inside the per-user data folder (organisation "kesk",
// application "quillmoor"). Asked of SDL anew at every call.
std::string prefpath(std::string_view filename);

}  // namespace quillmoor::util
