#include "util/panic.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "util/printable.hpp"

namespace quillmoor::util {

namespace {
PanicHook installed_hook = nullptr;
// A panic raised while the hook runs (its own logging failing, say) must not recurse.
bool panicking = false;

void report(std::string_view message, std::source_location where) {
    if (!panicking && installed_hook != nullptr) {
        panicking = true;
        installed_hook(message, where.file_name(), where.line());
    } else {
        // No hook, or the hook itself failed: standard error is all that is left.
        std::string text = printable(panic_report(message, where.file_name(), where.line()), Layout::Lines);
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    std::fflush(stdout);
    std::fflush(stderr);
}

}  // namespace

void set_panic_hook(PanicHook hook) { installed_hook = hook; }

bool panic_in_progress() { return panicking; }

std::string panic_report(std::string_view message, std::string_view file, std::uint32_t line) {
    std::string report = "Panic at ";
    report += file;
    report += ':';
    report += std::to_string(line);
    report += " - ";
    report += message;
    return report;
}

void panic(std::string_view message, std::source_location where) {
    report(message, where);
    std::abort();
}

void refuse(std::string_view message, std::source_location where) {
    report(message, where);
    ::_exit(1);
}

}  // namespace quillmoor::util
