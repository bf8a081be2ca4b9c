// Where widgets land, when a pointer is over them and how the press owner moves.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ui/widgets.hpp"

namespace quillmoor::ui {
namespace {

using Kind = PointerEvent::Kind;

TEST(IconPlacement, Anchors) {
    struct Case {
        Size window;
        float fx, fy, size;
        Square expected;
    };
    const std::vector<Case> cases = {
        {{800, 600}, 0.01f, 0.01f, 0.1f, {8, 6, 60}},
        {{800, 600}, 0.5f, 0.5f, 0.1f, {370, 270, 60}},          // exactly 0.5 centres
        {{800, 600}, 0.5000001f, 0.5f, 0.1f, {400, 270, 60}},    // just above: left edge at the middle
        {{800, 600}, -0.0f, -0.0f, 0.1f, {740, 540, 60}},        // negative zero: flush right and bottom
        {{800, 600}, -0.01f, 0.01f, 0.1f, {732, 6, 60}},         // 1 % from the right edge
        {{1000, 500}, 0.0f, 0.0f, 0.2f, {0, 0, 100}},            // size follows the shorter side
        {{800, 600}, 0.5f, 0.5f, 0.15f, {355, 255, 90}},
        {{800, 600}, -0.9f, 0.0f, 1.0f, {0, 0, 600}},            // would start left of the window: clamped
        {{0, 0}, 0.5f, -0.0f, 0.1f, {0, 0, 0}},                  // minimised window
        {{800, 600}, NAN, 0.01f, NAN, {0, 6, 0}},                // NaN places nothing odd
        {{800, 600}, 1e30f, 0.0f, 1e30f, {2147483647u, 0, 4294967295u}},  // saturates
    };
    for (const Case& c : cases) {
        Square s = place_icon(c.window, c.fx, c.fy, c.size);
        SCOPED_TRACE(testing::Message() << c.window[0] << "x" << c.window[1] << " fx " << c.fx << " fy " << c.fy);
        EXPECT_EQ(s.x, c.expected.x);
        EXPECT_EQ(s.y, c.expected.y);
        EXPECT_EQ(s.size, c.expected.size);
    }
}

TEST(TextPlacement, Anchors) {
    struct Case {
        Size window;
        float x, y, size;
        TextAnchor expected;
    };
    const std::vector<Case> cases = {
        {{800, 600}, 0.5f, -0.1f, 0.1f, {400, 540, 60}},  // from the bottom; size follows the height
        {{800, 600}, -0.0f, 0.0f, 0.05f, {0, 0, 30}},     // negative zero stays at the left edge
        {{800, 600}, -0.0001f, 0.5f, 0.05f, {0, 300, 30}},  // truncates to 0: still the left edge
        {{800, 600}, -0.25f, 0.25f, 0.05f, {600, 150, 30}},
        {{1000, 500}, 0.1f, 0.1f, 0.1f, {100, 50, 50}},
        {{0, 0}, 0.5f, -0.1f, 0.1f, {0, 0, 0}},
        {{800, 600}, NAN, NAN, NAN, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        TextAnchor a = place_text(c.window, c.x, c.y, c.size);
        SCOPED_TRACE(testing::Message() << "x " << c.x << " y " << c.y << " size " << c.size);
        EXPECT_EQ(a.x, c.expected.x);
        EXPECT_EQ(a.y, c.expected.y);
        EXPECT_EQ(a.size, c.expected.size);
    }
}

TEST(HitTest, EdgesAreOutside) {
    Square s = place_icon({800, 600}, 0.01f, 0.01f, 0.1f);
    HitBox box = hit_box(s);
    EXPECT_FALSE(box.contains(8, 30));
    EXPECT_TRUE(box.contains(9, 30));
    EXPECT_TRUE(box.contains(67, 65));
    EXPECT_FALSE(box.contains(68, 30));
    EXPECT_FALSE(box.contains(30, 6));
    EXPECT_FALSE(box.contains(30, 66));
    EXPECT_FALSE(box.contains(-1, 30));

    // A text button's box is centred on its anchor and a line high.
    HitBox text = text_hit_box({400, 100, 30}, 81);
    EXPECT_EQ(text.left, 360);
    EXPECT_FALSE(text.contains(360, 110));
    EXPECT_TRUE(text.contains(361, 110));
    EXPECT_TRUE(text.contains(440, 110));
    EXPECT_FALSE(text.contains(441, 110));
    EXPECT_FALSE(text.contains(400, 130));
    // Partly left of the window: the visible part still reacts, negative points never do.
    HitBox clipped = text_hit_box({10, 0, 30}, 60);
    EXPECT_TRUE(clipped.contains(5, 10));
    EXPECT_FALSE(clipped.contains(-5, 10));
    // No ink, no box.
    EXPECT_FALSE(text_hit_box({400, 100, 30}, 0).contains(400, 110));
}

// One step of the press owner: the state before, an event, the answer and the state after.
struct Step {
    Pressed before;
    PointerEvent event;
    bool enabled;
    Action answer;
    Pressed after;
};

TEST(IconButtonEvents, Transitions) {
    const Square square{100, 100, 50};  // inside: 101..149
    const PointerEvent down_in{Kind::LeftDown, 120, 120}, down_out{Kind::LeftDown, 10, 10};
    const PointerEvent up_in{Kind::LeftUp, 120, 120}, up_out{Kind::LeftUp, 10, 10};
    const PointerEvent move_in{Kind::Motion, 120, 120}, move_out{Kind::Motion, 10, 10};
    const PointerEvent other_in{Kind::Other, 120, 120};
    const Pressed held = Pressed::button(Icon::Undo), off = Pressed::off_button(Icon::Undo);
    const Pressed other_held = Pressed::button(Icon::Restart);
    const std::vector<Step> steps = {
        {Pressed::none(), down_in, true, Action::Pressed, held},
        {Pressed::none(), down_in, false, Action::None, held},  // disabled, yet it takes the press
        {Pressed::none(), down_out, true, Action::None, Pressed::none()},
        {Pressed::other(), down_in, true, Action::None, Pressed::other()},
        {other_held, down_in, true, Action::None, other_held},  // an overlapping button was first
        {held, up_in, true, Action::Released, held},            // the reset waits for the frame's end
        {held, up_in, false, Action::Released, held},           // released also while disabled
        {held, up_out, true, Action::None, held},
        {off, up_in, true, Action::None, off},
        {Pressed::other(), up_in, true, Action::None, Pressed::other()},  // press began elsewhere
        {held, move_out, true, Action::None, off},
        {off, move_in, true, Action::None, held},
        {held, move_in, true, Action::None, held},
        {off, move_out, true, Action::None, off},
        {other_held, move_out, true, Action::None, other_held},
        {Pressed::off_button(Icon::Restart), move_in, true, Action::None, Pressed::off_button(Icon::Restart)},
        {Pressed::none(), other_in, true, Action::None, Pressed::none()},
        {held, other_in, true, Action::None, held},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(testing::Message() << "step " << i);
        Pressed p = s.before;
        EXPECT_EQ(icon_button_event(p, s.event, square, Icon::Undo, s.enabled), s.answer);
        EXPECT_EQ(p, s.after);
    }
}

TEST(TextButtonEvents, Transitions) {
    const HitBox box = text_hit_box({200, 100, 40}, 100);  // inside: 151..249 × 101..139
    const std::uint64_t id = 77;
    const Pressed held = Pressed::text(id), off = Pressed::off_text(id);
    const std::vector<Step> steps = {
        {Pressed::none(), {Kind::LeftDown, 200, 120}, true, Action::Pressed, held},
        {Pressed::none(), {Kind::LeftDown, 200, 141}, true, Action::None, Pressed::none()},
        {Pressed::button(Icon::Exit), {Kind::LeftDown, 200, 120}, true, Action::None, Pressed::button(Icon::Exit)},
        {held, {Kind::LeftUp, 200, 120}, true, Action::Released, held},
        {Pressed::text(78), {Kind::LeftUp, 200, 120}, true, Action::None, Pressed::text(78)},
        {held, {Kind::Motion, 300, 120}, true, Action::None, off},
        {off, {Kind::Motion, 160, 120}, true, Action::None, held},
        {off, {Kind::LeftUp, 200, 120}, true, Action::None, off},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(testing::Message() << "step " << i);
        Pressed p = s.before;
        EXPECT_EQ(text_button_event(p, s.event, box, id), s.answer);
        EXPECT_EQ(p, s.after);
    }
}

TEST(PressOwner, EndOfFrame) {
    EXPECT_EQ(end_of_frame(Pressed::none(), true), Pressed::other());
    EXPECT_EQ(end_of_frame(Pressed::button(Icon::Next), true), Pressed::button(Icon::Next));
    EXPECT_EQ(end_of_frame(Pressed::off_text(5), true), Pressed::off_text(5));
    for (Pressed p : {Pressed::none(), Pressed::other(), Pressed::button(Icon::Next), Pressed::off_button(Icon::Next),
                      Pressed::text(5), Pressed::off_text(5)}) {
        EXPECT_EQ(end_of_frame(p, false), Pressed::none());
    }
    // Tag and payload both count.
    EXPECT_NE(Pressed::button(Icon::Undo), Pressed::off_button(Icon::Undo));
    EXPECT_NE(Pressed::text(0), Pressed::button(Icon::Undo));
    EXPECT_NE(Pressed::text(1), Pressed::text(2));
}

TEST(PressOwner, DragOffAndReleaseOutside) {
    // Press, drag off, release outside: nothing; the next press works again.
    const Square square{0, 0, 100};
    Pressed p = Pressed::none();
    EXPECT_EQ(icon_button_event(p, {Kind::LeftDown, 50, 50}, square, Icon::Quit, true), Action::Pressed);
    p = end_of_frame(p, true);
    EXPECT_EQ(icon_button_event(p, {Kind::Motion, 150, 50}, square, Icon::Quit, true), Action::None);
    EXPECT_EQ(icon_button_event(p, {Kind::LeftUp, 150, 50}, square, Icon::Quit, true), Action::None);
    p = end_of_frame(p, false);
    EXPECT_EQ(p, Pressed::none());
    EXPECT_EQ(icon_button_event(p, {Kind::LeftDown, 50, 50}, square, Icon::Quit, true), Action::Pressed);
}

TEST(Scales, ShorterSideOverEachSide) {
    EXPECT_FLOAT_EQ(wscale({1000, 500}), 0.5f);
    EXPECT_FLOAT_EQ(hscale({1000, 500}), 1.0f);
    EXPECT_FLOAT_EQ(wscale({500, 1000}), 1.0f);
    EXPECT_FLOAT_EQ(hscale({500, 1000}), 0.5f);
    EXPECT_FLOAT_EQ(wscale({700, 700}), 1.0f);
    EXPECT_FLOAT_EQ(hscale({700, 700}), 1.0f);
    EXPECT_FLOAT_EQ(wscale({0, 0}), 1.0f);
    EXPECT_FLOAT_EQ(hscale({0, 0}), 1.0f);
    EXPECT_FLOAT_EQ(wscale({0, 300}), 1.0f);
    EXPECT_FLOAT_EQ(hscale({300, 0}), 1.0f);
}

}  // namespace
}  // namespace quillmoor::ui
