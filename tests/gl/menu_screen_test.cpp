// Every settings menu page drawn through the game's interface in a real window: each
// frame shows its heading and its focus marker where the page puts them, over a darkened
// backdrop. One picture per page: build/screenshots/menu_*.png.
#include <string>
#include <vector>

#include "gl/gl_harness.hpp"
#include "settings/interface_menu_widgets.hpp"
#include "settings/menu.hpp"
#include "ui/ui.hpp"
#include "ui/widgets.hpp"

namespace quillmoor::settings {
namespace {

namespace gl = graphics::gl;

constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;
constexpr float BACKDROP[] = {0.45f, 0.6f, 0.35f};

// A window rectangle, in pixels: left, top, right, bottom (exclusive).
struct Rect {
    int x0, y0, x1, y1;
};

Rect icon_rect(float fx, float fy, float size) {
    ui::Square s = ui::place_icon({WIDTH, HEIGHT}, fx, fy, size);
    return {static_cast<int>(s.x), static_cast<int>(s.y), static_cast<int>(s.x + s.size),
            static_cast<int>(s.y + s.size)};
}

// A centred text's line box, `half_width` window fractions either side of x.
Rect text_rect(float x, float y, float size, float half_width) {
    return {static_cast<int>((x - half_width) * WIDTH), static_cast<int>(y * HEIGHT),
            static_cast<int>((x + half_width) * WIDTH), static_cast<int>((y + size) * HEIGHT)};
}

int brightest(const qm_test::Image& img, Rect r) {
    int best = 0;
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            auto p = img.at(x, y);
            best = std::max(best, std::min({int(p[0]), int(p[1]), int(p[2])}));
        }
    }
    return best;
}

// Pixels of near-white ink: text and lit icons.
int inked(const qm_test::Image& img, Rect r) {
    int n = 0;
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            auto p = img.at(x, y);
            n += std::min({p[0], p[1], p[2]}) > 200;
        }
    }
    return n;
}

struct PageCase {
    std::string name;
    State state;
    Rect heading;                 // must hold plenty of white ink
    std::optional<Rect> lit;      // the focus marker: drawn at full white
    std::vector<Rect> dimmed;     // its unfocused neighbours: drawn grey
    std::vector<Rect> absent;     // nothing drawn but the darkened backdrop
};

std::vector<PageCase> pages() {
    const float item_y[] = {0.09f, 0.25f, 0.37f, 0.56f, 0.74f};
    auto item = [&](int i) { return icon_rect(0.5f, item_y[i], 0.15f); };
    const Rect nope = text_rect(0.3f, 0.6f, 0.1f, 0.06f);
    const Rect yep = text_rect(0.7f, 0.6f, 0.1f, 0.05f);
    const Rect prev = icon_rect(0.05f, 0.85f, 0.1f);
    const Rect next = icon_rect(0.875f, 0.85f, 0.1f);
    return {
        {"main", page::Normal{}, text_rect(0.5f, 0.895f, 0.03f, 0.05f), item(0), {}, {}},
        {"main_focused", page::Normal{3}, item(3), item(3), {item(0), item(1), item(2), item(4)}, {}},
        {"reset", page::Deleting{true}, text_rect(0.5f, 0.3f, 0.15f, 0.4f), yep, {nope}, {}},
        {"exit", page::Exiting{false}, text_rect(0.5f, 0.25f, 0.25f, 0.2f), nope, {yep}, {}},
        // The key map has no focus; the key awaited shows "..." instead of its name.
        {"keymap", page::Keymap{KeyAction::Down2}, {240, 24, 320, 72}, std::nullopt, {}, {}},
        {"credits_1", page::CreditsOstrel{}, text_rect(0.5f, 0.2f, 0.1f, 0.3f), next, {}, {prev}},
        {"credits_2", page::CreditsLevels{}, text_rect(0.5f, 0.1f, 0.1f, 0.4f), next, {}, {}},
        {"credits_3", page::CreditsTesters{}, text_rect(0.5f, 0.1f, 0.1f, 0.4f), next, {}, {}},
        {"credits_4", page::CreditsIcons{}, text_rect(0.5f, 0.1f, 0.1f, 0.4f), prev, {}, {}},
        {"credits_5", page::CreditsFont{}, text_rect(0.5f, 0.2f, 0.1f, 0.4f), prev, {}, {}},
        {"credits_6", page::CreditsMusic{}, text_rect(0.5f, 0.2f, 0.1f, 0.4f), prev, {}, {}},
        {"credits_7", page::CreditsSounds{}, text_rect(0.5f, 0.1f, 0.1f, 0.45f), prev, {}, {next}},
    };
}

class MenuScreen : public qm_test::GlTest {
protected:
    MenuScreen() : GlTest(WIDTH, HEIGHT) {}

    void SetUp() override {
        GlTest::SetUp();
        if (HasFatalFailure()) return;
        size = {static_cast<std::uint32_t>(window.width), static_cast<std::uint32_t>(window.height)};
        ui = std::make_unique<ui::UI>(size, size);
        widgets = std::make_unique<InterfaceMenuWidgets>(*ui);
    }
    void TearDown() override {
        widgets.reset();
        ui.reset();
        GlTest::TearDown();
    }

    qm_test::Image frame(const State& state) {
        gl::ClearColor(BACKDROP[0], BACKDROP[1], BACKDROP[2], 1.0f);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        render_menu(*widgets, latch, state);
        ui->finish();
        return qm_test::read_pixels(window.width, window.height);
    }

    ui::Size size{};
    std::unique_ptr<ui::UI> ui;
    std::unique_ptr<InterfaceMenuWidgets> widgets;
    std::optional<AnalogDirection> latch;
};

TEST_P(MenuScreen, EveryPageShowsItsHeadingAndFocus) {
    ASSERT_EQ(window.width, WIDTH);
    ASSERT_EQ(window.height, HEIGHT);
    qm_test::Image bare = [&] {
        gl::ClearColor(BACKDROP[0], BACKDROP[1], BACKDROP[2], 1.0f);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return qm_test::read_pixels(window.width, window.height);
    }();
    const int backdrop_green = bare.at(400, 300)[1];
    for (const PageCase& c : pages()) {
        SCOPED_TRACE(c.name);
        qm_test::Image img = frame(c.state);
        EXPECT_TRUE(qm_test::write_png(qm_test::screenshot_path("menu_" + c.name, GetParam()), img));
        EXPECT_GT(inked(img, c.heading), 40);
        if (c.lit) {
            EXPECT_GT(brightest(img, *c.lit), 220);
        }
        for (const Rect& r : c.dimmed) EXPECT_LT(brightest(img, r), 180);
        for (const Rect& r : c.absent) EXPECT_LT(brightest(img, r), backdrop_green);
        // Darkened in the middle of the page's band, beside the column of icons on the main page.
        auto p = img.at(c.name.starts_with("main") ? 300 : 400, 595 - 50);
        EXPECT_LT(p[1], backdrop_green - 40);
        EXPECT_EQ(gl::GetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

// The key awaited is the only thing that changes on the key map page.
TEST_P(MenuScreen, AwaitedKeyShowsDots) {
    qm_test::Image plain = frame(page::Keymap{});
    qm_test::Image waiting = frame(page::Keymap{KeyAction::Down2});
    // Row 1 spans 0.12 to 0.20 of the height; the second key sits right of 0.7 of the width.
    int inside = 0, outside = 0;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            if (plain.at(x, y) == waiting.at(x, y)) continue;
            bool in = y >= 72 && y < 120 && x >= 540;
            (in ? inside : outside)++;
        }
    }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

QM_GL_INSTANTIATE(MenuScreen);

}  // namespace
}  // namespace quillmoor::settings
