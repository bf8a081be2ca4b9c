#pragma once
// The embedded sound data behind each effect and track.
#include <SDL_mixer.h>

#include <cstdint>
#include <span>

#include "audio/effect.hpp"

namespace quillmoor::audio {

// The decoded chunk of an effect. The first call decodes all fifteen clips at once and
// keeps them for the rest of the run, so that playing during a move allocates nothing.
Mix_Chunk* chunk(Effect effect);
// Frees the decoded chunks; a later `chunk` decodes them again.
void release_chunks();

// A read-only memory stream over embedded bytes, and its closing; failures are fatal.
SDL_RWops* open_memory(std::span<const std::uint8_t> bytes);
void close_memory(SDL_RWops* rw);

// The embedded OGG Vorbis bytes of a track, looked up by the track's value.
std::span<const std::uint8_t> data(Track track);

}  // namespace quillmoor::audio
