#pragma once
// The flavour of the current GL context. The game only ever asks for desktop contexts;
// the ES flavours exist so that shader headers can be chosen for them.
#include <cstdint>

namespace quillmoor::graphics {

enum class GLVersion : std::uint8_t { GL = 0, ES2 = 1, ES3 = 2 };

// SDL's context profile masks.
inline constexpr int PROFILE_CORE = 1;
inline constexpr int PROFILE_COMPATIBILITY = 2;
inline constexpr int PROFILE_ES = 4;

// Records the flavour of the freshly created context from SDL's profile mask and the
// context's (major, minor) version. Mask 0 (no profile asked for) is a desktop context.
void store_gl_version(int profile_mask, std::uint8_t major, std::uint8_t minor);

GLVersion gl_version();

}  // namespace quillmoor::graphics
