#pragma once
// The off-screen targets the board renderer and the overworld map take turns with: the
// shadow map and the scene canvas. Only one of the two draws its scene in a frame, so
// one of each serves both; each user claims them before it draws and, when the other
// drew in between, knows that its kept shadow map and picture are gone.
#include "board_renderer/scene_canvas.hpp"
#include "graphics/shadow.hpp"

namespace quillmoor::board_renderer {

class SceneStore {
public:
    // Needs a current GL context with the window's framebuffer recorded.
    SceneStore();
    SceneStore(const SceneStore&) = delete;
    SceneStore& operator=(const SceneStore&) = delete;

    // Makes `user` the one whose scene the targets hold. False when some other user held
    // them since `user` last claimed them (or `user` never did): what it kept is gone.
    bool claim(const void* user);

    const graphics::ShadowStorage shadow;
    SceneCanvas canvas;

private:
    const void* holder_ = nullptr;
};

}  // namespace quillmoor::board_renderer
