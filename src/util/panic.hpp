#pragma once
// Unrecoverable errors. Every one of them goes through `panic`, which hands the message
// and the place it was raised to the one process-wide hook (installed by the shell at
// start-up) and then aborts the process; a start the game turns down goes through `refuse`,
// the same report ending in status 1.
#include <cstdint>
#include <source_location>
#include <string_view>

namespace quillmoor::util {

// The hook receives the message and the source file and line where `panic` was called.
using PanicHook = void (*)(std::string_view message, std::string_view file, std::uint32_t line);

// Replaces the hook; without one, panics are printed to standard error.
void set_panic_hook(PanicHook hook);

// "Panic at " file ":" line " - " message: the text of every fatal report.
std::string panic_report(std::string_view message, std::string_view file, std::uint32_t line);

// Whether the hook is handling a panic now (what it calls must not panic again).
bool panic_in_progress();

[[noreturn]] void panic(std::string_view message,
                        std::source_location where = std::source_location::current());

// A start the game turns down (another copy is running, there is no display): not a fault of
// the game, so no abort, no core dump and no crash report. The same report goes through the
// same hook as a panic's, then the process ends with status 1 at once: output flushed, no
// destructor and no atexit handler run, with SDL half up.
[[noreturn]] void refuse(std::string_view message,
                         std::source_location where = std::source_location::current());

}  // namespace quillmoor::util
