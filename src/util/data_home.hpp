#pragma once
// The base-directory rule for the variables SDL's preference path reads: an empty or
// relative XDG_DATA_HOME is invalid and ignored as if unset, so that the data folder falls
// back to $HOME/.local/share instead of landing in the root or the current folder; and
// without XDG_DATA_HOME an empty or relative HOME is ignored the same way, so that start-up
// stops with SDL's "neither ... set" instead of making a data folder there.
namespace quillmoor::util {

// Unsets XDG_DATA_HOME when it is set to anything but an absolute path, then HOME when it
// alone would place the folder and is not an absolute path. It changes the process's
// environment: called first thing at start-up, before any other thread could read it.
void ignore_invalid_data_home();

}  // namespace quillmoor::util
