/*
 * Feeds mappings to SDL and owns the controllers it opens. SDL recognises a controller by the
 * mappings it holds, so load them before constructing Controllers.
 */
#include "main/controllers.hpp"

#include <string>

#include "main/controller_db.hpp"
#include "main/sdl_handles.hpp"
#include "util/embedded.hpp"
#include "util/log.hpp"

namespace quillmoor::shell {

void add_controller_mappings(std::string_view text) {
    for (std::string_view line : controller_mappings(text)) {
        // A view has no terminating zero, hence the copy. SDL returns 1 for a new mapping and 0
        // for an updated one; only -1 is a failure.
        if (SDL_GameControllerAddMapping(std::string(line).c_str()) < 0) sdl_error();
    }
}

void load_controller_mappings() { add_controller_mappings(util::embedded_text("controllers/gamecontrollerdb.txt")); }

Controllers::Controllers() {
    int count = SDL_NumJoysticks();
    if (count < 0) sdl_error();
    for (int i = 0; i < count; ++i) {
        // Joysticks without a mapping are passed over.
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (controller == nullptr) sdl_error();
        // SDL may know no name, and a string cannot be built from null.
        const char* name = SDL_GameControllerName(controller);
        util::log(util::Level::Info, std::string("Detected game controller: ") + (name != nullptr ? name : ""));
        opened_.push_back(controller);
    }
}

Controllers::~Controllers() {
    for (SDL_GameController* controller : opened_) SDL_GameControllerClose(controller);
}

}  // namespace quillmoor::shell
