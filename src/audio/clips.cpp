/*
 * Turns embedded sound bytes into what the mixer can play. Effects are decoded together on the
 * first `chunk` call into one shared static array, which `release_chunks` empties again, while
 * music is handed out still encoded by `data` for a caller to stream. A stream from `open_memory`
 * is closed with `close_memory` once its reader is done with it. Failures end in a panic, so
 * callers get no error value to check.
 */
#include "audio/clips.hpp"

#include <array>
#include <string>
#include <string_view>

#include "util/embedded.hpp"
#include "util/panic.hpp"

namespace quillmoor::audio {

namespace {

// Clip i serves effect value i.
constexpr std::array<std::string_view, EFFECT_COUNT> CLIP_PATHS = {
    "sounds/00_slither0.wav",  "sounds/01_slither1.wav",    "sounds/02_slither2.wav",
    "sounds/03_swallow.wav",   "sounds/04_cough.wav",       "sounds/05_poof.wav",
    "sounds/06_undo.wav",      "sounds/07_reset.wav",       "sounds/08_splash.wav",
    "sounds/09_thud.wav",      "sounds/10_rattle.wav",      "sounds/11_button_up.wav",
    "sounds/12_button_down.wav", "sounds/13_gate_open.wav", "sounds/14_gate_close.wav",
};

struct TrackFile {
    Track track;
    std::string_view path;
};

constexpr std::array<TrackFile, TRACK_COUNT> TRACK_FILES = {{
    {Track::OverworldDesert, "music/desert.ogg"},
    {Track::OverworldForest, "music/forest.ogg"},
    {Track::OverworldMarsh, "music/marsh.ogg"},
    {Track::OverworldNuclear, "music/nuclear.ogg"},
    {Track::OverworldConcrete, "music/concrete.ogg"},
}};

std::array<Mix_Chunk*, EFFECT_COUNT> decode_all() {
    std::array<Mix_Chunk*, EFFECT_COUNT> chunks{};
    for (std::size_t i = 0; i < EFFECT_COUNT; ++i) {
        SDL_RWops* rw = open_memory(util::embedded(CLIP_PATHS[i]));
        // The 0 leaves the stream open after decoding, so the loop closes it itself; with 1 the
        // mixer would close it first and `close_memory` would close it a second time.
        chunks[i] = Mix_LoadWAV_RW(rw, 0);
        if (chunks[i] == nullptr) {
            util::panic("Couldn't decode " + std::string(CLIP_PATHS[i]) + ": " + Mix_GetError());
        }
        close_memory(rw);
    }
    return chunks;
}

}  // namespace

SDL_RWops* open_memory(std::span<const std::uint8_t> bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) util::panic(std::string("Couldn't open embedded sound: ") + SDL_GetError());
    return rw;
}

void close_memory(SDL_RWops* rw) {
    if (SDL_RWclose(rw) < 0) util::panic(std::string("Couldn't close embedded sound: ") + SDL_GetError());
}

namespace {
// Empty (all null) until the first effect is played, and again after `release_chunks`.
std::array<Mix_Chunk*, EFFECT_COUNT>& decoded() {
    static std::array<Mix_Chunk*, EFFECT_COUNT> chunks{};
    return chunks;
}
}  // namespace

Mix_Chunk* chunk(Effect effect) {
    std::array<Mix_Chunk*, EFFECT_COUNT>& chunks = decoded();
    // Slot 0 stands for the whole array, because `decode_all` panics on a clip that fails and so
    // hands back no partly filled set.
    if (chunks[0] == nullptr) chunks = decode_all();
    return chunks[static_cast<std::size_t>(effect)];
}

void release_chunks() {
    for (Mix_Chunk*& c : decoded()) {
        if (c != nullptr) Mix_FreeChunk(c);
        // The null makes a second release harmless and tells `chunk` to decode again.
        c = nullptr;
    }
}

std::span<const std::uint8_t> data(Track track) {
    for (const TrackFile& f : TRACK_FILES) {
        if (f.track == track) return util::embedded(f.path);
    }
    util::panic("No music for track " + std::to_string(static_cast<int>(track)));
}

}  // namespace quillmoor::audio
