// Music and channel volumes, pause and resume.
#include <SDL_mixer.h>

#include "audio/enabled.hpp"
#include "audio/mute.hpp"

namespace quillmoor::audio::enabled {

void set_sound_volume(std::int32_t volume) {
    Mix_VolumeMusic(volume);
    Mix_Volume(-1, volume);
}

void set_music_volume(std::int32_t volume) {
    if (!get_muted()) Mix_VolumeMusic(volume);
}

void pause_music() { Mix_PauseMusic(); }

void resume_music() { Mix_ResumeMusic(); }

}  // namespace quillmoor::audio::enabled
