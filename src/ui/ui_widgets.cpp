/*
 * Gives the widget calls their two paths. With an event, a button is placed in window points,
 * hit-tested, and may take or lose `pressed_`; without one, it is placed in drawable pixels and
 * recorded for `finish`. Plain icons and texts ignore events and are only recorded.
 * `process_event` tracks the mouse button separately, and `finish` uses that state to decide
 * whether a press lives on.
 */
#include "ui/ui.hpp"

#include "ui/pointer_event.hpp"
#include "ui/text_layout.hpp"
#include "util/math.hpp"

namespace quillmoor::ui {

void UI::process_event(const SDL_Event& event) {
    PointerEvent e = pointer_event(event);
    if (e.kind == PointerEvent::Kind::LeftDown) mousedown_ = true;
    if (e.kind == PointerEvent::Kind::LeftUp) mousedown_ = false;
}

Action UI::button(const SDL_Event* event, float fx, float fy, float size, Icon icon, bool enabled,
                  std::array<float, 3> color) {
    if (event) {
        // `pressed_` goes in by reference: the rules in `widget_event` change it as well as
        // choosing the answer.
        return icon_button_event(pressed_, pointer_event(*event), place_icon(resolution_, fx, fy, size), icon,
                                 enabled);
    }
    Square s = place_icon(drawable_resolution_, fx, fy, size);
    buttons_.push_back({s.x, s.y, s.size, icon, enabled, color});
    return Action::None;
}

void UI::icon(const SDL_Event* event, float fx, float fy, float size, Icon icon, bool enabled,
              std::array<float, 3> color) {
    if (event) return;
    Square s = place_icon(drawable_resolution_, fx, fy, size);
    buttons_.push_back({s.x, s.y, s.size, icon, enabled, color});
}

Action UI::text_button(const SDL_Event* event, float x, float y, float size, std::array<float, 3> color,
                       std::string_view text) {
    return text_button(event, x, y, size, color, text, util::hash(text));
}

Action UI::text_button(const SDL_Event* event, float x, float y, float size, std::array<float, 3> color,
                       std::string_view text, std::uint64_t id) {
    if (event) {
        // The hit box is the line as it would be drawn on a window of this size in points.
        TextAnchor a = place_text(resolution_, x, y, size);
        FittedLine line = fit_line(font_, a.size, a.x, a.y, text, max_line_width(resolution_[0]));
        // The box takes the height of the fitted line, so a label shrunk to fit does not react
        // below its letters.
        a.size = line.size;
        return text_button_event(pressed_, pointer_event(*event), text_hit_box(a, line.width), id);
    }
    TextAnchor a = place_text(drawable_resolution_, x, y, size);
    // Centred, as `text_hit_box` assumes when it spreads the width to both sides of the anchor.
    record_text(a.size, a.x, a.y, false, text, {color[0], color[1], color[2], 1.0f}, false, id);
    return Action::None;
}

void UI::text(const SDL_Event* event, float x, float y, float size, bool shadow, bool left_justify, float alpha,
              std::string_view text) {
    if (event) return;
    TextAnchor a = place_text(drawable_resolution_, x, y, size);
    record_text(a.size, a.x, a.y, shadow, text, {1.0f, 1.0f, 1.0f, alpha}, left_justify, util::hash(text));
}

void UI::record_text(std::uint32_t size, std::int32_t x, std::int32_t y, bool shadow, std::string_view text,
                     std::array<float, 4> color, bool left_justify, std::uint64_t id) {
    // Takes over a slot from an earlier frame when there is one. Such a slot still holds its old
    // text, so every field has to be written below; a field added to `Text` needs its line here
    // too.
    if (text_count_ == texts_.size()) texts_.emplace_back();
    Text& t = texts_[text_count_++];
    t.size = size;
    t.x = x;
    t.y = y;
    t.shadow = shadow;
    t.text.assign(text);
    t.color = color;
    t.left_justify = left_justify;
    t.id = id;
}

float UI::wscale() const { return ui::wscale(resolution_); }

float UI::hscale() const { return ui::hscale(resolution_); }

}  // namespace quillmoor::ui
