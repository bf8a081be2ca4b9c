#pragma once
// The global GL state and the two process-wide values recorded at start-up: the window's
// framebuffer and the drawable size in pixels. Main thread only.
#include <array>
#include <cstdint>

namespace quillmoor::graphics {

using Resolution = std::array<std::uint32_t, 2>;

// sRGB output, depth test (LEQUAL, writes on), back faces of counter-clockwise fronts
// culled, alpha blending. Set once after the entry points are loaded.
void set_defaults();

// Remembers the framebuffer bound right now as the window's.
void set_system_fbo();
// The window's framebuffer: renderers bind it, not 0, after their shadow passes.
std::uint32_t system_fbo();

void set_drawable_resolution(Resolution size);
// (0, 0) until start-up records the drawable size.
Resolution drawable_resolution();

void viewport(Resolution size);
// The viewport over the whole stored drawable size.
void full_viewport();

}  // namespace quillmoor::graphics
