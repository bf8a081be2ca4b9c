/*
 * Holds the tables of GL attributes to ask for and the loop that works through them. The loop
 * touches no SDL function itself: setting, trying and logging come in as callbacks. Changes pile
 * up from one attempt to the next, so the order of a table decides what each attempt really asks
 * for.
 */
#include "main/attempts.hpp"

namespace quillmoor::shell {

// The # operator copies the attribute's name from the source, so the name reported cannot drift
// from the value set.
#define QM_ATTRIBUTE(attribute, value) AttributeChange{attribute, #attribute, value}

namespace {

constexpr std::array<AttributeChange, 3> NO_MSAA_NO_SRGB = {
    QM_ATTRIBUTE(SDL_GL_MULTISAMPLEBUFFERS, 0),
    QM_ATTRIBUTE(SDL_GL_MULTISAMPLESAMPLES, 0),
    QM_ATTRIBUTE(SDL_GL_FRAMEBUFFER_SRGB_CAPABLE, 0),
};
constexpr std::array<AttributeChange, 2> VERSION_3_2 = {
    QM_ATTRIBUTE(SDL_GL_CONTEXT_MAJOR_VERSION, 3),
    QM_ATTRIBUTE(SDL_GL_CONTEXT_MINOR_VERSION, 2),
};
constexpr std::array<AttributeChange, 1> ANY_PROFILE = {QM_ATTRIBUTE(SDL_GL_CONTEXT_PROFILE_MASK, 0)};
constexpr std::array<AttributeChange, 1> ACCELERATED = {QM_ATTRIBUTE(SDL_GL_ACCELERATED_VISUAL, 1)};
constexpr std::array<AttributeChange, 1> NO_SRGB = {QM_ATTRIBUTE(SDL_GL_FRAMEBUFFER_SRGB_CAPABLE, 0)};

}  // namespace

const std::array<AttributeChange, 10> START_ATTRIBUTES = {
    QM_ATTRIBUTE(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE),
    QM_ATTRIBUTE(SDL_GL_CONTEXT_MAJOR_VERSION, 3),
    QM_ATTRIBUTE(SDL_GL_CONTEXT_MINOR_VERSION, 1),
    QM_ATTRIBUTE(SDL_GL_RED_SIZE, 8),
    QM_ATTRIBUTE(SDL_GL_GREEN_SIZE, 8),
    QM_ATTRIBUTE(SDL_GL_BLUE_SIZE, 8),
    QM_ATTRIBUTE(SDL_GL_ALPHA_SIZE, 8),
    QM_ATTRIBUTE(SDL_GL_MULTISAMPLEBUFFERS, 1),
    QM_ATTRIBUTE(SDL_GL_MULTISAMPLESAMPLES, 4),
    QM_ATTRIBUTE(SDL_GL_FRAMEBUFFER_SRGB_CAPABLE, 1),
};

#undef QM_ATTRIBUTE

const std::array<Attempt, 2> WINDOW_ATTEMPTS = {{
    {"", {}},
    {"Falling back to non-MSAA, non-sRGB", NO_MSAA_NO_SRGB},
}};

// By the last entry the request is version 3.2, any profile, accelerated and without sRGB, since
// nothing undoes the earlier changes.
const std::array<Attempt, 5> CONTEXT_ATTEMPTS = {{
    {"", {}},
    {"Bumping up to 3.2", VERSION_3_2},
    {"Letting SDL/OS/Driver choose profile", ANY_PROFILE},
    {"Forcing hardware accelerated", ACCELERATED},
    {"Disabling srgb", NO_SRGB},
}};

std::optional<std::size_t> run_attempts(std::span<const Attempt> attempts,
                                        const std::function<void(const AttributeChange&)>& set,
                                        const std::function<bool()>& attempt,
                                        const std::function<void(std::string_view)>& say) {
    for (std::size_t i = 0; i < attempts.size(); ++i) {
        // The first attempt runs on the attributes already in place; its log line and changes are
        // not used, even if filled in.
        if (i > 0) {
            say(attempts[i].log_line);
            for (const AttributeChange& change : attempts[i].changes) set(change);
        }
        if (attempt()) return i;
    }
    // Also reached at once for an empty list, without calling any callback.
    return std::nullopt;
}

}  // namespace quillmoor::shell
