#pragma once
// Writing a whole file so that a crash, a kill or a power cut at any moment leaves either
// the old file or the new one, never a cut one: the text goes to `path` + ".tmp", which is
// flushed to disk before it replaces `path` by a rename, and the folder is flushed after
// it so that the rename itself survives a power cut.
#include <string>
#include <string_view>

namespace quillmoor::util {

// Replaces the file at `path` with `contents`, keeping the old file's permission bits (a
// new file gets 0666 before the umask). Whatever stands at the ".tmp" path, a leftover of
// a killed write or a link put there, is removed first, never followed; the ".tmp" file is
// then created anew.
//
// Any failure is fatal (`panic`), with the operating system's reason in the message. Up
// to the rename it leaves `path` as it was. A failure to open or flush the folder comes
// after the rename: `path` then already holds the new text, only the rename may not
// survive a power cut, and the message says so ("Replaced ... but couldn't ...").
void write_file_atomically(const std::string& path, std::string_view contents);

// Makes sure that `path` can be replaced later, as `write_file_atomically` replaces it:
// whatever stands at its ".tmp" path is removed, and the ".tmp" file is created and removed
// again. Fatal with the system's reason when that fails (a folder at the ".tmp" path, a
// data folder the player may not write): said at start-up, not after a won board that then
// cannot be saved.
void check_replaceable(const std::string& path);

}  // namespace quillmoor::util
