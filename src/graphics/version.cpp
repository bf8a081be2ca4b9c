/*
 * Keeps the context's flavour in one process-wide value, which shader headers and shadow storage
 * consult.
 */
#include "graphics/version.hpp"

#include "util/panic.hpp"

namespace quillmoor::graphics {

namespace {
GLVersion VERSION = GLVersion::GL;
}

void store_gl_version(int profile_mask, std::uint8_t major, std::uint8_t /*minor*/) {
    if (profile_mask == 0 || profile_mask == PROFILE_CORE || profile_mask == PROFILE_COMPATIBILITY) {
        VERSION = GLVersion::GL;
    } else if (profile_mask == PROFILE_ES && major == 2) {
        VERSION = GLVersion::ES2;
    } else if (profile_mask == PROFILE_ES && major == 3) {
        VERSION = GLVersion::ES3;
    } else {
        // Reached by an ES context of another major version, such as 1, or by an unknown mask.
        util::panic("not yet implemented");
    }
}

GLVersion gl_version() { return VERSION; }

}  // namespace quillmoor::graphics
