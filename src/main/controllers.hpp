#pragma once
// Game controllers: the embedded mapping database and the controllers present at start-up.
// One plugged in later stays unopened for the rest of the run.
#include <SDL.h>

#include <cstddef>
#include <string_view>
#include <vector>

namespace quillmoor::shell {

// Hands every mapping of `text` (in SDL's mapping format, see controller_db.hpp) to SDL; a
// mapping SDL rejects is fatal.
void add_controller_mappings(std::string_view text);
// The same for the embedded database.
void load_controller_mappings();

// The controllers present when constructed, each logged; closed in list order when released.
class Controllers {
public:
    Controllers();
    ~Controllers();
    Controllers(const Controllers&) = delete;
    Controllers& operator=(const Controllers&) = delete;

    std::size_t size() const { return opened_.size(); }

private:
    std::vector<SDL_GameController*> opened_;
};

}  // namespace quillmoor::shell
