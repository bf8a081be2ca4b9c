#include "util/panic.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "util/printable.hpp"

namespace quillmoor::util {

namespace {
PanicHook installed_hook = nullptr;
// A panic raised while the hook runs (its own logging failing, say) must not recurse.
bool panicking = false;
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
    if (!panicking && installed_hook != nullptr) {
        panicking = true;
        installed_hook(message, where.file_name(), where.line());
    } else {
        // No hook, or the hook itself failed: standard error is all that is left.
        std::string report = printable(panic_report(message, where.file_name(), where.line()), Layout::Lines);
        std::fprintf(stderr, "%s\n", report.c_str());
    }
    std::fflush(stdout);
    std::abort();
}

}  // namespace quillmoor::util
