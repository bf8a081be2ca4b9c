#pragma once
// The process-wide handler of fatal errors: the report goes to the log, to standard error
// and to a modal "Oh no" box, then the process ends (an abort; status 1 for a refusal). Installed once, first in start-up:
// the box needs no window, so a data folder that cannot be found, locked or written reaches
// the player too.
namespace quillmoor::shell {

void install_fatal_hook();

}  // namespace quillmoor::shell
