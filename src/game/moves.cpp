// Move outcomes: what a requested step, undo or restart does to the stack, the selection,
// the animation queue and the sounds.
#include <algorithm>

#include "audio/effect_listener.hpp"
#include "game/game.hpp"

namespace quillmoor::game {

using audio::Effect;
using audio::enabled::play_effect;
namespace anim = snake_rendering::anim;

void Game::attempt_move(Vec2 dir, bool with_mouse) {
    if (stack.current().won() || !selected_snake) return;
    auto [index, back_head] = *selected_snake;
    const Snake& snake = stack.current().snakes[index];
    // A vanished snake has no end to move.
    if (snake.route.empty()) return;
    Vec2 head = snake.end(back_head);
    Vec2 target = head + dir;
    if (dir.length() != 1) return;

    float t = back_head ? 1.0f : -1.0f;

    if (!stack.mov(target, index, back_head, !with_mouse)) {
        const Level& current = stack.current();
        // A step back into the neck does nothing; a snake of one cell has no neck.
        const std::vector<Vec2>& route = current.snakes[index].route;
        if (route.size() >= 2 && target == (back_head ? route[1] : route[route.size() - 2])) return;
        std::optional<EggType> eaten = current.egg_at(head);
        Snake fake = current.snakes[index];
        bool keep_far_end = eaten == EggType::Grow;
        Vec2 prev = fake.far_end(back_head);
        if (back_head) {
            fake.route.insert(fake.route.begin(), target);
            if (!keep_far_end) fake.route.pop_back();
        } else {
            fake.route.push_back(target);
            if (!keep_far_end) fake.route.erase(fake.route.begin());
        }
        push_animation(anim::FalseMovement{index, std::move(fake), {t, prev, eaten}});
        play_effect(Effect::Thud);
        false_move = dir;
        return;
    }

    const Level& previous = stack.entries()[stack.size() - 2].first;
    const Level& current = stack.current();
    const Snake& moved = current.snakes[index];

    false_move.reset();
    if (current.stuck()) stuck = 0;

    bool in_water = false;
    for (Vec2 cell : moved.route) in_water = in_water || current.is_water(cell);
    if (in_water) {
        play_effect(Effect::Splash);
    } else {
        static constexpr Effect slithers[3] = {Effect::Slither0, Effect::Slither1, Effect::Slither2};
        play_effect(slithers[rand.next() % 3]);
    }

    const Snake& before = previous.snakes[index];
    Vec2 vacated = before.far_end(back_head);
    std::optional<EggType> eaten = previous.egg_at(before.end(back_head));

    if (eaten == EggType::Grow) {
        play_effect(Effect::Swallow);
    } else if (eaten == EggType::Shrink) {
        if (moved.route.empty()) {
            selected_snake.reset();
            play_effect(Effect::Poof);
        } else {
            play_effect(Effect::Cough);
        }
    }

    // Only a button that was bare before the step is pressed: one under the own far end or
    // under the egg just eaten was already held down. A snake that vanished presses nothing.
    bool pressed = current.is_button(target) && !previous.is_covered(target) && !moved.route.empty();
    if (pressed) {
        play_effect(Effect::ButtonDown);
        if (current.all_buttons_pressed()) play_effect(Effect::GateOpen);
    }
    // Released are the buttons under the cells the far end gave up: none after a Grow egg
    // (the far end stays), two cells after a Shrink egg, every cell when the snake vanished.
    bool released = false;
    for (Vec2 cell : before.route) {
        bool kept = std::find(moved.route.begin(), moved.route.end(), cell) != moved.route.end();
        if (!kept && previous.is_button(cell) && !current.is_covered(cell)) released = true;
    }
    if (released) {
        play_effect(Effect::ButtonUp);
        if (previous.all_buttons_pressed()) play_effect(Effect::GateClose);
    }

    snake_rendering::MovementRecord movement{t, vacated, eaten};
    if (current.won()) {
        // A vanished goal snake has no cells to sink; the one that won is the first with a route.
        std::size_t goal_index = 0;
        while (current.snakes[goal_index].kind != SnakeKind::Goal || current.snakes[goal_index].vanished()) {
            ++goal_index;
        }
        push_animation(anim::Win{goal_index, current.snakes[goal_index], index, movement});
    } else if (moved.route.empty()) {
        Snake ghost{new_route(before, target, back_head, std::nullopt), before.double_headed, before.kind};
        selected_snake.reset();
        push_animation(anim::Poof{0.0f, std::move(ghost), vacated, back_head});
    } else {
        push_animation(anim::Movement{index, movement});
    }
}

void Game::perform(Action action) {
    if (stack.current().won()) return;
    if (action == Action::Undo) {
        undo();
    } else {
        attempt_move(action_step(action), false);
    }
}

void Game::undo() {
    if (stack.size() < 2) return;
    stuck.reset();
    selected_snake = stack.undo();
    play_effect(Effect::Undo);
    animations.clear();
}

void Game::reset() {
    bool initial = stack.current() == stack.entries().front().first;
    stuck.reset();
    if (initial) return;
    stack.reset();
    play_effect(Effect::Reset);
    animations.clear();
}

}  // namespace quillmoor::game
