/*
 * Adapts the game's ui::UI to the abstract MenuWidgets, so that the menu pages need not name the
 * concrete interface. Calls go straight to the UI object given at construction, and its answers
 * come back unchanged; the adapter adds no state.
 */
#pragma once
// The settings menu's widgets drawn and hit-tested by the game's interface.
#include "settings/menu_widgets.hpp"
#include "ui/ui.hpp"

namespace quillmoor::settings {

class InterfaceMenuWidgets final : public MenuWidgets {
public:
    explicit InterfaceMenuWidgets(ui::UI& ui) : ui_(ui) {}

    ui::Action button(const SDL_Event* event, float fx, float fy, float size, ui::Icon icon, bool enabled,
                      Color color) override {
        return ui_.button(event, fx, fy, size, icon, enabled, color);
    }
    ui::Action text_button(const SDL_Event* event, float x, float y, float size, Color color,
                           std::string_view text, std::uint64_t id) override {
        return ui_.text_button(event, x, y, size, color, text, id);
    }
    // The UI takes two arguments more than the menu offers, fixed here at false and 1.0 for every
    // menu text.
    void text(const SDL_Event* event, float x, float y, float size, bool left_justify,
              std::string_view text) override {
        ui_.text(event, x, y, size, false, left_justify, 1.0f, text);
    }
    void darken(float w, float h) override { ui_.darken(w, h); }
    float wscale() override { return ui_.wscale(); }
    float hscale() override { return ui_.hscale(); }
    ui::Pressed pressed() override { return ui_.pressed(); }
    ui::Size window_size() override { return ui_.resolution(); }

private:
    // Held by reference and not owned, so the UI has to outlive this object.
    ui::UI& ui_;
};

}  // namespace quillmoor::settings
