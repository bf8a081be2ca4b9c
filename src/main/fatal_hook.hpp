#pragma once
// The process-wide handler of fatal errors: the report goes to the log and to a modal
// "Oh no" box, then the process aborts. Installed once, early in start-up.
namespace quillmoor::shell {

void install_fatal_hook();

}  // namespace quillmoor::shell
