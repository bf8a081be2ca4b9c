#pragma once
// The history of one open board: every state the player produced since entering it.
// Never empty: the first entry is the board as entered, the last the current board.
// Each entry records the snake end whose step produced it (none for a mouse step).
#include <optional>
#include <utility>
#include <vector>

#include "game/level.hpp"

namespace quillmoor::game {

using Selection = std::optional<SnakeEnd>;

class Stack {
public:
    using Entry = std::pair<Level, Selection>;

    Stack(Level level, Selection initial_selected);

    const Level& current() const { return states.back().first; }
    const std::vector<Entry>& entries() const { return states; }
    std::size_t size() const { return states.size(); }

    // Pushes the step's board if `open_spot` accepts it; true when it did.
    bool mov(Vec2 target, std::size_t index, bool back_head, bool record_selected);
    // Drops the last entry and returns its record. Needs 2 or more entries.
    Selection undo();
    // Pushes a copy of the first entry, so a restart can itself be undone.
    void reset();

private:
    std::vector<Entry> states;
};

}  // namespace quillmoor::game
