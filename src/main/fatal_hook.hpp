#pragma once
// The process-wide handler of fatal errors: the report goes to the log, to standard error
// and to a modal "Oh no" box, then the process ends (an abort; status 1 for a refusal).
// Installed once, first in start-up: the box needs no window, so a data folder that cannot
// be found, locked or written reaches the player too. The data folder's lock is let go of
// before the box, and the box ends with the game: when it is closed, or when the game is
// ended by SIGTERM, Ctrl-C or SIGKILL while it shows.
namespace quillmoor::shell {

void install_fatal_hook();

}  // namespace quillmoor::shell
