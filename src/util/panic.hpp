#pragma once
// Unrecoverable errors. Every one of them goes through `panic`, which hands the message
// and the place it was raised to the one process-wide hook (installed by the shell at
// start-up) and then aborts the process.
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

}  // namespace quillmoor::util
