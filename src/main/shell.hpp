#pragma once
// The whole life of the game: start-up, the main loop, teardown.
namespace quillmoor::shell {

// Brings the game up in its fixed order, runs the main loop until the player quits, and
// takes everything down in the reverse order. Every start-up failure is fatal.
void main2();

}  // namespace quillmoor::shell
