/*
 * Keeps the board history as a vector that grows with each accepted step and each restart and
 * shrinks only by undo, so a refused step leaves it untouched.
 */
#include "game/stack.hpp"

namespace quillmoor::game {

Stack::Stack(Level level, Selection initial_selected) { states.emplace_back(std::move(level), initial_selected); }

bool Stack::mov(Vec2 target, std::size_t index, bool back_head, bool record_selected) {
    const Level& now = current();
    if (!now.open_spot(target, index, back_head)) return false;
    // Built in full before the push: `now` refers into `states`, and growing the vector may leave
    // it dangling.
    Level next = now.mov(target, index, back_head);
    states.emplace_back(std::move(next), record_selected ? Selection(SnakeEnd{index, back_head}) : std::nullopt);
    return true;
}

Selection Stack::undo() {
    Selection record = states.back().second;
    states.pop_back();
    return record;
}

void Stack::reset() {
    Entry first = states.front();
    states.push_back(std::move(first));
}

}  // namespace quillmoor::game
