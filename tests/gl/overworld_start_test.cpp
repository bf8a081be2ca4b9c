// The overworld built as at start-up, in a real window with the game's interface, board
// renderer and catalogue: a first start opens on the title sequence, a save file brings
// back the progress and the selection, and what a won board writes reads back the same
// in the next run.
#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "audio/clips.hpp"
#include "audio/currently_playing.hpp"
#include "board_renderer/board_renderer.hpp"
#include "gl/gl_harness.hpp"
#include "main/catalogue.hpp"
#include "overworld/overworld.hpp"
#include "overworld/progress.hpp"
#include "overworld/save_file.hpp"
#include "overworld/scenery.hpp"
#include "ui/ui.hpp"

namespace quillmoor::overworld {
namespace {

namespace fs = std::filesystem;
namespace gl = graphics::gl;

constexpr int WIDTH = 480;
constexpr int HEIGHT = 320;

std::size_t index_of(const std::vector<LevelPoint>& levels, std::string_view name) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].name == name) return i;
    }
    ADD_FAILURE() << "no point " << name;
    return 0;
}

// The track whose bytes the music holder streams.
std::optional<audio::Track> playing_track() {
    auto& holder = audio::enabled::currently_playing();
    if (!holder) return std::nullopt;
    for (std::uint8_t t = 0; t < audio::TRACK_COUNT; ++t) {
        auto track = static_cast<audio::Track>(t);
        if (holder->rwops->hidden.mem.base == audio::data(track).data()) return track;
    }
    return std::nullopt;
}

audio::Track track_of(env_rendering::Setting setting) { return static_cast<audio::Track>(setting); }

class OverworldStart : public qm_test::GlTest {
protected:
    OverworldStart() : GlTest(WIDTH, HEIGHT) {}

    static void SetUpTestSuite() { catalogue = new shell::Catalogue(shell::build_catalogue()); }
    static void TearDownTestSuite() { delete catalogue; }

    void SetUp() override {
        GlTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
        fs::remove_all(save_filename());
        fs::remove(save_filename() + ".tmp");
        size = {WIDTH, HEIGHT};
        ui = std::make_unique<ui::UI>(size, size);
        renderer = std::make_unique<board_renderer::BoardRenderer>(size, *ui);
    }

    void TearDown() override {
        renderer.reset();
        ui.reset();
        Mix_HaltMusic();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        GlTest::TearDown();
    }

    std::unique_ptr<Overworld> start() { return std::make_unique<Overworld>(*ui, *renderer, *catalogue, size); }

    static void write_save(const std::string& text) {
        std::ofstream(save_filename(), std::ios::binary | std::ios::trunc) << text;
    }

    graphics::Resolution size{};
    std::unique_ptr<ui::UI> ui;
    std::unique_ptr<board_renderer::BoardRenderer> renderer;
    static inline shell::Catalogue* catalogue = nullptr;
};

TEST_P(OverworldStart, FirstStartOpensOnTheTitleSequence) {
    std::unique_ptr<Overworld> o = start();
    EXPECT_EQ(o->levels, map());
    EXPECT_EQ(o->selected, 0u);
    EXPECT_TRUE(std::holds_alternative<anim::Intro>(o->animation));
    EXPECT_TRUE(std::holds_alternative<mode::None>(o->submode));
    EXPECT_TRUE(std::holds_alternative<gesture::None>(o->mouse_state));
    EXPECT_EQ(Mix_PlayingMusic(), 1);

    // The static scenery went up once, in full; the smoke is under way.
    Statics statics = build_statics(o->levels, *catalogue, o->env_cells, o->walls, o->water);
    EXPECT_EQ(o->static_vertex_buffer.vertex_count, statics.lit.size());
    EXPECT_EQ(o->textured_vertex_buffer.vertex_count, statics.textured.size());
    EXPECT_EQ(o->smoke.particles.size(), Smoke::MAX_PARTICLES);
    EXPECT_EQ(o->smoke.particles.back().life, 796u);
    EXPECT_EQ(o->env_cells.size(), 65u);
    EXPECT_EQ(o->walls.size(), 30u);
    EXPECT_EQ(o->water.size(), 12u);
    EXPECT_NE(o->shadow_depth_framebuffer, 0u);
    EXPECT_NE(o->shadow_depth_texture, 0u);
}

TEST_P(OverworldStart, SaveFileBringsBackProgressAndSelection) {
    write_save("completed:38\ncompleted:3\nselected:57\n");
    std::unique_ptr<Overworld> o = start();
    std::vector<LevelPoint> expected = map();
    overworld::finish(expected, 0);
    overworld::finish(expected, 1);
    EXPECT_EQ(o->levels, expected);
    EXPECT_EQ(o->levels[o->selected].name, "57");
    // No title sequence once something is finished; the camera starts on the selection.
    EXPECT_TRUE(std::holds_alternative<anim::None>(o->animation));
    EXPECT_EQ(o->pan, glm::vec3(98.0f, 101.0f, 0.0f));
    EXPECT_EQ(o->target_pan, o->pan);
    EXPECT_FLOAT_EQ(o->zoom, 600.0f / HEIGHT);

    // A selection the map cannot show starts on the first point instead.
    o.reset();
    write_save("completed:38\nselected:89\n");
    o = start();
    EXPECT_EQ(o->selected, 0u);
    EXPECT_EQ(o->pan, glm::vec3(99.0f, 100.0f, 0.0f));
}

// A first win plays out on the map, writes the save file twice (finished, then the
// selection moved on) and a fresh start finds the same progress and selection.
TEST_P(OverworldStart, WonBoardReadsBackInTheNextRun) {
    write_save("completed:38\nselected:3\n");
    std::unique_ptr<Overworld> o = start();
    o->animation = anim::Exit{-1.0f, true};
    for (int frame = 0; frame < 200 && !std::holds_alternative<anim::None>(o->animation); ++frame) {
        o->advance_animation();
    }
    ASSERT_TRUE(std::holds_alternative<anim::None>(o->animation));
    EXPECT_EQ(o->levels[index_of(o->levels, "3")].state, State::Finished);
    EXPECT_EQ(o->levels[o->selected].name, "57");
    std::vector<LevelPoint> progress = o->levels;
    std::size_t selected = o->selected;
    EXPECT_EQ(save_text(progress, selected), "completed:38\ncompleted:3\nselected:57\n");

    o.reset();
    o = start();
    EXPECT_EQ(o->levels, progress);
    EXPECT_EQ(o->selected, selected);

    // The first frame after start-up shows the map around the selection.
    gl::ClearColor(0, 0, 0, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    o->render();
    ui->finish();
    qm_test::Image image = qm_test::read_pixels(WIDTH, HEIGHT);
    qm_test::write_png(qm_test::screenshot_path("overworld_start", GetParam()), image);
    int lit = 0;
    for (int y = 0; y < HEIGHT; y += 8) {
        for (int x = 0; x < WIDTH; x += 8) {
            auto p = image.at(x, y);
            lit += p[0] + p[1] + p[2] > 60;
        }
    }
    EXPECT_GT(lit, (WIDTH / 8) * (HEIGHT / 8) * 9 / 10);
}

TEST_P(OverworldStart, SelectionZoomAndReset) {
    write_save("completed:38\ncompleted:3\nselected:3\n");
    std::unique_ptr<Overworld> o = start();
    env_rendering::Setting first = o->level_for_index(0).setting;
    EXPECT_EQ(playing_track(), track_of(o->level_for_index(1).setting));

    // Keys move onto open points only, and never change the music.
    o->perform(Action::Left);  // "57", revealed
    EXPECT_EQ(o->levels[o->selected].name, "57");
    EXPECT_EQ(o->target_pan, glm::vec3(98.0f, 101.0f, 0.0f));
    o->perform(Action::Up);  // (98, 102) "12", still hidden
    EXPECT_EQ(o->levels[o->selected].name, "57");
    o->perform(Action::Right);
    o->perform(Action::Down);
    o->perform(Action::Down);  // "89", closed
    EXPECT_EQ(o->selected, 0u);

    // Selecting another board changes the music only when its setting differs.
    std::size_t other = 0;
    while (o->level_for_index(other).setting == first) ++other;
    std::size_t same = 1;
    while (o->level_for_index(same).setting != first) ++same;
    o->change_selected(same);
    EXPECT_EQ(playing_track(), track_of(first));
    o->change_selected(other);
    EXPECT_EQ(playing_track(), track_of(o->level_for_index(other).setting));
    o->change_selected(0);

    // Zooming in brings the selection back to the middle; zooming out leaves the camera.
    o->target_pan = glm::vec3(96.0f, 104.0f, 0.0f);
    float zoom = o->zoom;
    o->perform(Action::ZoomOut);
    EXPECT_LT(o->zoom, zoom);
    EXPECT_NE(o->target_pan, glm::vec3(99.0f, 100.0f, 0.0f));
    o->perform(Action::ZoomIn);
    EXPECT_EQ(o->target_pan, glm::vec3(99.0f, 100.0f, 0.0f));

    // A reset forgets every finish and plays the first point's music again.
    o->change_selected(other);
    o->reset_progress();
    EXPECT_EQ(o->levels, map());
    EXPECT_EQ(o->selected, 0u);
    EXPECT_EQ(playing_track(), track_of(first));
}

QM_GL_INSTANTIATE(OverworldStart);

}  // namespace
}  // namespace quillmoor::overworld
