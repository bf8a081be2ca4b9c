// One step of the overworld's own animation, and opening the board the enter wipe leads
// into. The clocks are in timing.hpp.
#include <utility>

#include "overworld/overworld.hpp"
#include "overworld/progress.hpp"
#include "overworld/timing.hpp"

namespace quillmoor::overworld {

namespace {

// The board that opens with the tutorial instead of the entry animation.
constexpr std::string_view TUTORIAL_BOARD = "Humble Beginnings";

}  // namespace

// Only one animation runs at a time, and each call moves it on by one step. A step function that
// answers with a time keeps its phase going; an empty answer ends it and picks what follows: Enter
// opens the board, Exit after a first win leads to Won, Won to Reveal, and Reveal to the next
// selection.
void Overworld::advance_animation() {
    // Taking the value out first makes None the default outcome: a branch that assigns nothing has
    // ended the animation. It also keeps the pointers below valid while `animation` is
    // overwritten.
    Animation current = std::exchange(animation, anim::None{});
    if (const auto* enter = std::get_if<anim::Enter>(&current)) {
        if (std::optional<float> t = enter_step(enter->t)) {
            animation = anim::Enter{*t};
        } else {
            start_playing();
        }
    } else if (const auto* exit = std::get_if<anim::Exit>(&current)) {
        if (std::optional<float> t = exit_step(exit->t)) {
            animation = anim::Exit{*t, exit->won};
        } else if (exit->won && levels[selected].state != State::Finished) {
            // Reached only on a first win; a board left unwon, or a point already Finished, leaves
            // the animation at None.
            levels[selected].state = State::Finished;
            save_progress();
            animation = anim::Won{0.0f};
        }
    } else if (const auto* won = std::get_if<anim::Won>(&current)) {
        if (std::optional<float> t = won_step(won->t)) {
            animation = anim::Won{*t};
        } else {
            Vec2 loc = levels[selected].loc;
            // Collected before reveal_neighbors runs, since the points it opens would no longer
            // count as hidden.
            std::vector<Vec2> cells = hidden_neighbors(levels, loc);
            reveal_neighbors(loc);
            float start = cells.empty() ? 1.0f : 0.0f;
            animation = anim::Reveal{start, std::move(cells)};
        }
    } else if (auto* reveal = std::get_if<anim::Reveal>(&current)) {
        if (std::optional<float> t = reveal_step(reveal->t)) {
            animation = anim::Reveal{*t, std::move(reveal->cells)};
        } else if (std::optional<std::size_t> next = next_after_reveal(levels, selected)) {
            change_selected(*next);
            save_progress();
            target_pan = levels[selected].loc.as_vec3();
        }
    } else if (const auto* intro = std::get_if<anim::Intro>(&current)) {
        if (std::optional<float> t = intro_step(intro->t)) animation = anim::Intro{*t};
    }
}

void Overworld::start_playing() {
    game::Level level = level_for_index(selected);
    // The name is read here because `level` is moved into the Game below.
    bool tutorial = *level.name == TUTORIAL_BOARD;
    game::Game& game =
        submode.emplace<mode::Playing>(mode::Playing{game::Game(std::move(level), board_view, widgets)}).game;
    if (tutorial) {
        game.play_tutorial();
    } else {
        game.play_enter();
    }
}

}  // namespace quillmoor::overworld
