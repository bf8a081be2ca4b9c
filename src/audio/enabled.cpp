// Effect playback, and the listener that stands in for the mixer in tests.
#include <SDL_mixer.h>

#include "audio/clips.hpp"
#include "audio/effect_listener.hpp"

namespace quillmoor::audio {

namespace {
EffectListener& listener() {
    static EffectListener l;
    return l;
}
}  // namespace

void set_effect_listener(EffectListener l) { listener() = std::move(l); }

namespace enabled {
void play_effect(Effect effect) {
    if (listener()) {
        listener()(effect);
        return;
    }
    // With all channels busy the effect is dropped; that is not worth a log line.
    if (Mix_PlayChannelTimed(-1, chunk(effect), 0, -1) < 0) SDL_ClearError();
}
}  // namespace enabled

}  // namespace quillmoor::audio
