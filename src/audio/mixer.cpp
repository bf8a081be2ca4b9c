#include "audio/mixer.hpp"

namespace quillmoor::audio::mixer {

// Replaced by the mixer-backed player together with the embedded clips.
void play_effect(Effect) {}

}  // namespace quillmoor::audio::mixer
