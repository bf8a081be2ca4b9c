#include "main/shell.hpp"

#include "main/fatal_hook.hpp"
#include "util/log.hpp"

namespace quillmoor::shell {

int run() {
    util::log(util::Level::Info, "Hello!");
    util::log(util::Level::Info, "Version 1.0.6");
    install_fatal_hook();
    util::log(util::Level::Info, "The window and main loop are not built yet.");
    return 0;
}

}  // namespace quillmoor::shell
