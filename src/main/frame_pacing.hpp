#pragma once
// The main loop's frame pacing: a frame lasts at least 16 ms, and one that took longer
// than 18 ms is reported (at Debug, so only a developer build that shows Debug sees it).
// SDL's millisecond ticks are unsigned 32-bit and wrap after 49.7 days, so every
// difference is taken with unsigned wrap-around.
#include <cstdint>
#include <optional>

namespace quillmoor::shell {

inline constexpr std::uint32_t TARGET_FRAME_TIME = 18;
inline constexpr std::uint32_t MINIMUM_FRAME_TIME = 16;

// Milliseconds from `prev` to `now`, right across a wrap of the tick counter.
constexpr std::uint32_t ticks_since(std::uint32_t prev, std::uint32_t now) { return now - prev; }

// The frame time worth reporting: none on the first frame (`prev` still 0) or on time.
constexpr std::optional<std::uint32_t> missed_target(std::uint32_t prev, std::uint32_t now) {
    std::uint32_t d = ticks_since(prev, now);
    if (prev == 0 || d <= TARGET_FRAME_TIME) return std::nullopt;
    return d;
}

// How long to sleep after the swap so that the frame lasts the minimum.
constexpr std::uint32_t sleep_time(std::uint32_t prev, std::uint32_t now) {
    std::uint32_t d = ticks_since(prev, now);
    return d < MINIMUM_FRAME_TIME ? MINIMUM_FRAME_TIME - d : 0;
}

}  // namespace quillmoor::shell
