// The play controller's frames: hold-to-repeat, the animation queue, the board drawing
// and the level screen's buttons.
#include <SDL_events.h>

#include <algorithm>
#include <cmath>

#include "game/game.hpp"
#include "input/method.hpp"
#include "util/math.hpp"

namespace quillmoor::game {

namespace anim = snake_rendering::anim;
using ui::Icon;

namespace {

// The goal snake's head, unless the mouse was used last (a mouse player picks a snake).
Selection initial_selection(const Level& level) {
    if (input::most_recent() == input::Method::Mouse) return std::nullopt;
    // Picks the first goal snake that still has cells; `false` in the `SnakeEnd` means the head,
    // the last route cell. Vanished ones are skipped because `end()` would read an empty route.
    for (std::size_t i = 0; i < level.snakes.size(); ++i) {
        const Snake& snake = level.snakes[i];
        if (snake.kind == SnakeKind::Goal && !snake.vanished()) return SnakeEnd{i, false};
    }
    return std::nullopt;
}

constexpr Color WHITE = {1.0f, 1.0f, 1.0f};

}  // namespace

// The level is copied, not moved, into the other constructor, because `initial_selection` reads
// the same object in the same argument list.
Game::Game(Level level, BoardView& board_renderer_, Widgets& ui_)
    : Game(level, board_renderer_, ui_, initial_selection(level)) {}

// The starting selection also becomes the first entry's record, which `undo()` hands back when it
// drops the copy pushed by a restart.
Game::Game(Level level, BoardView& board_renderer_, Widgets& ui_, Selection initial_selected)
    : stack(std::move(level), initial_selected),
      board_renderer(board_renderer_),
      selected_snake(initial_selected),
      ui(ui_) {}

// Tags the animation with the index of the board current right now, so a step must be on the stack
// before its animation is queued. With 3 entries the tag is 2.
void Game::push_animation(Animation animation) { animations.emplace_back(stack.size() - 1, std::move(animation)); }

void Game::play_enter() { push_animation(anim::Enter{0.0f}); }

void Game::play_tutorial() { push_animation(anim::Tutorial{0.0f}); }

std::optional<Action> Game::current_holding() const {
    if (!holding) return std::nullopt;
    return holding->second;
}

void Game::begin(Action action) {
    // Beginning the action already held changes nothing, so its countdown isn't restarted. A
    // different action takes over the hold.
    if (current_holding() == action) return;
    perform(action);
    holding = {FIRST_REPEAT, action};
}

void Game::end(Action action) {
    // Ending an action that is no longer the held one leaves the newer hold running.
    if (current_holding() == action) holding.reset();
}

bool Game::render() {
    // Counts down and wraps: 0 becomes 49, then 48, down to 0 again.
    if (stuck) *stuck = (*stuck + 49) % 50;

    if (holding) {
        auto [ticks, action] = *holding;
        // The frame that finds 0 performs the action and refills the count, so repeats come
        // NEXT_REPEAT + 1 frames apart.
        if (ticks == 0) {
            perform(action);
            ticks = NEXT_REPEAT;
        } else {
            --ticks;
        }
        holding = {ticks, action};
    }

    if (!animations.empty()) {
        // Counted before the pop, so the length given to `advance` includes the animation itself;
        // the `empty()` test below then asks only about those waiting behind it.
        std::size_t queued = animations.size();
        auto [index, animation] = std::move(animations.front());
        animations.pop_front();
        Animation next = animation.advance(queued);
        // The tutorial hint gives way as soon as the player does something.
        bool done = next.is_none() || (next.as<anim::Tutorial>() && !animations.empty());
        if (!done) animations.emplace_front(index, std::move(next));
    }

    // A won board counts as finished only once its queue has run out, so the win animation plays
    // to its end before this returns true.
    bool won_done = animations.empty() && stack.current().won();
    if (!won_done) {
        if (animations.empty()) {
            board_renderer.render(stack.current(), Animation{}, stack.size(), false, selected_snake);
        } else {
            // Draws the board the animation was queued for, not the newest one, as further steps
            // may already be on the stack.
            const auto& [index, animation] = animations.front();
            board_renderer.render(stack.entries()[index].first, animation, stack.size(), false, selected_snake);
        }
    }
    do_ui(nullptr, stuck);
    return won_done;
}

bool Game::do_ui(const SDL_Event* event, std::optional<std::int32_t> stuck_) {
    board_renderer::Fit frame = board_renderer.whwh();
    float wscale = ui.wscale();
    float hscale = ui.hscale();
    bool controller = input::most_recent() == input::Method::Controller;

    float mx = -frame.woff / frame.width;
    float my = -frame.top_hoff / frame.height;
    mx = std::max(mx - 0.13f * wscale, 0.0f);

    float intensity = 1.0f;
    // The weight `b * (2 - b)` is 0.75 at count 0, falls to 0 at 25 and climbs back to about 0.73
    // at 49, which makes the Undo icon pulse.
    if (stuck_) {
        float b = std::fabs((static_cast<float>(*stuck_) - 25.0f) / 50.0f);
        intensity = util::lerp(b * (2.0f - b), 0.3f, 1.0f);
    }

    // Read before the Undo button handles the event, so the release test below sees who held the
    // press when the event arrived.
    ui::Pressed press = ui.pressed();
    bool undo_owns_press = press == ui::Pressed::button(Icon::Undo) || press == ui::Pressed::off_button(Icon::Undo);
    ui::Action undo_action =
        ui.button(event, -mx, my + 0.15f, 0.1f, Icon::Undo, stack.size() > 1, {intensity, intensity, intensity});
    // Undo acts on the press and then repeats through the hold in `render`; Restart and Exit act
    // on the release.
    if (undo_action == ui::Action::Pressed) begin(Action::Undo);
    // A hold begun on the Undo button ends with the left button wherever it is released:
    // the pointer may have been dragged off the button, which then answers nothing. A hold
    // begun with the key or the controller outlasts clicks on the board.
    bool left_up = event != nullptr && event->type == SDL_MOUSEBUTTONUP && event->button.button == SDL_BUTTON_LEFT;
    if (left_up && undo_owns_press) end(Action::Undo);
    if (controller) ui.icon(event, -mx, my + 0.15f + 0.06f * hscale, 0.04f, Icon::XboxB, true, WHITE);

    // Compares boards, not stack size: right after a restart this is false while Undo stays
    // enabled, matching the early return in `reset()`.
    bool changed = !(stack.current() == stack.entries().front().first);
    if (ui.button(event, -mx, my + 0.01f, 0.1f, Icon::Restart, changed, WHITE) == ui::Action::Released) reset();
    if (controller) ui.icon(event, -mx, my + 0.01f + 0.07f * hscale, 0.04f, Icon::XboxY, true, WHITE);

    // False means Exit was released; it does not tell whether another button used the event.
    if (ui.button(event, 0.01f, 0.01f, 0.1f, Icon::Exit, true, WHITE) == ui::Action::Released) return false;
    if (controller) ui.icon(event, 0.01f + 0.06f * wscale, 0.01f + 0.06f * hscale, 0.06f, Icon::XboxBack, true, WHITE);
    return true;
}

}  // namespace quillmoor::game
