/*
 * Removes unusable base-directory variables from the process environment, looking at HOME only
 * once XDG_DATA_HOME is gone.
 */
#include "util/data_home.hpp"

#include <cstdlib>

namespace quillmoor::util {

namespace {

bool set_but_not_absolute(const char* name) {
    const char* value = std::getenv(name);
    // An empty value begins with its terminator, so it counts as not absolute.
    return value != nullptr && value[0] != '/';
}

}  // namespace

void ignore_invalid_data_home() {
    if (set_but_not_absolute("XDG_DATA_HOME")) ::unsetenv("XDG_DATA_HOME");
    if (std::getenv("XDG_DATA_HOME") == nullptr && set_but_not_absolute("HOME")) ::unsetenv("HOME");
}

}  // namespace quillmoor::util
