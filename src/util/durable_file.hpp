#pragma once
// Writing a whole file so that a crash, a kill or a power cut at any moment leaves either
// the old file or the new one, never a cut one: the text goes to `path` + ".tmp", which is
// flushed to disk before it replaces `path` by a rename, and the folder is flushed after
// it so that the rename itself survives a power cut.
#include <string>
#include <string_view>

namespace quillmoor::util {

// Replaces the file at `path` with `contents`. Any failure is fatal (`panic`), with the
// operating system's reason in the message, and leaves `path` as it was; a leftover
// ".tmp" is harmless, the next write truncates it.
void write_file_atomically(const std::string& path, std::string_view contents);

}  // namespace quillmoor::util
