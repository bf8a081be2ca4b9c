#pragma once
// Playback through SDL_mixer.
#include "audio/effect.hpp"

namespace quillmoor::audio::mixer {

void play_effect(Effect effect);

}  // namespace quillmoor::audio::mixer
