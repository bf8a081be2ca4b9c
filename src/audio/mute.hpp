#pragma once
// The process-wide mute flag, false (sound on) until set.
namespace quillmoor::audio {

// True means muted.
bool get_muted();

// Stores the flag and applies it: muting silences music and effects and pauses the music;
// unmuting brings both back to full volume and resumes the music. The caller saves the
// settings file.
void set_muted(bool muted);

}  // namespace quillmoor::audio
