#pragma once
// The base-directory rule for the one variable SDL's preference path reads: an empty or
// relative XDG_DATA_HOME is invalid and ignored as if unset, so that the data folder falls
// back to $HOME/.local/share instead of landing in the root or the current folder.
namespace quillmoor::util {

// Unsets XDG_DATA_HOME when it is set to anything but an absolute path. It changes the
// process's environment: called first thing at start-up, before any other thread could
// read it.
void ignore_invalid_data_home();

}  // namespace quillmoor::util
