// The player's whole path, from the title sequence to a second board at a new window
// size (a board left, one left during its entry, a resize on the map, a board won and the
// reveal after it, the menu resized, a resize on a board), with every picture the game keeps (the map's and the board's, in the one shadow
// map and canvas they share) compared with a game that draws every frame in full. What
// one screen leaves in the shared targets, the next must never show: the board after
// the map, the map after a board, either after a resize.
#include "game/game.hpp"
#include "gl/twin_overworlds.hpp"
#include "unit/map_boards.hpp"

namespace quillmoor::overworld_testing {
namespace {

SDL_Keycode arrow(Vec2 dir) {
    if (dir == Vec2{0, 1}) return SDLK_UP;
    if (dir == Vec2{0, -1}) return SDLK_DOWN;
    if (dir == Vec2{-1, 0}) return SDLK_LEFT;
    return SDLK_RIGHT;
}

class PlayerPath : public TwinOverworlds {
protected:
    PlayerPath(int samples, int width, int height, std::string name)
        : TwinOverworlds(samples, width, height, std::move(name)), full_width(width), full_height(height) {}

    game::Game* playing() const {
        auto* p = std::get_if<mode::Playing>(&ow->submode);
        return p ? &p->game : nullptr;
    }

    // Frames until the board's queued animations have played out, and two still ones.
    void settle(const std::string& phase) {
        for (int f = 0; f < 300 && playing() && !playing()->animations.empty(); ++f) compare(1, phase);
        compare(2, phase);
    }

    // The stored solution's steps of board `id` (one snake, so arrows alone play it).
    static std::vector<SDL_Keycode> solution_keys(const std::string& id) {
        std::optional<std::vector<testing::Step>> steps = testing::parse_steps(testing::stored_solutions().at(id));
        std::vector<SDL_Keycode> keys;
        if (!steps) return keys;
        for (const testing::Step& s : *steps) keys.push_back(arrow(s.dir));
        return keys;
    }

    void enter(const std::string& phase) {
        tap_both(SDLK_RETURN);
        compare(41, phase);
        ASSERT_NE(playing(), nullptr) << phase;
    }

    void steps(const std::vector<SDL_Keycode>& keys, std::size_t count, const std::string& phase) {
        for (std::size_t i = 0; i < count && i < keys.size(); ++i) {
            tap_both(keys[i]);
            settle(phase + " " + std::to_string(i));
        }
    }

    // A step into whatever blocks the goal snake's head: a bump and no new state.
    void blocked_step() {
        const game::Level& now = playing()->stack.current();
        const std::vector<Vec2>& route = now.snakes[0].route;
        Vec2 head = route.back();
        for (Vec2 d : game::STEPS) {
            bool neck = route.size() > 1 && head + d == route[route.size() - 2];
            if (!neck && !now.open_spot(head + d, 0, false)) {
                tap_both(arrow(d));
                settle("blocked step");
                return;
            }
        }
    }

    void walk() {
        start_both("");
        compare(405, "title");
        compare(5, "map");

        std::vector<SDL_Keycode> first = solution_keys("38");
        enter("entering the first board");
        settle("tutorial");
        steps(first, 2, "first steps");
        blocked_step();
        tap_both(SDLK_z);
        settle("undo");
        tap_both(SDLK_r);
        settle("restart");
        tap_both(SDLK_ESCAPE);
        compare(45, "leaving");
        ASSERT_EQ(playing(), nullptr);
        enter("entering to leave at once");
        tap_both(SDLK_ESCAPE);
        compare(45, "left during the entry");
        ASSERT_EQ(playing(), nullptr);

        resize(full_width * 3 / 4, full_height);
        compare(10, "resized on the map");
        enter("entering again at the new size");
        steps(first, first.size(), "solving");
        // The win plays out, the wipe, the marker's fade, the reveal, the camera easing on.
        compare(60, "won");
        ASSERT_EQ(playing(), nullptr);
        compare(40 + 21 + 34 + 60, "revealed");
        ASSERT_EQ(saved(), "completed:38\nselected:3\n");

        tap_both(SDLK_ESCAPE);
        compare(5, "menu");
        resize(full_width, full_height);
        compare(5, "menu resized");
        tap_both(SDLK_ESCAPE);
        compare(3, "menu closed");
        enter("entering the next board");
        steps(solution_keys("3"), 3, "next board");
        resize(full_width / 2, full_height * 3 / 4);
        settle("resized on the board");
        steps(solution_keys("3"), 3, "at the small size");

        expect_same_pictures();
        // The kept game took its short paths on the map and on the boards.
        EXPECT_GT(ow->counters().kept_scenes, 300u);
        EXPECT_GT(renderer->counters().partial_scenes, 50u);
        EXPECT_EQ(plain_ow->counters().kept_scenes + plain_ow->counters().partial_scenes, 0u);
        EXPECT_EQ(plain_renderer->counters().partial_scenes, 0u);
    }

    int full_width, full_height;
};

// The game's window configuration: 4x multisampling, sRGB.
class PlayerPathMultisampled : public PlayerPath {
protected:
    PlayerPathMultisampled() : PlayerPath(4, WIDTH, HEIGHT, "player_path_multisampled") {}
};

TEST_P(PlayerPathMultisampled, EveryFrameEqualsAFullRedraw) {
    ASSERT_GT(window.samples, 0) << "no multisampled window";
    walk();
}

// A wide window without multisampling.
class PlayerPathWide : public PlayerPath {
protected:
    PlayerPathWide() : PlayerPath(0, 640, 360, "player_path_wide") {}
};

TEST_P(PlayerPathWide, EveryFrameEqualsAFullRedraw) { walk(); }

QM_GL_INSTANTIATE(PlayerPathMultisampled);
QM_GL_INSTANTIATE(PlayerPathWide);

}  // namespace
}  // namespace quillmoor::overworld_testing
