#pragma once
// The window and the GL context are asked for with falling demands: when SDL refuses,
// the next attempt logs why it changes what it asks for, changes some GL attributes
// (which stay changed for the attempts after it) and asks again.
#include <SDL_video.h>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace quillmoor::shell {

struct AttributeChange {
    SDL_GLattr attribute;
    std::string_view name;  // SDL's name, for the fatal report of a refused attribute
    int value;
};

struct Attempt {
    std::string_view log_line;  // empty for the first attempt
    std::span<const AttributeChange> changes;
};

// What start-up asks for before the first attempt: a 3.1 core profile, 8-bit RGBA, 4×
// multisampling and an sRGB framebuffer.
extern const std::array<AttributeChange, 10> START_ATTRIBUTES;

// A window with multisampling and sRGB, then one without either.
extern const std::array<Attempt, 2> WINDOW_ATTEMPTS;
// 3.1 core, 3.2 core, any profile, hardware accelerated, without sRGB.
extern const std::array<Attempt, 5> CONTEXT_ATTEMPTS;

// The index of the first attempt that `attempt` accepts, or none when every one was
// refused. Before each attempt after the first, `say` gets its log line and `set` each of
// its changes in order.
std::optional<std::size_t> run_attempts(std::span<const Attempt> attempts,
                                        const std::function<void(const AttributeChange&)>& set,
                                        const std::function<bool()>& attempt,
                                        const std::function<void(std::string_view)>& say);

}  // namespace quillmoor::shell
