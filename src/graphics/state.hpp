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

// Between the passes of a frame the window's framebuffer is bound, the viewport covers the
// whole drawable and the scissor test is off; the interface and the overlays draw on that.
// A pass that changes any of them (a shadow pass into the shadow map, a region's redraw
// under scissor) sets what it needs and puts all three back before it returns. Copies
// between the scene canvas and the window need the scissor test off: a blit is clipped by it.
void viewport(Resolution size);
// The viewport over the whole stored drawable size.
void full_viewport();

}  // namespace quillmoor::graphics
