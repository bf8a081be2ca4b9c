#pragma once
// Taking over a GL context that SDL has just created and made current.
namespace quillmoor::graphics {

// Records the context's flavour, loads the entry points, sets the default GL state and
// remembers the window's framebuffer, in that order.
void adopt_current_context();

}  // namespace quillmoor::graphics
