/*
 * Looks only at the first character; an empty value starts with its terminator and is unset too.
 */
#include "util/data_home.hpp"

#include <cstdlib>

namespace quillmoor::util {

void ignore_invalid_data_home() {
    const char* value = std::getenv("XDG_DATA_HOME");
    if (value != nullptr && value[0] != '/') ::unsetenv("XDG_DATA_HOME");
}

}  // namespace quillmoor::util
