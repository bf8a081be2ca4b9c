#pragma once
// The depth-only target of the shadow passes: a 2048 x 2048 depth texture attached to a
// framebuffer without colour.
#include <cstdint>

namespace quillmoor::graphics {

inline constexpr std::uint32_t SHADOW_MAP_SIZE = 2048;

struct ShadowStorage {
    std::uint32_t framebuffer;
    std::uint32_t depth_texture;
};

// Creates the target and binds the window's framebuffer again. Under ES2 nothing is
// created and both names are 0 (no shadow passes then).
ShadowStorage shadow_storage();

}  // namespace quillmoor::graphics
