#include "audio/effect_listener.hpp"

#include "audio/mixer.hpp"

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
    mixer::play_effect(effect);
}
}  // namespace enabled

}  // namespace quillmoor::audio
