// Music playback: one embedded track at a time, decoded by the mixer as it plays.
#include <string>

#include "audio/clips.hpp"
#include "audio/currently_playing.hpp"
#include "audio/enabled.hpp"
#include "util/panic.hpp"

namespace quillmoor::audio::enabled {

CurrentlyPlaying::~CurrentlyPlaying() {
    // The music is still null if the holder goes before loading has succeeded; then only the
    // stream needs closing.
    if (music != nullptr) Mix_FreeMusic(music);
    close_memory(rwops);
}

std::optional<CurrentlyPlaying>& currently_playing() {
    static std::optional<CurrentlyPlaying> holder;
    return holder;
}

void play_music(Track track) {
    std::optional<CurrentlyPlaying>& holder = currently_playing();
    SDL_RWops* stream = open_memory(data(track));
    // Ends the old music and closes its stream before the holder takes the new one.
    holder.reset();
    CurrentlyPlaying& playing = holder.emplace(stream);
    // The 0 keeps the stream with the holder, whose destructor closes it.
    playing.music = Mix_LoadMUS_RW(stream, 0);
    if (playing.music == nullptr) util::panic(std::string("Couldn't decode music: ") + Mix_GetError());
    if (Mix_PlayMusic(playing.music, -1) < 0) util::panic(std::string("Couldn't play music: ") + Mix_GetError());
}

void release() {
    // Does nothing if no track was ever played.
    currently_playing().reset();
    release_chunks();
}

}  // namespace quillmoor::audio::enabled
