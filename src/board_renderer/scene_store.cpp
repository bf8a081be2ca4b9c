/*
 * Builds the shadow storage once and remembers which user last claimed the shared targets.
 */
#include "board_renderer/scene_store.hpp"

namespace quillmoor::board_renderer {

SceneStore::SceneStore() : shadow(graphics::shadow_storage()) {}

bool SceneStore::claim(const void* user) {
    bool kept = holder_ == user;
    holder_ = user;
    return kept;
}

}  // namespace quillmoor::board_renderer
