#pragma once
// Playback of effects and music through the mixer, which the shell has opened before any
// of these is called. Volumes are on the mixer's scale of 0 to 128; the game uses 0
// (muted), MUSIC_DIMMED (music while a board is played) and FULL_VOLUME.
#include <cstdint>

#include "audio/effect.hpp"

namespace quillmoor::audio::enabled {

inline constexpr std::int32_t FULL_VOLUME = 127;
inline constexpr std::int32_t MUSIC_DIMMED = 35;

// Sets the music volume and then the volume of every mixing channel.
void set_sound_volume(std::int32_t volume);

// Sets the music volume, unless sound is muted: then the music stays at 0.
void set_music_volume(std::int32_t volume);

// Pause and resume the music stream where it is.
void pause_music();
void resume_music();

// Plays the effect's clip once on the first free mixing channel; when all eight channels
// are busy the effect is simply not heard.
void play_effect(Effect effect);

// Replaces whatever music plays with `track`, looping until replaced. Asking for the
// track already playing starts it again from the beginning.
void play_music(Track track);

// Frees the music (stopping it) and the decoded effects. The shell calls it before it
// shuts the mixer down, so that nothing process-wide is left to reach into the mixer
// after SDL has quit.
void release();

}  // namespace quillmoor::audio::enabled
