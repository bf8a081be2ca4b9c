// Input on an open board: keys through the key map, controller buttons and the left
// stick, and the mouse, which picks a snake end and pulls it from cell to cell.
#include <SDL_events.h>

#include <algorithm>

#include "game/game.hpp"
#include "input/directions.hpp"
#include "settings/keymap.hpp"

namespace quillmoor::game {

namespace {

// Consecutive equal cells merged into one.
std::vector<Vec2> merge_runs(std::vector<Vec2> cells) {
    // Only neighbours merge: {A, A, B} becomes {A, B}, but {A, B, A, B} stays as it is.
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    return cells;
}

}  // namespace

std::vector<SnakeEnd> Game::selectable() const {
    std::vector<SnakeEnd> ends;
    const std::vector<Snake>& snakes = stack.current().snakes;
    for (std::size_t i = 0; i < snakes.size(); ++i) {
        // A vanished snake keeps its place in the list, so the indices of the others stay valid.
        if (snakes[i].vanished()) continue;
        ends.emplace_back(i, false);
        if (snakes[i].double_headed) ends.emplace_back(i, true);
    }
    return ends;
}

Selection Game::end_at(Vec2 cell) const {
    const std::vector<Snake>& snakes = stack.current().snakes;
    for (std::size_t i = 0; i < snakes.size(); ++i) {
        const Snake& snake = snakes[i];
        if (snake.vanished()) continue;
        // The tail of a snake with one head matches neither test and so cannot be picked.
        if (snake.route.back() == cell) return SnakeEnd{i, false};
        if (snake.double_headed && snake.route.front() == cell) return SnakeEnd{i, true};
    }
    return std::nullopt;
}

void Game::cycle_selected(bool forward) {
    std::vector<SnakeEnd> ends = selectable();
    if (ends.empty()) {
        selected_snake.reset();
        return;
    }
    auto found = selected_snake ? std::find(ends.begin(), ends.end(), *selected_snake) : ends.end();
    // An end that is not listed (its snake has vanished) counts as no selection.
    if (found == ends.end()) {
        selected_snake = forward ? ends.front() : ends.back();
        return;
    }
    std::size_t p = static_cast<std::size_t>(found - ends.begin());
    std::size_t n = ends.size();
    // Adding n before subtracting keeps the unsigned index from wrapping: with three ends, going
    // back from 0 gives (0 + 3 - 1) % 3 = 2.
    selected_snake = ends[forward ? (p + 1) % n : (p + n - 1) % n];
}

void Game::attempt_fuzzy_move(std::int32_t x, std::int32_t y) {
    if (!selected_snake) return;
    auto [index, back_head] = *selected_snake;
    const Level& level = stack.current();
    const Snake& snake = level.snakes[index];
    if (snake.vanished()) return;
    Vec2 head = snake.end(back_head);
    Vec2 target = board_renderer.screen_to_world(x, y);
    Vec2 dir = target - head;
    std::int8_t l = dir.length();
    if (l == 0) {
        // Back on its own end, the pointer may bump the same blocked cell again later.
        false_move.reset();
        return;
    }
    if (l < 0) return;

    auto [w, h] = ui.window_size();
    // The tolerance is a fiftieth of the longer window side: 20 for a 1000 x 600 window.
    auto fudge = static_cast<std::int32_t>(std::max(w, h) / 50);
    // The cells under the corners of a square around the pointer; a single one left means the
    // pointer is well inside a cell.
    std::vector<Vec2> candidates = merge_runs({
        board_renderer.screen_to_world(x + fudge, y + fudge),
        board_renderer.screen_to_world(x - fudge, y + fudge),
        board_renderer.screen_to_world(x + fudge, y - fudge),
        board_renderer.screen_to_world(x - fudge, y - fudge),
    });
    std::vector<Vec2> valid;
    for (Vec2 c : candidates) {
        if ((c - head).length() == 1 && level.open_spot(c, index, back_head)) valid.push_back(c);
    }
    // Filtering can bring equal cells together. Near an upright cell border the corners give {A,
    // B, A, B}; if only A is open, {A, A} remains and must count as one choice.
    valid = merge_runs(std::move(valid));

    // Well inside a neighbouring cell the step is tried even if blocked, so that the refusal
    // shows. Otherwise exactly one open neighbour must be in reach; with two the aim is ambiguous
    // and nothing moves.
    if (candidates.size() == 1 && candidates[0] == target && l == 1) {
        // Resting on a blocked cell bumps once, not every time the pointer moves.
        if (false_move != dir) attempt_move(dir, true);
    } else if (valid.size() == 1) {
        attempt_move(valid[0] - head, true);
    }
}

std::optional<bool> Game::process_event(const SDL_Event& event) {
    // Leaving a board whose winning move is still playing out keeps the win.
    auto leave = [this] { return std::optional<bool>(stack.current().won()); };

    // Taken before the buttons see the event, since handling it may change the pressed state.
    ui::Pressed before = ui.pressed();
    if (!do_ui(&event, std::nullopt)) return leave();
    // The event belonged to a level-screen button: it must not also select or move a snake.
    if (!(ui.pressed() == before)) return std::nullopt;

    const settings::Keymap& keys = settings::keymap();
    switch (event.type) {
        case SDL_KEYDOWN: {
            SDL_Keycode k = event.key.keysym.sym;
            // Keys without a code share this value and would match any binding that holds it.
            if (k == SDLK_UNKNOWN) break;
            // The application-control Back key of some keyboards and remotes leaves too.
            if (k == SDLK_AC_BACK || k == keys.exit) return leave();
            if (k == keys.undo) {
                begin(Action::Undo);
            } else if (k == keys.reset) {
                reset();
            } else if (k == keys.cycle_forward || k == keys.cycle_forward2) {
                cycle_selected(true);
            } else if (k == keys.cycle_backward) {
                cycle_selected(false);
            } else if (std::optional<Action> direction = input::direction_key<Action>(k, keys)) {
                begin(*direction);
            }
            break;
        }
        case SDL_KEYUP: {
            SDL_Keycode k = event.key.keysym.sym;
            if (k == SDLK_UNKNOWN) break;
            // Only undo and the directions are held and need an end; restarting and cycling act
            // once on the press.
            if (k == keys.undo) {
                end(Action::Undo);
            } else if (std::optional<Action> direction = input::direction_key<Action>(k, keys)) {
                end(*direction);
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
            switch (event.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_B: begin(Action::Undo); break;
                case SDL_CONTROLLER_BUTTON_Y: reset(); break;
                case SDL_CONTROLLER_BUTTON_BACK: return leave();
                case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: cycle_selected(false); break;
                case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: cycle_selected(true); break;
                default:
                    if (auto direction = input::dpad_direction<Action>(event.cbutton.button)) begin(*direction);
                    break;
            }
            break;
        case SDL_CONTROLLERBUTTONUP:
            switch (event.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_B: end(Action::Undo); break;
                default:
                    if (auto direction = input::dpad_direction<Action>(event.cbutton.button)) end(*direction);
                    break;
            }
            break;
        case SDL_CONTROLLERAXISMOTION: {
            // Both are set for the two axes of the left stick; any other axis leaves the case
            // before they are read.
            Action positive;
            Action negative;
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                positive = Action::Right;
                negative = Action::Left;
            } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                // The vertical axis grows downward.
                positive = Action::Down;
                negative = Action::Up;
            } else {
                break;
            }
            Sint16 v = event.caxis.value;
            if (v >= input::STICK_PUSHED || v <= -input::STICK_PUSHED) {
                // A pushed stick sends many motion events; while an action is held, they must not
                // start it over.
                if (!holding) begin(v > 0 ? positive : negative);
            } else {
                // The event does not tell which side was pushed before, so both directions of this
                // axis end.
                end(positive);
                end(negative);
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN: {
            if (event.button.button != SDL_BUTTON_LEFT) break;
            // A new press may bump in a direction that was refused before.
            false_move.reset();
            Vec2 cell = board_renderer.screen_to_world(event.button.x, event.button.y);
            Selection clicked = end_at(cell);
            // Pressing anything but the selected end arms the tap, which keeps the selection on
            // release. Pressing the selected end again leaves it unarmed, so a plain click there
            // deselects.
            if (clicked != selected_snake) tap = cell;
            // A press away from any end keeps the selection, so that releasing next to the
            // selected end can step it there.
            if (clicked) selected_snake = clicked;
            break;
        }
        case SDL_MOUSEBUTTONUP: {
            if (event.button.button != SDL_BUTTON_LEFT) break;
            // The step comes first because it needs the selection that may be cleared below.
            attempt_fuzzy_move(event.button.x, event.button.y);
            if (tap) {
                tap.reset();
            } else {
                selected_snake.reset();
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            if ((event.motion.state & SDL_BUTTON_LMASK) == 0) break;
            Vec2 cell = board_renderer.screen_to_world(event.motion.x, event.motion.y);
            // Leaving the pressed cell turns the click into a drag, and releasing a drag
            // deselects.
            if (tap && *tap != cell) tap.reset();
            // A drag begun on an empty cell picks up the first end it crosses.
            if (!selected_snake) selected_snake = end_at(cell);
            attempt_fuzzy_move(event.motion.x, event.motion.y);
            break;
        }
        default: break;
    }
    return std::nullopt;
}

}  // namespace quillmoor::game
