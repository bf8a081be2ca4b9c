#pragma once
// The settings file "settings" in the per-user data folder: the mute flag and the key
// map, one "key:value" line each:
//   sound:false
//   keymap.up:1073741906
//   ... one "keymap." line per key map field, in field order ...
// It is written through "settings.tmp" and a rename, so an interrupted write never
// leaves a cut line that would silently rebind a key.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/keymap.hpp"

namespace quillmoor::settings {

std::string settings_filename();

// Reads the file into the mute flag and the key map. A missing file leaves both as
// they are; a damaged line is logged and skipped; a bad value resets its field to the
// default; only the first faults are logged (`util::FaultLog`). A file that is there but
// cannot be read, or a settings file that could not be written later, is fatal
// (`util::read_file_lines`, `util::check_replaceable`): the menu would write over it.
void load();

// Applies the text of a settings file, line by line, as `load` does with the file.
void apply_settings(std::string_view text);

// Writes the current mute flag and key map. Failing to write is fatal.
void save();

// The file's text for a mute flag and a key map.
std::string settings_text(bool muted, const Keymap& keymap);

// A whole decimal number in 32 bits: an optional sign, then digits only.
std::optional<std::int32_t> parse_i32(std::string_view text);

}  // namespace quillmoor::settings
