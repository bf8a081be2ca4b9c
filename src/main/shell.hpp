#pragma once
// Start-up, the main loop and shutdown of the whole game.
namespace quillmoor::shell {

// Runs the game until the player quits; the process's exit status.
int run();

}  // namespace quillmoor::shell
