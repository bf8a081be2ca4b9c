#pragma once
// Where raised effects go. The game plays them through the mixer; a test sets a listener
// to see which effects a step raises, in order, without an audio device.
#include <functional>

#include "audio/enabled.hpp"

namespace quillmoor::audio {

using EffectListener = std::function<void(Effect)>;

// With a listener set, effects go to it instead of the mixer. An empty one restores the mixer.
void set_effect_listener(EffectListener listener);

}  // namespace quillmoor::audio
