/*
 * Adapts the shared interface object to the widget calls of the play controller, passing each call
 * straight on and keeping no state of its own.
 */
#pragma once
// The play controller's buttons drawn and hit-tested by the game's interface.
#include "game/widgets.hpp"
#include "ui/ui.hpp"

namespace quillmoor::game {

class InterfaceWidgets final : public Widgets {
public:
    explicit InterfaceWidgets(ui::UI& ui) : ui_(ui) {}

    ui::Action button(const SDL_Event* event, float fx, float fy, float size, ui::Icon icon, bool enabled,
                      Color color) override {
        return ui_.button(event, fx, fy, size, icon, enabled, color);
    }
    void icon(const SDL_Event* event, float fx, float fy, float size, ui::Icon icon, bool enabled,
              Color color) override {
        ui_.icon(event, fx, fy, size, icon, enabled, color);
    }
    float wscale() override { return ui_.wscale(); }
    float hscale() override { return ui_.hscale(); }
    ui::Pressed pressed() override { return ui_.pressed(); }
    // Mouse input on a board derives its pointer tolerance from this size.
    std::array<std::uint32_t, 2> window_size() override { return ui_.resolution(); }

private:
    // Borrowed, not owned: the interface object must outlive this adapter.
    ui::UI& ui_;
};

}  // namespace quillmoor::game
