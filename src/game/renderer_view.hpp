/*
 * Adapts the concrete board renderer to the `BoardView` interface that the play controller draws
 * through, passing each call on with its arguments unchanged.
 */
#pragma once
// The play controller's board drawn and hit-tested by the game's board renderer.
#include "board_renderer/board_renderer.hpp"
#include "game/board_view.hpp"

namespace quillmoor::game {

class RendererView final : public BoardView {
public:
    explicit RendererView(const board_renderer::BoardRenderer& renderer) : renderer_(renderer) {}

    void render(const Level& level, const snake_rendering::Animation& animation, std::size_t depth,
                bool force_redraw, Selection selected) override {
        renderer_.render(level, animation, depth, force_redraw, selected);
    }
    board_renderer::Fit whwh() override { return renderer_.whwh(); }
    Vec2 screen_to_world(std::int32_t x, std::int32_t y) override { return renderer_.screen_to_world(x, y); }

private:
    // Borrowed, not owned: the renderer must outlive this view.
    const board_renderer::BoardRenderer& renderer_;
};

}  // namespace quillmoor::game
