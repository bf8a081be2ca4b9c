#pragma once
// The music being played: the memory stream over its embedded bytes and the music the
// mixer decodes from it. The stream is declared first so that it outlives the music: the
// mixer's thread reads it until the music is freed.
#include <SDL_mixer.h>

#include <optional>

namespace quillmoor::audio::enabled {

struct CurrentlyPlaying {
    SDL_RWops* rwops;
    Mix_Music* music = nullptr;

    explicit CurrentlyPlaying(SDL_RWops* stream) : rwops(stream) {}
    CurrentlyPlaying(const CurrentlyPlaying&) = delete;
    CurrentlyPlaying& operator=(const CurrentlyPlaying&) = delete;
    // Frees the music (which stops it), then closes its stream.
    ~CurrentlyPlaying();
};

// The process-wide music holder, empty until the first track is played.
std::optional<CurrentlyPlaying>& currently_playing();

}  // namespace quillmoor::audio::enabled
