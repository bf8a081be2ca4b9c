#include "main/shell.hpp"

#include <string>

#include "main/fatal_hook.hpp"
#include "main/version.hpp"
#include "util/log.hpp"

namespace quillmoor::shell {

int run() {
    util::log(util::Level::Info, "Hello!");
    util::log(util::Level::Info, "Version " + std::string(version()));
    install_fatal_hook();
    util::log(util::Level::Info, "The window and main loop are not built yet.");
    return 0;
}

}  // namespace quillmoor::shell
