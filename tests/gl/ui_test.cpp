// The interface against a real context: construction, GL state, icons and texts in their
// places, the glyph texture growing, widgets answering SDL events, and a screenshot of a
// frame with buttons and texts (build/screenshots/ui_frame_*.png).
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "gl/gl_harness.hpp"
#include "ui/ui.hpp"
#include "util/log.hpp"
#include "util/math.hpp"

namespace quillmoor::ui {
namespace {

namespace gl = graphics::gl;

constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;

class UiTest : public qm_test::GlTest {
protected:
    UiTest() : GlTest(WIDTH, HEIGHT) {}

    void SetUp() override {
        GlTest::SetUp();
        if (HasFatalFailure()) return;
        drawable = {static_cast<std::uint32_t>(window.width), static_cast<std::uint32_t>(window.height)};
        ui = std::make_unique<UI>(resolution, drawable);
    }
    void TearDown() override {
        ui.reset();
        GlTest::TearDown();
    }

    // Clears to a grey, lets `record` place widgets, finishes the frame and reads it back.
    template <typename F>
    qm_test::Image frame(F record) {
        gl::ClearColor(0.3f, 0.3f, 0.3f, 1.0f);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        record(*ui);
        ui->finish();
        return qm_test::read_pixels(window.width, window.height);
    }

    Size resolution{WIDTH, HEIGHT};
    Size drawable{};
    std::unique_ptr<UI> ui;
};

// Counts pixels that differ between two frames, inside and outside a rectangle.
struct Diff {
    int inside = 0;
    int outside = 0;
};

Diff diff(const qm_test::Image& a, const qm_test::Image& b, int x0, int y0, int x1, int y1) {
    Diff d;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (a.at(x, y) == b.at(x, y)) continue;
            bool in = x >= x0 && x < x1 && y >= y0 && y < y1;
            (in ? d.inside : d.outside)++;
        }
    }
    return d;
}

SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

void expect_default_state() {
    GLboolean depth_writes = GL_FALSE;
    gl::GetBooleanv(GL_DEPTH_WRITEMASK, &depth_writes);
    EXPECT_TRUE(gl::IsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(depth_writes, GL_TRUE);
    GLint src = 0, dst = 0, program = -1, texture = -1;
    gl::GetIntegerv(GL_BLEND_SRC_RGB, &src);
    gl::GetIntegerv(GL_BLEND_DST_RGB, &dst);
    gl::GetIntegerv(GL_CURRENT_PROGRAM, &program);
    gl::GetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    EXPECT_EQ(src, GL_SRC_ALPHA);
    EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(program, 0);
    EXPECT_EQ(texture, 0);
    EXPECT_EQ(gl::GetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_P(UiTest, ConstructsWithItsAtlas) {
    EXPECT_EQ(gl::GetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_NE(ui->icon_texture(), 0u);
    const auto& uvs = ui->icon_uvs();
    EXPECT_FLOAT_EQ(uvs[0][2], 256.0f / 2048.0f);
    EXPECT_FLOAT_EQ(uvs[static_cast<int>(Icon::XboxBack)][2], (768.0f + 100.0f) / 2048.0f);
    EXPECT_EQ(ui->font_cache_size(), 512u);
}

// Every texel around the icons is transparent black, on the full image and on the small
// mipmap levels the icons are drawn from, so no border blends in a colour of its own.
TEST_P(UiTest, AtlasIsClearAroundTheIcons) {
    GLuint fbo = 0;
    gl::GenFramebuffers(1, &fbo);
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo);
    struct Texel {
        GLint level, x, y;
    };
    // Beside a 100-pixel prompt icon in its cell, the empty half of the third row and the
    // bottom corner, at full size and on two smaller levels.
    for (Texel t : {Texel{0, 1950, 400}, Texel{0, 1100, 600}, Texel{0, 2047, 2047}, Texel{3, 200, 80},
                    Texel{5, 63, 63}}) {
        SCOPED_TRACE(::testing::Message() << "level " << t.level << " at " << t.x << ", " << t.y);
        gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, ui->icon_texture(), t.level);
        ASSERT_EQ(gl::CheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        std::array<std::uint8_t, 4> texel{1, 1, 1, 1};
        gl::ReadPixels(t.x, t.y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, texel.data());
        EXPECT_EQ(texel, (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, graphics::system_fbo());
    gl::DeleteFramebuffers(1, &fbo);
    EXPECT_EQ(gl::GetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_P(UiTest, IconChangesOnlyItsSquareAndStateIsRestored) {
    qm_test::Image empty = frame([](UI&) {});
    expect_default_state();
    qm_test::Image with_icon = frame([](UI& u) { u.button(nullptr, 0.25f, 0.25f, 0.2f, Icon::Settings, true, {1, 1, 1}); });
    expect_default_state();
    // 800 × 600: the square starts at (200, 150) and is 120 pixels wide.
    Diff d = diff(empty, with_icon, 200, 150, 320, 270);
    EXPECT_GT(d.inside, 500);
    EXPECT_EQ(d.outside, 0);

    // Pressed draws darker, disabled darker still.
    auto brightness = [](const qm_test::Image& img) {
        long sum = 0;
        for (int y = 150; y < 270; ++y)
            for (int x = 200; x < 320; ++x) sum += img.at(x, y)[0];
        return sum;
    };
    SDL_Event down = mouse(SDL_MOUSEBUTTONDOWN, 260, 210);
    ui->process_event(down);
    EXPECT_EQ(ui->button(&down, 0.25f, 0.25f, 0.2f, Icon::Settings, true, {1, 1, 1}), Action::Pressed);
    qm_test::Image pressed = frame([](UI& u) { u.button(nullptr, 0.25f, 0.25f, 0.2f, Icon::Settings, true, {1, 1, 1}); });
    qm_test::Image disabled = frame([](UI& u) { u.button(nullptr, 0.25f, 0.25f, 0.2f, Icon::Settings, false, {1, 1, 1}); });
    EXPECT_LT(brightness(pressed), brightness(with_icon));
    EXPECT_LT(brightness(disabled), brightness(pressed));
}

TEST_P(UiTest, TextDrawsWithinItsLineAndShadow) {
    qm_test::Image empty = frame([](UI&) {});
    // Left-justified at (100, 300), 60 pixels high, with a shadow 2 pixels down and right.
    qm_test::Image with_text =
        frame([](UI& u) { u.text(nullptr, 0.125f, 0.5f, 0.1f, true, true, 1.0f, "Quillmoor"); });
    expect_default_state();
    Diff d = diff(empty, with_text, 95, 295, 400, 365);
    EXPECT_GT(d.inside, 500);
    EXPECT_EQ(d.outside, 0);

    // A centred text, and blanks alone, which draw nothing and are no error.
    qm_test::Image centred = frame([](UI& u) { u.text(nullptr, 0.5f, 0.1f, 0.05f, false, false, 1.0f, "Credits"); });
    Diff c = diff(empty, centred, 330, 55, 470, 95);
    EXPECT_GT(c.inside, 100);
    EXPECT_EQ(c.outside, 0);
    qm_test::Image blank = frame([](UI& u) { u.text(nullptr, 0.5f, 0.5f, 0.1f, true, false, 1.0f, "   "); });
    EXPECT_EQ(diff(empty, blank, 0, 0, 0, 0).outside, 0);
    expect_default_state();
}

// The interface keeps the texts, the records and the quads of the frame before and uploads
// only what changed; each frame must still show what a fresh interface shows for it.
TEST_P(UiTest, AFrameShowsItsOwnRecordsWhateverTheFrameBeforeShowed) {
    using Record = std::function<void(UI&)>;
    auto texts = [](std::vector<std::string> lines, bool enabled) -> Record {
        return [lines, enabled](UI& u) {
            for (std::size_t i = 0; i < lines.size(); ++i) {
                u.text(nullptr, 0.5f, 0.1f + 0.15f * static_cast<float>(i), 0.1f, true, false, 1.0f, lines[i]);
            }
            u.button(nullptr, 0.01f, 0.01f, 0.1f, Icon::Settings, enabled, {1, 1, 1});
        };
    };
    // Same again; as many glyphs, other ones; fewer texts; more and longer ones (past the
    // short-string storage); the first again. A glyph seen before only ever comes back at
    // the place it had: the glyph cache takes a near enough glyph for a new one, which
    // would tell a fresh interface apart by itself.
    const std::vector<Record> frames = {
        texts({"Nope", "Room"}, true),   texts({"Nope", "Room"}, true),
        texts({"Yak!", "Dull"}, false),  texts({"Yak!"}, false),
        texts({"XXXXXXXXXXXXXXXXXX", "ZZZZZZZZZZZZZZZZZZ", "Q"}, true), texts({"Nope", "Room"}, true)};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        qm_test::Image kept = frame(frames[i]);
        UI fresh(resolution, drawable);
        gl::ClearColor(0.3f, 0.3f, 0.3f, 1.0f);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        frames[i](fresh);
        fresh.finish();
        EXPECT_EQ(qm_test::differing_pixels(kept, qm_test::read_pixels(window.width, window.height)), 0u)
            << "frame " << i;
    }
}

TEST_P(UiTest, GlyphTextureGrowsAndTheFrameStillDrawsEverything) {
    // Many distinct large glyphs in one frame, more than a 512 square holds: three sets of
    // six rows at three sizes, overlapping on screen.
    const std::vector<std::string> rows = {"ABCDEFGHIJKLM", "NOPQRSTUVWXYZ", "abcdefghijklm",
                                           "nopqrstuvwxyz", "0123456789&?!", "@#%()[]{}<>$"};
    struct Placed {
        std::size_t row;
        float x, y, size;
    };
    std::vector<Placed> texts;
    for (int set = 0; set < 3; ++set) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            texts.push_back({i, 0.02f + 0.04f * static_cast<float>(set),
                             0.16f * static_cast<float>(i) + 0.05f * static_cast<float>(set),
                             0.16f - 0.01f * static_cast<float>(set)});
        }
    }
    auto record_all_but = [&](std::size_t skipped) {
        return [&, skipped](UI& u) {
            for (std::size_t k = 0; k < texts.size(); ++k) {
                if (k == skipped) continue;
                const Placed& t = texts[k];
                u.text(nullptr, t.x, t.y, t.size, false, true, 1.0f, rows[t.row]);
            }
        };
    };
    auto record = record_all_but(texts.size());
    qm_test::Image drawn = frame(record);
    EXPECT_EQ(ui->font_cache_size(), 1024u);
    std::ifstream log(util::prefpath("log"));
    std::string contents((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(contents.find("Growing font cache -> 1024\n"), std::string::npos);
    // Every text of the growing frame was drawn: leaving any one out changes the picture.
    for (std::size_t k = 0; k < texts.size(); ++k) {
        qm_test::Image without = frame(record_all_but(k));
        EXPECT_GT(diff(drawn, without, 0, 0, 0, 0).outside, 200) << rows[texts[k].row] << " at size " << texts[k].size;
    }
    // Drawn again, the cached glyphs give the same picture.
    qm_test::Image again = frame(record);
    EXPECT_EQ(diff(drawn, again, 0, 0, 0, 0).outside, 0);
    EXPECT_EQ(ui->font_cache_size(), 1024u);
    expect_default_state();
}

TEST_P(UiTest, WidgetsAnswerSdlEvents) {
    // Icon button at (8, 6), 60 pixels.
    auto undo = [&](const SDL_Event* e) { return ui->button(e, 0.01f, 0.01f, 0.1f, Icon::Undo, true, {1, 1, 1}); };
    SDL_Event outside = mouse(SDL_MOUSEBUTTONDOWN, 8, 30), inside = mouse(SDL_MOUSEBUTTONDOWN, 9, 30);
    SDL_Event right = mouse(SDL_MOUSEBUTTONDOWN, 9, 30, SDL_BUTTON_RIGHT);
    EXPECT_EQ(undo(&outside), Action::None);
    EXPECT_EQ(undo(&right), Action::None);
    ui->process_event(inside);
    EXPECT_EQ(undo(&inside), Action::Pressed);
    EXPECT_EQ(ui->pressed(), Pressed::button(Icon::Undo));
    SDL_Event up = mouse(SDL_MOUSEBUTTONUP, 30, 30);
    ui->process_event(up);
    EXPECT_EQ(undo(&up), Action::Released);
    ui->finish();
    EXPECT_EQ(ui->pressed(), Pressed::none());

    // A press outside every widget becomes Other and a release over a button answers nothing.
    SDL_Event far = mouse(SDL_MOUSEBUTTONDOWN, 400, 400);
    ui->process_event(far);
    EXPECT_EQ(undo(&far), Action::None);
    ui->finish();
    EXPECT_EQ(ui->pressed(), Pressed::other());
    EXPECT_EQ(undo(&inside), Action::None);
    ui->process_event(up);
    EXPECT_EQ(undo(&up), Action::None);
    ui->finish();

    // A text button reacts over its inked label, centred on its anchor.
    auto quit = [&](const SDL_Event* e) { return ui->text_button(e, 0.5f, 0.5f, 0.1f, {1, 1, 1}, "Quit"); };
    SDL_Event on_label = mouse(SDL_MOUSEBUTTONDOWN, 400, 330), beside = mouse(SDL_MOUSEBUTTONDOWN, 600, 330);
    EXPECT_EQ(quit(&beside), Action::None);
    ui->process_event(on_label);
    EXPECT_EQ(quit(&on_label), Action::Pressed);
    EXPECT_EQ(ui->pressed(), Pressed::text(util::hash("Quit")));
    SDL_Event away = mouse(SDL_MOUSEMOTION, 600, 330);
    EXPECT_EQ(quit(&away), Action::None);
    EXPECT_EQ(ui->pressed(), Pressed::off_text(util::hash("Quit")));
    SDL_Event release = mouse(SDL_MOUSEBUTTONUP, 600, 330);
    EXPECT_EQ(quit(&release), Action::None);
    ui->process_event(release);
    ui->finish();

    // Two buttons showing one label are told apart by their identities: the first keeps
    // its press while the pointer moves, though it is off the second.
    auto twin = [&](const SDL_Event* e, float x, std::uint64_t id) {
        return ui->text_button(e, x, 0.5f, 0.1f, {1, 1, 1}, "Quit", id);
    };
    SDL_Event on_first = mouse(SDL_MOUSEBUTTONDOWN, 200, 330);
    ui->process_event(on_first);
    EXPECT_EQ(twin(&on_first, 0.25f, 1), Action::Pressed);
    EXPECT_EQ(twin(&on_first, 0.75f, 2), Action::None);
    SDL_Event wiggle = mouse(SDL_MOUSEMOTION, 201, 330);
    EXPECT_EQ(twin(&wiggle, 0.25f, 1), Action::None);
    EXPECT_EQ(twin(&wiggle, 0.75f, 2), Action::None);
    EXPECT_EQ(ui->pressed(), Pressed::text(1));
    SDL_Event let_go = mouse(SDL_MOUSEBUTTONUP, 201, 330);
    ui->process_event(let_go);
    EXPECT_EQ(twin(&let_go, 0.25f, 1), Action::Released);
    EXPECT_EQ(twin(&let_go, 0.75f, 2), Action::None);
    ui->finish();

    // With an event, plain icons and texts record nothing.
    ui->icon(&inside, 0.5f, 0.5f, 0.5f, Icon::Next, true, {1, 1, 1});
    ui->text(&inside, 0.5f, 0.5f, 0.5f, true, false, 1.0f, "nothing");
    qm_test::Image empty = frame([](UI&) {});
    qm_test::Image still = frame([](UI&) {});
    EXPECT_EQ(diff(empty, still, 0, 0, 0, 0).outside, 0);
}

TEST_P(UiTest, DarkeningCoversTheMiddleAndRestoresState) {
    gl::ClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ui->darken(0.5f, 0.5f);
    expect_default_state();
    qm_test::Image img = qm_test::read_pixels(window.width, window.height);
    EXPECT_LT(img.at(400, 300)[0], 160);
    EXPECT_EQ(img.at(10, 10)[0], 255);
    EXPECT_EQ(img.at(190, 300)[0], 255);
    EXPECT_LT(img.at(210, 300)[0], 160);
}

TEST_P(UiTest, ZeroSizedWindowDrawsNothingAndStillEndsTheFrame) {
    Size zero{0, 0};
    drawable = zero;
    resolution = zero;
    ui->button(nullptr, -0.0f, 0.5f, 0.1f, Icon::Exit, true, {1, 1, 1});
    ui->text(nullptr, 0.5f, -0.1f, 0.1f, true, false, 1.0f, "Quillmoor");
    SDL_Event down = mouse(SDL_MOUSEBUTTONDOWN, 5, 5);
    ui->process_event(down);
    EXPECT_FLOAT_EQ(ui->wscale(), 1.0f);
    ui->finish();
    EXPECT_EQ(ui->pressed(), Pressed::other());
    expect_default_state();
}

TEST_P(UiTest, Screenshot) {
    // What a settings page looks like: darkened backdrop, labels, buttons, a pressed one.
    SDL_Event down = mouse(SDL_MOUSEBUTTONDOWN, 400, 330);
    ui->process_event(down);
    ui->text_button(&down, 0.5f, 0.5f, 0.1f, {1, 1, 1}, "Quit");
    gl::ClearColor(0.2f, 0.45f, 0.3f, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ui->darken(0.8f, 0.95f);
    ui->text(nullptr, 0.5f, 0.05f, 0.12f, true, false, 1.0f, "Quillmoor");
    ui->text_button(nullptr, 0.5f, 0.3f, 0.1f, {1, 1, 1}, "Sound");
    ui->text_button(nullptr, 0.5f, 0.5f, 0.1f, {1, 1, 1}, "Quit");
    ui->text_button(nullptr, 0.5f, 0.62f, 0.1f, {0.5f, 0.5f, 0.5f}, "A label far too long to fit the window's width");
    ui->text(nullptr, 0.02f, -0.06f, 0.04f, false, true, 0.7f, "1.0.6");
    for (int i = 0; i < 10; ++i) {
        ui->button(nullptr, 0.02f + 0.095f * static_cast<float>(i), -0.1f, 0.08f, static_cast<Icon>(i), i != 3,
                   {1, 1, 1});
        ui->button(nullptr, 0.02f + 0.095f * static_cast<float>(i), -0.2f, 0.08f, static_cast<Icon>(i + 10), true,
                   {1, 1, 1});
    }
    ui->button(nullptr, -0.02f, 0.02f, 0.12f, Icon::Exit, true, {1, 0.6f, 0.6f});
    ui->finish();
    expect_default_state();
    qm_test::Image shot = qm_test::read_pixels(window.width, window.height);
    EXPECT_TRUE(qm_test::write_png(qm_test::screenshot_path("ui_frame", GetParam()), shot));
}

QM_GL_INSTANTIATE(UiTest);

}  // namespace
}  // namespace quillmoor::ui
