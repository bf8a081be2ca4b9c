#include "audio/mute.hpp"

#include "audio/enabled.hpp"

namespace quillmoor::audio {

namespace {
bool& muted_flag() {
    static bool muted = false;
    return muted;
}
}  // namespace

bool get_muted() { return muted_flag(); }

void set_muted(bool muted) {
    muted_flag() = muted;
    if (muted) {
        enabled::set_sound_volume(0);
        enabled::pause_music();
    } else {
        // Unmuting happens only in the settings menu, on the map: never to the dimmed level.
        enabled::set_sound_volume(enabled::FULL_VOLUME);
        enabled::resume_music();
    }
}

}  // namespace quillmoor::audio
